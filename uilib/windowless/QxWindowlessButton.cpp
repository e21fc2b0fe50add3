/*
 * Gives a windowless dialog item the behaviour and look of a system button. Input arrives through
 * SendItemMessage, and mouse, Space and BM_CLICK all end in Release, which acts only if the pushed
 * bit is set, advances automatic check states and sends the dialog BN_CLICKED. Check, pushed and
 * focus bits share m_dwState, which the painting reads back. For the mouse, the dialog's capture
 * item marks which button a press belongs to, so moves are ignored unless this button holds the
 * capture. Drawing goes straight to the dialog's DC, in the dialog's client coordinates.
 */
#include "uilib/windowless/QxWindowlessButton.h"

#include "uilib/dialog/QxDlgItemList.h"

namespace {

bool IsThreeStateType(UINT type) { return type == BS_3STATE || type == BS_AUTO3STATE; }
// The range from BS_CHECKBOX (2) to BS_AUTO3STATE (6) takes in BS_RADIOBUTTON (4), but
// BS_AUTORADIOBUTTON is 9, past the group box, and has to be named.
bool IsCheckLikeType(UINT type) { return (type >= BS_CHECKBOX && type <= BS_AUTO3STATE) || type == BS_AUTORADIOBUTTON; }

// Keeps the previous font of a DC and selects it again on the way out.
class FontScope {
public:
    // A null font selects nothing, so the DC keeps its current font and the destructor has nothing
    // to put back.
    FontScope(HDC dc, HFONT font) : m_dc(dc), m_old(font ? ::SelectObject(dc, font) : nullptr) {}
    ~FontScope() {
        if (m_old)
            ::SelectObject(m_dc, m_old);
    }
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

}  // namespace

BOOL CQxWindowlessButton::OnCreateItem() {
    // Binding again must not reset a button in use: its check state would be lost.
    if (IsBound())
        return TRUE;
    m_dwState = 0;
    return CQxDlgItemWindowless::OnCreateItem();
}

// Other code identifies the button by this answer: UncheckGroupRadio looks for DLGC_RADIOBUTTON,
// and the accessible object derives its kind from it. A group box answers as a static because it
// takes no input.
UINT CQxWindowlessButton::GetDlgCode() const {
    switch (GetButtonType()) {
    case BS_PUSHBUTTON:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    case BS_USERBUTTON:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        return 0;
    default:
        return DLGC_BUTTON;
    }
}

LRESULT CQxWindowlessButton::SendItemMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    // The focus messages break instead of returning, so the base class still sees them after the
    // state bits have changed.
    case WM_SETFOCUS:
        OnFocusGained();
        break;
    case WM_KILLFOCUS:
        OnFocusLost();
        break;
    case WM_NCHITTEST:
        if (GetButtonType() != BS_GROUPBOX)
            break;
        // A hit on a group box is reported as transparent, so that the items inside its frame can
        // get the mouse.
        return CQxDlgItemWindowless::SendItemMessage(msg, wParam, lParam) ? HTTRANSPARENT : 0;
    case WM_GETDLGCODE:
        return GetDlgCode();
    case BM_GETCHECK:
        return m_dwState & kCheckMask;
    case BM_SETCHECK: {
        const int check = CheckStateFor(GetButtonType(), wParam);
        if (check < 0)
            return 0;
        DWORD before = m_dwState;
        m_dwState = (m_dwState & ~kCheckMask) | static_cast<DWORD>(check);
        // A checked automatic radio button is where Tab enters its group.
        if (GetButtonType() == BS_AUTORADIOBUTTON)
            m_dwStyle = check ? (m_dwStyle | WS_TABSTOP) : (m_dwStyle & ~static_cast<DWORD>(WS_TABSTOP));
        // Setting the value the button already has causes no redraw.
        if (before != m_dwState)
            Redraw();
        return 0;
    }
    case BM_GETSTATE:
        return m_dwState & (kCheckMask | kPushed | kFocused);
    case BM_SETSTYLE:
        // Only the low word, the button type and BS_ flags, is replaced; WS_VISIBLE, WS_DISABLED
        // and the rest survive. A style of 0x50010000 with wParam 1 becomes 0x50010001.
        m_dwStyle = (m_dwStyle & 0xFFFF0000u) | LOWORD(wParam);
        if (lParam)
            Invalidate();
        return 0;
    case BM_CLICK:
        OnClick();
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && GetCaptureItem(m_hDialog) != this)
            Press();
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE)
            Release();
        return 0;
    case WM_MOUSEMOVE:
        // The coordinates are signed words: with the mouse captured the pointer may be left of or
        // above the client area, and 0xFFFB must read as -5, not 65531.
        OnMouseMove({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown();
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp();
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk();
        return 0;
    case BM_GETIMAGE:
    case BM_SETIMAGE:
        return 0;
    default:
        break;
    }
    return CQxDlgItemWindowless::SendItemMessage(msg, wParam, lParam);
}

