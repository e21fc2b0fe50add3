/*
 * Creates a system up-down window, subclasses it and hands what it reports to the owner.
 * Notifications reflected by the parent arrive in OnChildNotify, which turns delta and scroll
 * messages into owner calls and leaves others to the base class, while settings changes come
 * through WindowProc. The owner is held by reference, so it must outlive the control.
 */
#include "controls/dialog/text/QxSpinButtonCtrl.h"

#include <commctrl.h>

CQxSpinButtonCtrl::~CQxSpinButtonCtrl() {
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

BOOL CQxSpinButtonCtrl::CreateSpin(HWND parent, const RECT& rect, UINT id) {
    INITCOMMONCONTROLSEX init{sizeof init, ICC_UPDOWN_CLASS};
    ::InitCommonControlsEx(&init);
    // Without WS_VISIBLE the spin starts hidden.
    HWND spin = ::CreateWindowExW(0, UPDOWN_CLASSW, nullptr,
                                  WS_CHILD | WS_GROUP | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, rect.left,
                                  rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    return spin && SubclassWindow(spin);
}

BOOL CQxSpinButtonCtrl::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == static_cast<UINT>(UDN_DELTAPOS)) {
        m_owner.OnSpinDelta(reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta);
        if (result)
            *result = 0;  // the step is allowed
        return TRUE;
    }
    if (msg == WM_VSCROLL || msg == WM_HSCROLL) {
        m_owner.OnSpinScroll(LOWORD(wParam));
        if (result)
            *result = 0;
        return TRUE;
    }
    return CFwWnd::OnChildNotify(msg, wParam, lParam, result);
}

LRESULT CQxSpinButtonCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The base class runs first, so the owner hears of new settings after the spin has handled
    // them.
    LRESULT result = CFwWnd::WindowProc(msg, wParam, lParam);
    if (msg == WM_SETTINGCHANGE)
        m_owner.OnSpinSettingChange();
    return result;
}
