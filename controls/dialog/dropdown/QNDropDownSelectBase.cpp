/*
 * Runs a field with a drop button whose items are shown in a popup grid: it keeps the current
 * index, routes mouse, keys and wheel, and leaves drawing to the subclass. The field and the popup
 * hold separate current cells. Keys move both at once, while pointing in the grid moves only the
 * popup's, and the field takes it over in OnSelectPopupClosed if the choice is accepted. Closing
 * started by the field goes through ClosePopup, closing started by the popup through
 * OnSelectPopupClosed, and both end in OnCloseUp. Mouse capture passes from the field to the
 * popup, which needs it to notice clicks outside itself.
 */
#include "controls/dialog/dropdown/QNDropDownSelectBase.h"

#include <vssym32.h>

#include <algorithm>

#include "controls/list/DropButtonPart.h"
#include "controls/list/ListMessages.h"
#include "uilib/base/SystemHelpers.h"

FW_IMPLEMENT_DYNAMIC(CQNDropDownSelectBase, CQxCustomControl)

CQNDropDownSelectBase::CQNDropDownSelectBase(std::unique_ptr<CQNSelectPopup> popup)
    : m_popup(popup ? std::move(popup) : std::make_unique<CQNSelectPopup>()), m_themed(IsVisualStyleActive() != FALSE) {
    m_popup->SetOwner(this);
}

// The popup is a member and is destroyed after this body has run. Clearing the owner first keeps
// its closing window from calling back into a control that is already partly gone.
CQNDropDownSelectBase::~CQNDropDownSelectBase() { m_popup->SetOwner(nullptr); }

RECT CQNDropDownSelectBase::ButtonRect() const {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // The button is as wide as a vertical scroll bar and as high as the client. With a client 120
    // wide and a bar of 17 it spans 103 to 120 and the value area 0 to 103; in a narrower client
    // the left edge stops at 0.
    return {std::max<LONG>(0, client.right - ::GetSystemMetrics(SM_CXVSCROLL)), 0, client.right, client.bottom};
}

RECT CQNDropDownSelectBase::ValueRect() const {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    client.right = ButtonRect().left;
    return client;
}

// ---- popup ----

bool CQNDropDownSelectBase::OpenPopup() {
    if (GetCount() == 0 || m_popup->IsOpen())
        return false;
    // The hook runs before the index is recorded, so a change of selection made in it counts as
    // the state at opening. m_atOpen is what Escape returns to and what CloseWith compares
    // against.
    BeforeOpen();
    m_atOpen = m_current;
    // Pointing in an earlier, cancelled popup may have left its cell elsewhere, so the popup is
    // brought back to the field's index each time.
    m_popup->SetCurSel(m_current);
    return m_popup->Open();
}

void CQNDropDownSelectBase::ClosePopup(int index, bool accepted) {
    // This hides the popup directly and does not go through its Finish, so OnSelectPopupClosed is
    // not called and OnCloseUp runs once.
    m_popup->Close();
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (index != m_current)
        SetCurSel(index, true);
    OnCloseUp(index, accepted);
}

void CQNDropDownSelectBase::SetCurSel(int index, bool redraw) {
    // An index of -1 is accepted and means no item. Repeating the current index ends here, so
    // OnSelChange only hears of real changes.
    if (index == m_current || index < -1 || index >= GetCount())
        return;
    const int old = m_current;
    // Both indexes are updated before the hook, so a subclass that reads GetCurSel in OnSelChange
    // sees the new item.
    m_current = index;
    m_popup->SetCurSel(index);
    OnSelChange(old, index);
    if (redraw && m_hWnd) {
        RECT value = ValueRect();
        ::InvalidateRect(m_hWnd, &value, FALSE);
        ::UpdateWindow(m_hWnd);
    }
}

void CQNDropDownSelectBase::SetCurrentQuietly(int index) {
    m_current = index;
    m_popup->SetCurSel(index);
}

