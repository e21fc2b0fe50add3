#include "card/design/PaperTabHost.h"

#include <commctrl.h>

#include "card/PaperClass.h"

namespace {

const wchar_t* const kTabTitles[] = {L"はがき ", L"往復はがき", L"封  筒 ", L"タック ", L"ユーザー"};

void InsertTab(HWND tabs, int index) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(kTabTitles[index]);
    ::SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

}  // namespace

bool CPaperTabHost::Create(HWND parent) {
    m_tabs = ::CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, 0, 0, 0,
                               0, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kTab)),
                               ::GetModuleHandleW(nullptr), nullptr);
    if (!m_tabs)
        return false;
    ::SendMessageW(m_tabs, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    for (int i = 0; i < kUserTab; ++i)
        InsertTab(m_tabs, i);
    if (!m_summary.Create(parent))
        return false;
    ::SetWindowPos(m_summary.Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return true;
}

bool CPaperTabHost::ShowPaper(PCXDOC document) {
    const int tab = GetPaperTab(GetPaperKind(document));
    if (tab < 0 || !m_tabs)
        return false;
    const int count = static_cast<int>(::SendMessageW(m_tabs, TCM_GETITEMCOUNT, 0, 0));
    if (tab == kUserTab && count <= kUserTab)
        InsertTab(m_tabs, kUserTab);
    else if (tab != kUserTab && count > kUserTab)
        ::SendMessageW(m_tabs, TCM_DELETEITEM, kUserTab, 0);
    m_current = tab;
    ::SendMessageW(m_tabs, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
    const bool loaded = m_summary.Load(document);
    ::ShowWindow(m_summary.Window(), SW_SHOW);
    return loaded;
}

void CPaperTabHost::Place(const RECT& area) {
    if (!m_tabs)
        return;
    ::MoveWindow(m_tabs, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
    RECT page = area;
    ::SendMessageW(m_tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
    if (m_summary.Window())
        ::MoveWindow(m_summary.Window(), page.left, page.top, page.right - page.left, page.bottom - page.top, TRUE);
}

void CPaperTabHost::OnSelChange() {
    if (m_current >= 0)
        ::SendMessageW(m_tabs, TCM_SETCURSEL, static_cast<WPARAM>(m_current), 0);
}
