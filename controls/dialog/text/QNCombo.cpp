/*
 * Runs an editable drop-down combo by keeping the text in m_engine in step with the list's current
 * and highlighted rows. WindowProc offers a message to OnComboMessage first, which answers the
 * CB_* ones, and then handles input itself. Typing goes through Edited to OnEditChanged, which
 * fires event 5 and lets the highlight of an open list follow the text; OnSelChange goes the other
 * way, writing a row's text into the edit part and firing event 2. CloseUp settles which row
 * counts and reports event 4. The kTyped bit in m_state tells typed text from a row's text and
 * changes what event 4 carries.
 */
#include "controls/dialog/text/QNCombo.h"
#include "uilib/controls/DispatchParams.h"

#include <algorithm>
#include <cwchar>

#include "controls/dialog/text/ControlText.h"
#include "controls/dialog/text/EditMenu.h"
#include "controls/dialog/text/QNComboAccessible.h"
#include "ime/win/ImeLibrary.h"
#include "uilib/text/TextCut.h"
#include "misc/core/CharForm.h"
#include "uilib/accessibility/AccessibilityEvents.h"

FW_IMPLEMENT_DYNAMIC(CQNCombo, CQxDropComboBase)

namespace {

bool StartsWith(const std::wstring& item, const std::wstring& text) {
    return item.size() >= text.size() && item.compare(0, text.size(), text) == 0;
}

}  // namespace

CQNCombo::CQNCombo() { m_engine.SetBorderStyle(0); }

CQNCombo::~CQNCombo() = default;

// The query is const but the button is fetched through a non-const this, hence the cast. A combo
// without a button counts as not pressed.
bool CQNCombo::IsButtonPressed() const {
    CQxDropButtonPart* button = const_cast<CQNCombo*>(this)->GetDropButton();
    return button && button->IsPressed();
}

// The button's default action: an open list closes without taking a row.
void CQNCombo::TogglePopup() {
    if (IsOpen())
        CloseUp(false, false);
    else
        DropDown();
}

bool CQNCombo::ValueText(std::wstring& text) const {
    text = m_engine.GetText();
    return true;
}

// ---- items ----

int CQNCombo::InsertItem(int index, const wchar_t* text) {
    // Both -1 and Count() append; anything outside -1..Count() is refused before the list is
    // touched.
    if (!text || index < -1 || index > Count())
        return -1;
    int at = Engine().Insert(index < 0 ? Count() : index, text);
    if (at < 0)
        return -1;
    // Accessibility child ids start at 1, since 0 means the object itself, so row 0 is reported as
    // child 1.
    if (m_hWnd)
        CallNotifyWinEvent(EVENT_OBJECT_CREATE, PopupWindow() ? PopupWindow() : m_hWnd, OBJID_CLIENT, at + 1);
    // The first item becomes current, without an event.
    if (Count() == 1 && GetCurrent() < 0)
        SetCurrent(0);
    return at;
}

// Returns the number of rows left, not the index: deleting one of three rows gives 2. A bad index
// gives -1.
int CQNCombo::DeleteItem(int index) {
    if (index < 0 || index >= Count())
        return -1;
    Engine().Delete(index);
    return Count();
}

void CQNCombo::ResetContent() { Reset(); }

int CQNCombo::Find(int start, const wchar_t* text, bool whole) const {
    if (!text || start < -1 || start >= Count() || IsEmpty())
        return -1;
    std::wstring wanted = text;
    const int count = Count();
    // The row after start is tried first and start itself last. With 4 rows and start 2 the order
    // is 3, 0, 1, 2; start -1 begins at row 0.
    int first = start < 0 ? 0 : (start + 1) % count;
    for (int i = 0; i < count; ++i) {
        int index = (first + i) % count;
        const std::wstring& item = ItemText(index);
        // Empty search text finds only an empty row. Without this branch it would count as a
        // prefix of every row.
        if (wanted.empty()) {
            if (item.empty())
                return index;
            continue;
        }
        // Past this test the row has at least as many characters as the wanted text, so item[0]
        // below exists even for a list with empty rows.
        if (whole ? item.size() != wanted.size() : item.size() < wanted.size())
            continue;
        // The first character matches loosely (case, width, kana), the rest exactly.
        auto fold = [](wchar_t ch) { return static_cast<wchar_t>(qn::misc::SearchFoldChar(static_cast<char16_t>(ch))); };
        if (fold(item[0]) != fold(wanted[0]))
            continue;
        // Compares from the second character on; for a one-character text this compares nothing
        // and succeeds.
        if (item.compare(1, wanted.size() - 1, wanted, 1, wanted.size() - 1) == 0)
            return index;
    }
    return -1;
}