void CQNDropDownSelectBase::OnSelectPopupClosed(bool accepted) {
    // When the popup is dismissed, its own cell may differ from m_current. The field's index is
    // kept, and OnCloseUp reports that one.
    if (accepted)
        SetCurSel(m_popup->GetCurSel(), true);
    OnCloseUp(m_current, accepted);
}

void CQNDropDownSelectBase::SelectPaintCell(const PaintRecord& record) {
    // Selection is judged by the popup's cell, not m_current, so the highlight follows the pointer
    // before anything is accepted.
    DrawItem(record.dc, record.index, record.rect, record.index == m_popup->GetCurSel());
}

void CQNDropDownSelectBase::OpenAndCapture(bool toPopup) {
    if (!OpenPopup())
        return;
    ::SetCapture(toPopup ? m_popup->Window() : m_hWnd);
}

void CQNDropDownSelectBase::TogglePopup() {
    if (m_popup->IsOpen())
        CloseWith(m_current);
    else
        OpenPopup();
}

// ---- keys ----

BOOL CQNDropDownSelectBase::PreTranslateMessage(MSG* msg) {
    // Taken here, before the dialog's own key handling, so that Enter and Escape close the popup
    // and do not press a dialog button.
    if (m_popup->IsOpen() && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
        OnKeyDown(static_cast<UINT>(msg->wParam));
        return TRUE;
    }
    return CQxCustomControl::PreTranslateMessage(msg);
}

void CQNDropDownSelectBase::OnKeyDown(UINT vk) {
    const int count = GetCount();
    if (m_popup->IsOpen()) {
        // Keys continue from the popup's cell, which the pointer may have moved away from
        // m_current. Navigate answers -1 where there is nowhere to go, and the range test below
        // then leaves both indexes alone.
        const int from = m_popup->GetCurSel();
        int to = -1;
        switch (vk) {
        case VK_RETURN:
        case VK_F4: CloseWith(from); return;
        // Escape puts back the item the popup opened with: the keys have
        // already moved the value along.
        case VK_ESCAPE: CloseWith(m_atOpen); return;
        case VK_PRIOR: to = m_popup->Navigate(from, CQNSelectPopup::kPageUp); break;
        case VK_NEXT: to = m_popup->Navigate(from, CQNSelectPopup::kPageDown); break;
        case VK_LEFT: to = m_popup->Navigate(from, CQNSelectPopup::kLeft); break;
        case VK_UP: to = m_popup->Navigate(from, CQNSelectPopup::kUp); break;
        case VK_RIGHT: to = m_popup->Navigate(from, CQNSelectPopup::kRight); break;
        case VK_DOWN: to = m_popup->Navigate(from, CQNSelectPopup::kDown); break;
        case VK_HOME: to = 0; break;
        case VK_END: to = count - 1; break;
        default: return;
        }
        if (to >= 0 && to < count) {
            m_popup->SetCurSel(to);
            SetCurSel(to, true);
        }
        return;
    }
    if ((vk == VK_LEFT || vk == VK_RIGHT) && count > 0) {
        // Left and Right wrap around while closed. With 5 items, Left from 0 gives (0 + 4) % 5 = 4
        // and Right from 4 gives 5 % 5 = 0. Without a selection Right takes the first item and
        // Left the last.
        int next = m_current < 0 ? (vk == VK_RIGHT ? 0 : count - 1)
                                 : (m_current + (vk == VK_RIGHT ? 1 : count - 1)) % count;
        SetCurSel(next, true);
    } else if (vk == VK_UP || vk == VK_DOWN || vk == VK_F4) {
        OpenAndCapture(true);
    }
}

// ---- mouse ----

void CQNDropDownSelectBase::SetHot(bool on) {
    if (on == ((m_state & kHot) != 0))
        return;
    m_state = on ? (m_state | kHot) : (m_state & ~kHot);
    RECT button = ButtonRect();
    ::InvalidateRect(m_hWnd, &button, FALSE);
    // Leave tracking is one-shot: Windows drops the request once it has sent WM_MOUSELEAVE, so it
    // is made anew each time the field turns hot and cancelled when it cools by other means.
    TRACKMOUSEEVENT track{sizeof(track), on ? TME_LEAVE : (TME_CANCEL | TME_LEAVE), m_hWnd, 0};
    ::TrackMouseEvent(&track);
}

