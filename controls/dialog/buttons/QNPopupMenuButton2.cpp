/*
 * Runs a system push button window as a popup-menu button. A left press opens the menu at once
 * instead of starting the system's click, and the button's own WM_COMMAND is consumed in
 * OnChildNotify. Under visual styles WM_PAINT goes to the system button, whose custom-draw
 * notification comes back through OnChildNotify to PaintThemed; otherwise the base class paints.
 * Bitmap and menu ids that arrive by BM_SETIMAGE before kItemAttached wait in the two pending
 * fields and are loaded when that message comes; later ones are loaded immediately.
 */
#include "controls/dialog/buttons/QNPopupMenuButton2.h"

#include <uxtheme.h>
#include <vssym32.h>

#include "controls/dialog/buttons/ButtonDrawing.h"
#include "controls/dialog/buttons/ControlSupport.h"
#include "uilib/base/QxThemeLibrary.h"
#include "uilib/base/SystemHelpers.h"

FW_IMPLEMENT_DYNAMIC(CQNPopupMenuButton2, CQNPopupMenuButton)

BOOL CQNPopupMenuButton2::SetImages(WORD bitmap, WORD menu) {
    // A zero id is skipped and counts as success, so ids 0 and 0 return TRUE. A bitmap that fails
    // to load does not stop the menu from being loaded.
    BOOL ok = TRUE;
    if (bitmap && !SetBitmap(bitmap, TRUE))
        ok = FALSE;
    if (menu && !LoadMenu(menu))
        ok = FALSE;
    return ok;
}

bool CQNPopupMenuButton2::PaintThemed(HDC dc) {
    HTHEME theme = g_themeLibrary.OpenThemeData(m_hWnd, L"BUTTON");
    if (!theme)
        return false;
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    bool enabled = ::IsWindowEnabled(m_hWnd) != FALSE;
    // The order is the priority: disabled hides an open menu, an open menu hides the hot look, and
    // hot hides the default look.
    int state = !enabled ? PBS_DISABLED : IsOpen() ? PBS_PRESSED
                : (::SendMessageA(m_hWnd, BM_GETSTATE, 0, 0) & BST_HOT) ? PBS_HOT
                : IsDefaultButton() ? PBS_DEFAULTED : PBS_NORMAL;
    // The parent's background has to go down first, or the see-through parts of the theme image
    // would show stale pixels.
    if (g_themeLibrary.IsThemeBackgroundPartiallyTransparent(theme, BP_PUSHBUTTON, state))
        g_themeLibrary.DrawThemeParentBackground(m_hWnd, dc, &client);
    g_themeLibrary.DrawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &client, nullptr);
    RECT content = client;
    g_themeLibrary.GetThemeBackgroundContentRect(theme, dc, BP_PUSHBUTTON, state, &client, &content);
    if (UsesBitmapFace()) {
        DrawStateBitmap(dc, content, GetBitmap(), (GetStyle() & kStretch) ? kBitmapStretch : kBitmapCentre);
    } else {
        int height = client.bottom - client.top;
        // The arrow gets a square as wide as the button is high. A client area of 100 by 24 puts
        // it at x 76 to 100 and ends the text at 76; a button no wider than it is high has text
        // only.
        if (client.right - client.left > height) {
            RECT square = {client.right - height, client.top, client.right, client.bottom};
            DrawDropArrow(dc, square, IsOpen(), enabled);
            content.right = square.left;
        }
        std::wstring text = WindowTextW(m_hWnd);
        g_themeLibrary.DrawThemeText(theme, dc, BP_PUSHBUTTON, state, text.c_str(), -1,
                                     DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0, &content);
    }
    if (enabled && ::GetFocus() == m_hWnd) {
        RECT focus = client;
        // Negative amounts shrink the rectangle: 100 by 24 becomes 94 by 18, or 92 by 16 for the
        // default button.
        int inset = IsDefaultButton() ? -4 : -3;
        ::InflateRect(&focus, inset, inset);
        DrawFocusCue(m_hWnd, dc, focus, ::GetSysColor(COLOR_BTNFACE));
    }
    // Any new return placed between OpenThemeData and this point must close the handle too.
    g_themeLibrary.CloseThemeData(theme);
    return true;
}