void CQxWindowlessButton::Redraw() const {
    UINT type = GetButtonType();
    // A push button covers its whole rectangle when painted, so erasing first would only flicker;
    // the other types can leave background showing.
    Invalidate(type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON);
}

void CQxWindowlessButton::OnFocusGained() {
    m_dwState |= kFocused;
    Redraw();
}

void CQxWindowlessButton::OnFocusLost() {
    // The pushed bit is dropped without Release, so a press cut short by losing the focus sends no
    // BN_CLICKED.
    if (GetCaptureItem(m_hDialog) == this)
        SetCaptureItem(m_hDialog, nullptr);
    m_dwState &= ~(kFocused | kPushed);
    Redraw();
}

void CQxWindowlessButton::OnLButtonDown() {
    if (GetButtonType() == BS_GROUPBOX)
        return;
    SetCaptureItem(m_hDialog, this);
    if (!(m_dwItemFlags & kItemNoFocusOnClick))
        SetFocus();
    // Moving the focus can run other code that takes the capture away; the press begins only if it
    // is still held.
    if (GetCaptureItem(m_hDialog) == this)
        Press();
}

void CQxWindowlessButton::OnLButtonUp() {
    // The capture goes before Release, whose WM_COMMAND may open a message box or another dialog
    // that needs the mouse. If the pointer was dragged off, OnMouseMove has cleared the pushed bit
    // and Release does nothing.
    if (GetCaptureItem(m_hDialog) == this)
        SetCaptureItem(m_hDialog, nullptr);
    Release();
}

void CQxWindowlessButton::OnLButtonDblClk() {
    // With BS_NOTIFY the second click is only reported as a double click; otherwise it is an
    // ordinary new press.
    if (m_dwStyle & BS_NOTIFY) {
        ::UpdateWindow(m_hDialog);
        ::SendMessageA(m_hDialog, WM_COMMAND, MAKEWPARAM(m_nId, BN_DOUBLECLICKED), 0);
        return;
    }
    SetCaptureItem(m_hDialog, this);
    Press();
}

void CQxWindowlessButton::OnMouseMove(POINT point) {
    if (GetCaptureItem(m_hDialog) != this)
        return;
    DWORD before = m_dwState;
    // While captured, the button looks pushed only with the pointer over it, so dragging off
    // cancels the click and coming back restores it.
    if (::PtInRect(&m_rect, point))
        m_dwState |= kPushed;
    else
        m_dwState &= ~kPushed;
    if (before != m_dwState)
        Redraw();
}

void CQxWindowlessButton::OnClick() {
    if (!(m_dwItemFlags & kItemNoFocusOnClick))
        SetFocus();
    // Release ignores a button that is not pushed, so the bit is set first, directly and without
    // drawing the pushed look.
    m_dwState |= kPushed;
    Release();
}

void CQxWindowlessButton::Press() {
    // Also absorbs the repeated WM_KEYDOWN messages of a held Space key.
    if (m_dwState & kPushed)
        return;
    m_dwState |= kPushed;
    if (GetButtonType() != BS_GROUPBOX)
        Redraw();
}

void CQxWindowlessButton::Release() {
    if (!(m_dwState & kPushed))
        return;
    DWORD check = m_dwState & kCheckMask;
    // The old check value lives on in check and is put back below. Types that are not automatic
    // get it back unchanged, leaving the dialog to set a new one with BM_SETCHECK.
    m_dwState &= ~(kCheckMask | kPushed);
    switch (GetButtonType()) {
    case BS_AUTOCHECKBOX:
        check = check ? 0 : 1;
        break;
    // With the values 0, 1 and 2, adding 2 modulo 3 takes 0 to 2, 2 to 1 and 1 to 0.
    case BS_AUTO3STATE:
        // unchecked -> indeterminate -> checked -> unchecked
        check = (check + 2) % 3;
        break;
    case BS_AUTORADIOBUTTON:
        // Clicking a checked radio button leaves it checked, but the dialog is still notified.
        if (!check) {
            UncheckGroupRadio();
            check = 1;
            m_dwStyle |= WS_TABSTOP;
        }
        break;
    default:
        break;
    }
    m_dwState |= check;
    if (GetButtonType() != BS_GROUPBOX)
        Redraw();
    // The notification comes last, with the new state set and painted. Keep any use of members
    // before it, because the dialog's handler may do anything, even destroy the item.
    if (!m_hDialog)
        return;
    ::UpdateWindow(m_hDialog);
    ::SendMessageA(m_hDialog, WM_COMMAND, MAKEWPARAM(m_nId, BN_CLICKED), 0);
}