// Starts on the highlighted row itself, so the highlight stays put while it still matches: with
// rows "abc" and "abd", row 1 highlighted and the text "ab", the result is 1. The compare is
// exact, unlike the loose first character in Find, and empty text matches the first row tried.
int CQNCombo::FindItemByPrefix(const std::wstring& text) const {
    if (IsEmpty())
        return -1;
    int start = std::max(0, Highlighted());
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        int index = (start + i) % count;
        if (StartsWith(ItemText(index), text))
            return index;
    }
    return -1;
}

// Sets the text from code: kTyped stays as it is and event 5 is not fired from here.
void CQNCombo::SetEditText(const wchar_t* text) {
    m_engine.SetText(text);
}

// Takes the same route as typing, through OnEditChanged, so event 5 goes out and an open list
// follows the new text. That needs a window, hence the early return.
bool CQNCombo::ReplaceSelection(const wchar_t* text) {
    if (!m_hWnd)
        return false;
    bool changed = m_engine.InsertString(text);
    if (changed)
        OnEditChanged();
    return changed;
}

void CQNCombo::SelectIndex(int index) {
    if (index == -1) {
        if (GetCurrent() >= 0)
            OnSelChange(GetCurrent(), -1);
        Highlight(-1);
        return;
    }
    if (IsEmpty() || index < 0 || index >= Count())
        return;
    // If the row is already current but the highlight has moved away, -1 is passed as the old row
    // so that OnSelChange sees a change. With row 2 current and row 4 highlighted, SelectIndex(2)
    // fires event 2 with 0 and 3. When both already match, nothing is fired and the text is left
    // alone.
    if (index != GetCurrent())
        OnSelChange(GetCurrent(), index);
    else if (Highlighted() != index)
        OnSelChange(-1, index);
    Highlight(index);
}

// The text is written before the event goes out, so a handler of event 2 already reads the new
// row's text.
void CQNCombo::OnSelChange(int oldIndex, int newIndex) {
    m_engine.SetText(newIndex >= 0 ? ItemText(newIndex).c_str() : L"");
    // The event counts rows from 1 and uses 0 for none: going from row 2 to no row sends 3 and 0.
    // Equal indexes fire nothing, though the text is still rewritten.
    if (oldIndex != newIndex)
        m_xDispatch.FireEvent(2, kI4I4, static_cast<long>(oldIndex + 1), static_cast<long>(newIndex + 1));
    // The text now comes from a row, so it no longer counts as typed.
    m_state &= ~(kTyped | kSelNotified);
    CQxDropComboBase::OnSelChange(oldIndex, newIndex);
}

// Runs after an edit has already changed the engine's text. Clearing kFocusSelect lets mouse moves
// reach the engine again.
void CQNCombo::OnEditChanged() {
    m_state |= kTyped;
    m_state &= ~kFocusSelect;
    m_xDispatch.FireEvent(5, kNoParams);
    CallNotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hWnd, OBJID_CLIENT, 1);
    if (IsOpen()) {
        // Only the highlight follows typing; the row is not made current here, so event 2 is not
        // fired. No match gives -1 and takes the highlight away.
        int found = FindItemByPrefix(m_engine.GetText());
        if (found >= 0 && found != Highlighted())
            m_state |= kSelNotified;
        Highlight(found);
        if (found >= 0)
            Engine().ShowFrom(found);
    }
}

// Takes the result of an engine call and stops if nothing changed, so a key that only moves the
// caret fires no event. The modify flag is set first, so a handler of event 5 finds it set.
void CQNCombo::Edited(bool changed) {
    if (!changed)
        return;
    m_engine.Core().SetModify(true);
    OnEditChanged();
}

// Must run while kTyped still tells how the text came about, so CloseUp clears that bit only
// afterwards.
void CQNCombo::FireCloseUp(bool committed) {
    int index = Highlighted();
    // Typed text belongs to no row, so the event then carries 0; otherwise it carries the current
    // row plus one.
    if ((m_state & kTyped) || IsEmpty() || index < 0)
        index = -1;
    else
        index = GetCurrent();
    // Typed text counts as committed however the list was closed. Typing and then pressing Escape
    // in a list with rows sends 0 and VARIANT_TRUE; Escape with row 2 current and nothing typed
    // sends 3 and VARIANT_FALSE.
    if ((m_state & kTyped) && !IsEmpty())
        committed = true;
    m_xDispatch.FireEvent(4, kI4Bool, static_cast<long>(index + 1), committed ? VARIANT_TRUE : VARIANT_FALSE);
}

