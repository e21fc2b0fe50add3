/*
 * Writes the open sheets of both sides into a named folder and loads them back. Saving turns each
 * sheet into a header entry that points either to the card's own file or to a fresh copy; the
 * header is written last, so until then an earlier header and its copies stay valid. Loading reads
 * the header first, restores the sheets one side after the other under a redraw hold, then sets
 * the window and print state. File times kept in the header decide whether a card's own file or
 * the address book changed in between.
 */
#include "card/DraftOperations.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "addressbook/Adl.h"
#include "card/CardDocument.h"
#include "card/CardFileCommands.h"
#include "card/CardRedrawHold.h"
#include "card/CardSheetTabs.h"
#include "card/CardSheetView.h"
#include "card/PrintPanelSheets.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace fs = std::filesystem;

namespace {

// Last write time as one 64-bit number: high part 1 and low part 2 give 4294967298. An empty path
// or an unreadable file gives 0, which StateOfDraftOriginal treats as no time to compare.
std::int64_t FileTime(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (path.empty() || !::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                                     data.ftLastWriteTime.dwLowDateTime);
}

bool IsModified(PCXDOC document) { return PCX_GetEditFlag(document) != 0; }

void RecordAddressBook(CDraftHeader& header) {
    CSprString path;
    if (ADL_GetFileFullName(path) != 0)
        return;
    const std::u16string text = path.Str();
    header.addressBook.assign(text.begin(), text.end());
    header.compulsory = ADL_GetFileIsCompulsory() ? 1 : 0;
    header.locked = !ADL_GetFileEditable() && !ADL_GetFileReadOnly() ? 1 : 0;
    header.addressBookTime = FileTime(header.addressBook);
    header.perRecordDocuments = IsPerRecordDocumentMode() ? 1 : 0;
}

// The list prints per addressee again when the cards were kept so; the book's
// document marks name these cards, unless the book changed since.
void RestorePrintMode(const CDraftHeader& header, DraftWindowState& window) {
    PrintPanelMode& mode = CurrentPrintPanelMode();
    if (header.perRecordDocuments && !header.addressBook.empty()) {
        mode.perRecord = true;
        mode.twoSided = false;
        // Exact comparison: a book that has been removed gives 0 and so counts as changed when a
        // time was recorded.
        window.bookChangedSinceKept = FileTime(header.addressBook) != header.addressBookTime;
    } else if (IsPerRecordDocumentMode()) {
        mode.perRecord = false;
    }
}

// The folder's copies an earlier header named.
std::vector<std::wstring> CopiesOf(const std::optional<CDraftHeader>& header, const std::wstring& folder) {
    // The file name is joined to the folder so that the strings are spelled like those of
    // MakeDraftTempName, which the comparison in SaveDraftSheets relies on. No header gives an
    // empty list.
    std::vector<std::wstring> files;
    if (header)
        for (int side : {0, 1})
            for (const auto& entry : header->Side(side))
                if (entry.IsInFolder())
                    files.push_back(folder + fs::path(entry.dataPath).filename().wstring());
    return files;
}

void DeleteFiles(const std::vector<std::wstring>& files) {
    for (const auto& file : files)
        ::DeleteFileW(file.c_str());
}

}  // namespace

// Fills one entry and returns 0 or a message code. An unmodified card with its own file is
// referred to by path for either kind; a modified one is saved to that file for kind 0 and copied
// for kind 1, and an untitled one is copied for both. Each new copy goes into written so that the
// caller can undo it.
std::uint32_t CDraftOperations::SaveSheet(int index, int kind, const std::wstring& name, CDraftSheetEntry& entry,
                                          std::vector<std::wstring>& written) {
    PCXDOC document = m_document.GetDoc(index);
    const std::wstring own = CardFilePath(document);
    entry.originalPath = own;
    entry.infoFlag = own.empty() ? 0 : 1;
    if (!own.empty() && (!IsModified(document) || kind == 0)) {
        // The card's own file holds it (saved first when it changed).
        CardFileRequest request;
        request.path = own;
        if (IsModified(document) && !m_document.Save(index, request, 0))
            return PCX_GetLastError(document);
        entry.dataPath = own;
        entry.fileTime = FileTime(own);
        entry.flags = 0;
        return 0;
    }
    CardFileRequest request;
    request.path = m_store.MakeDraftTempName(name);
    if (request.path.empty())
        return kNoTempName;
    if (!m_document.SaveCopyAs(index, request, 0)) {
        // Read before the file is deleted. A code of 0 must not leave here, as the caller would
        // take it for success.
        const std::uint32_t code = PCX_GetLastError(document);
        ::DeleteFileW(request.path.c_str());
        return code ? code : kWriteFailed;
    }
    written.push_back(request.path);
    entry.dataPath = request.path;
    entry.editFlag = IsModified(document) ? 1 : 0;
    // Time of the card's own file, not of the copy: StateOfDraftOriginal uses it later to see
    // whether that file changed. It is 0 for an untitled card.
    entry.fileTime = FileTime(own);
    entry.flags = CDraftSheetEntry::kInFolder;
    return 0;
}

