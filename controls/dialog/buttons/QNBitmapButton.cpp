/*
 * Draws a push or toggle button from up to four bitmaps, for the normal, pressed, focused and
 * disabled looks, or from its window text. Paint picks one of three painters: themed, classic text
 * or classic bitmap; the themed one can decline, and a classic one then takes over. The style word
 * m_nStyle steers both loading and drawing. WindowProc handles what affects the picture, the text
 * or the hover look and passes the other messages to CQNStateButton, whose pressed and checked
 * state the painters read.
 */
#include "controls/dialog/buttons/QNBitmapButton.h"

#include <uxtheme.h>

#include <string>
#include <vssym32.h>

#include "controls/dialog/buttons/ButtonDrawing.h"
#include "controls/dialog/buttons/ControlSupport.h"
#include "uilib/base/QxThemeLibrary.h"
#include "uilib/base/SystemHelpers.h"

FW_IMPLEMENT_DYNAMIC(CQNBitmapButton, CQNStateButton)

CQNBitmapButton::~CQNBitmapButton() {
    for (QxControlBitmap& slot : m_slots)
        slot.Release();
}

void CQNBitmapButton::SetButtonStyle(DWORD style, BOOL redraw) {
    if (style < 128)
        SetStyle(style, redraw, TRUE);
}

HBITMAP CQNBitmapButton::GetBitmap(int slot) const {
    return slot >= 0 && slot < kSlotCount ? m_slots[slot].bitmap : nullptr;
}

// Does not check slot, so callers must. The style at loading time decides whether the id is
// remembered, and only a remembered bitmap is loaded again after a system colour change.
bool CQNBitmapButton::LoadSlot(WORD id, int slot) {
    return m_slots[slot].Load(id, (m_nStyle & kSysColor) != 0);
}

