/*
 * Shows a tab per open document of the current side, after a first tab for no document, and ties
 * the selected tab to the record's mark item. LoadRecord rebuilds the tabs from the callback given
 * to SetDocumentSource and selects the one the stored mark names. A user's choice goes the other
 * way: WM_NOTIFY leads to OnTabChosen, which writes the mark. Tab index and document number are
 * the same, with 0 for none.
 */
#include "address/card/CardTmplSelectDoc.h"

#include <commctrl.h>

#include "address/card/CardEntryHost.h"
#include "services/records/RecordItems.h"
#include "address/card/core/RecordOperations.h"

namespace {

// Shared by all instances; while it is null, BuildTabs uses an empty list and side 0.
CCardTmplSelectDoc::DocumentSource g_documentSource = nullptr;

constexpr wchar_t kNoDocumentTab[] = L"設定なし";

// "&" shows as itself in a tab, not as a mnemonic.
std::wstring TabShown(const std::wstring& label)
{
    std::wstring shown;
    // "A&B" becomes "A&&B", which the control draws with one ampersand.
    for (wchar_t c : label) {
        shown += c;
        if (c == L'&')
            shown += L'&';
    }
    return shown;
}

}  // namespace

void CCardTmplSelectDoc::SetDocumentSource(DocumentSource source) { g_documentSource = source; }

BOOL CCardTmplSelectDoc::OnInitDialog()
{
    const BOOL result = CCardTmplJump::OnInitDialog();
    ::SendDlgItemMessageW(m_hWnd, kName, EM_SETREADONLY, TRUE, 0);
    // The box's caption starts just inside the tabs' left edge.
    HWND tabs = ::GetDlgItem(m_hWnd, kTabs);
    HWND box = ::GetDlgItem(m_hWnd, kSideBox);
    if (tabs && box) {
        // Just the left edge moves: the new width is measured from the old right edge, so that
        // edge stays put.
        RECT tabRect{}, boxRect{};
        ::GetWindowRect(tabs, &tabRect);
        ::GetWindowRect(box, &boxRect);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&tabRect), 2);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&boxRect), 2);
        ::SetWindowPos(box, nullptr, tabRect.left + 1, boxRect.top, boxRect.right - tabRect.left - 1,
                       boxRect.bottom - boxRect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return result;
}

bool CCardTmplSelectDoc::LoadRecord(int rid)
{
    BuildTabs(rid);
    ShowItems(rid, {kName});
    return CCardTmplJump::LoadRecord(rid);
}

void CCardTmplSelectDoc::BuildTabs(int rid)
{
    HWND tabs = ::GetDlgItem(m_hWnd, kTabs);
    if (!tabs)
        return;
    const SideDocuments documents = g_documentSource ? g_documentSource() : SideDocuments{};
    m_side = documents.side == 1 ? 1 : 0;
    ::SetDlgItemTextW(m_hWnd, kSideBox, m_side == 1 ? L"うら文書" : L"おもて文書");
    TabCtrl_DeleteAllItems(tabs);
    std::vector<std::wstring> texts{kNoDocumentTab};
    // Documents past the sixteenth get no tab. The mark number is n + 1, so labels[0] lands on tab
    // 1.
    for (size_t n = 0; n < documents.labels.size() && n < 16; ++n) {
        const std::u16string mark = DocMarkText(static_cast<int>(n) + 1);
        texts.push_back(std::wstring(mark.begin(), mark.end()) + TabShown(documents.labels[n]));
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = texts[i].data();
        ::SendMessageW(tabs, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    // A mark naming a document that is not open selects no tab.
    const int chosen = DocMarkNumber(GetRecordItemText(rid, m_side == 1 ? kBackMark : kFrontMark));
    // Two documents make three tabs: mark 2 selects the last one, mark 3 gives -1.
    TabCtrl_SetCurSel(tabs, chosen < static_cast<int>(texts.size()) ? chosen : -1);
}

void CCardTmplSelectDoc::OnTabChosen()
{
    CCardEntryHost* card = Container();
    const int tab = TabCtrl_GetCurSel(::GetDlgItem(m_hWnd, kTabs));
    if (!card || tab < 0)
        return;
    card->WriteItem(m_side == 1 ? kBackMark : kFrontMark, DocMarkText(tab));
}

LRESULT CCardTmplSelectDoc::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // TabCtrl_SetCurSel sends no TCN_SELCHANGE, so rebuilding the tabs for a record doesn't
        // write its mark back.
        if (header && header->idFrom == static_cast<UINT_PTR>(kTabs) && header->code == TCN_SELCHANGE) {
            OnTabChosen();
            return 0;
        }
    }
    return CCardTmplJump::WindowProc(msg, wParam, lParam);
}
