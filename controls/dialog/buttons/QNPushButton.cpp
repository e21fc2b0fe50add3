/*
 * Turns the left mouse button and the space key into a pressed state and, when the press is
 * completed, a WM_COMMAND to the parent. WindowProc hands each message to its handler, and changes
 * of m_bPressed go through SetPressed, which tells derived classes by OnPressedChanged. A mouse
 * press is marked in m_captureBits, while a key press is a pressed state without capture. The
 * parent may destroy the button while it handles a notification, so handlers keep the window
 * handle in a local and ask IsStillAlive before they touch the object again.
 */
#include "controls/dialog/buttons/QNPushButton.h"

#include "controls/dialog/buttons/ControlAccessible.h"
#include "controls/dialog/buttons/ControlSupport.h"

FW_IMPLEMENT_DYNAMIC(CQNPushButton, CQxCustomControl)

void CQNPushButton::SendCommandToParent(WORD code) {
    HWND parent = ::GetParent(m_hWnd);
    // Sent, not posted: the parent's handler has finished by the time this returns.
    if (parent)
        ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), code), reinterpret_cast<LPARAM>(m_hWnd));
}

void CQNPushButton::NotifyClicked() { SendCommandToParent(BN_CLICKED); }
void CQNPushButton::NotifyDoubleClicked() { SendCommandToParent(BN_DOUBLECLICKED); }

void CQNPushButton::SetPressed(bool pressed) {
    // Dropping equal states means OnPressedChanged runs for real changes only, however often mouse
    // moves repeat the same answer.
    if (IsPressed() == pressed)
        return;
    m_bPressed = pressed;
    OnPressedChanged();
}

void CQNPushButton::ReleaseIdleCapture() {
    if (!m_captureBits && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CQNPushButton::CancelPress() {
    // Neither OnClick nor NotifyClicked runs here. With m_captureBits at 0, a button-up that
    // arrives later finds no press to complete.
    SetPressed(false);
    m_captureBits = 0;
    m_dblClickBits = 0;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

LRESULT CQNPushButton::OnLButtonDown(UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = m_hWnd;
    if (IsPointInClient(hwnd, lParam) && !IsPressed())
        SetPressed(true);
    // Capture brings the moves and the release here even when the pointer has left the window.
    if (!m_captureBits)
        ::SetCapture(hwnd);
    m_captureBits |= 1;
    m_dblClickBits &= static_cast<BYTE>(~1);
    return IsStillAlive(hwnd, this) ? Default(msg, wParam, lParam) : 0;
}

LRESULT CQNPushButton::OnLButtonDblClk(UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = m_hWnd;
    if (IsPointInClient(hwnd, lParam) && !IsPressed())
        SetPressed(true);
    ::SetCapture(hwnd);
    m_captureBits |= 1;
    m_dblClickBits |= 1;
    // The parent hears of the double click on the press. Bit 0 of m_dblClickBits then keeps the
    // release from adding a BN_CLICKED; when double clicks are not wanted, the release counts as
    // an ordinary second click.
    if (WantsDoubleClicks()) {
        NotifyDoubleClicked();
        if (!IsStillAlive(hwnd, this))
            return 0;
    }
    return Default(msg, wParam, lParam);
}

LRESULT CQNPushButton::OnMouseMove(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Dragging out lifts the button and dragging back presses it again. A press that began in
    // another window has no capture here and changes nothing.
    if ((wParam & MK_LBUTTON) && (m_captureBits & 1) && ::GetCapture() == m_hWnd)
        SetPressed(IsPointInClient(m_hWnd, lParam));
    return Default(msg, wParam, lParam);
}

LRESULT CQNPushButton::OnLButtonUp(UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = m_hWnd;
    // The button is up before OnClick runs; CQNStateButton::OnClick tests IsPressed and depends on
    // this order.
    SetPressed(false);
    if (m_captureBits) {
        m_captureBits &= static_cast<BYTE>(~1);
        if (IsPointInClient(hwnd, lParam)) {
            OnClick((::GetKeyState(VK_SHIFT) & 0x8000) != 0);
            if (!((m_dblClickBits & 1) && WantsDoubleClicks())) {
                // The mouse is let go before the parent is told, since its handler may open a
                // window that needs the mouse. Bit 0 was cleared above, which is what makes the
                // capture count as idle.
                ReleaseIdleCapture();
                NotifyClicked();
                if (!IsStillAlive(hwnd, this))
                    return 0;
            }
        }
    }
    m_dblClickBits &= static_cast<BYTE>(~1);
    if (!m_dblClickBits)
        ReleaseIdleCapture();
    return IsStillAlive(hwnd, this) ? Default(msg, wParam, lParam) : 0;
}

LRESULT CQNPushButton::OnKeyUp(UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = m_hWnd;
    // While the mouse holds the capture, releasing space does not click; the mouse release
    // decides.
    if (wParam == VK_SPACE && IsPressed() && ::GetCapture() != hwnd) {
        SetPressed(false);
        OnClick((::GetKeyState(VK_SHIFT) & 0x8000) != 0);
        NotifyClicked();
        if (!IsStillAlive(hwnd, this))
            return 0;
    }
    return Default(msg, wParam, lParam);
}

LRESULT CQNPushButton::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: {
        LRESULT result = Default(msg, wParam, lParam);
        // A result of -1 means creation was refused, so there is no window to set up.
        if (result != -1)
            OnCreated(CreatedStyleWord(m_hWnd, lParam));
        return result;
    }
    case WM_LBUTTONDOWN:
        return OnLButtonDown(msg, wParam, lParam);
    case WM_LBUTTONDBLCLK:
        return OnLButtonDblClk(msg, wParam, lParam);
    case WM_MOUSEMOVE:
        return OnMouseMove(msg, wParam, lParam);
    case WM_LBUTTONUP:
        return OnLButtonUp(msg, wParam, lParam);
    case WM_KEYDOWN:
        // The IsPressed test also swallows the repeated key-downs of a held space key.
        if (wParam == VK_SPACE && !IsPressed() && ::GetCapture() != m_hWnd)
            SetPressed(true);
        return Default(msg, wParam, lParam);
    case WM_KEYUP:
        return OnKeyUp(msg, wParam, lParam);
    case WM_GETDLGCODE:
        return GetDlgCode();
    case WM_SETFOCUS: {
        LRESULT result = Default(msg, wParam, lParam);
        if (RedrawsOnFocusChange())
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return result;
    }
    case WM_CANCELMODE:
    case WM_KILLFOCUS:
    case WM_ENABLE: {
        CancelPress();
        LRESULT result = Default(msg, wParam, lParam);
        if (msg != WM_CANCELMODE && RedrawsOnFocusChange())
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return result;
    }
    case WM_GETOBJECT:
        if (CQNControlAccessible* accessible = AccessibleObject())
            return accessible->OnGetObject(wParam, lParam);
        return Default(msg, wParam, lParam);
    case WM_NCDESTROY:
        // WM_NCDESTROY is the last message a window gets, and accessibility clients may still hold
        // the object after it.
        if (CQNControlAccessible* accessible = AccessibleObject())
            accessible->Disconnect();
        return Default(msg, wParam, lParam);
    default:
        return Default(msg, wParam, lParam);
    }
}