BOOL CQNBitmapButton::SetBitmap(WORD id, int slot, BOOL redraw) {
    if (slot < 0 || slot >= kSlotCount)
        return FALSE;
    if (!LoadSlot(id, slot))
        return FALSE;
    if (id && redraw && m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return TRUE;
}

BOOL CQNBitmapButton::SetBitmaps(WORD normal, WORD pressed, WORD focused, WORD disabled, BOOL redraw) {
    const WORD ids[kSlotCount] = {normal, pressed, focused, disabled};
    BOOL all = TRUE;
    // A failed slot does not stop the rest: it keeps its old bitmap while the others change, and
    // the result is FALSE. An id of 0 empties its slot and counts as success.
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (!LoadSlot(ids[slot], slot))
            all = FALSE;
    if (redraw && m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return all;
}

HBITMAP CQNBitmapButton::SetBitmapHandle(HBITMAP bitmap, int slot, BOOL owned, BOOL redraw) {
    if (slot < 0 || slot >= kSlotCount)
        return nullptr;
    bool changed = false;
    HBITMAP previous = m_slots[slot].TakeHandle(bitmap, owned != FALSE, changed);
    if (changed && redraw && m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return previous;
}

void CQNBitmapButton::ReleaseBitmap(int slot) {
    if (slot >= 0 && slot < kSlotCount)
        m_slots[slot].Release();
}

BOOL CQNBitmapButton::SizeToContent(BOOL redraw) {
    if (!m_slots[0].bitmap || (m_nStyle & kText))
        return FALSE;
    // The width is halved only for a mask strip without kSysColor, matching how it is drawn: a 32
    // x 16 strip then asks for a 16 x 16 picture.
    ResizeToPicture(BitmapSize(m_slots[0].bitmap, (m_nStyle & (kMaskStrip | kSysColor)) == kMaskStrip),
                    (m_nStyle & kFlat) != 0, redraw);
    return TRUE;
}

// Slots 1 to 3 are optional and fall back to the normal bitmap. Painters compare the result with 3
// to learn whether a real disabled picture exists.
int CQNBitmapButton::CurrentSlot() const {
    int slot = WantedSlot();
    return m_slots[slot].bitmap ? slot : 0;
}

UINT CQNBitmapButton::BitmapDrawFlags(bool checkedLook) const {
    UINT flags = 0;
    // System colours win when both styles are set, so the bitmap is then not split into mask and
    // image.
    if (m_nStyle & kSysColor)
        flags = kBitmapSysColor | (checkedLook ? kBitmapDithered : 0);
    else if (m_nStyle & kMaskStrip)
        flags = kBitmapMaskStrip;
    return flags | ((m_nStyle & kStretch) ? kBitmapStretch : kBitmapCentre);
}

bool CQNBitmapButton::PaintThemed(HDC dc, const RECT& client) {
    HTHEME theme = g_themeLibrary.OpenThemeData(m_hWnd, L"BUTTON");
    if (!theme)
        return false;
    bool enabled = ::IsWindowEnabled(m_hWnd) != FALSE;
    bool focused = ::GetFocus() == m_hWnd;
    int state = PBS_NORMAL;
    // The order sets the priority: disabled hides every other look, pressed or checked beats hot,
    // and hot beats the focused default look.
    if (!enabled)
        state = PBS_DISABLED;
    else if (IsPressed() || (IsToggle() && m_bChecked))
        state = PBS_PRESSED;
    else if (m_hover.IsOn())
        state = PBS_HOT;
    else if (focused)
        state = PBS_DEFAULTED;
    // Undoes the font and clip changes made below on return.
    DcStateScope scope(dc);
    // The parent's background has to go in first, or see-through parts such as rounded corners
    // would show old pixels.
    if (g_themeLibrary.IsThemeBackgroundPartiallyTransparent(theme, BP_PUSHBUTTON, state))
        g_themeLibrary.DrawThemeParentBackground(m_hWnd, dc, &client);
    g_themeLibrary.DrawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &client, nullptr);
    ClipTo(dc, client);
    if (m_nStyle & kText) {
        std::wstring text = WindowTextW(m_hWnd);
        auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
        if (font)
            ::SelectObject(dc, font);
        DWORD format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | (AreKeyboardCuesShown(m_hWnd) ? 0 : DT_HIDEPREFIX);
        g_themeLibrary.DrawThemeText(theme, dc, BP_PUSHBUTTON, state, text.c_str(), -1, format, 0, &client);
    } else {
        int slot = CurrentSlot();
        UINT flags = ((m_nStyle & kStretch) ? kBitmapStretch : kBitmapCentre) |
                     ((m_nStyle & kMaskStrip) && !(m_nStyle & kSysColor) ? kBitmapMaskStrip : 0);
        // Only a substitute picture is faded; a bitmap from slot 3 is already the disabled look
        // and is drawn as it is.
        if (!enabled && slot != 3)
            DrawBitmapFaded(dc, client, m_slots[slot].bitmap, flags);
        else
            DrawStateBitmap(dc, client, m_slots[slot].bitmap, flags);
    }
    if (focused && enabled)
        DrawFocusFrame(m_hWnd, dc, client);
    g_themeLibrary.CloseThemeData(theme);
    return true;
}

void CQNBitmapButton::PaintText(HDC dc, const RECT& client) {
    DcStateScope scope(dc);
    bool enabled = ::IsWindowEnabled(m_hWnd) != FALSE;
    UINT flags = (IsPressed() ? kEdgePressed : 0) | (m_bDefault == 1 ? kEdgeDefault : 0) |
                 (IsToggle() && m_bChecked ? kEdgeChecked : 0);
    RECT content = DrawCaptionFace(dc, client, flags);
    DrawCaption(m_hWnd, dc, content, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (enabled && ::GetFocus() == m_hWnd) {
        RECT focus = client;
        // The default button's frame is set one pixel further in: a client of 75 x 23 gives a
        // focus rectangle from (4, 4) to (71, 19), against (3, 3) to (72, 20) otherwise.
        int inset = m_bDefault == 1 ? -4 : -3;
        ::InflateRect(&focus, inset, inset);
        COLORREF text = ::GetSysColor((IsToggle() && m_bChecked) ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE);
        if (AreKeyboardCuesShown(m_hWnd))
            DrawFocusRectColored(dc, &focus, text, RGB(0, 0, 0));
    }
}

void CQNBitmapButton::PaintClassic(HDC dc, const RECT& client) {
    DcStateScope scope(dc);
    ClipTo(dc, client);
    bool checkedLook = HasCheckedLook();
    bool enabled = ::IsWindowEnabled(m_hWnd) != FALSE;
    // The halftone shows the checked state behind system-colour bitmaps, and behind mask strips
    // only when no pressed bitmap can show it instead.
    if (checkedLook && ((m_nStyle & kSysColor) || ((m_nStyle & kMaskStrip) && !m_slots[1].bitmap)))
        FillHalftone(dc, client);
    else
        FillWithParentBrush(m_hWnd, dc, client, WM_CTLCOLORBTN);
    RECT content = client;
    if (!(m_nStyle & kFlat)) {
        // All three values hold kEdgeInterior and kEdgeNoFill (0x11), so content shrinks to the
        // inside and the background just painted survives. Pressed adds 0x04 and checked adds
        // 0x08.
        UINT edge = IsPressed() ? 0x15 : checkedLook ? 0x19 : 0x11;
        DrawButtonEdge(dc, &content, edge);
        // Clipping comes before the shift, so a picture moved one pixel right and down cannot run
        // over the edge.
        ClipTo(dc, content);
        if (IsPressed() || checkedLook)
            ::OffsetRect(&content, 1, 1);
    }
    int slot = CurrentSlot();
    UINT flags = BitmapDrawFlags(checkedLook);
    if (enabled || slot == 3)
        DrawStateBitmap(dc, content, m_slots[slot].bitmap, flags);
    else
        DrawBitmapFaded(dc, content, m_slots[slot].bitmap, flags & ~kBitmapSysColor);
    if (!(m_nStyle & kFlat) && enabled && ::GetFocus() == m_hWnd)
        DrawFocusFrame(m_hWnd, dc, client);
}

void CQNBitmapButton::Paint(HDC dc) {
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    // Themes apply only to raised buttons with kMaskStrip or kSysColor. A text button also needs
    // kNeverDefault; without it PaintText draws the face, including the default ring.
    bool themable = IsVisualStyleActive() && (m_nStyle & (kMaskStrip | kSysColor)) && !(m_nStyle & kFlat) &&
                    (!(m_nStyle & kText) || (m_nStyle & kNeverDefault));
    if (themable && PaintThemed(dc, client))
        return;
    if (m_nStyle & kText)
        PaintText(dc, client);
    else
        PaintClassic(dc, client);
}

LRESULT CQNBitmapButton::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (PaintOrPrint(m_hWnd, msg, wParam, [this](HDC dc) { Paint(dc); }))
        return 0;
    switch (msg) {
    case WM_SYSCOLORCHANGE:
        OnSysColorChange();
        // Slots without a remembered id are skipped, and a failed reload keeps the old colours.
        if (m_nStyle & kSysColor)
            for (QxControlBitmap& slot : m_slots)
                slot.ReloadSysColor();
        return 0;
    case WM_SETTEXT:
        // Invalidating before the text is stored works because painting waits for a later
        // WM_PAINT, which reads the new text.
        if (m_nStyle & kText)
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return Default(msg, wParam, lParam);
    case BM_CLICK:
        // The check flips before the notification, so its receiver sees the new state. Nothing of
        // the object is used afterwards, as the receiver may have closed the dialog.
        if (IsToggle())
            FlipCheck();
        NotifyClicked();
        return 0;
    case BM_SETIMAGE:
        // Here wParam is the slot and the low word of lParam a resource id, not a bitmap handle.
        return SetBitmap(LOWORD(lParam), static_cast<int>(wParam), TRUE);
    case WM_STYLECHANGED:
        // The window already has this style, so it is only taken over, without being written back.
        SetStyle(ChangedStyleWord(wParam, lParam), FALSE, FALSE);
        if (DisabledChanged(wParam, lParam))
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return Default(msg, wParam, lParam);
    case WM_MOUSEMOVE:
        m_hover.Track(m_hWnd, lParam);
        return CQNStateButton::WindowProc(msg, wParam, lParam);
    case WM_LBUTTONDOWN:
        // The hot look ends before the base class handles the press, so the pressed face does not
        // return to it while the mouse is captured.
        m_hover.Set(m_hWnd, false);
        return CQNStateButton::WindowProc(msg, wParam, lParam);
    case WM_MOUSELEAVE:
        m_hover.Set(m_hWnd, false);
        return Default(msg, wParam, lParam);
    default:
        return CQNStateButton::WindowProc(msg, wParam, lParam);
    }
}
