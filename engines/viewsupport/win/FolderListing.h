#pragma once
// Lists one folder into item records: every entry but "." and "..", folders
// first, then by name. The folder view runs it on its worker thread; the
// benchmark runs it against a bare FindFirstFile loop.
#include <windows.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "viewsupport/win/FilerRecords.h"

namespace qn::vda {

// Icon index in the system image list and the type text, looked up once per
// extension (by attributes only, so that no file is opened).
class FileTypeCache {
public:
    struct Entry {
        int image = -1;
        std::shared_ptr<const std::wstring> typeName;
    };
    const Entry& For(const std::wstring& name, bool folder);

private:
    std::map<std::wstring, Entry> m_entries;  // lower-case extension; "\\" for folders
};

// The record of one entry of folder (the folder's path with or without its
// final separator).
FilerItemPtr MakeItem(const std::shared_ptr<const std::wstring>& folder, const WIN32_FIND_DATAW& data,
                      FileTypeCache& types);
// The up entry of a folder that has a parent.
FilerItemPtr MakeUpItem(const std::wstring& parent);

enum class ListingResult { Done, Cancelled, FolderMissing };

// Reads folder until the end or until cancelled() holds (asked between
// entries). The items arrive sorted in items.
ListingResult ListFolder(const std::wstring& folder, const std::function<bool()>& cancelled, FileTypeCache& types,
                         std::vector<FilerItemPtr>& items);

// Adds the entries of folder that match, and with subfolders those of every
// folder below it (folders that are links or cannot be read are passed
// over), sorted, until the end or until cancelled() holds.
ListingResult SearchFolders(const std::wstring& folder, bool subfolders,
                            const std::function<bool(const FilerItem&)>& match, const std::function<bool()>& cancelled,
                            FileTypeCache& types, std::vector<FilerItemPtr>& items);

// Orders items folders first, then by a column (name and type ordinal,
// ignoring case; size; time), ties by name; descending turns the column's
// order round, folders still first. Stable; the up entry stays first.
// foldersByName: the folders stay in name order whatever the column and direction.
void SortItems(std::vector<FilerItemPtr>& items, int columnId = kColumnName, bool descending = false,
               bool foldersByName = false);

// "2026/12/15 05:30" of a file time moved by localBias (local minus UTC).
std::wstring FormatFileTime(std::uint64_t fileTime, std::int64_t localBias);

}  // namespace qn::vda
