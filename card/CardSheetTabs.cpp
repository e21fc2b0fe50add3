#include "card/CardSheetTabs.h"

#include <commctrl.h>

#include "app/frame/MainFrame.h"
#include "card/CardDocument.h"
#include "card/LayoutDataHelpers.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr wchar_t kAutoBackupMark[] = L"(自動バックアップされたファイル)";
constexpr int kAutoBackupValue = 5;

}  // namespace

std::wstring MakeCardDocumentTabLabel(const CCardDocument& document, int kind, int n) {
    PCXDOC sheet = document.GetDoc(document.FindSheet(kind, n));
    const PcxDocumentData* record = sheet ? PCX_GetDocumentData(sheet) : nullptr;
    if (!record)
        return {};
    std::wstring name;
    if (record->title.length > 0 && record->title.text) {
        name.assign(record->title.text, static_cast<std::size_t>(record->title.length));
    } else {
        name = EngineText(PCX_GetFileName(sheet));
        if (PCX_GetLongValue(sheet, kAutoBackupValue) == 1)
            name += kAutoBackupMark;
    }
    if (const std::size_t dot = name.rfind(L'.'); dot != std::wstring::npos)
        name.erase(dot);
    if (name.size() > static_cast<std::size_t>(kMaxTabLabel))
        name = name.substr(0, kMaxTabLabel - 3) + L"...";
    return name;
}

std::wstring NumberedTabText(int position, const std::wstring& name) {
    // ① to ⑳: more than any side can hold.
    std::wstring text;
    if (position >= 0 && position < 20)
        text += static_cast<wchar_t>(0x2460 + position);
    return text + name;
}

int FillCardDocumentTabs(HWND tabs, const CCardDocument& document, int kind) {
    if (!tabs)
        return 0;
    ::SendMessageW(tabs, TCM_DELETEALLITEMS, 0, 0);
    const int count = document.CountSheetsOfKind(kind);
    for (int n = 0; n < count; ++n) {
        std::wstring text = NumberedTabText(n, MakeCardDocumentTabLabel(document, kind, n));
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        ::SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(&item));
    }
    if (count > 0) {
        const int ordinal = document.GetSheetOrdinal(document.GetActiveIndex(), nullptr);
        if (ordinal < 0)
            ShowErrorCode(CCardDocument::kSheetLimitError);
        else
            ::SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(ordinal), 0);
    }
    return count;
}

void RefreshCardDocumentTabs(const CCardDocument& document) {
    HWND owner = document.GetOwner();
    FillCardDocumentTabs(owner ? ::GetDlgItem(owner, kSheetTabsId) : nullptr, document, document.GetCurrentKind());
    // The panes that show something of the current sheet follow it.
    if (CMainFrame* frame = GetMainFrame()) {
        CScreenManager& panes = frame->GetScreenManager();
        panes.NotifyAll(panes.GetPane(CScreenManager::kCardPane), kSheetTabsFilledEvent, 0);
    }
}