BOOL CQNPopupMenuButton2::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_COMMAND) {
        // The button's own clicks are not the dialog's business: the menu is.
        if (result)
            *result = 1;
        return TRUE;
    }
    if (msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == static_cast<UINT>(NM_CUSTOMDRAW)) {
        auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(lParam);
        if (draw->dwDrawStage != CDDS_PREPAINT)
            return FALSE;
        // PaintThemed returns false before drawing anything when the theme cannot be opened, so
        // Paint can take over on a clean surface. CDRF_SKIPDEFAULT then keeps the system button
        // from drawing over either result.
        if (!(IsVisualStyleActive() && PaintThemed(draw->hdc)))
            Paint(draw->hdc);
        if (result)
            *result = CDRF_SKIPDEFAULT;
        return TRUE;
    }
    return CQNPopupMenuButton::OnChildNotify(msg, wParam, lParam, result);
}

BOOL CQNPopupMenuButton2::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_SPACE)
        return TRUE;  // the key-up opens the menu
    return CQNPopupMenuButton::PreTranslateMessage(msg);
}

LRESULT CQNPopupMenuButton2::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        if (IsVisualStyleActive())
            return Default(msg, wParam, lParam);  // drawn from the custom-draw notification
        return CQNPopupMenuButton::WindowProc(msg, wParam, lParam);
    case WM_GETDLGCODE: {
        LRESULT code = Default(msg, wParam, lParam) | DLGC_WANTARROWS;
        // The dialog manager uses these two flags to move the default border between buttons;
        // without them it leaves this button out.
        if (GetStyle() & kNeverDefault)
            code &= ~static_cast<LRESULT>(DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
        return code;
    }
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_SETTEXT: {
        // The system button takes in the new state or text first, so the repaint shows it.
        LRESULT result = Default(msg, wParam, lParam);
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return result;
    }
    case WM_STYLECHANGING:
        if (wParam == static_cast<WPARAM>(GWL_STYLE)) {
            // It stays a push button, default or not.
            auto* change = reinterpret_cast<STYLESTRUCT*>(lParam);
            // The system applies whatever styleNew holds after this message. The upper 16 bits
            // pass and only bit 0 of the lower 16 survives: 0x50010009 becomes 0x50010001.
            change->styleNew = (change->styleNew & ~0xFFFFu) | (change->styleNew & 0x1u);
        }
        return Default(msg, wParam, lParam);
    case WM_STYLECHANGED:
        if (DisabledChanged(wParam, lParam))
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return Default(msg, wParam, lParam);
    case WM_LBUTTONDOWN: {
        HWND hwnd = m_hWnd;
        if (IsPointInClient(hwnd, lParam)) {
            if (!(GetStyle() & kNeverDefault))
                ::SetFocus(hwnd);
            ShowMenu();
        }
        // Default is not called, so the system button never starts its own capture and click
        // tracking.
        return 0;
    }
    case WM_LBUTTONDBLCLK:
        return 0;
    case BM_SETSTYLE:
        return Default(msg, (wParam & 0xF) == 1 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, lParam);
    case BM_SETIMAGE:
        // Once attached, the result tells whether the loads succeeded. Before that the ids are
        // only stored, a zero leaves an earlier id in place, and the answer is 1.
        if (m_bAttached)
            return SetImages(LOWORD(wParam), LOWORD(lParam));
        if (wParam)
            m_pendingBitmap = LOWORD(wParam);
        if (lParam)
            m_pendingMenu = LOWORD(lParam);
        return 1;
    case kItemAttached:
        m_bAttached = TRUE;
        // SetStyleByte keeps the low seven bits, so a template style of 0x500100C3 is applied as
        // 0x43.
        if (wParam != static_cast<WPARAM>(-1))
            SetStyleByte(static_cast<DWORD>(wParam), FALSE);
        SetImages(m_pendingBitmap, m_pendingMenu);
        m_pendingBitmap = m_pendingMenu = 0;
        return 0;
    default:
        return CQNPopupMenuButton::WindowProc(msg, wParam, lParam);
    }
}
