/*
 * Holds one page window per tab slot and swaps them in front of the tab control. ShowPage retires
 * the current page, stores a new one once PlacePage has sized it, then raises it and moves the tab
 * selection. WindowProc repeats the placement when the control changes size. A slot may be null,
 * so a page is checked before use.
 */
#include "controls/dialog/windows/PageHostWnd.h"

FW_IMPLEMENT_DYNAMIC(CPageHostWnd, CColorTabCtrl)

CPageHostWnd::~CPageHostWnd() {
    for (size_t i = 0; i < m_pages.size(); ++i)
        DestroyPage(static_cast<int>(i));
    m_pages.clear();
}

CFwWnd* CPageHostWnd::GetPage(int index) const {
    return index >= 0 && index < static_cast<int>(m_pages.size()) ? m_pages[static_cast<size_t>(index)] : nullptr;
}

void CPageHostWnd::DestroyPage(int index) {
    CFwWnd* page = GetPage(index);
    if (!page)
        return;
    // The slot is emptied before the window goes, so messages sent during DestroyWindow find no
    // page through GetPage.
    m_pages[static_cast<size_t>(index)] = nullptr;
    if (page->m_hWnd)
        page->DestroyWindow();
    delete page;
}

BOOL CPageHostWnd::PlacePage(CFwWnd* page) {
    if (!m_hWnd || !page || !page->m_hWnd)
        return FALSE;
    RECT frame = {};
    ::GetWindowRect(m_hWnd, &frame);
    ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&frame), 2);
    RECT tab = {};
    GetItemRect(0, &tab);
    // A frame of (10, 10, 210, 160) and a tab bottom of 21 give (11, 32, 209, 159), a page of 198
    // by 127.
    RECT place = {frame.left + 1, frame.top + tab.bottom + 1, frame.right - 1, frame.bottom - 1};
    return ::SetWindowPos(page->m_hWnd, m_hWnd, place.left, place.top, place.right - place.left,
                          place.bottom - place.top, SWP_HIDEWINDOW | SWP_NOREDRAW | SWP_NOACTIVATE);
}

int CPageHostWnd::ShowPage(int index, CFwWnd* page, BOOL destroyPrevious) {
    if (CFwWnd* current = GetPage(m_nCurrent)) {
        if (destroyPrevious)
            DestroyPage(m_nCurrent);
        else if (current->m_hWnd)
            current->ShowWindow(SW_HIDE);
    }
    if (index < 0)
        return -1;
    auto slot = static_cast<size_t>(index);
    if (slot < m_pages.size()) {
        if (page) {
            DestroyPage(index);
            if (!PlacePage(page))
                return -1;
            m_pages[slot] = page;
        }
        page = m_pages[slot];
    } else {
        if (!page || !PlacePage(page))
            return -1;
        // Skipped slots become null: index 3 on an empty vector leaves 0 to 2 without pages.
        m_pages.resize(slot + 1, nullptr);
        m_pages[slot] = page;
    }
    if (!page)
        return -1;
    if (!::SetWindowPos(page->m_hWnd, m_hWnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW))
        return index;
    m_nCurrent = index;
    int previous = SetCurSel(index);
    // No earlier selection (-1) is reported as 0, because -1 means failure here.
    return previous < 0 ? 0 : previous;
}

LRESULT CPageHostWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SIZE: {
        LRESULT result = CColorTabCtrl::WindowProc(msg, wParam, lParam);
        // PlacePage leaves the page hidden, so it must be shown again.
        if (CFwWnd* page = GetPage(m_nCurrent); page && PlacePage(page))
            page->ShowWindow(SW_SHOW);
        return result;
    }
    case WM_ERASEBKGND:
        CColorTabCtrl::WindowProc(msg, wParam, lParam);
        if (CFwWnd* page = GetPage(m_nCurrent); page && page->m_hWnd && IsWindowVisible())
            ::RedrawWindow(page->m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_NOCHILDREN);
        return 1;
    default:
        return CColorTabCtrl::WindowProc(msg, wParam, lParam);
    }
}
