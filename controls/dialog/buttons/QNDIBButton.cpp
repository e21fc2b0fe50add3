/*
 * Draws a button from device-independent bitmaps held in four slots, with one palette built from
 * slot 0 and shared by every slot. Style, focus, enable and palette messages end in an invalidate,
 * and Paint then works out the look from the current state. Slot 0 must be filled for any picture
 * to appear, since it is also the fallback for the empty slots.
 */
#include "controls/dialog/buttons/QNDIBButton.h"

#include "controls/dialog/buttons/ButtonDrawing.h"
#include "controls/dialog/buttons/ControlSupport.h"
#include "controls/dialog/buttons/DibDrawing.h"

FW_IMPLEMENT_DYNAMIC(CQNDIBButton, CQNStateButton)

CQNDIBButton::~CQNDIBButton() {
    if (m_hPalette)
        ::DeleteObject(m_hPalette);
}

void CQNDIBButton::SetStyle(DWORD style, BOOL redraw, BOOL updateWindowStyle) {
    // The old style is kept so that the test can compare it with what the base really stored.
    // Going from 0x04 to 0x0C gives 0x08, which ends the press.
    DWORD old = m_nStyle;
    CQNStateButton::SetStyle(style, redraw, updateWindowStyle);
    // Leaving or entering the never-default style ends a press in progress.
    if ((old ^ m_nStyle) & kNeverDefault)
        m_bPressed = FALSE;
}

BOOL CQNDIBButton::SetDib(WORD id, int slot, BOOL redraw) {
    if (slot < 0 || slot >= kSlotCount)
        return FALSE;
    // Loaded into a local first, so a failed load leaves the slot and the palette as they were. Id
    // 0 skips the load and empties the slot.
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
    // The size comes from slot 0 alone, so larger pictures in the other slots do not count.
    ResizeToPicture(DibSize(m_slots[0], (m_nStyle & kMaskStrip) != 0), (m_nStyle & kFlat) != 0, redraw);
    return TRUE;
}

int CQNDIBButton::CurrentSlot() const {
    int slot = WantedSlot();
    return m_slots[slot] ? slot : 0;
}

UINT CQNDIBButton::DrawFlags() const {
    UINT flags = (m_nStyle & kMaskStrip) ? kDibMaskStrip : 0;
    flags |= (m_nStyle & kStretch) ? kDibStretch : kDibCentre;
    // While the parent is not the foreground window, the palette is used as a background one.
    if (::GetParent(m_hWnd) != ::GetForegroundWindow())
        flags |= kDibBackgroundPalette;
    return flags;
}

// Tells whether gaining or losing the focus can alter the look: a pressed or checked button, or
// one with a picture of its own in slot 2.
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
        // The clip is set before the shift, so a pressed or checked picture moves one pixel right
        // and down without running over the edge.
        ClipTo(dc, content);
        if (IsPressed() || checkedLook)
            ::OffsetRect(&content, 1, 1);
    }
    if (m_slots[0])
        DrawDib(dc, content, m_slots[CurrentSlot()], m_hPalette, DrawFlags());
}

LRESULT CQNDIBButton::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (PaintOrPrint(m_hWnd, msg, wParam, [this](HDC dc) { Paint(dc); }))
        return 0;
    switch (msg) {
    case BM_CLICK:
        NotifyClicked();
        return 0;
    case BM_SETIMAGE:
        // wParam is the slot and the low word of lParam a resource id.
        return SetDibId(LOWORD(lParam), static_cast<int>(wParam), TRUE);
    case WM_STYLECHANGED:
        // The window style has already changed when this message arrives, so it is only read, not
        // written back.
        SetStyle(ChangedStyleWord(wParam, lParam), FALSE, FALSE);
        if (DisabledChanged(wParam, lParam))
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return Default(msg, wParam, lParam);
    case WM_SETFOCUS: {
        LRESULT result = Default(msg, wParam, lParam);
        if (FocusChangeShows())
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return result;
    }
    case WM_KILLFOCUS: {
        // Asked before and after the base handler, so that a look which the handler itself ends is
        // still repainted.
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
        // wParam names the window that realized its palette. Skipping our own avoids a loop of
        // painting and palette messages.
        if (reinterpret_cast<HWND>(wParam) != m_hWnd)
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return Default(msg, wParam, lParam);
    default:
        return CQNStateButton::WindowProc(msg, wParam, lParam);
    }
}
