/*
 * Turns combo box messages and direct calls into changes of the item list held by the base's
 * engine, and paints the closed field. WindowProc offers each message to OnComboMessage first;
 * what that leaves goes to the window cases below and then to the base. The public methods count
 * items from 1 with 0 for none, while messages, the engine and GetCurrent count from 0, so the
 * paths between them add or subtract one. Opening, changing and closing the list are reported to
 * the container as events through m_xDispatch.
 */
#include "controls/dialog/dropdown/QNDropDownList.h"
#include "uilib/controls/DispatchParams.h"

#include <algorithm>

#include "controls/dialog/text/ControlText.h"
#include "controls/list/ListMessages.h"
#include "framework/FwPropExchange.h"
#include "ime/win/ImeLibrary.h"
#include "uilib/accessibility/AccessibilityEvents.h"

FW_IMPLEMENT_DYNAMIC(CQNDropDownList, CQxDropComboBase)

namespace {
}  // namespace

CQNDropDownList::CQNDropDownList() = default;
CQNDropDownList::~CQNDropDownList() = default;

// ---- items ----

int CQNDropDownList::SetCurSel(int index) {
    // Index 0 passes this test when the list has items and clears the selection, because now
    // becomes -1. The result is then 0 as well, the same as for a refused index.
    if (index < 0 || index > Count() || IsEmpty())
        return 0;
    const int old = GetCurrent(), now = index - 1;
    // Repeating the current index raises no change event but still hands it to the engine and
    // repaints. On a real change OnSelChange, and with it event 6, comes before the engine is
    // given the new index.
    if (now != old)
        OnSelChange(old, now);
    Engine().SetCurrentIndex(now);
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    return index;
}

