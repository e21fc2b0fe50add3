#include "card/CardSheetTabs.h"

#include <commctrl.h>

#include <filesystem>

#include "card/CardDocument.h"
#include "card/LayoutDataHelpers.h"
#include "docinfo/core/DocInfo.h"
#include "services/panes/PaneHost.h"
#include "services/panes/ScreenManager.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr wchar_t kAutoBackupMark[] = L"(自動バックアップされたファイル)";
constexpr int kAutoBackupValue = 5;

// Where the first `characters` characters of the text end, in UTF-16 units
// (a surrogate pair such as 𠮷 is one character and never cut in two).
std::size_t TabLabelUnitsOf(const std::wstring& text, std::size_t characters) {
    std::size_t at = 0;
    for (std::size_t n = 0; n < characters && at < text.size(); ++n)
        at += (IS_HIGH_SURROGATE(text[at]) && at + 1 < text.size() && IS_LOW_SURROGATE(text[at + 1])) ? 2 : 1;
    return at;
}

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
    // A card that is not the maker's own original (its document information
    // says so) is named in angle brackets; they count toward the 24.
    const std::wstring file = EngineText(PCX_GetFileName(sheet));
    const bool bracketed = !file.empty() && qn::doc::GetInfoFlag(std::filesystem::path(file)) == 0;
    const std::size_t room = kMaxTabLabel - (bracketed ? 2 : 0);
    if (TabLabelUnitsOf(name, room) < name.size())
        name = name.substr(0, TabLabelUnitsOf(name, room - 3)) + L"...";
    return bracketed ? L"<" + name + L">" : name;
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
    // The caption and the panes that show something of the current sheet follow it.
    if (IPaneHost* host = GetPaneHost()) {
        host->UpdateTitle();
        CScreenManager& panes = host->GetScreenManager();
        panes.NotifyAll(panes.GetPane(CScreenManager::kCardPane), kSheetTabsFilledEvent, 0);
    }
}
