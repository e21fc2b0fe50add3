#include "controls/dialog/buttons/QNDIBButton.h"

#include "controls/dialog/buttons/ButtonDrawing.h"
#include "controls/dialog/buttons/DibDrawing.h"

FW_IMPLEMENT_DYNAMIC(CQNDIBButton, CQNStateButton)

CQNDIBButton::~CQNDIBButton() {
    if (m_hPalette)
        ::DeleteObject(m_hPalette);
}

void CQNDIBButton::SetStyle(DWORD style, BOOL redraw, BOOL updateWindowStyle) {
    DWORD old = m_nStyle;
    CQNStateButton::SetStyle(style, redraw, updateWindowStyle);
    // Leaving or entering the never-default style ends a press in progress.
    if ((old ^ m_nStyle) & kNeverDefault)
        m_bPressed = FALSE;
}

BOOL CQNDIBButton::SetDib(WORD id, int slot, BOOL redraw) {
    if (slot < 0 || slot >= kSlotCount)
        return FALSE;
    const BITMAPINFOHEADER* dib = nullptr;
    if (id) {
        dib = LoadDibResource(id);
        if (!dib)
            return FALSE;
    }
    m_slots[slot] = dib;
    if (slot == 0) {
        if (m_hPalette)
            ::DeleteObject(m_hPalette);
        m_hPalette = CreateDibPalette(dib);
    }
    if (redraw && m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return TRUE;
}

const BITMAPINFOHEADER* CQNDIBButton::GetDib(int slot) const {
    return slot >= 0 && slot < kSlotCount ? m_slots[slot] : nullptr;
}

BOOL CQNDIBButton::SizeToContent(BOOL redraw) {
    if (!m_slots[0])
        return FALSE;
    SIZE size = DibSize(m_slots[0], (m_nStyle & kMaskStrip) != 0);
    if (!(m_nStyle & kFlat)) {
        size.cx += 4;
        size.cy += 4;
    }
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (redraw)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return TRUE;
}

int CQNDIBButton::CurrentSlot() const {
    int slot = 0;
    if (m_hWnd && !::IsWindowEnabled(m_hWnd))
        slot = 3;
    else if (IsPressed() || (IsToggle() && m_bChecked))
        slot = 1;
    else if (m_hWnd && ::GetFocus() == m_hWnd)
        slot = 2;
    return m_slots[slot] ? slot : 0;
}

UINT CQNDIBButton::DrawFlags() const {
    UINT flags = (m_nStyle & kMaskStrip) ? kDibMaskStrip : 0;
    flags |= (m_nStyle & kStretch) ? kDibStretch : kDibCentre;
    if (::GetParent(m_hWnd) != ::GetForegroundWindow())
        flags |= kDibBackgroundPalette;
    return flags;
}

bool CQNDIBButton::FocusChangeShows() const { return IsPressed() || (IsToggle() && m_bChecked) || m_slots[2]; }

void CQNDIBButton::Paint(HDC dc) {
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    DcStateScope scope(dc);
    ClipTo(dc, client);
    bool checkedLook = HasCheckedLook();
    if (checkedLook && (m_nStyle & kMaskStrip))
        FillHalftone(dc, client);
    else
        FillWithParentBrush(m_hWnd, dc, client, WM_CTLCOLORBTN);
    RECT content = client;
    if (!(m_nStyle & kFlat)) {
        DrawButtonEdge(dc, &content, IsPressed() ? 0x15 : checkedLook ? 0x19 : 0x11);
        ClipTo(dc, content);
        if (IsPressed() || checkedLook)
            ::OffsetRect(&content, 1, 1);
    }
    if (m_slots[0])
        DrawDib(dc, content, m_slots[CurrentSlot()], m_hPalette, DrawFlags());
}

LRESULT CQNDIBButton::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(m_hWnd, &ps);
        Paint(dc);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case BM_CLICK:
        NotifyClicked();
        return 0;
    case BM_SETIMAGE:
        return SetDibId(LOWORD(lParam), static_cast<int>(wParam), TRUE);
    case WM_STYLECHANGED:
        if (wParam == static_cast<WPARAM>(GWL_STYLE)) {
            auto* change = reinterpret_cast<const STYLESTRUCT*>(lParam);
            DWORD low = LOWORD(change->styleNew);
            if (low < 32 && low != m_nStyle)
                SetStyle(low, FALSE, FALSE);
            if ((change->styleOld ^ change->styleNew) & WS_DISABLED)
                ::InvalidateRect(m_hWnd, nullptr, TRUE);
        }
        return Default(msg, wParam, lParam);
    case WM_SETFOCUS: {
        LRESULT result = Default(msg, wParam, lParam);
        if (FocusChangeShows())
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return result;
    }
    case WM_KILLFOCUS: {
        bool shows = FocusChangeShows();
        LRESULT result = CQNStateButton::WindowProc(msg, wParam, lParam);
        if (shows || FocusChangeShows())
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return result;
    }
    case WM_ENABLE: {
        LRESULT result = CQNStateButton::WindowProc(msg, wParam, lParam);
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return result;
    }
    case WM_PALETTECHANGED:
        if (reinterpret_cast<HWND>(wParam) != m_hWnd)
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return Default(msg, wParam, lParam);
    default:
        return CQNStateButton::WindowProc(msg, wParam, lParam);
    }
}
