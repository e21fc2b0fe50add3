#include "card/CardFileCommands.h"

#include "card/CardDocument.h"
#include "card/CardFileDialogs.h"
#include "card/CardSheetTabs.h"
#include "card/CardSheetView.h"
#include "card/FilePasswordDialog.h"
#include "card/MissingFontDialog.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr std::uint32_t kSheetLimit = 0x01010001;
constexpr std::uint32_t kSilentSuccess = 0x0F80113E;
constexpr std::uint32_t kCancelled = 20;

std::wstring BoundPath(PCXDOC document) {
    const PcxDocumentData* record = document ? PCX_GetDocumentData(document) : nullptr;
    if (!record || record->fileName.length <= 0 || !record->fileName.text)
        return {};
    return std::wstring(record->fileName.text, static_cast<size_t>(record->fileName.length));
}

}  // namespace

void ShowCardFileError(std::uint32_t code) {
    if (code != 0 && code != kSilentSuccess && code != kCancelled)
        ShowErrorCode(code);
}

bool NewCardSheet(CCardDocument& document, int side) {
    if (document.CountSheetsOfKind(side) >= CCardDocument::GetMaxSheetsPerKind()) {
        ShowErrorCode(kSheetLimit);
        return false;
    }
    std::uint32_t code = 0;
    if (document.OpenNewSheet(side, true, &code, false, true) < 0) {
        // The engine's own error, or the sheet limit.
        ShowCardFileError(code == CCardDocument::kOpenSheetError ? kSheetLimit : code);
        return false;
    }
    return true;
}

bool OpenCardFile(CCardDocument& document, HWND owner, std::wstring path) {
    if (path.empty() && !ChooseCardFileToOpen(owner, path))
        return false;
    const int kind = CCardDocument::GetFileKind(path, nullptr);
    if (kind < 0) {
        ShowErrorCode(0x0F800848);
        return false;
    }
    if (document.CountSheetsOfKind(kind) >= CCardDocument::GetMaxSheetsPerKind()) {
        ShowErrorCode(kSheetLimit);
        return false;
    }
    CardFileRequest request;
    request.path = path;
    CFilePasswordDialog password(path);
    if (password.IsProtected()) {
        if (password.DoModal(owner) != IDOK)
            return false;
        request.password = password.GetPassword();
    }
    std::uint32_t code = 0;
    const bool opened = document.LoadFile(request, code) >= 0;
    ::SecureZeroMemory(request.password.data(), request.password.size() * sizeof(wchar_t));
    if (!opened) {
        ShowCardFileError(code);
        return false;
    }
    RefreshCardSheetView(document.GetCurrentSheetView());
    RefreshCardDocumentTabs(document);
    if (code >= 10 && code <= 15)
        ShowMissingFontNotice(owner, document.GetActiveDoc());
    return true;
}

namespace {

// Writes the active sheet to path: bound to it (save as) or as it is (save).
bool SaveActiveTo(CCardDocument& document, const std::wstring& path, bool saveAs) {
    PCXDOC active = document.GetActiveDoc();
    CardFileRequest request;
    request.path = path;
    const int index = document.GetActiveIndex();
    if (!(saveAs ? document.SaveAs(index, request, 0) : document.Save(index, request, 0))) {
        ShowCardFileError(PCX_GetLastError(active));
        return false;
    }
    RefreshCardSheetView(document.GetCurrentSheetView());
    RefreshCardDocumentTabs(document);
    return true;
}

}  // namespace

bool SaveActiveCardAs(CCardDocument& document, HWND owner, std::wstring path) {
    if (!document.GetActiveDoc())
        return false;
    if (path.empty()) {
        std::wstring title;
        document.GetActiveSheetTitle(title);
        if (!ChooseCardFileToSave(owner, document.GetCurrentKind(), title, path))
            return false;
    }
    return SaveActiveTo(document, path, true);
}

bool SaveActiveCard(CCardDocument& document, HWND owner) {
    PCXDOC active = document.GetActiveDoc();
    if (!active)
        return false;
    const std::wstring path = BoundPath(active);
    return path.empty() ? SaveActiveCardAs(document, owner) : SaveActiveTo(document, path, false);
}