// Values above the type's highest are brought down to it: 2 becomes 1 for a check box, and 7
// becomes 2 for a three-state one. A negative result tells BM_SETCHECK to leave the state alone.
int CQxWindowlessButton::CheckStateFor(UINT kind, WPARAM requested) {
    switch (kind) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return requested <= BST_CHECKED ? static_cast<int>(requested) : BST_CHECKED;
    case BS_3STATE:
    case BS_AUTO3STATE:
        return requested <= BST_INDETERMINATE ? static_cast<int>(requested) : BST_INDETERMINATE;
    default:
        return -1;  // push buttons, group boxes, owner-drawn: no check state
    }
}

void CQxWindowlessButton::UncheckGroupRadio() {
    if (!GetList())
        return;
    CQxDlgItem *first = nullptr, *end = nullptr;
    FindDlgItemGroup(this, false, first, end);
    // A null end means the end of the list, so one test covers both cases.
    for (CQxDlgItem* item = first; item != end; item = item->GetNext()) {
        if (item != this && (item->SendMessage(WM_GETDLGCODE) & DLGC_RADIOBUTTON) && item->SendMessage(BM_GETCHECK)) {
            // Stops at the first checked button, relying on a group having at most one. For an
            // automatic radio button BM_SETCHECK also removes WS_TABSTOP, so the tab stop moves
            // along with the check.
            item->SendMessage(BM_SETCHECK, BST_UNCHECKED);
            return;
        }
    }
}

UINT CQxWindowlessButton::TextFormat() const {
    UINT format = DT_SINGLELINE;
    UINT type = GetButtonType();
    // BS_CENTER is BS_LEFT and BS_RIGHT together, so the mask yields four cases; with neither bit
    // set, the button type decides.
    switch (m_dwStyle & BS_CENTER) {
    case BS_LEFT:
        format |= DT_LEFT;
        break;
    case BS_RIGHT:
        format |= DT_RIGHT;
        break;
    case BS_CENTER:
        format |= DT_CENTER;
        break;
    default:
        format |= (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) ? DT_CENTER : DT_LEFT;
        break;
    }
    switch (m_dwStyle & BS_VCENTER) {
    case BS_TOP:
        format |= DT_TOP;
        break;
    case BS_BOTTOM:
        format |= DT_BOTTOM;
        break;
    // Neither bit or both (BS_VCENTER) centre the text, which DrawText does only together with
    // DT_SINGLELINE.
    default:
        format |= DT_VCENTER;
        break;
    }
    return format;
}

void CQxWindowlessButton::Paint(HDC dc, const RECT& paint) {
    if (!NeedsPaint(dc, paint))
        return;
    FontScope font(dc, m_hFont);
    UINT type = GetButtonType();
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)
        PaintPushButton(dc);
    else if (type == BS_GROUPBOX)
        PaintGroupBox(dc);
    else if (IsCheckLikeType(type))
        PaintCheckButton(dc);
}

void CQxWindowlessButton::PaintPushButton(HDC dc) {
    RECT rc = m_rect;
    bool pushed = (m_dwState & kPushed) != 0;
    // The dark outline takes one pixel on each side, and the face and text below are laid out
    // inside what remains.
    if (GetButtonType() == BS_DEFPUSHBUTTON || ((m_dwItemFlags & kItemNoFocusOnClick) && pushed)) {
        ::FrameRect(dc, &rc, ::GetSysColorBrush(COLOR_3DDKSHADOW));
        ::InflateRect(&rc, -1, -1);
    }
    // A disabled button is drawn raised even if its pushed bit is set.
    if (!pushed || !IsEnabled()) {
        ::DrawFrameControl(dc, &rc, DFC_BUTTON, DFCS_BUTTONPUSH | (IsEnabled() ? 0 : DFCS_INACTIVE));
    } else {
        ::FrameRect(dc, &rc, ::GetSysColorBrush(COLOR_BTNSHADOW));
        RECT face = rc;
        ::InflateRect(&face, -1, -1);
        ::FillRect(dc, &face, ::GetSysColorBrush(COLOR_BTNFACE));
    }
    RECT text = rc;
    ::InflateRect(&text, -2, -2);
    if (pushed && IsEnabled())
        ::OffsetRect(&text, 1, 1);
    COLORREF oldColor = ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    DrawItemText(dc, text, TextFormat());
    ::SetTextColor(dc, oldColor);
    if ((m_dwState & kFocused) && IsEnabled()) {
        // Measured from m_rect, not rc, so the focus rectangle stays in place whether or not the
        // outline is drawn or the text is shifted.
        RECT focus = m_rect;
        ::InflateRect(&focus, -4, -4);
        ::DrawFocusRect(dc, &focus);
    }
}