std::uint32_t CDraftOperations::SaveDraftSheets(const std::wstring& name, int kind, const DraftWindowState& window) {
    const bool existed = m_store.Exists(name);
    const std::wstring folder = m_store.GetDraftFolder(name, true);
    if (folder.empty())
        return kReplaceFailed;
    // Must be read before WriteHeader replaces the header, or the names of the earlier copies are
    // lost.
    const std::vector<std::wstring> oldCopies = CopiesOf(m_store.ReadHeader(name), folder);

    CDraftHeader header;
    header.mode = window.mode;
    header.screen = window.screen;
    header.savedSide = static_cast<std::int16_t>(m_document.GetCurrentKind() == 1 ? 1 : 0);
    RecordAddressBook(header);

    std::vector<std::wstring> written;
    std::uint32_t code = 0;
    for (int side : {0, 1}) {
        const int sheets = m_document.CountSheetsOfKind(side);
        const int active = m_document.GetActiveIndexOfKind(side);
        for (int n = 0; n < sheets && code == 0; ++n) {
            const int index = m_document.FindSheet(side, n);
            PCXDOC document = m_document.GetDoc(index);
            // A side's lone untouched sheet is no work to keep.
            if (sheets == 1 && PCX_IsEmpty(document) && !IsModified(document) && CardFilePath(document).empty())
                continue;
            // The position the entry is about to take, so it must be set before the push: with two
            // entries already stored, the active sheet gets 2.
            if (index == active)
                (side == 0 ? header.frontActive : header.backActive) =
                    static_cast<std::int16_t>(header.Side(side).size());
            CDraftSheetEntry entry;
            code = SaveSheet(index, kind, name, entry, written);
            if (code == 0)
                header.Side(side).push_back(std::move(entry));
        }
    }
    if (code == 0 && !m_store.WriteHeader(name, header))
        code = kWriteFailed;
    if (code != 0) {
        // Nothing half made stays; an earlier unfinished card stays whole.
        DeleteFiles(written);
        // The folder may have been made by this call; with no header from before, it is removed
        // with the files in it.
        if (!existed)
            m_store.DeleteDraft(name);
        return code;
    }
    // The new header no longer names the earlier copies.
    std::vector<std::wstring> stale;
    // New copies were given names not yet taken, so the earlier ones could lie beside them until
    // now. A path found in both lists stays.
    for (const auto& file : oldCopies)
        if (std::find(written.begin(), written.end(), file) == written.end())
            stale.push_back(file);
    DeleteFiles(stale);
    return 0;
}

bool CDraftOperations::SaveDraft(const std::wstring& name, int kind, const DraftWindowState& window) {
    const std::uint32_t code = SaveDraftSheets(name, kind, window);
    RefreshCardSheetView(m_document.GetCurrentSheetView());
    if (code != 0) {
        ShowCardFileError(code);
        return false;
    }
    return true;
}

namespace {

// How the card's own file stands beside its copy in the unfinished card.
enum class DraftOriginalState { Other, Unchanged, InUse };

// Other covers no copy, no own file, no usable time and a changed file. The in-use test comes
// before the time test, so an unchanged file that is in use is never offered for taking.
DraftOriginalState StateOfDraftOriginal(const CDraftSheetEntry& entry) {
    const std::wstring& original = entry.originalPath;
    if (!entry.IsInFolder() || original.empty())
        return DraftOriginalState::Other;
    if (IsCardFileInUseOrProtected(original))
        return DraftOriginalState::InUse;
    // Headers of the oldest kind carry no time to compare.
    const bool timed = entry.version > 256 && entry.fileTime != 0;
    return timed && FileTime(original) == entry.fileTime ? DraftOriginalState::Unchanged : DraftOriginalState::Other;
}

int AskAboutDraftOriginal(DWORD code, const std::wstring& original) {
    const std::string name = WideToCp932(fs::path(original).filename().wstring());
    const QxMessageInsert insert{CString("PLACE01"), CString(name.c_str())};
    return code == CDraftOperations::kOriginalUnchanged
               ? AskMessageCode(code, std::span<const QxMessageInsert>(&insert, 1))
               : ShowErrorCode(code, std::span<const QxMessageInsert>(&insert, 1));
}

}  // namespace

