/*
 * Gives picture-only controls their common window handling: messages arrive in WindowProc,
 * painting goes to the derived class's Paint, and the accessible object is made on first request
 * and kept until the control goes.
 */
#include "controls/color/GraphicControl.h"

#include "ime/win/ImeLibrary.h"

FW_IMPLEMENT_DYNAMIC(CGraphicControl, CQxCustomControl)

CGraphicControl::CGraphicControl() = default;

CGraphicControl::~CGraphicControl() = default;

void CGraphicControl::PreSubclassWindow() {
    CQxCustomControl::PreSubclassWindow();
    ImeAssociateContext(m_hWnd, nullptr);
}

std::unique_ptr<CGraphicAccessible> CGraphicControl::MakeAccessible() {
    return std::make_unique<CGraphicAccessible>(m_hWnd);
}

// Posted, not sent, so that the keys pass through the dialog's message loop, which does the
// tabbing. 0xC0000001 is a normal key release: repeat count 1, key previously down, now going up.
void CGraphicControl::PassFocusOn() {
    ::PostMessageW(m_hWnd, WM_KEYDOWN, VK_TAB, 1);
    ::PostMessageW(m_hWnd, WM_KEYUP, VK_TAB, 0xC0000001);
}

void CGraphicControl::Repaint(bool erase) {
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, erase ? TRUE : FALSE);
}

LRESULT CGraphicControl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: {
        const LRESULT result = CQxCustomControl::WindowProc(msg, wParam, lParam);
        // A result of -1 means creation failed, so there is no lasting window to set up.
        if (result != -1)
            ImeAssociateContext(m_hWnd, nullptr);
        return result;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(m_hWnd, &ps);
        RECT client{};
        ::GetClientRect(m_hWnd, &client);
        Paint(dc, client);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_GETOBJECT:
        if (static_cast<LONG>(lParam) != OBJID_CLIENT)
            return 0;
        if (!m_accessible)
            m_accessible = MakeAccessible();
        return m_accessible->OnGetObject(m_hWnd, wParam, lParam);
    case WM_NCDESTROY:
        // Disconnected before the base handles the window's last message.
        if (m_accessible && m_accessible->IsAttached())
            m_accessible->Disconnect();
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    default: return CQxCustomControl::WindowProc(msg, wParam, lParam);
    }
}
