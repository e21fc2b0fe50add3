/*
 * Floats control bars in a small owned window. Create makes the frame and then the dock bar inside
 * it, RecalcLayout sizes both from the bar's layout, and closing hides the frame without
 * destroying it.
 */
#include "framework/FwMiniDockFrameWnd.h"

FW_IMPLEMENT_DYNCREATE(CFwMiniDockFrameWnd, CFwFrameWnd)

FW_BEGIN_MESSAGE_MAP(CFwMiniDockFrameWnd, CFwFrameWnd)
    FW_ON_WM_CLOSE()
FW_END_MESSAGE_MAP()

CFwMiniDockFrameWnd::CFwMiniDockFrameWnd() = default;

BOOL CFwMiniDockFrameWnd::Create(CFwFrameWnd* dockSite, DWORD barStyle) {
    m_pDockSite = dockSite;
    const char* cls = FwMakeWindowClass(CS_DBLCLKS, ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)),
                                        reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    // The frame starts with no size; RecalcLayout gives it one once the dock bar exists.
    if (!CreateEx(WS_EX_TOOLWINDOW, cls, "", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 0, 0, 0, 0,
                  dockSite ? dockSite->m_hWnd : nullptr, nullptr, nullptr)) {
        return FALSE;
    }
    m_wndDockBar.m_pDockSite = dockSite;
    if (!m_wndDockBar.Create(this, WS_CHILD | WS_VISIBLE | (barStyle & CBRS_ALIGN_ANY), FW_IDW_DOCKBAR_FLOAT)) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

void CFwMiniDockFrameWnd::RecalcLayout(BOOL) {
    if (!m_hWnd || !m_wndDockBar.m_hWnd) {
        return;
    }
    CFwSize size = m_wndDockBar.CalcFixedLayout(FALSE, TRUE);
    m_wndDockBar.SetWindowPos(static_cast<HWND>(nullptr), 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    CFwRect window(0, 0, size.cx, size.cy);
    ::AdjustWindowRectEx(&window, GetStyle(), FALSE, GetExStyle());
    // AdjustWindowRectEx moves left and top below zero to make room for the border and caption, so
    // the outer size is the width and height, not right and bottom.
    SetWindowPos(static_cast<HWND>(nullptr), 0, 0, window.Width(), window.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFwMiniDockFrameWnd::OnClose() {
    // Closing a floating frame hides its bars; they keep their place.
    std::vector<CFwControlBar*> bars = m_wndDockBar.m_arrBars;
    // The loop runs over a copy, so it stays valid even if hiding a bar alters the dock bar's own
    // list.
    for (CFwControlBar* bar : bars) {
        if (bar && m_pDockSite) {
            m_pDockSite->ShowControlBar(bar, FALSE, FALSE);
        }
    }
    ShowWindow(SW_HIDE);
}