void CQNDropDownSelectBase::SetPressed(bool on) {
    if (on == ((m_state & kPressed) != 0))
        return;
    m_state = on ? (m_state | kPressed) : (m_state & ~kPressed);
    RECT button = ButtonRect();
    ::InvalidateRect(m_hWnd, &button, FALSE);
    ::UpdateWindow(m_hWnd);
}

void CQNDropDownSelectBase::OnButtonDown(POINT point) {
    SetHot(false);
    // The bit is set even when the press only closes the popup; it lasts until the button comes
    // up, the action is cancelled or the pointer enters the grid.
    m_state |= kButtonDown;
    if (m_popup->IsOpen()) {
        CloseWith(m_current);
        return;
    }
    RECT button = ButtonRect();
    if (::PtInRect(&button, point))
        SetPressed(true);
    // The field keeps the capture for now, so it sees the drag and the release; OnButtonUp or the
    // first forwarded move gives it to the popup.
    OpenAndCapture(false);
}

void CQNDropDownSelectBase::OnMouseMove(WPARAM keys, POINT point) {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // Hover is shown only by themed fields that are enabled and idle. A capture, a held button or
    // an open popup each leave the state as it was.
    if (m_themed && ::IsWindowEnabled(m_hWnd) && !::GetCapture() && !(m_state & kButtonDown) && !m_popup->IsOpen())
        SetHot(::PtInRect(&client, point) != FALSE);
    if (m_state & kButtonDown) {
        RECT button = ButtonRect();
        SetPressed(::PtInRect(&button, point) != FALSE);
    }
    if (!m_popup->IsOpen())
        return;
    // The point is converted to the popup's client coordinates before it is tested and forwarded.
    // The popup takes the capture on its first WM_MOUSEMOVE, so later moves go there directly.
    POINT inPopup = point;
    ::MapWindowPoints(m_hWnd, m_popup->Window(), &inPopup, 1);
    RECT popupClient{};
    ::GetClientRect(m_popup->Window(), &popupClient);
    if (::PtInRect(&popupClient, inPopup))
        m_state &= ~kButtonDown;
    // Dragging from the field into the grid tracks its cells.
    ::PostMessageW(m_popup->Window(), WM_MOUSEMOVE, keys, MAKELPARAM(inPopup.x, inPopup.y));
}

void CQNDropDownSelectBase::OnButtonUp() {
    m_state &= ~kButtonDown;
    SetPressed(false);
    // After a plain click the popup stays open and takes the capture, so that a press anywhere
    // outside it arrives there and closes it.
    if (m_popup->IsOpen())
        ::SetCapture(m_popup->Window());
    else if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CQNDropDownSelectBase::Cancel(bool wholeControl) {
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // Read before the bits are cleared, as it decides whether the button needs repainting. The
    // bits go before CloseWith, so the hooks it calls already see a released button.
    const bool wasPressed = (m_state & kPressed) != 0;
    m_state &= ~(kButtonDown | kPressed);
    if (m_popup->IsOpen())
        CloseWith(m_current);
    if (wholeControl) {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return;
    }
    RECT value = ValueRect(), button = ButtonRect();
    ::InvalidateRect(m_hWnd, &value, FALSE);
    if (wasPressed)
        ::InvalidateRect(m_hWnd, &button, FALSE);
}

// ---- painting and messages ----

void CQNDropDownSelectBase::Paint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // Index -1 marks a record for the whole client and not for one item; the same record goes to
    // the hooks before and after the drawing.
    PaintRecord record{dc, client, -1};
    PrePaint(record);
    RECT value = ValueRect(), button = ButtonRect();
    if (::RectVisible(dc, &value))
        DrawValue(dc, value);
    if (::RectVisible(dc, &button)) {
        const bool disabled = (::GetWindowLongW(m_hWnd, GWL_STYLE) & WS_DISABLED) != 0;
        DrawDropButton(m_hWnd, dc, button, !disabled && (m_state & kPressed), !disabled && (m_state & kHot), disabled);
    }
    PostPaint(record);
    ::EndPaint(m_hWnd, &ps);
}

