/*
 * Runs a drop-down from one window that keeps the focus and, while the list is open, the mouse
 * capture; the popup gets its mouse input and keys from here. The list engine holds two rows: the
 * selected one, which is the control's choice, and the current one, which is highlighted. DropDown
 * starts the highlight on the selection, and CloseUp either takes the highlight as the selection
 * or puts it back. WindowProc hands messages to the On... handlers, which share m_flags to tell an
 * opening click from a later one and to remember changes made while open.
 */
#include "controls/list/DropComboBase.h"

#include <algorithm>

#include "controls/list/PopupWindow.h"
#include "uilib/base/SystemHelpers.h"

FW_IMPLEMENT_DYNAMIC(CQxDropComboBase, CQxCustomControl)

namespace {

// Field margins inside the client area.
constexpr int kMarginLeft = 3, kMarginTop = 3, kMarginRight = 2, kMarginBottom = 2;
// The popup's border above and below its rows.
constexpr int kListMarginTop = 1, kListMarginBottom = 1;

bool InRect(const RECT& rc, POINT point) { return ::PtInRect(&rc, point) != FALSE; }

}  // namespace

// The engine belongs to the popup object, so that object is made here, though its window waits for
// DropDown. Rows and selection can then be set before any window exists.
CQxDropComboBase::CQxDropComboBase() : m_popup(std::make_unique<CQxDropListPopup>(static_cast<IQxDropListPopupOwner&>(*this))) {}

CQxDropComboBase::~CQxDropComboBase() = default;

void CQxDropComboBase::SetVisibleRows(int rows) {
    // Keeps m_visibleRows at 1 or more, which the clamp in PopupHeightFor relies on.
    if (rows <= 0 || rows == m_visibleRows)
        return;
    m_visibleRows = rows;
    Engine().UpdateScrollBar();
    if (IsOpen()) {
        RECT window{};
        ::GetWindowRect(m_hWnd, &window);
        // Both the height and the room for a scroll bar depend on the row count, so an open list
        // is placed anew.
        m_popup->ShowAt(PlacePopupRect(window, ScreenClipBox(), PopupWidth(), PopupHeight()));
    }
}