// ---- open and close ----

void CQNCombo::BeforeOpen() { m_xDispatch.FireEvent(8, kNoParams); }

// The list opens on the first item that starts with the edit text.
void CQNCombo::AfterOpen() {
    int found = FindItemByPrefix(m_engine.GetText());
    if (found >= 0) {
        // Completes the text to the whole row: "ab" with a row "abc" becomes "abc", all selected,
        // so further typing replaces it. Empty text also matches, so it takes the first row tried.
        m_engine.SetText(ItemText(found).c_str());
        m_engine.SelectAll();
        if (found != GetCurrent()) {
            OnSelChange(GetCurrent(), found);
            m_state |= kSelNotified;
        }
        Highlight(found);
    } else {
        Highlight(-1);
        if (GetCurrent() >= 0) {
            SetCurrent(-1);
            m_state |= kSelNotified;
        }
    }
    // The button click in WindowProc passes kChanged on as committed, so the bit has to start
    // clear for each opening.
    m_flags &= ~kChanged;
}

int CQNCombo::PopupHeight() const { return PopupHeightFor(Engine().RowHeight()); }

// The two flags are separate: committed is what event 4 reports, takeHighlighted decides whether
// the highlighted row becomes the current one. Closing a list that is not open does nothing, so no
// second event 4 goes out.
void CQNCombo::CloseUp(bool committed, bool takeHighlighted) {
    if (!IsOpen())
        return;
    HidePopup();
    // An empty list has no row to take or commit, whatever the caller asked for.
    if (IsEmpty())
        committed = takeHighlighted = false;
    int highlighted = Highlighted();
    // If the highlighted row is already current but the edit text differs from it, -1 as the old
    // row makes OnSelChange write the row's text back and fire event 2.
    if (takeHighlighted && highlighted >= 0) {
        if (highlighted != GetCurrent())
            OnSelChange(GetCurrent(), highlighted);
        else if (m_engine.GetText() != ItemText(highlighted))
            OnSelChange(-1, highlighted);
    } else if (!takeHighlighted) {
        // The row is not taken, so the highlight goes back to the current one. FireCloseUp reads
        // the highlight, so this has to come before it.
        Highlight(GetCurrent());
    }
    FireCloseUp(committed);
    if (!IsEmpty() && highlighted >= 0 && takeHighlighted)
        m_engine.SelectAll();
    m_state &= ~kTyped;
    m_flags &= ~(kAltClosed | kChanged | kEscaped);
    ReleaseDropButton();
}

// ---- keys, mouse, painting ----

void CQNCombo::KeyDown(UINT vk) {
    const bool listKey = vk == VK_PRIOR || vk == VK_NEXT || vk == VK_UP || vk == VK_DOWN || vk == VK_F4;
    if (IsOpen() && !IsEmpty() && listKey && vk != VK_F4) {
        int at = Highlighted();
        // With no highlighted row, any of the moving keys goes to row 0, whichever direction it
        // stands for, and event 2 goes out at once.
        if (at < 0) {
            OnSelChange(-1, 0);
            Highlight(0);
            return;
        }
        // A page is one row less than what is visible, so one row carries over. With 8 visible
        // rows PageDown goes from row 3 to row 10, or to the last row if there are fewer.
        int page = std::max(1, VisibleRows() - 1);
        int next = vk == VK_UP ? at - 1 : vk == VK_DOWN ? at + 1 : vk == VK_PRIOR ? at - page : at + page;
        next = std::clamp(next, 0, Count() - 1);
        // Moving in an open list changes only the highlight and the text. Event 2 waits until
        // CloseUp takes the row.
        Highlight(next);
        m_engine.SetText(ItemText(next).c_str());
        m_engine.SelectAll();
        m_state &= ~kTyped;
        return;
    }
    // Other keys belong to the edit part. Return and Escape are held back because they close an
    // open list below.
    if (!listKey && vk != VK_RETURN && vk != VK_ESCAPE) {
        Edited(m_engine.KeyDown(vk));
        return;
    }
    bool alt = ::GetKeyState(VK_MENU) < 0;
    if (vk == VK_F4 || ((vk == VK_UP || vk == VK_DOWN) && alt)) {
        if (IsOpen())
            CloseUp(true, true);
        else
            DropDown();
    } else if (vk == VK_RETURN && IsOpen()) {
        CloseUp(true, true);
    } else if (vk == VK_ESCAPE && IsOpen()) {
        CloseUp(false, false);
    } else if ((vk == VK_UP || vk == VK_DOWN) && !IsOpen() && !IsEmpty()) {
        // In a closed list the arrows change the current row directly. With none current (-1),
        // Down gives 0 and Up gives -2, clamped to 0. At either end the row stays the same and the
        // text is only selected again.
        int next = std::clamp(GetCurrent() + (vk == VK_UP ? -1 : 1), 0, Count() - 1);
        if (next != GetCurrent())
            SelectIndex(next);
        m_engine.SelectAll();
    }
}