LRESULT CQNDropDownSelectBase::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The halves are read as signed shorts because a captured mouse can report points left of or
    // above the client, which are negative.
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (::GetFocus() != m_hWnd)
            ::SetFocus(m_hWnd);
        OnButtonDown(point);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(wParam, point);
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp();
        return 0;
    case WM_MOUSELEAVE:
        SetHot(false);
        return 0;
    case WM_CANCELMODE:
        Cancel(true);
        break;
    case WM_KILLFOCUS:
        Cancel(false);
        break;
    case WM_MOUSEWHEEL: {
        if (!m_popup->IsOpen())
            return 0;
        const bool down = static_cast<short>(HIWORD(wParam)) < 0;
        const UINT lines = GetWheelScrollLines();
        // WHEEL_PAGESCROLL is the largest UINT, so it must be caught before the loop, which would
        // otherwise post that many lines. With a setting of 3, one wheel message posts three line
        // steps; only the sign of the delta is used.
        if (lines == WHEEL_PAGESCROLL) {
            ::PostMessageW(m_popup->Window(), WM_VSCROLL, down ? SB_PAGEDOWN : SB_PAGEUP, 0);
        } else {
            for (UINT i = 0; i < lines; ++i)
                ::PostMessageW(m_popup->Window(), WM_VSCROLL, down ? SB_LINEDOWN : SB_LINEUP, 0);
        }
        return 0;
    }
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_UP || wParam == VK_DOWN) {
            if (m_popup->IsOpen()) {
                // Bit 29 is set when Alt is held, so Alt+Up and Alt+Down close an open popup,
                // keeping the current item, and open a closed one.
                if (lParam & (1 << 29))
                    CloseWith(m_current);
            } else {
                OpenAndCapture(true);
            }
            return 0;
        }
        break;
    case WM_GETDLGCODE: {
        // Without DLGC_WANTARROWS the dialog would use the arrow keys to move between controls.
        // lParam can be null when the dialog asks in general and not about a particular key.
        LRESULT code = DLGC_WANTARROWS;
        auto* key = reinterpret_cast<const MSG*>(lParam);
        // While the popup is open Enter and Escape close it, not the dialog.
        if (key && key->message == WM_KEYDOWN && (key->wParam == VK_RETURN || key->wParam == VK_ESCAPE) &&
            m_popup->IsOpen())
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFOCUS: {
        LRESULT r = CQxCustomControl::WindowProc(msg, wParam, lParam);
        RECT value = ValueRect();
        ::InvalidateRect(m_hWnd, &value, FALSE);
        ::UpdateWindow(m_hWnd);
        return r;
    }
    case WM_ENABLE:
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        // The themed border depends on the enabled state and lies outside the client area, so a
        // client repaint misses it. SWP_FRAMECHANGED has the frame drawn again.
        if (m_themed)
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                           SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
        break;
    case WM_THEMECHANGED:
        m_themed = IsVisualStyleActive() != FALSE;
        break;
    case WM_NCPAINT:
        // The list-view part gives the field the same frame as the lists beside it.
        if (m_themed && DrawThemedBorder(m_hWnd, L"LISTVIEW", LVP_LISTITEM, ::IsWindowEnabled(m_hWnd) ? 1 : 4))
            return 0;
        break;
    case WM_GETOBJECT:
        return AnswerGetObject(m_accessible, static_cast<IQxDropField&>(*this), m_hWnd, wParam, lParam);
    case WM_NCDESTROY:
        DisconnectAccessible(m_accessible);
        // Close only hides the popup; its window is destroyed with the popup object.
        m_popup->Close();
        break;
    default:
        break;
    }
    return CQxCustomControl::WindowProc(msg, wParam, lParam);
}