void CQxDropComboBase::Reset() {
    if (IsEmpty())
        return;
    Engine().DeleteAll();
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// Does not go through OnSelChange, so a direct call neither sets kChanged nor reaches the derived
// controls' change hook.
void CQxDropComboBase::SetCurrent(int index) {
    Engine().SetSelected(index);
    if (m_hWnd) {
        RECT field = FieldRect();
        ::InvalidateRect(m_hWnd, &field, FALSE);
    }
}

// Returns null before the window exists as well as with kNoButton, so callers test the result.
CQxDropButtonPart* CQxDropComboBase::GetDropButton() {
    if (m_flags & kNoButton)
        return nullptr;
    if (!m_button && m_hWnd) {
        m_button = std::make_unique<CQxDropButtonPart>(m_hWnd, CQxDropButtonPart::kDropButtonId);
        RECT client{};
        ::GetClientRect(m_hWnd, &client);
        m_button->SetRect(DropButtonRect(client));
    }
    return m_button.get();
}

RECT CQxDropComboBase::ButtonRect() const {
    if (m_flags & kNoButton)
        return {};
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    return DropButtonRect(client);
}

RECT CQxDropComboBase::FieldRect() const {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    RECT button = ButtonRect();
    int right = (m_flags & kNoButton) ? client.right - kMarginRight : button.left;
    // With a 17 pixel scroll bar, a 100 by 24 client gives 3, 3, 81, 22, or a right edge of 98
    // without a button. The max calls keep a tiny client from giving an inverted rectangle.
    return {kMarginLeft, kMarginTop, std::max<LONG>(kMarginLeft, right), std::max<LONG>(kMarginTop, client.bottom - kMarginBottom)};
}

RECT CQxDropComboBase::DroppedRect() const {
    RECT rc{};
    if (PopupWindow())
        ::GetWindowRect(PopupWindow(), &rc);
    return rc;
}

void CQxDropComboBase::EnsureVisible() { Engine().EnsureVisible(Engine().Current()); }

int CQxDropComboBase::PopupHeightFor(int rowHeight) const {
    // An empty list still shows one row's height. With 7 visible rows of 16 pixels, 3 items give 2
    // + 48 = 50 and 10 items give 2 + 112 = 114.
    int rows = std::clamp(Count(), 1, m_visibleRows);
    return kListMarginTop + kListMarginBottom + rows * rowHeight;
}

int CQxDropComboBase::PopupHeight() const {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // Rows are as high as the field inside its margins: a client 24 high gives rows of 19.
    return PopupHeightFor(std::max<int>(1, client.bottom - kMarginTop - kMarginBottom));
}

int CQxDropComboBase::PopupWidth() const {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const int c = client.right, m = Engine().Widest(), b = ::GetSystemMetrics(SM_CXVSCROLL);
    // With all rows in view the wider of control and widest row wins. Otherwise the scroll bar
    // needs room too: a control of 100, a widest row of 90 and a bar of 17 give 107.
    if (m_visibleRows >= Count())
        return std::max(c, m);
    return c >= m + b ? c : m + b;
}

RECT CQxDropComboBase::PlacePopupRect(const RECT& control, const RECT& screen, int width, int height) {
    width = std::min<int>(width, screen.right - screen.left);
    int top = control.bottom;
    // The list goes above only if it does not fit below and there is at least as much room above.
    // On a screen 768 high, a control from 700 to 724 with a list of 114 would reach 838, so the
    // top becomes 700 - 114 + 1 = 587 and the list overlaps the control by one pixel.
    const bool fitsBelow = control.bottom + height < screen.bottom;
    const bool moreBelow = control.top - screen.top < screen.bottom - control.bottom;
    if (!fitsBelow && !moreBelow)
        top = control.top - height + 1;
    int left = control.left;
    // The right edge is corrected before the left. The width was cut to the screen's above, so a
    // list pushed left still fits.
    if (left + width > screen.right)
        left = screen.right - width;
    if (left < screen.left)
        left = screen.left;
    return {left, top, left + width, top + height};
}

void CQxDropComboBase::TakeParentFont() {
    HWND parent = ::GetParent(m_hWnd);
    auto font = reinterpret_cast<HFONT>(parent ? ::SendMessageW(parent, WM_GETFONT, 0, 0) : 0);
    m_popup->TakeFontOf(font);
}

// ---- opening and closing ----

void CQxDropComboBase::DropDown() {
    if (IsOpen() || !m_hWnd)
        return;
    // The focus has to be here before the list counts as open, since WM_KILLFOCUS closes an open
    // list.
    if (::GetFocus() != m_hWnd)
        ::SetFocus(m_hWnd);
    // Runs before the selection and the sizes are read, so rows or a selection the hook sets still
    // count for this opening.
    BeforeOpen();
    m_dropValue = GetCurrent();
    // IsOpen is already true while the popup window is being made. If that fails both bits are
    // taken back, and neither AfterOpen nor OnCloseUp runs.
    m_flags = (m_flags | kOpen | kFresh) & ~(kAltClosed | kChanged | kEscaped);
    if (!m_popup->Create()) {
        m_flags &= ~(kOpen | kFresh);
        return;
    }
    CQxDropListEngine& engine = Engine();
    if (!engine.Font())
        TakeParentFont();
    engine.SetCurrentIndex(GetCurrent());
    engine.ShowHighlight(true);
    RECT window{};
    ::GetWindowRect(m_hWnd, &window);
    m_popup->ShowAt(PlacePopupRect(window, ScreenClipBox(), PopupWidth(), PopupHeight()));
    if (GetCurrent() >= 0)
        engine.ShowFrom(GetCurrent());
    // The capture taken after this hook brings clicks and moves anywhere on the screen to this
    // control, which passes on those meant for the popup.
    AfterOpen();
    ::SetCapture(m_hWnd);
    RECT button = ButtonRect();
    ::InvalidateRect(m_hWnd, &button, FALSE);
}

// Raises no hook and settles no choice; kChanged and kEscaped stay set for CloseUp to read.
void CQxDropComboBase::HidePopup() {
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    Engine().StopTimers();
    m_popup->Hide();
    m_flags &= ~(kOpen | kFresh);
}

// ButtonUp sends the release notification if the button is still down. The repaint is needed even
// if it is not, because PaintFrame shows the button pressed while the list is open.
void CQxDropComboBase::ReleaseDropButton() {
    if (CQxDropButtonPart* button = GetDropButton())
        button->ButtonUp();
    RECT rc = ButtonRect();
    ::InvalidateRect(m_hWnd, &rc, FALSE);
}

void CQxDropComboBase::CloseUp(bool changed, bool take) {
    if (!IsOpen())
        return;
    // Clears kOpen first, so a call that comes back here from the hooks below returns at the test
    // above.
    HidePopup();
    CQxDropListEngine& engine = Engine();
    const int selected = GetCurrent();
    if (IsEmpty() || !take) {
        // Only the highlight is dropped here; selections the keys made while the list was open
        // stay.
        engine.SetCurrentIndex(selected);
    } else if (m_flags & kEscaped) {
        // Escape puts back the choice the list opened with, undoing the
        // live changes the keys made.
        if (selected != m_dropValue && m_dropValue < Count()) {
            // Opened on row 2 and moved by keys to row 5, Escape calls OnSelChange(5, 2) and
            // reports no change.
            OnSelChange(selected, m_dropValue);
            changed = false;
        }
        engine.SetCurrentIndex(GetCurrent());
    } else if (engine.CurrentIndex() != selected && engine.CurrentIndex() >= 0) {
        // With row 2 selected and row 4 highlighted, this calls OnSelChange(2, 4) and reports a
        // change.
        OnSelChange(selected, engine.CurrentIndex());
        changed = true;
    }
    // The hook can still read how the list closed from Flags(). The bits are cleared after it, and
    // after OnSelChange, which sets kChanged again.
    OnCloseUp(IsEmpty() ? false : changed);
    m_flags &= ~(kAltClosed | kChanged | kEscaped);
    ReleaseDropButton();
}

void CQxDropComboBase::Toggle(bool take) {
    if (IsOpen())
        CloseUp((m_flags & kChanged) != 0, take);
    else
        DropDown();
}

void CQxDropComboBase::OnSelChange(int, int newIndex) {
    // StepClosed can also set this while the list is closed; DropDown clears it before the next
    // opening.
    m_flags |= kChanged;
    SetCurrent(newIndex);
}

void CQxDropComboBase::OnPopupEscape() {
    m_flags |= kEscaped;
    // take must be true here: CloseUp undoes the live changes in its kEscaped branch, which it
    // reaches only when taking.
    CloseUp(false, true);
}

void CQxDropComboBase::OnPopupTake() {
    if (IsOpen())
        CloseUp((m_flags & kChanged) != 0, true);
}

// Keys in the open list change the selection at once, not just the highlight, which is why Escape
// needs m_dropValue.
void CQxDropComboBase::OnPopupKeyMove(int, int newIndex) {
    if (newIndex >= 0 && newIndex != GetCurrent())
        OnSelChange(GetCurrent(), newIndex);
}

std::wstring CQxDropComboBase::PopupRowName(int index) const { return Engine().Text(index); }

// ---- input ----

RECT CQxDropComboBase::PopupClientRect() const {
    RECT rc{};
    // The empty rectangle contains no point, so hit tests fail while there is no popup window.
    if (!m_popup->Window())
        return rc;
    ::GetWindowRect(m_popup->Window(), &rc);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// The drop button's ButtonUp releases the capture, and an open list without it would miss clicks
// outside the control.
void CQxDropComboBase::KeepCapture() {
    if (IsOpen() && ::GetCapture() != m_hWnd)
        ::SetCapture(m_hWnd);
}

namespace {
POINT ToPopup(HWND control, HWND popup, POINT point) {
    ::MapWindowPoints(control, popup, &point, 1);
    return point;
}
}  // namespace

void CQxDropComboBase::OnButtonDown(UINT msg, WPARAM, POINT point) {
    if (::GetFocus() != m_hWnd)
        ::SetFocus(m_hWnd);
    const bool doubleClick = msg == WM_LBUTTONDBLCLK;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    if (InRect(client, point)) {
        if (IsOpen()) {
            CloseUp((m_flags & kChanged) != 0, false);
            return;
        }
        // The button is told first so that it shows pressed and tracks, but a press anywhere in
        // the client area opens the list.
        if (CQxDropButtonPart* button = GetDropButton())
            button->ButtonDown(point, doubleClick);
        DropDown();
        return;
    }
    if (!IsOpen())
        return;
    if (IsEmpty()) {
        CloseUp(false, false);
    } else if (InRect(PopupClientRect(), point)) {
        // Captured mouse points are in this control's client coordinates and must be converted for
        // the popup.
        m_popup->ButtonDown(ToPopup(m_hWnd, m_popup->Window(), point), doubleClick);
    } else if (m_flags & kFresh) {
        // Once the pointer has been over the list, a press outside does nothing here and
        // OnButtonUp closes on the release instead.
        CloseUp((m_flags & kChanged) != 0, false);
    }
}

void CQxDropComboBase::OnButtonUp(POINT point) {
    if (IsOpen())
        Engine().StopTimers();
    if (CQxDropButtonPart* button = GetDropButton())
        button->ButtonUp();
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    if (InRect(client, point)) {
        // The release that ends the opening click finds kFresh still set and leaves the list open.
        // After a visit to the list, a release back on the field closes it without taking the row.
        if (IsOpen() && !(m_flags & kFresh))
            CloseUp((m_flags & kChanged) != 0, false);
    } else if (IsOpen()) {
        if (InRect(PopupClientRect(), point))
            m_popup->ButtonUp(ToPopup(m_hWnd, m_popup->Window(), point));
        else if (!(m_flags & kFresh))
            CloseUp((m_flags & kChanged) != 0, false);
    }
    KeepCapture();
}

void CQxDropComboBase::OnMouseMove(WPARAM keys, POINT point) {
    if (CQxDropButtonPart* button = GetDropButton())
        button->Move(point, keys);
    if (!IsOpen())
        return;
    // Until the pointer first reaches the list its moves are not passed on, so the highlight stays
    // put. Afterwards moves outside the list are passed on too.
    if (InRect(PopupClientRect(), point))
        m_flags &= ~kFresh;
    if (!(m_flags & kFresh))
        m_popup->Move(ToPopup(m_hWnd, m_popup->Window(), point), keys);
}

// The list must not be empty, as the remainder below divides by the count; OnKeyDown checks this.
// With 5 rows, back from row 0 gives (0 + 4) % 5 = 4 and forward from row 4 gives 5 % 5 = 0.
void CQxDropComboBase::StepClosed(bool forward) {
    const int count = Count(), selected = GetCurrent();
    int next = 0;
    if (selected < 0)
        next = forward ? 0 : count - 1;
    else
        next = (selected + (forward ? 1 : count - 1)) % count;
    SetCurrent(next);
    Engine().SetCurrentIndex(next);
    // The selection is already next when the hook runs, so the old row is passed from the saved
    // value. A list of one row raises no change.
    if (next != selected)
        OnSelChange(selected, next);
}

void CQxDropComboBase::OnKeyDown(UINT vk) {
    if (IsOpen()) {
        switch (vk) {
        case VK_RETURN:
        case VK_ESCAPE:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_END:
        case VK_HOME:
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: Engine().Key(vk); return;
        // F4 opens a closed list, and in an open one it acts as Enter.
        case VK_F4: Engine().Key(VK_RETURN); return;
        default: return;
        }
    }
    if ((vk == VK_LEFT || vk == VK_RIGHT) && !IsEmpty())
        StepClosed(vk == VK_RIGHT);
    else if (vk == VK_UP || vk == VK_DOWN || vk == VK_F4)
        DropDown();
}

void CQxDropComboBase::OnSysKeyDown(UINT vk, LPARAM data) {
    if (vk != VK_UP && vk != VK_DOWN)
        return;
    if (!IsOpen()) {
        // Bit 29 of the key data is set while Alt is held. Closing asks for it; opening does not.
        DropDown();
    } else if (data & (1 << 29)) {
        m_flags |= kAltClosed;
        CloseUp(false, false);
    }
}

void CQxDropComboBase::OnWheel(short delta) {
    const UINT lines = GetWheelScrollLines();
    CQxDropListEngine& engine = Engine();
    // WHEEL_PAGESCROLL is the largest UINT, so it has to be caught before it becomes the loop's
    // count.
    if (lines == WHEEL_PAGESCROLL) {
        engine.VScroll(delta < 0 ? SB_PAGEDOWN : SB_PAGEUP, 0);
        return;
    }
    for (UINT i = 0; i < lines; ++i)
        engine.VScroll(delta < 0 ? SB_LINEDOWN : SB_LINEUP, 0);
}

void CQxDropComboBase::PaintFrame(HDC dc) {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    RECT text = FieldRect();
    // Themed, the field looks like the lists around it; classic, a sunken edge.
    if (!DrawThemePart(m_hWnd, dc, L"LISTVIEW", 1, ::IsWindowEnabled(m_hWnd) ? 1 : 4, client, &text))
        ::DrawEdge(dc, &client, EDGE_SUNKEN, BF_RECT);
    if (CQxDropButtonPart* button = GetDropButton()) {
        // A list opened by a key has no pressed button behind it, so the pressed face is drawn
        // directly without touching the button's flags.
        if (IsOpen() && !button->IsPressed()) {
            DrawDropButton(m_hWnd, dc, button->Rect(), true, false, !::IsWindowEnabled(m_hWnd));
            return;
        }
        button->Draw(dc);
    }
}

LRESULT CQxDropComboBase::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const POINT point = PointFromLParam(lParam);
    switch (msg) {
    case WM_SIZE:
        CQxCustomControl::WindowProc(msg, wParam, lParam);
        // The button keeps its own copy of the rectangle for hit tests and must be told of each
        // new size.
        if (CQxDropButtonPart* button = GetDropButton()) {
            RECT client{};
            ::GetClientRect(m_hWnd, &client);
            button->SetRect(DropButtonRect(client));
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnButtonDown(msg, wParam, point);
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(point);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(wParam, point);
        return 0;
    case WM_RBUTTONDOWN:
        if (IsOpen())
            return 0;
        break;
    case WM_RBUTTONUP:
        if (IsOpen()) {
            Engine().StopTimers();
            KeepCapture();
            return 0;
        }
        break;
    case WM_MBUTTONUP: {
        // The base class goes first, so a capture lost during its handling is taken back
        // afterwards.
        LRESULT result = CQxCustomControl::WindowProc(msg, wParam, lParam);
        KeepCapture();
        return result;
    }
    case WM_MOUSELEAVE:
        if (CQxDropButtonPart* button = GetDropButton())
            button->MouseLeave();
        return 0;
    case WM_CANCELMODE:
        if (CQxDropButtonPart* button = GetDropButton())
            button->Cancel();
        break;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        break;
    case WM_SYSKEYDOWN:
        OnSysKeyDown(static_cast<UINT>(wParam), lParam);
        break;
    case WM_MOUSEWHEEL:
        OnWheel(static_cast<short>(HIWORD(wParam)));
        return 0;
    case WM_KILLFOCUS: {
        LRESULT result = CQxCustomControl::WindowProc(msg, wParam, lParam);
        // The button's tracking ends before the list closes. The highlighted row is not taken, but
        // changes the keys already made are reported.
        if (CQxDropButtonPart* button = GetDropButton())
            button->Cancel();
        if (IsOpen())
            CloseUp((m_flags & kChanged) != 0, false);
        return result;
    }
    case WM_GETDLGCODE: {
        // Asks a dialog to leave the arrow keys to this control instead of moving the focus with
        // them. lParam is null when the question is not about a particular message.
        LRESULT code = DLGC_WANTARROWS;
        auto* key = reinterpret_cast<const MSG*>(lParam);
        // While the list is open Enter and Escape close it, not the dialog.
        if (key && key->message == WM_KEYDOWN && (key->wParam == VK_RETURN || key->wParam == VK_ESCAPE) && IsOpen())
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_COMMAND:
        // The drop button's own notifications.
        if (!lParam && LOWORD(wParam) == CQxDropButtonPart::kDropButtonId)
            return 0;
        break;
    case WM_PARENTNOTIFY:
        return 0;
    case WM_NCDESTROY:
        // Hides without CloseUp, so no selection or closing hook runs for a window that is going
        // away. The button is dropped because it keeps this window's handle for good;
        // GetDropButton makes another for a new window.
        if (IsOpen())
            HidePopup();
        m_popup->Destroy();
        m_button.reset();
        break;
    default:
        break;
    }
    return CQxCustomControl::WindowProc(msg, wParam, lParam);
}