void CQNCombo::Layout() {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    int cx = ::GetSystemMetrics(SM_CXVSCROLL);
    m_engine.SetOrigin(2, 2);
    // Leaves a 2-pixel margin on each side and a scroll bar's width for the button: a client area
    // of 200 by 24 with a 17-pixel scroll bar gives 179 by 20. The lower bound of 0 covers a
    // window smaller than its margins.
    m_engine.Resize(std::max(0, static_cast<int>(client.right) - cx - 4), std::max(0, static_cast<int>(client.bottom) - 4));
}

void CQNCombo::Paint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // The text is drawn only up to the button's left edge, and the frame is painted after it.
    RECT edit{2, 2, ButtonRect().left, client.bottom - 2};
    m_engine.Draw(dc, edit);
    PaintFrame(dc);
    ::EndPaint(m_hWnd, &ps);
}

LRESULT CQNCombo::OnComboMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool* handled) {
    *handled = true;
    // The cast turns an all-ones wParam into -1, which several messages use for "none" or "from
    // the start".
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    // Converts lParam only when called, because for other messages lParam is a pointer to
    // something else or a packed number.
    auto text8 = [lParam]() { return MessageText(lParam); };
    switch (msg) {
    case CB_GETEDITSEL: {
        const CQxEditCore& core = m_engine.Core();
        DWORD start = 0, end = 0;
        if (core.HasSelection()) {
            int line = core.CaretLine();
            size_t lineStart = core.Lines()[static_cast<size_t>(line)].start;
            // Offsets count from the start of the caret's line. The std::min keeps the unsigned
            // subtraction from wrapping: a selection starting at 3 with the line starting at 5
            // gives 0.
            start = static_cast<DWORD>(core.SelectionStart() - std::min(core.SelectionStart(), lineStart));
            end = static_cast<DWORD>(core.SelectionEnd() - std::min(core.SelectionEnd(), lineStart));
        }
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = start;
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = end;
        return core.HasSelection() ? MAKELONG(start, end + 1) : 0;
    }
    case CB_LIMITTEXT:
        m_engine.Core().SetMaxLength(static_cast<int>(wParam));
        return 1;
    case CB_SETEDITSEL: {
        // 0xFFFF in either half stands for -1, which a 16-bit half can't hold as a signed int.
        int start = LOWORD(lParam) == 0xFFFF ? -1 : LOWORD(lParam);
        int end = HIWORD(lParam) == 0xFFFF ? -1 : HIWORD(lParam);
        return m_engine.SetSel(start, end);
    }
    case CB_ADDSTRING:
        return InsertItem(-1, text8().c_str());
    // Adds a row from wide text, read straight from lParam without the conversion CB_ADDSTRING
    // uses; null is refused with -1.
    case WM_USER + 256:
        return lParam ? InsertItem(-1, reinterpret_cast<const wchar_t*>(lParam)) : -1;
    case CB_DELETESTRING:
        return DeleteItem(index);
    case CB_GETCOUNT:
        return Count();
    case CB_GETCURSEL:
        return GetCurrent();
    case CB_GETLBTEXT: {
        if (index < 0 || index >= Count())
            return CB_ERR;
        return CopyItemText(ItemText(index), lParam);
    }
    case CB_GETLBTEXTLEN:
        if (index < 0 || index >= Count())
            return CB_ERR;
        return static_cast<LRESULT>(ItemText(index).size());
    case CB_INSERTSTRING:
        return InsertItem(index, text8().c_str());
    case CB_RESETCONTENT:
        ResetContent();
        return 0;
    case CB_FINDSTRING:
        return Find(index, text8().c_str(), false);
    case CB_FINDSTRINGEXACT:
        return Find(index, text8().c_str(), true);
    case CB_SELECTSTRING: {
        int found = Find(index, text8().c_str(), false);
        if (found >= 0)
            m_engine.SetText(ItemText(found).c_str());
        return found;
    }
    case CB_SETCURSEL:
        // -1 is a valid request for no row and is returned as it came, the same value as CB_ERR.
        if (index < -1 || index >= Count())
            return CB_ERR;
        SelectIndex(index);
        return index;
    case CB_GETITEMHEIGHT: {
        // -1 asks for the height of the edit part: the client height less the two 2-pixel margins.
        if (index == -1) {
            RECT client{};
            ::GetClientRect(m_hWnd, &client);
            return client.bottom - 4;
        }
        if (index < 0 || index >= Count())
            return CB_ERR;
        return PopupWindow() ? Engine().RowHeight() : m_engine.Core().LineHeight();
    }
    case CB_GETDROPPEDSTATE:
        return IsOpen() ? 1 : 0;
    case CB_SHOWDROPDOWN:
        if (wParam)
            DropDown();
        else
            CloseUp(false, false);
        return 1;
    case CB_GETDROPPEDCONTROLRECT:
        if (lParam) {
            *reinterpret_cast<RECT*>(lParam) = DroppedRect();
        }
        return 0;
    case CB_GETTOPINDEX:
        if (IsEmpty())
            return CB_ERR;
        // Without a popup window there is no scroll position, so the current row stands in, or 0
        // if there is none.
        return PopupWindow() ? Engine().Top() : std::max(0, GetCurrent());
    case CB_SETTOPINDEX:
        if (index < 0 || index >= Count())
            return CB_ERR;
        if (PopupWindow())
            Engine().ShowFrom(index);
        return 0;
    default:
        *handled = false;
        return 0;
    }
}