void CQNDropDownList::ShowDropDown(BOOL show) {
    // BOOL may hold any non-zero value, so it is reduced to a bool before the comparison. Asking
    // for the state the list is already in ends here, without a second open or close.
    if ((show != FALSE) == IsOpen())
        return;
    if (show)
        DropDown();
    else
        CloseUp((m_flags & kChanged) != 0, false);
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CQNDropDownList::ResetContent() {
    Reset();
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CQNDropDownList::NotifyCreated(int position) {
    // Accessibility child ids start at 1, since 0 stands for the window itself, hence position + 1
    // for a 0-based position. The popup is named as the source when it has a window, otherwise the
    // field.
    if (m_hWnd)
        CallNotifyWinEvent(EVENT_OBJECT_CREATE, PopupWindow() ? PopupWindow() : m_hWnd, OBJID_CLIENT, position + 1);
}

int CQNDropDownList::AddString(const wchar_t* text) {
    if (!text)
        return 0;
    int position = Engine().Add(text);
    if (position < 0)
        return 0;
    NotifyCreated(position);
    // The first item added to a list without a selection becomes current. The index is set
    // directly in both the base and the engine, not through SetCurSel.
    if (Count() == 1 && GetCurrent() < 0) {
        SetCurrent(0);
        Engine().SetCurrentIndex(0);
    }
    return position + 1;
}

int CQNDropDownList::InsertString(const wchar_t* text, int position) {
    if (!text || position <= 0)
        return 0;
    // With 3 items, position 3 inserts before the last one (engine index 2), while position 4 or
    // more appends. Position 0 was refused above because it means "none" here.
    if (position > Count())
        return AddString(text);
    int at = Engine().Insert(position - 1, text);
    if (at < 0)
        return 0;
    NotifyCreated(at);
    return at + 1;
}

void CQNDropDownList::DeleteItem(int index) {
    Engine().Delete(index - 1);
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CQNDropDownList::SetSorted(long mode) {
    // The range test relies on kUnsorted being the lowest and kDescending the highest mode. A
    // value outside leaves the present order as it is.
    if (mode < CQxDropListEngine::kUnsorted || mode > CQxDropListEngine::kDescending)
        return;
    Engine().SetSortOrder(static_cast<int>(mode));
    if (m_hWnd && !IsEmpty())
        CallNotifyWinEvent(EVENT_OBJECT_REORDER, PopupWindow() ? PopupWindow() : m_hWnd, OBJID_CLIENT, 0);
}

// With 5 items a start of 2 begins at index 3, and a start of 4 wraps to 0. The IsEmpty test also
// keeps the modulo from dividing by zero.
int CQNDropDownList::Find(int start, const wchar_t* text, bool exact) const {
    if (!text || IsEmpty())
        return -1;
    // The search begins after start (-1: at the first item) and ends with start.
    int from = start < 0 ? 0 : (start + 1) % Count();
    return Engine().Find(from, text, exact, false);
}

int CQNDropDownList::PopupHeight() const {
    return PopupHeightFor(Engine().RowHeight());
}

void CQNDropDownList::LoadProperties(CFwPropExchange* px) {
    DWORD version = 0x10000;
    px->ExchangeVersion(version, 0x10000, TRUE);
    CQxCustomControl::LoadProperties(px);
    // A different stored version stops here: the base has already read its part, but the
    // properties below are not touched and the sort order stays.
    if (version != 0x10000)
        return;
    // The engine's present order is the starting value, so it is what gets saved, and what remains
    // if the exchange leaves the variable alone.
    long sorted = Engine().GetSortOrder();
    BOOL ambient = TRUE;
    px->ExchangeProp("Sorted", VT_I4, &sorted);
    px->ExchangeProp("Ambient", VT_BOOL, &ambient);
    if (px->IsLoading())
        SetSorted(sorted);
}

// ---- events ----

void CQNDropDownList::BeforeOpen() { m_xDispatch.FireEvent(2, kNoParams); }

// Event 6 carries 1-based positions: going from no selection to the third item (-1, 2) sends 0 and
// 3. Equal indexes still reach the base and repaint the field, but fire no event.
void CQNDropDownList::OnSelChange(int oldIndex, int newIndex) {
    CQxDropComboBase::OnSelChange(oldIndex, newIndex);
    if (oldIndex != newIndex)
        m_xDispatch.FireEvent(6, kI4I4, static_cast<long>(oldIndex + 1), static_cast<long>(newIndex + 1));
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CQNDropDownList::OnCloseUp(bool changed) {
    // With no items the event reports 0 whatever GetCurrent says; otherwise the 0-based index is
    // moved up by one, so no selection also gives 0.
    long index = IsEmpty() ? 0 : static_cast<long>(GetCurrent() + 1);
    m_xDispatch.FireEvent(5, kI4Bool, index, changed ? VARIANT_TRUE : VARIANT_FALSE);
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// ---- accessibility ----

bool CQNDropDownList::IsButtonPressed() const {
    auto* self = const_cast<CQNDropDownList*>(this);
    CQxDropButtonPart* button = self->GetDropButton();
    return button && button->IsPressed();
}

void CQNDropDownList::TogglePopup() {
    if (IsOpen())
        CloseUp((m_flags & kChanged) != 0, false);
    else
        DropDown();
}

// Returns true even without a selection, so an empty text is still reported as the field's value.
bool CQNDropDownList::ValueText(std::wstring& text) const {
    text = GetCurrent() >= 0 ? Engine().Text(GetCurrent()) : std::wstring();
    return true;
}

// ---- painting and messages ----

void CQNDropDownList::Paint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const bool enabled = ::IsWindowEnabled(m_hWnd) != FALSE;
    // The highlight is shown only while the field has the focus and the list is closed. Disabled
    // wins over it: such a field gets the button face colour and grey text in any case.
    const bool focusedClosed = ::GetFocus() == m_hWnd && !IsOpen();
    const int back = !enabled ? COLOR_BTNFACE : focusedClosed ? COLOR_HIGHLIGHT : COLOR_WINDOW;
    const int fore = !enabled                               ? COLOR_GRAYTEXT
                     : focusedClosed && GetCurrent() >= 0 ? COLOR_HIGHLIGHTTEXT
                                                            : COLOR_WINDOWTEXT;
    ::SetBkColor(dc, ::GetSysColor(back));
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
    PaintFrame(dc);
    RECT text = FieldRect();
    if (GetCurrent() >= 0) {
        const std::wstring& value = Engine().Text(GetCurrent());
        HGDIOBJ oldFont = ::SelectObject(dc, Engine().Font() ? Engine().Font() : ::GetStockObject(DEFAULT_GUI_FONT));
        ::SetTextColor(dc, ::GetSysColor(fore));
        ::SetBkMode(dc, TRANSPARENT);
        // The text starts one pixel in from the field's edge. DT_NOPREFIX keeps an ampersand in an
        // item visible instead of turning it into an underline, and text that is too long ends in
        // an ellipsis.
        RECT at = text;
        at.left += 1;
        ::DrawTextW(dc, value.c_str(), static_cast<int>(value.size()), &at,
                    DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        ::SelectObject(dc, oldFont);
    }
    // DrawFocusRect combines its dots with what is already on the screen, so the text and
    // background colours are set to known values first. The plain window-coloured frame one pixel
    // outside separates the dots from the highlight's edge.
    if (focusedClosed) {
        RECT outline = text;
        ::InflateRect(&outline, 1, 1);
        ::FrameRect(dc, &outline, ::GetSysColorBrush(COLOR_WINDOW));
        ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
        ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
        ::DrawFocusRect(dc, &text);
    }
    ::EndPaint(m_hWnd, &ps);
    if (IsOpen() && PopupWindow())
        ::InvalidateRect(PopupWindow(), nullptr, FALSE);
}

LRESULT CQNDropDownList::OnComboMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool* handled) {
    *handled = true;
    // Going through INT_PTR keeps the sign, so a wParam of -1 arrives as -1; several messages
    // below give that value a meaning of its own.
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    auto text8 = [lParam]() { return MessageText(lParam); };
    switch (msg) {
    case CB_ADDSTRING:
        // AddString returns 0 on failure, and subtracting one makes that -1, which is CB_ERR. The
        // same step turns a 1-based position into the 0-based one the sender expects.
        return lParam ? AddString(text8().c_str()) - 1 : CB_ERR;
    case WM_USER + 256:
        return lParam ? AddString(reinterpret_cast<const wchar_t*>(lParam)) - 1 : CB_ERR;
    case CB_INSERTSTRING:
        if (!lParam)
            return CB_ERR;
        // Index -1 means append. Otherwise 0 becomes position 1, before the first item; anything
        // below -1 becomes a position InsertString refuses, which ends as CB_ERR.
        return (index == -1 ? AddString(text8().c_str()) : InsertString(text8().c_str(), index + 1)) - 1;
    case CB_DELETESTRING:
        if (index < 0 || index >= Count())
            return CB_ERR;
        DeleteItem(index + 1);
        return Count();
    case CB_RESETCONTENT:
        ResetContent();
        return 0;
    case CB_GETCOUNT:
        return Count();
    case CB_GETCURSEL:
        return GetCurrent();
    case CB_SETCURSEL:
        // A wParam of -1 becomes 0 and clears the selection, answering -1. An index equal to the
        // count becomes count + 1, which SetCurSel refuses, so that answers -1 too.
        return SetCurSel(index + 1) - 1;
    case CB_GETLBTEXT: {
        if (index < 0 || index >= Count())
            return CB_ERR;
        return CopyItemText(Engine().Text(index), lParam);
    }
    case CB_GETLBTEXTLEN:
        if (index < 0 || index >= Count())
            return CB_ERR;
        return static_cast<LRESULT>(Engine().Text(index).size());
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
        return lParam ? Find(index, text8().c_str(), msg == CB_FINDSTRINGEXACT) : CB_ERR;
    case CB_SELECTSTRING: {
        // The search starts after index and wraps, so repeated calls with the last result step
        // through the matches. Without a match the selection is left alone.
        int found = lParam ? Find(index, text8().c_str(), false) : -1;
        if (found >= 0)
            SetCurSel(found + 1);
        return found;
    }
    case CB_GETDROPPEDSTATE:
        return IsOpen() ? 1 : 0;
    case CB_GETITEMHEIGHT:
        // Index 0 asks for a list row and -1 for the closed field; other indexes are errors, as
        // all rows share one height.
        if (index == 0)
            return Engine().RowHeight();
        if (index == -1) {
            RECT field = FieldRect();
            return field.bottom - field.top;
        }
        return CB_ERR;
    case CB_GETTOPINDEX:
        return GetCurrent();
    case CB_SETTOPINDEX:
        if (index < 0 || index >= Count())
            return CB_ERR;
        SetCurrent(index);
        Engine().SetCurrentIndex(index);
        return 0;
    case CB_SHOWDROPDOWN:
        ShowDropDown(wParam != 0);
        return 1;
    case CB_GETDROPPEDCONTROLRECT:
        if (lParam) {
            *reinterpret_cast<RECT*>(lParam) = DroppedRect();
        }
        return 1;
    default:
        *handled = false;
        return 0;
    }
}

LRESULT CQNDropDownList::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    bool handled = false;
    LRESULT result = OnComboMessage(msg, wParam, lParam, &handled);
    if (handled)
        return result;
    switch (msg) {
    case WM_CREATE: {
        LRESULT created = CQxDropComboBase::WindowProc(msg, wParam, lParam);
        if (created == -1)
            return -1;
        // Without an input context the IME cannot compose in this field, which takes no typed
        // text. It needs the window, so it follows the base's successful WM_CREATE.
        ImeAssociateContext(m_hWnd, nullptr);
        TakeParentFont();
        m_xDispatch.m_ulStockProps = 0xFD;
        return created;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: {
        // The base handles the message before the repaint is requested, because Paint picks its
        // colours from the focus and enabled state.
        LRESULT r = CQxDropComboBase::WindowProc(msg, wParam, lParam);
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return r;
    }
    case WM_PAINT:
        Paint();
        return 0;
    // Paint fills the whole client area itself, so erasing first would only add flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_IME_CHAR:
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return 1;
    case WM_GETOBJECT:
        return AnswerGetObject(m_accessible, static_cast<IQxDropField&>(*this), m_hWnd, wParam, lParam);
    case WM_NCDESTROY:
        // The accessible object is cut off while m_hWnd is still set, before the base handles the
        // end of the window.
        DisconnectAccessible(m_accessible);
        break;
    default:
        break;
    }
    return CQxDropComboBase::WindowProc(msg, wParam, lParam);
}
