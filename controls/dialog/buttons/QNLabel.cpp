/*
 * Runs a picture label: it paints the background and then the picture, and turns mouse input into
 * notifications for the parent. Paint calls the virtual PaintPicture, whose default draws the
 * bitmap that GetLabelBitmap supplies, so a derived label replaces either one. The style word
 * steers both the placing and the notifying. A notification can destroy the label, so the handlers
 * check for that before they touch members again.
 */
#include "controls/dialog/buttons/QNLabel.h"

#include "controls/dialog/buttons/ButtonDrawing.h"
#include "controls/dialog/buttons/ControlSupport.h"
#include "uilib/controls/QxStockDispatch.h"

FW_IMPLEMENT_DYNAMIC(CQNLabel, CQxCustomControl)

CQNLabel::CQNLabel(DWORD styleLimit) : m_styleLimit(styleLimit) { m_xDispatch.m_dwEventMask = kQxEventNoFocus; }

void CQNLabel::SetStyle(DWORD style, BOOL redraw, BOOL updateWindowStyle) {
    ApplyStyleWord(m_hWnd, m_nStyle, style, m_styleLimit, redraw, updateWindowStyle);
}

// SendMessageA returns after the parent has handled the command, so the parent may destroy this
// label inside the call.
void CQNLabel::NotifyClicked() {
    ::SendMessageA(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), STN_CLICKED),
                   reinterpret_cast<LPARAM>(m_hWnd));
}

void CQNLabel::NotifyDoubleClicked() {
    ::SendMessageA(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), STN_DBLCLK),
                   reinterpret_cast<LPARAM>(m_hWnd));
}

RECT CQNLabel::PictureRect(const RECT& client, SIZE picture, DWORD style) {
    if (style & kStretch)
        return client;
    // Starts centred both ways: a 40x20 picture in a 100x60 client gets x 30 and y 20. A picture
    // larger than the client hangs over evenly on both sides.
    int x = client.left + ((client.right - client.left) - picture.cx) / 2;
    int y = client.top + ((client.bottom - client.top) - picture.cy) / 2;
    // kCentre overrides the edge bits. Otherwise one edge applies, top before right before bottom,
    // and the other axis stays centred; with kRight the example above moves to x 60.
    if (!(style & kCentre)) {
        if (style & kTop)
            y = client.top;
        else if (style & kRight)
            x = client.right - picture.cx;
        else if (style & kBottom)
            y = client.bottom - picture.cy;
    }
    return {x, y, x + picture.cx, y + picture.cy};
}

void CQNLabel::PaintPicture(HDC dc, const RECT& client) {
    HBITMAP bitmap = GetLabelBitmap();
    if (!bitmap || (m_nStyle & kBlank))
        return;
    UINT flags = (m_nStyle & kStretch) ? 3u : 2u;
    bool mask = false;
    // System colours take precedence over the mask strip, and only they give a disabled label an
    // embossed look.
    if (m_nStyle & kSysColor)
        flags |= kBitmapSysColor | (::IsWindowEnabled(m_hWnd) ? 0 : kBitmapEmbossed);
    else if (m_nStyle & kMaskStrip) {
        flags |= kBitmapMaskStrip;
        mask = true;
    }
    RECT target = PictureRect(client, BitmapSize(bitmap, mask), m_nStyle);
    DrawStateBitmap(dc, target, bitmap, flags);
}

void CQNLabel::Paint(HDC dc) {
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    DcStateScope scope(dc);
    ClipTo(dc, client);
    FillWithParentBrush(m_hWnd, dc, client, WM_CTLCOLORSTATIC);
    PaintPicture(dc, client);
}

LRESULT CQNLabel::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (PaintOrPrint(m_hWnd, msg, wParam, [this](HDC dc) { Paint(dc); }))
        return 0;
    switch (msg) {
    case WM_CREATE: {
        LRESULT result = Default(msg, wParam, lParam);
        // -1 means that creation failed, so no style is taken over.
        if (result != -1)
            SetStyle(CreatedStyleWord(m_hWnd, lParam), FALSE, FALSE);
        return result;
    }
    case WM_LBUTTONDOWN:
        ::SetCapture(m_hWnd);
        // With the capture set, the release arrives here even when the mouse has left the label.
        m_bMouseDown = TRUE;
        return Default(msg, wParam, lParam);
    case WM_LBUTTONUP:
        if (m_bMouseDown) {
            // The handle is copied because m_hWnd cannot be read once the parent has destroyed the
            // label.
            HWND hwnd = m_hWnd;
            // A click needs the press and the release on this label, plus the notify style.
            if (IsPointInClient(hwnd, lParam) && (m_nStyle & kNotify)) {
                NotifyClicked();
                if (!IsStillAlive(hwnd, this))
                    return 0;
            }
            m_bMouseDown = FALSE;
            if (::GetCapture() == hwnd)
                ::ReleaseCapture();
        }
        return Default(msg, wParam, lParam);
    case WM_LBUTTONDBLCLK:
        if (m_nStyle & kNotify) {
            HWND hwnd = m_hWnd;
            NotifyDoubleClicked();
            if (!IsStillAlive(hwnd, this))
                return 0;
        }
        return Default(msg, wParam, lParam);
    case WM_CANCELMODE: {
        LRESULT result = Default(msg, wParam, lParam);
        // Drops a press in progress without notifying the parent.
        if (m_bMouseDown) {
            m_bMouseDown = FALSE;
            if (::GetCapture() == m_hWnd)
                ::ReleaseCapture();
        }
        return result;
    }
    case WM_ENABLE: {
        LRESULT result = Default(msg, wParam, lParam);
        if (m_nStyle & kSysColor)
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return result;
    }
    case WM_STYLECHANGED:
        SetStyle(ChangedStyleWord(wParam, lParam), FALSE, FALSE);
        return Default(msg, wParam, lParam);
    case WM_GETOBJECT:
        return m_accessible.OnGetObject(wParam, lParam);
    case WM_NCDESTROY:
        // Cut off before the default handling, while the label that m_accessible refers to still
        // exists.
        m_accessible.Disconnect();
        return Default(msg, wParam, lParam);
    default:
        return Default(msg, wParam, lParam);
    }
}
