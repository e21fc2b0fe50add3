/*
 * Gives a page its child dialog window and fits pages into a tab control's display area. The page
 * object travels as the creation parameter into DWLP_USER, from where DialogProc passes messages
 * to its virtual handlers. A host creates its pages, takes the chosen index from SelectedTab and
 * hands it to ShowTabPage, which shows one page and hides the rest.
 */
#include "card/format/FormatPage.h"

#include <commctrl.h>

#include "controls/color/ColorControls.h"

HWND CFormatPage::Create(HWND parent) {
    InstallColorControls();
    return ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(m_templateId), parent, &DialogProc,
                                reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK CFormatPage::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* page = reinterpret_cast<CFormatPage*>(lParam);
        ::SetWindowLongPtrW(window, DWLP_USER, lParam);
        // The window is stored before OnInit and Refresh because both work on it; OnInit goes
        // first so that Refresh finds its lists filled.
        page->m_window = window;
        page->OnInit();
        page->Refresh();
        return TRUE;
    }
    auto* page = reinterpret_cast<CFormatPage*>(::GetWindowLongPtrW(window, DWLP_USER));
    if (page && message == WM_COMMAND) {
        page->OnCommand(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
    if (page && message == WM_TIMER) {
        page->OnTimer(wParam);
        return TRUE;
    }
    if (page && message == WM_DRAWITEM)
        return page->OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) ? TRUE : FALSE;
    if (page && message == WM_DESTROY) {
        page->OnDestroy();
        page->m_window = nullptr;
    }
    return FALSE;
}

void InsertTabs(HWND tab, std::initializer_list<const wchar_t*> names) {
    int i = 0;
    for (const wchar_t* name : names) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(name);
        ::SendMessageW(tab, TCM_INSERTITEMW, static_cast<WPARAM>(i++), reinterpret_cast<LPARAM>(&item));
    }
}

// Maps the tab control's rectangle as two points into client coordinates, then TCM_ADJUSTRECT with
// FALSE shrinks it from the whole control to the area below or beside the tabs.
RECT TabDisplayArea(HWND dialog, int tabId) {
    HWND tab = ::GetDlgItem(dialog, tabId);
    RECT area{};
    ::GetWindowRect(tab, &area);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&area), 2);
    ::SendMessageW(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    return area;
}

void ShowTabPage(HWND dialog, int tabId, const std::vector<CFormatPage*>& pages, int index) {
    ::SendMessageW(::GetDlgItem(dialog, tabId), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    const RECT area = TabDisplayArea(dialog, tabId);
    for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
        HWND page = pages[static_cast<std::size_t>(i)]->Window();
        // A page without a window is skipped but keeps its place, so the indexes still match the
        // tabs.
        if (!page)
            continue;
        if (i == index) {
            ::SetWindowPos(page, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                           SWP_SHOWWINDOW);
            pages[static_cast<std::size_t>(i)]->Refresh();
        } else {
            ::ShowWindow(page, SW_HIDE);
        }
    }
}

int SelectedTab(LPARAM notice, int tabId) {
    const auto* header = reinterpret_cast<const NMHDR*>(notice);
    if (header->idFrom != static_cast<UINT_PTR>(tabId) || header->code != TCN_SELCHANGE)
        return -1;
    // TCN_SELCHANGE comes after the selection has moved, so this is the new tab.
    return static_cast<int>(::SendMessageW(header->hwndFrom, TCM_GETCURSEL, 0, 0));
}