LRESULT CQNCombo::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    bool handled = false;
    LRESULT result = OnComboMessage(msg, wParam, lParam, &handled);
    if (handled)
        return result;
    // The signed casts keep positions left of or above the window negative, which happens while
    // the mouse is captured.
    POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    // Shifted by the same 2 pixels that Layout sets as the engine's origin, so it can be tested
    // against client positions.
    RECT text = m_engine.TextRect();
    ::OffsetRect(&text, 2, 2);
    switch (msg) {
    case WM_CREATE: {
        LRESULT created = CQxDropComboBase::WindowProc(msg, wParam, lParam);
        if (created == -1)
            return -1;
        ImeAssociateContext(m_hWnd, nullptr);
        m_xDispatch.m_ulStockProps = 0xFF;
        m_engine.SetHost(m_hWnd);
        HWND parent = ::GetParent(m_hWnd);
        m_engine.SetFont(reinterpret_cast<HFONT>(parent ? ::SendMessageA(parent, WM_GETFONT, 0, 0) : 0));
        Layout();
        return created;
    }
    case WM_SIZE:
        CQxDropComboBase::WindowProc(msg, wParam, lParam);
        Layout();
        return 0;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETCURSOR: {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        ::ScreenToClient(m_hWnd, &cursor);
        bool edit = ::PtInRect(&text, cursor) && LOWORD(lParam) == HTCLIENT;
        ::SetCursor(::LoadCursor(nullptr, edit ? IDC_IBEAM : IDC_ARROW));
        return TRUE;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        m_state &= ~kFocusSelect;
        RECT client{};
        ::GetClientRect(m_hWnd, &client);
        // Outside the field (the mouse is captured while the list is open):
        // the list's own handling.
        if (!::PtInRect(&client, pt))
            break;
        // SetFocus runs WM_SETFOCUS before it returns, and that sets kFocusSelect again. The click
        // that brings the focus therefore keeps its mouse moves from the engine until the button
        // is released.
        if (::GetFocus() != m_hWnd)
            ::SetFocus(m_hWnd);
        RECT button = ButtonRect();
        if (::PtInRect(&button, pt)) {
            if (CQxDropButtonPart* part = GetDropButton())
                part->ButtonDown(pt, msg == WM_LBUTTONDBLCLK);
            if (IsOpen())
                CloseUp((m_flags & kChanged) != 0, false);
            else
                DropDown();
        } else if (::PtInRect(&text, pt) && !IsOpen()) {
            if (msg == WM_LBUTTONDBLCLK)
                m_engine.DoubleClick(pt);
            else
                m_engine.MouseDown(static_cast<UINT>(wParam), pt);
        } else if (IsOpen()) {
            CloseUp(false, false);
        }
        return 0;
    }
    case WM_LBUTTONUP:
        m_state &= ~kFocusSelect;
        break;
    case WM_MOUSEMOVE:
        if (!(m_state & kFocusSelect) && !IsOpen())
            m_engine.MouseMove(static_cast<UINT>(wParam), pt);
        break;
    case WM_KEYDOWN:
        KeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
        // KeyDown has already dealt with these two keys; their characters must not reach the text.
        if (wParam != VK_ESCAPE && wParam != VK_RETURN)
            Edited(m_engine.Char(static_cast<UINT>(wParam)));
        return 0;
    case WM_IME_CHAR:
        Edited(m_engine.ImeChar(static_cast<UINT>(wParam)));
        return 0;
    case WM_IME_COMPOSITION:
        // The engine gets lParam by address, so the base class then sees the flags as the engine
        // left them.
        Edited(m_engine.TakeImeResult(&lParam));
        break;
    // The window text is the edit part's text, as in a system combo box.
    case WM_GETTEXT:
        if (wParam == 0)
            return 0;
        return CopyTextCut(m_engine.GetText(), reinterpret_cast<wchar_t*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(m_engine.GetText().size());
    case WM_SETTEXT:
        SetEditText(MessageText(lParam).c_str());
        return TRUE;
    case WM_SETFOCUS: {
        LRESULT r = CQxDropComboBase::WindowProc(msg, wParam, lParam);
        m_engine.TakeHostFont();
        m_engine.Activate();
        m_engine.SelectAll();
        m_state |= kFocusSelect;
        CallNotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, 1);
        return r;
    }
    case WM_KILLFOCUS: {
        LRESULT r = CQxDropComboBase::WindowProc(msg, wParam, lParam);
        m_engine.Deactivate();
        return r;
    }
    case WM_ENABLE:
        CQxDropComboBase::WindowProc(msg, wParam, lParam);
        m_engine.FollowHostEnabled(wParam != 0);
        return 0;
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
        auto* key = reinterpret_cast<const MSG*>(lParam);
        // While the list is open Enter and Escape close it, not the dialog.
        if (key && key->message == WM_KEYDOWN && (key->wParam == VK_RETURN || key->wParam == VK_ESCAPE) && IsOpen())
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_CONTEXTMENU: {
        if (!m_menuEnabled || m_engine.Core().IsReadOnly())
            return 0;
        // -1 means the menu was asked for from the keyboard, so it opens at the middle of the
        // window.
        if (lParam == -1) {
            RECT rc{};
            ::GetWindowRect(m_hWnd, &rc);
            pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        } else {
            // This message carries screen coordinates, so they are converted before the test
            // against the text area.
            POINT client = pt;
            ::ScreenToClient(m_hWnd, &client);
            if (!::PtInRect(&text, client))
                return 0;
        }
        TrackEditMenu(m_hWnd, pt, EditMenuState(m_engine));
        return 0;
    }
    case WM_COMMAND:
        // A zero lParam rules out notifications from child controls; the range test relies on the
        // menu ids being consecutive.
        if (!lParam && LOWORD(wParam) >= kEditMenuUndo && LOWORD(wParam) <= kEditMenuSelectAll) {
            Edited(RunEngineEditCommand(m_engine, LOWORD(wParam)));
            return 0;
        }
        break;
    case WM_GETOBJECT:
        if (static_cast<LONG>(lParam) != OBJID_CLIENT)
            break;
        // Made on the first request and kept for later ones.
        if (!m_accessible)
            m_accessible = std::make_unique<CQNComboAccessible>(static_cast<IQxDropField&>(*this), *this);
        return m_accessible->OnGetObject(m_hWnd, wParam, lParam);
    case WM_NCDESTROY:
        // Cuts the accessible object off while the window is going away, so a screen reader can't
        // reach a dead window through it.
        if (m_accessible && m_accessible->IsAttached())
            m_accessible->Disconnect();
        break;
    default:
        break;
    }
    return CQxDropComboBase::WindowProc(msg, wParam, lParam);
}
