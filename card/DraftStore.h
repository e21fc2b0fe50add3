#pragma once
// CDraftStore: the folder of unfinished cards. Each unfinished card is a
// folder named by the user that holds "RESUME.DAT" (CDraftHeader) and the
// copies "PTTMP<n>.JYT" of sheets that had no saved file of their own.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "card/DraftHeader.h"

struct DraftListing {
    std::wstring name;
    std::wstring addressBook;
    bool compulsory = false;
    bool locked = false;
    FILETIME written{};  // the header's last write
};

struct DraftList {
    std::vector<DraftListing> drafts;
    // Unfinished cards whose header cannot be read: kept on disk, left out.
    std::vector<std::wstring> damaged;
};

class CDraftStore {
public:
    static constexpr wchar_t kHeaderName[] = L"RESUME.DAT";
    static constexpr int kMaxTempFiles = 100;

    // The store of the user's work folder ("書きかけ" in it).
    static std::optional<CDraftStore> ForUser();
    explicit CDraftStore(std::wstring root) : m_root(std::move(root)) {}

    const std::wstring& Root() const { return m_root; }
    // The card's folder with a trailing "\"; with create, missing levels are
    // made. Empty for a name that is not one folder name, or a missing level.
    std::wstring GetDraftFolder(const std::wstring& name, bool create) const;
    // A name is one plain folder name: no separators, no "." or "..", none
    // of the characters a file name may not hold.
    static bool IsUsableName(const std::wstring& name);

    bool Exists(const std::wstring& name) const;
    bool AnyDraftExists() const;
    // Sorted by name; damaged ones listed apart. An earlier version's
    // unfinished card is taken over first (MigrateLegacyDraft).
    DraftList List() const;
    // An earlier version kept its one unfinished card in the work folder
    // itself (the store's parent): it becomes the unfinished card
    // "2000書きかけ", or "2000書きかけ1", 2, ... when that is taken. The copies
    // and the header are copied first and the old files deleted only when
    // all are in place; a header that cannot be read moves too, and is then
    // listed as damaged. The new name; empty when there was none or it
    // could not be moved (the old files then stay).
    std::wstring MigrateLegacyDraft() const;

    std::optional<CDraftHeader> ReadHeader(const std::wstring& name) const;
    // To a temporary file in the folder, renamed over the old header.
    bool WriteHeader(const std::wstring& name, const CDraftHeader& header) const;
    // The first free "PTTMP<n>.JYT" of the folder; empty past kMaxTempFiles.
    std::wstring MakeDraftTempName(const std::wstring& name) const;
    // Every file of the folder and the folder; false when it stays.
    bool DeleteDraft(const std::wstring& name) const;

private:
    std::wstring m_root;
};
