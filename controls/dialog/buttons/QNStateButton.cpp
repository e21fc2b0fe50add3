/*
 * Adds a style word, a checked state and a default flag to the press engine, and derives the
 * picture slot, dialog code and accessible state from them. The derived class passes in which
 * style bits mean toggle and never-default. On a completed mouse click the release reaches
 * OnPressedChanged first and OnClick second, which flips the check; the two divide the
 * accessibility notification between them. Default status arrives by BM_SETSTYLE and is kept in
 * m_bDefault.
 */
#include "controls/dialog/buttons/QNStateButton.h"

#include "controls/dialog/buttons/ControlSupport.h"
#include "uilib/controls/QxStockDispatch.h"

FW_IMPLEMENT_DYNAMIC(CQNStateButton, CQNPushButton)

CQNStateButton::CQNStateButton(DWORD toggleBit, DWORD neverDefaultBit, DWORD styleLimit)
    : m_toggleBit(toggleBit), m_neverDefaultBit(neverDefaultBit), m_styleLimit(styleLimit) {}

void CQNStateButton::SetStyle(DWORD style, BOOL redraw, BOOL updateWindowStyle) {
    DWORD old = ApplyStyleWord(m_hWnd, m_nStyle, style, m_styleLimit, FALSE, updateWindowStyle);
    // The XOR leaves the bits that changed in either direction. With a toggle bit of 0x10, going
    // from 0x01 to 0x11 gives 0x10 and clears the check; going back does the same.
    if ((old ^ m_nStyle) & m_toggleBit)
        m_bChecked = FALSE;
    if ((old ^ m_nStyle) & m_neverDefaultBit) {
        m_bDefault = 0;
        m_xDispatch.m_dwEventMask = (m_nStyle & m_neverDefaultBit) ? static_cast<DWORD>(kQxEventNoFocus) : 0u;
    }
    if (redraw && m_hWnd && old != m_nStyle)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

UINT CQNStateButton::GetState() const {
    UINT state = 0;
    if (m_bChecked)
        state |= 1;
    if (IsPressed())
        state |= 4;
    if (m_hWnd && ::GetFocus() == m_hWnd)
        state |= 8;
    return state;
}

void CQNStateButton::SetCheck(int check, BOOL redraw) {
    if (!IsToggle())
        return;
    // Only 1 checks the button; any other value, 2 included, unchecks it.
    BOOL checked = check == 1;
    if (checked == m_bChecked)
        return;
    m_bChecked = checked;
    if (redraw && m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CQNStateButton::FlipCheck() {
    m_bChecked = !m_bChecked;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

int CQNStateButton::WantedSlot() const {
    // Disabled is tested first, and pressed or checked before focus, so a checked toggle that has
    // the focus shows slot 1, not 2.
    if (m_hWnd && !::IsWindowEnabled(m_hWnd))
        return 3;
    if (IsPressed() || (IsToggle() && m_bChecked))
        return 1;
    return m_hWnd && ::GetFocus() == m_hWnd ? 2 : 0;
}

void CQNStateButton::ResizeToPicture(SIZE picture, bool flat, BOOL redraw) {
    // The edge takes two pixels on each side: a 32 by 32 picture makes a 36 by 36 window.
    if (!flat) {
        picture.cx += 4;
        picture.cy += 4;
    }
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, picture.cx, picture.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (redraw)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CQNStateButton::OnPressedChanged() {
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    // While checked the look does not change; a toggle's release is
    // settled by the click that follows.
    if (!m_bChecked && !(!IsPressed() && IsToggle()))
        m_accessible.NotifyStateChange();
}

void CQNStateButton::OnClick(BOOL) {
    if (!IsToggle())
        return;
    FlipCheck();
    // Accessible state counts pressed and checked as the same thing, so one click on a toggle
    // notifies once. Checking it notifies on the press and is silent here; unchecking is silent on
    // press and release and notifies here.
    if (!m_bChecked && !IsPressed())
        m_accessible.NotifyStateChange();
}

UINT CQNStateButton::GetDlgCode() {
    if (IsNeverDefault())
        return DLGC_BUTTON;
    return m_bDefault == 1 ? (DLGC_BUTTON | DLGC_DEFPUSHBUTTON) : (DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
}

long CQNStateButton::AccState() const {
    long state = 0;
    if (m_bDefault == 1)
        state |= STATE_SYSTEM_DEFAULT;
    if (IsPressed() || m_bChecked)
        state |= STATE_SYSTEM_PRESSED;
    return state;
}

HRESULT CQNStateButton::AccDoDefaultAction() {
    // The check flips before the parent is notified, so a handler that reads GetCheck sees the new
    // value.
    if (IsToggle())
        FlipCheck();
    NotifyClicked();
    return S_OK;
}

BOOL CQNStateButton::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && m_bDefault == 1) {
        SendMessage(BM_CLICK);
        return TRUE;
    }
    if (msg->message == WM_SYSKEYDOWN && (::GetKeyState(VK_MENU) & 0x8000))
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return CQNPushButton::PreTranslateMessage(msg);
}

LRESULT CQNStateButton::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case BM_SETSTYLE:
        // The message stops here and does not reach the base class. A never-default button ignores
        // it, which keeps m_bDefault at the 0 that SetStyle gave it.
        if (!IsNeverDefault() && TakeDefaultFlag(m_hWnd, m_bDefault, wParam, lParam))
            m_accessible.NotifyStateChange();
        return 0;
    default:
        return CQNPushButton::WindowProc(msg, wParam, lParam);
    }
}
