/*
 * Paints a child window as a size grip laid over its parent's background. WindowProc sends
 * WM_PAINT to Paint, which fills the client area before drawing the grip, so nothing is erased
 * separately.
 */
#include "controls/list/SizeGripWnd.h"

#include <vssym32.h>

#include "uilib/base/QxThemeLibrary.h"
#include "uilib/base/SystemHelpers.h"

BOOL CSizeGripWnd::Create(CFwWnd* parent, const RECT& rect, UINT id) {
    return CFwWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void CSizeGripWnd::Paint(HDC dc) {
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    HWND parent = ::GetParent(m_hWnd);
    // Asking the parent as Windows would lets a dialog with its own colour supply the matching
    // brush. The brush remains the parent's and is not deleted here.
    auto brush = reinterpret_cast<HBRUSH>(
        parent ? ::SendMessageW(parent, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(parent))
               : 0);
    if (brush)
        ::FillRect(dc, &client, brush);
    RECT grip = {client.right - kGripSize, client.bottom - kGripSize, client.right, client.bottom};
    if (IsVisualStyleActive()) {
        CQxThemeLibrary themes;
        // Without a theme handle the classic grip below is drawn.
        if (HTHEME theme = themes.OpenThemeData(m_hWnd, L"STATUS")) {
            themes.DrawThemeBackground(theme, dc, SP_GRIPPER, 0, &grip, nullptr);
            themes.CloseThemeData(theme);
            return;
        }
    }
    ::DrawFrameControl(dc, &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
}

LRESULT CSizeGripWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(m_hWnd, &ps);
        Paint(dc);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    // Nonzero tells Windows the background is dealt with, which avoids flicker before Paint fills
    // it.
    if (msg == WM_ERASEBKGND)
        return 1;
    return CFwWnd::WindowProc(msg, wParam, lParam);
}