void CQxWindowlessButton::PaintCheckButton(HDC dc) {
    FillItemBackground(dc, m_rect);
    UINT type = GetButtonType();
    DWORD check = m_dwState & kCheckMask;
    constexpr int kGlyph = 13;
    // Centres the glyph vertically: in an item 20 pixels high it starts 3 below the top.
    int top = m_rect.top + (m_rect.bottom - m_rect.top - kGlyph) / 2;
    RECT glyph = {m_rect.left, top, m_rect.left + kGlyph, top + kGlyph};
    UINT state = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    if (IsThreeStateType(type) && check == BST_INDETERMINATE)
        state = DFCS_BUTTON3STATE;
    // Nonzero includes the indeterminate value, so the three-state glyph gets its mark too.
    if (check)
        state |= DFCS_CHECKED;
    if (m_dwState & kPushed)
        state |= DFCS_PUSHED;
    if (!IsEnabled())
        state |= DFCS_INACTIVE;
    ::DrawFrameControl(dc, &glyph, DFC_BUTTON, state);
    RECT text = m_rect;
    // Leaves 5 pixels between the 13-pixel glyph and the text.
    text.left += 18;
    UINT format = TextFormat();
    COLORREF oldColor = ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    DrawItemText(dc, text, format);
    ::SetTextColor(dc, oldColor);
    if ((m_dwState & kFocused) && IsEnabled() && !m_strText.IsEmpty()) {
        RECT measured = MeasureItemText(dc, text, format);
        // DT_CALCRECT keeps the left edge: place the measure as drawn.
        int width = measured.right - measured.left, height = measured.bottom - measured.top;
        RECT focus = text;
        // A text 40 wide centred in an area of 100 puts the focus rectangle 30 from the left edge.
        if (format & DT_CENTER)
            focus.left = text.left + (text.right - text.left - width) / 2;
        else if (format & DT_RIGHT)
            focus.left = text.right - width;
        focus.right = focus.left + width;
        if (format & DT_VCENTER)
            focus.top = text.top + (text.bottom - text.top - height) / 2;
        else if (format & DT_BOTTOM)
            focus.top = text.bottom - height;
        // Widened by 2 on each side, then cut to the text area so that it cannot run into the
        // glyph.
        focus.bottom = focus.top + height;
        ::InflateRect(&focus, 2, 0);
        ::IntersectRect(&focus, &focus, &text);
        ::DrawFocusRect(dc, &focus);
    }
}

void CQxWindowlessButton::PaintGroupBox(HDC dc) {
    if (!(m_dwStyle & (BS_ICON | BS_BITMAP)) && !m_strText.IsEmpty()) {
        UINT format = DT_SINGLELINE;
        if ((m_dwStyle & BS_CENTER) == BS_CENTER)
            format |= DT_CENTER;
        else if ((m_dwStyle & BS_CENTER) == BS_RIGHT)
            format |= DT_RIGHT;
        RECT area = m_rect;
        // Keeps the caption 10 pixels clear of the frame's corners.
        area.left += 10;
        area.right -= 10;
        RECT measured = MeasureItemText(dc, area, format);
        int width = measured.right - measured.left;
        RECT caption = {area.left, area.top, area.left + width, area.top + (measured.bottom - measured.top)};
        if (format & DT_CENTER)
            ::OffsetRect(&caption, (area.right - area.left - width) / 2, 0);
        else if (format & DT_RIGHT)
            ::OffsetRect(&caption, area.right - area.left - width, 0);
        ::InflateRect(&caption, 2, 0);
        // The caption is painted first and its rectangle then excluded from clipping, which leaves
        // the gap in the frame line drawn last.
        FillItemBackground(dc, caption);
        COLORREF oldColor = ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
        DrawItemText(dc, area, format);
        ::SetTextColor(dc, oldColor);
        ::ExcludeClipRect(dc, caption.left, caption.top, caption.right, caption.bottom);
    }
    SIZE letter = {};
    ::GetTextExtentPoint32W(dc, L"M", 1, &letter);
    RECT frame = m_rect;
    // The top line runs through the middle of the caption: a letter height of 16 lowers it by 8.
    // Without a caption the frame sits at the same height.
    frame.top += letter.cy / 2;
    ::DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
}