bool CDraftOperations::RestoreSheet(const std::wstring& folder, const CDraftSheetEntry& entry, CCardRedrawHold& hold) {
    // A copy is looked for in this folder only, whatever path it was saved at.
    CardFileRequest request;
    // MigrateLegacyDraft moves copies without rewriting the header, so a stored directory can be
    // out of date. Only the file name is taken from it: a path ending in PTTMP3.JYT becomes the
    // folder plus PTTMP3.JYT.
    request.path = entry.IsInFolder() ? folder + fs::path(entry.dataPath).filename().wstring() : entry.dataPath;
    const DraftOriginalState original = StateOfDraftOriginal(entry);
    // The card's own file, untouched since: the user may take it instead of
    // the changes kept here (they stay in the unfinished card either way).
    bool tookOriginal = false;
    // A question is asked over the cards as they stand, drawn.
    if (original != DraftOriginalState::Other)
        hold.Release(true);
    if (original == DraftOriginalState::Unchanged &&
        AskAboutDraftOriginal(kOriginalUnchanged, entry.originalPath) == kAnswerYes) {
        request.path = entry.originalPath;
        tookOriginal = true;
    }
    // A file in use elsewhere is not bound to the card, so a save cannot
    // write over it; the card is saved under a new name.
    if (original == DraftOriginalState::InUse)
        AskAboutDraftOriginal(kOriginalInUse, entry.originalPath);
    std::uint32_t code = 0;
    if (request.path.empty() || m_document.LoadFile(request, code) < 0)
        return false;
    PCXDOC document = m_document.GetActiveDoc();
    if (tookOriginal) {
        PCX_SetEditFlag(document, 0);
        return true;
    }
    if (entry.IsInFolder()) {
        // The copy stands for the card's own file, or for no file at all.
        const std::wstring bound = original == DraftOriginalState::InUse ? std::wstring() : entry.originalPath;
        // With an own path and infoFlag set, the card gets that path and 4; a card in use
        // elsewhere or untitled gets an empty path and 3.
        PCX_ReplaceDocumentInformation(document, reinterpret_cast<const PcxChar*>(bound.c_str()),
                                       entry.infoFlag && !bound.empty() ? 4 : 3);
    }
    PCX_SetEditFlag(document, entry.editFlag ? 1 : 0);
    return true;
}

bool CDraftOperations::ResumeDraft(const std::wstring& name, DraftWindowState& window) {
    const std::optional<CDraftHeader> header = m_store.ReadHeader(name);
    const std::wstring folder = m_store.GetDraftFolder(name, false);
    if (!header || folder.empty()) {
        ShowErrorCode(kReadFailed);
        return false;
    }
    const int saved = header->savedSide == 1 ? 1 : 0;
    int skipped = 0;
    CCardRedrawHold hold(m_document);
    for (int side : {1 - saved, saved}) {
        const auto& entries = header->Side(side);
        const int active = side == 0 ? header->frontActive : header->backActive;
        // The header stores a position among the entries, but skipped entries shift the ordinals:
        // if entry 0 fails and entry 1 is the active one, its ordinal on an otherwise empty side
        // is 0. It stays -1 when the active entry itself failed, and then nothing is selected.
        int activeOrdinal = -1;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!RestoreSheet(folder, entries[i], hold)) {
                ++skipped;
                continue;
            }
            if (static_cast<int>(i) == active)
                activeOrdinal = m_document.GetSheetOrdinal(m_document.GetActiveIndex(), nullptr);
        }
        if (activeOrdinal >= 0)
            m_document.SelectSheet(side, activeOrdinal, false);
    }
    // If nothing stands on the saved side, the document stays on the side it is on.
    if (m_document.CountSheetsOfKind(saved) > 0)
        m_document.SwitchToKind(saved);
    RefreshCardSheetView(m_document.GetCurrentSheetView());
    RefreshCardDocumentTabs(m_document);
    window.mode = header->mode;
    window.screen = header->screen;
    RestorePrintMode(*header, window);
    hold.Release(true);
    // One message serves for any number of skipped sheets. The result is still true, even if none
    // could be loaded.
    if (skipped > 0) {
        const std::string text = WideToCp932(name);
        const QxMessageInsert insert{CString("PLACE01"), CString(text.c_str())};
        ShowErrorCode(kSheetsSkipped, std::span<const QxMessageInsert>(&insert, 1));
    }
    return true;
}
