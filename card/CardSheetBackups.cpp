/*
 * Moves card sheets to and from their backup files, by position in the card document. A timer
 * first reads the states, then passes a position on to have that sheet written or its file names
 * read. Recovery runs the other way: each backup is loaded as a card, given back its original file
 * name and marked as changed. Positions hold only while no sheet is opened or closed in between.
 */
#include "card/CardSheetBackups.h"

#include <algorithm>

#include "card/CardDocument.h"
#include "card/CardFileCommands.h"
#include "card/CardSheetTabs.h"
#include "card/CardSheetView.h"

// An entry is pushed for every position, even one without a sheet, so that entry i belongs to the
// sheet WriteSheetBackup writes for index i.
std::vector<SheetBackupState> GetSheetBackupStates(const CCardDocument& document) {
    std::vector<SheetBackupState> states;
    for (int i = 0; i < document.GetCount(); ++i) {
        PCXDOC sheet = document.GetDoc(i);
        int done = 1, lapse = 0;
        PCX_GetAutoBackupInfo(sheet, &done, &lapse);
        // A negative lapse becomes 0 before the cast; -1 would otherwise turn into 4294967295, a
        // very long quiet time.
        states.push_back({done != 0, static_cast<unsigned>(std::max(0, lapse)), sheet && PCX_GetEditFlag(sheet) != 0,
                          reinterpret_cast<std::uintptr_t>(sheet)});
    }
    return states;
}

namespace {
// The range is checked before the index is narrowed to int; past the end gives null, which the
// callers treat as no sheet.
PCXDOC SheetAt(const CCardDocument& document, std::size_t index) {
    return index < static_cast<std::size_t>(document.GetCount()) ? document.GetDoc(static_cast<int>(index)) : nullptr;
}
std::wstring Text(const PcxChar* text) { return text ? std::wstring(text) : std::wstring(); }
}  // namespace

bool WriteSheetBackup(CCardDocument& document, std::size_t index) {
    PCXDOC sheet = SheetAt(document, index);
    if (!sheet)
        return false;
    if (PCX_SaveBackup(sheet) >= 0)
        return true;
    ShowCardFileError(PCX_GetLastError(sheet));
    return false;
}

SheetBackupFile GetSheetBackupFile(const CCardDocument& document, std::size_t index) {
    SheetBackupFile file;
    PCXDOC sheet = SheetAt(document, index);
    const PcxDocumentData* record = sheet ? PCX_GetDocumentData(sheet) : nullptr;
    if (!record)
        return file;
    file.backup = Text(PCX_GetBackupFileName(sheet));
    // The record's strings carry their length, so the copy goes by that and not by a terminator.
    if (record->fileName.text && record->fileName.length > 0)
        file.origin.assign(record->fileName.text, static_cast<std::size_t>(record->fileName.length));
    file.backSide = record->side == 1;
    // As the card's view names it: by its title, nothing for a card never named.
    if (record->title.text && record->title.length > 0)
        file.name.assign(record->title.text, static_cast<std::size_t>(record->title.length));
    return file;
}

bool RestoreSheetBackup(CCardDocument& document, const std::wstring& backup, const std::wstring& origin) {
    CardFileRequest request;
    request.path = backup;
    std::uint32_t code = 0;
    if (document.LoadFile(request, code) < 0) {
        ShowCardFileError(code);
        return false;
    }
    // The card stands for its own file again, never for the backup.
    PCXDOC sheet = document.GetActiveDoc();
    // Must follow the load, as it works on the sheet the load left active. An empty origin is
    // passed as null.
    PCX_ReplaceDocumentInformation(sheet, origin.empty() ? nullptr : origin.c_str(), 4);
    PCX_SetEditFlag(sheet, 1);
    return true;
}

// The first failure ends the run, but what opened before it stays open and is returned. With
// fronts A and B and back C, a failing B gives just A, and C is not tried.
std::vector<std::wstring> RestoreSheetBackups(CCardDocument& document, const std::vector<SheetBackupFile>& files) {
    std::vector<std::wstring> opened;
    const auto openSide = [&](bool back) {
        for (const SheetBackupFile& file : files) {
            if (file.backSide != back)
                continue;
            if (!RestoreSheetBackup(document, file.backup, file.origin))
                return false;
            opened.push_back(file.backup);
        }
        return true;
    };
    if (openSide(false))
        openSide(true);
    if (opened.empty())
        return opened;
    if (document.CountSheetsOfKind(0) > 0)
        document.SwitchToKind(0);
    RefreshCardSheetView(document.GetCurrentSheetView());
    RefreshCardDocumentTabs(document);
    return opened;
}
