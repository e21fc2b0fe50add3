#pragma once
// CDraftOperations: keeping the open cards as an unfinished card and taking
// them up again. Every sheet of both sides is kept: a sheet with an unchanged
// file of its own by that file, any other as a copy in the unfinished card's
// folder, with its edit state, so that nothing of the cards is lost.
#include <cstdint>
#include <string>

#include "card/DraftHeader.h"
#include "card/DraftStore.h"

class CCardDocument;
class CCardRedrawHold;

// What the window records beside the cards; the caller fills and applies it.
struct DraftWindowState {
    int mode = 0;
    int screen = 0;
    // Resumed per addressee, and the address book's file has changed since
    // the cards were kept: its document marks may name other cards now.
    bool bookChangedSinceKept = false;
};

class CDraftOperations {
public:
    static constexpr std::uint32_t kReplaceFailed = 0x0F801184;
    static constexpr std::uint32_t kNoTempName = 0x0101083B;
    static constexpr std::uint32_t kWriteFailed = 0x03000067;
    static constexpr std::uint32_t kReadFailed = 0x01010838;
    // Some cards of an unfinished card could not be read back.
    static constexpr std::uint32_t kSheetsSkipped = 0x0F80F2A0;
    // A changed card's own file is as it was when the card was kept: take it?
    static constexpr std::uint32_t kOriginalUnchanged = 0x0F801176;
    // A changed card's own file is in use or write-protected.
    static constexpr std::uint32_t kOriginalInUse = 0x0F801177;

    CDraftOperations(CCardDocument& document, const CDraftStore& store) : m_document(document), m_store(store) {}

    // Keeps every sheet under the name; kind 0 saves a changed card that has
    // a file of its own to that file, kind 1 keeps a copy beside the others.
    // 0 or the message code. An earlier unfinished card of the name is
    // replaced only once the new one is complete.
    std::uint32_t SaveDraftSheets(const std::wstring& name, int kind, const DraftWindowState& window);
    // The same, showing the message of a failure; true when kept.
    bool SaveDraft(const std::wstring& name, int kind, const DraftWindowState& window);
    // Opens the unfinished card's sheets on both sides, the saved side last
    // and current; a sheet that cannot be read is reported and skipped.
    // False (after its message) when the header cannot be read.
    bool ResumeDraft(const std::wstring& name, DraftWindowState& window);

private:
    std::uint32_t SaveSheet(int index, int kind, const std::wstring& name, CDraftSheetEntry& entry,
                            std::vector<std::wstring>& written);
    // Before a question the hold is let go, so that the cards behind it are drawn.
    bool RestoreSheet(const std::wstring& folder, const CDraftSheetEntry& entry, CCardRedrawHold& hold);

    CCardDocument& m_document;
    const CDraftStore& m_store;
};
