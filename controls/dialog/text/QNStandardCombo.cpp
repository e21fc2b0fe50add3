/*
 * Runs a simple combo: a text engine edits and paints the top strip, and an owner-drawn list box
 * fills the space below. Input that changes the text, from either window, goes through Edited to
 * OnTextChanged, which fires event 1, drops the list choice and scrolls the list to a match. A
 * choice in the list goes the other way through OnSelChange, which writes the engine directly and
 * fires event 2, so the two paths don't set each other off. The item texts live in m_items, and
 * the list box holds bare pointers to them.
 */
#include "controls/dialog/text/QNStandardCombo.h"
#include "uilib/controls/DispatchParams.h"

#include <cwchar>

#include "controls/dialog/text/EditMenu.h"
#include "controls/dialog/text/QNStandardComboAccessible.h"
#include "controls/list/ListMessages.h"
#include "ime/win/ImeLibrary.h"
#include "uilib/accessibility/AccessibilityEvents.h"

FW_IMPLEMENT_DYNAMIC(CQNStandardCombo, CQxCustomControl)

namespace {
constexpr UINT kListId = 1;

// The list box has no LBS_HASSTRINGS, so an item's data is the very pointer that AddItem passed
// in. It stays good as long as the string in m_items does.
const wchar_t* ItemText(HWND list, int index) {
    LRESULT data = ::SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
    return data == LB_ERR ? nullptr : reinterpret_cast<const wchar_t*>(data);
}
}  // namespace

// ---- the list part ----

void CQNStandardComboList::DrawItem(const DRAWITEMSTRUCT& item, HFONT font) const {
    COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT), back = ::GetSysColor(COLOR_WINDOW);
    // Disabled is tested before selected, so a disabled list shows no highlight.
    if (item.itemState & ODS_DISABLED) {
        text = ::GetSysColor(COLOR_GRAYTEXT);
    } else if (item.itemState & ODS_SELECTED) {
        text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
        back = ::GetSysColor(COLOR_HIGHLIGHT);
    }
    HBRUSH brush = ::CreateSolidBrush(back);
    ::FillRect(item.hDC, &item.rcItem, brush);
    ::DeleteObject(brush);
    // An empty list box with the focus asks for item -1; only the background is painted then.
    if (item.itemID == static_cast<UINT>(-1) || !item.itemData)
        return;
    auto* string = reinterpret_cast<const wchar_t*>(item.itemData);
    HGDIOBJ old = ::SelectObject(item.hDC, font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
    COLORREF oldText = ::SetTextColor(item.hDC, text);
    int oldMode = ::SetBkMode(item.hDC, TRANSPARENT);
    ::TextOutW(item.hDC, item.rcItem.left + 2, item.rcItem.top, string, static_cast<int>(wcslen(string)));
    ::SetBkMode(item.hDC, oldMode);
    ::SetTextColor(item.hDC, oldText);
    ::SelectObject(item.hDC, old);
}

// Answers WM_COMPAREITEM, which the list box sends while it looks for the place of a new item. The
// result decides the index that AddItem returns.
int CQNStandardComboList::CompareItem(const COMPAREITEMSTRUCT& item) const {
    if (m_sort == kInsertionOrder) {
        // The item being inserted has no index yet (-1): it goes last.
        UINT a = item.itemID1, b = item.itemID2;
        // Seen as UINT, -1 is 4294967295, so the new item compares greater than index 3 or any
        // other real index, on whichever side it is passed.
        return a < b ? -1 : a > b ? 1 : 0;
    }
    auto* a = reinterpret_cast<const wchar_t*>(item.itemData1);
    auto* b = reinterpret_cast<const wchar_t*>(item.itemData2);
    int order = wcscmp(a ? a : L"", b ? b : L"");
    // wcscmp promises only the sign of its result, while WM_COMPAREITEM expects exactly -1, 0 or
    // 1. Descending order then just negates it.
    order = order < 0 ? -1 : order > 0 ? 1 : 0;
    return m_sort == kDescending ? -order : order;
}

// ---- the combo ----

CQNStandardCombo::CQNStandardCombo() { m_list.SetEngine(&m_engine); }

CQNStandardCombo::~CQNStandardCombo() = default;

// WM_GETFONT may answer 0 for the system font, and a missing parent gives 0 too; the engine and
// DrawItem then fall back to DEFAULT_GUI_FONT.
HFONT CQNStandardCombo::ParentFont() const {
    HWND parent = ::GetParent(m_hWnd);
    return reinterpret_cast<HFONT>(parent ? ::SendMessageA(parent, WM_GETFONT, 0, 0) : 0);
}

// Works only once the list window exists. The text is copied into m_items first, because the list
// box stores the pointer and not the characters. A std::list never moves its elements, so earlier
// pointers survive later additions; a vector would break them. The returned index is the sorted
// position in the list box, not the position in m_items.
int CQNStandardCombo::AddItem(const wchar_t* text) {
    if (!m_list.m_hWnd || !text)
        return -1;
    m_items.emplace_back(text);
    LRESULT index = ::SendMessageW(m_list.m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_items.back().c_str()));
    return index < 0 ? -1 : static_cast<int>(index);
}

// Tests every item once, beginning with start itself and wrapping round: with 5 items and start 3
// the order is 3, 4, 0, 1, 2. When whole is false, text need only be the beginning of the item, so
// an empty text matches the first item that has data.
int CQNStandardCombo::FindItem(const wchar_t* text, int start, bool whole, bool caseSensitive) const {
    int count = m_list.m_hWnd ? static_cast<int>(::SendMessageW(m_list.m_hWnd, LB_GETCOUNT, 0, 0)) : 0;
    if (count <= 0 || !text || start < 0 || start >= count)
        return -1;
    size_t length = wcslen(text);
    for (int i = 0; i < count; ++i) {
        int index = (start + i) % count;
        const wchar_t* item = ItemText(m_list.m_hWnd, index);
        if (!item)
            continue;
        size_t itemLength = wcslen(item);
        // This must come before the copy below, which reads length characters from the item and
        // would run past the end of a shorter one.
        if (whole ? itemLength != length : itemLength < length)
            continue;
        std::wstring head(item, length);
        int order = caseSensitive ? wcscmp(head.c_str(), text) : _wcsicmp(head.c_str(), text);
        if (order == 0)
            return index;
    }
    return -1;
}

// The order matters: the font must be in the engine before the line height is read, and the list's
// position and item height are built from that line height. Returning -1 makes the creation of the
// window fail.
LRESULT CQNStandardCombo::OnCreate(LPARAM lParam) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
    HFONT font = ParentFont();
    m_engine.SetHost(m_hWnd);
    m_engine.SetFont(font);
    m_lineHeight = m_engine.Core().LineHeight();
    // The height is cut down to whole lines, at least one. With cy 100 and a line height of 12, n
    // is 88 / 12 = 7 and the combo becomes 7 * 12 + 12 = 96 high; the list starts at 20 and is 76
    // high.
    int n = std::max(1, (cs->cy - 12) / m_lineHeight);

    // LBS_SORT without LBS_HASSTRINGS makes the list ask this window through WM_COMPAREITEM, and
    // LBS_WANTKEYBOARDINPUT sends its keys here as WM_VKEYTOITEM and WM_CHARTOITEM.
    m_list.m_hWnd = ::CreateWindowExW(0, L"LISTBOX", nullptr,
                                      WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_SORT |
                                          LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT | LBS_WANTKEYBOARDINPUT,
                                      0, m_lineHeight + 8, cs->cx, m_lineHeight * n + 12 - (m_lineHeight + 8), m_hWnd,
                                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kListId)), nullptr, nullptr);
    if (!m_list.m_hWnd)
        return -1;
    CFwWnd::ModifyStyleEx(m_list.m_hWnd, 0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    ::SendMessageW(m_list.m_hWnd, LB_SETITEMHEIGHT, 0, m_lineHeight);
    ::SendMessageW(m_list.m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    LRESULT result = CQxCustomControl::WindowProc(WM_CREATE, 0, lParam);
    if (result == -1)
        return -1;
    m_xDispatch.m_ulStockProps = 0xFF;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, cs->cx, m_lineHeight * n + 12, SWP_NOMOVE | SWP_NOZORDER);
    return result;
}

void CQNStandardCombo::OnTextChanged() {
    m_xDispatch.FireEvent(1, kNoParams);
    CallNotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hWnd, OBJID_CLIENT, 1);
    ::SendMessageW(m_list.m_hWnd, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // Zero stands for no choice, as the number is one-based. LB_SETCURSEL sends no LBN_SELCHANGE,
    // so clearing the list above doesn't run OnSelChange and wipe the typed text.
    m_selection = 0;
    std::wstring text = m_engine.GetText();
    // The match is by prefix and case, and the list is only scrolled to it; nothing becomes
    // selected. Without a match the list returns to its top.
    int found = FindItem(text.c_str(), 0, false, true);
    ::SendMessageW(m_list.m_hWnd, LB_SETTOPINDEX, found < 0 ? 0 : static_cast<WPARAM>(found), 0);
}

// Takes the result of the engine's input calls, which is true only when the text changed. Caret
// moves and refused keys therefore fire no event and keep the list choice.
void CQNStandardCombo::Edited(bool changed) {
    if (!changed)
        return;
    m_engine.Core().SetModify(true);
    OnTextChanged();
}

void CQNStandardCombo::OnSelChange() {
    // LB_GETCURSEL answers -1 for no selection, so adding one gives 0 for none and 1 for the first
    // item.
    int next = static_cast<int>(::SendMessageW(m_list.m_hWnd, LB_GETCURSEL, 0, 0)) + 1;
    // A repeated notification for the same item fires no second event and leaves the text as it
    // is.
    if (next == m_selection)
        return;
    int old = m_selection;
    m_selection = next;
    if (next == 0) {
        m_engine.SetText(L"");
    } else {
        const wchar_t* text = ItemText(m_list.m_hWnd, next - 1);
        // Going straight to the engine bypasses OnTextChanged, which would clear the choice that
        // was just made.
        m_engine.SetText(text ? text : L"");
        m_engine.SelectAll();
    }
    m_xDispatch.FireEvent(2, kI4I4, static_cast<long>(old), static_cast<long>(next));
}

// Keys pressed while the list has the focus. A result of -2 tells the list box that the key is
// dealt with, and -1 asks it for its usual action, so the vertical keys move the choice while the
// others edit the text.
LRESULT CQNStandardCombo::OnVKeyToItem(UINT vk) {
    switch (vk) {
    case VK_BACK:
        // The engine deletes backwards on character 8 in Char, not on a virtual key, so the key is
        // passed on as that character.
        Edited(m_engine.Char(8));
        return -2;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN:
        return -1;
    default:
        Edited(m_engine.KeyDown(vk));
        return -2;
    }
}

LRESULT CQNStandardCombo::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The casts to short keep the sign, as coordinates can be negative, for instance on a screen
    // to the left of the main one.
    auto point = [lParam]() { return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; };
    switch (msg) {
    case WM_CREATE:
        return OnCreate(lParam);
    case WM_SIZE:
        CQxCustomControl::WindowProc(msg, wParam, lParam);
        // The height must agree with the top of the list set in OnCreate, which is also the line
        // height plus 8.
        m_editRect = {0, 0, LOWORD(lParam), m_lineHeight + 8};
        m_engine.Resize(LOWORD(lParam), m_lineHeight + 8);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(m_hWnd, &ps);
        m_engine.Draw(dc, m_editRect);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        // Claims the background as erased, since Draw fills the edit part itself and erasing first
        // would flicker.
        return 1;
    case WM_SETCURSOR: {
        POINT pt{};
        ::GetCursorPos(&pt);
        ::ScreenToClient(m_hWnd, &pt);
        // wParam is the window under the cursor; over the list it is the list's handle, which
        // keeps its own cursor.
        if (reinterpret_cast<HWND>(wParam) == m_hWnd && ::PtInRect(&m_editRect, pt)) {
            ::SetCursor(::LoadCursor(nullptr, IDC_IBEAM));
            return TRUE;
        }
        break;
    }
    case WM_LBUTTONDOWN:
        if (::PtInRect(&m_editRect, point())) {
            // The focus is taken before the click is handled, because WM_SETFOCUS selects the
            // whole text and would otherwise undo the caret position of the click.
            if (::GetFocus() != m_hWnd)
                ::SetFocus(m_hWnd);
            m_engine.MouseDown(static_cast<UINT>(wParam), point());
        }
        return 0;
    case WM_LBUTTONDBLCLK:
        if (::PtInRect(&m_editRect, point()))
            m_engine.DoubleClick(point());
        return 0;
    case WM_MOUSEMOVE:
        if (::PtInRect(&m_editRect, point()))
            m_engine.MouseMove(static_cast<UINT>(wParam), point());
        return 0;
    case WM_RBUTTONDOWN:
        if (::PtInRect(&m_editRect, point()) && ::GetFocus() != m_hWnd)
            ::SetFocus(m_hWnd);
        return 0;
    case WM_KEYDOWN:
        Edited(m_engine.KeyDown(static_cast<UINT>(wParam)));
        return 0;
    case WM_CHAR:
        Edited(m_engine.Char(static_cast<UINT>(wParam)));
        return 0;
    case WM_IME_CHAR:
        Edited(m_engine.ImeChar(static_cast<UINT>(wParam)));
        return 0;
    case WM_IME_COMPOSITION:
        // This must run before the default handling: it clears the result bits in lParam, so that
        // the same text isn't delivered again as WM_IME_CHAR.
        Edited(m_engine.TakeImeResult(&lParam));
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    case WM_SETFOCUS: {
        LRESULT result = CQxCustomControl::WindowProc(msg, wParam, lParam);
        m_engine.Activate();
        // Coming from the list, the text isn't selected again; coming from elsewhere it is.
        if (reinterpret_cast<HWND>(wParam) != m_list.m_hWnd)
            m_engine.SelectAll();
        CallNotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, 1);
        return result;
    }
    case WM_KILLFOCUS: {
        LRESULT result = CQxCustomControl::WindowProc(msg, wParam, lParam);
        // When the focus moves to the list the engine stays active, since keys typed there still
        // edit the text. LBN_KILLFOCUS deactivates it when the list loses the focus in turn.
        if (reinterpret_cast<HWND>(wParam) != m_list.m_hWnd)
            m_engine.Deactivate();
        return result;
    }
    case WM_ENABLE:
        CQxCustomControl::WindowProc(msg, wParam, lParam);
        m_engine.FollowHostEnabled(wParam != 0);
        return 0;
    case WM_GETDLGCODE:
        // In a dialog, arrows and characters come to the combo, while Tab still moves to the next
        // control.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_MOUSEWHEEL:
        return 1;
    case WM_COMMAND:
        if (lParam && LOWORD(wParam) == kListId) {
            if (HIWORD(wParam) == LBN_SELCHANGE) {
                OnSelChange();
            } else if (HIWORD(wParam) == LBN_SETFOCUS) {
                m_engine.Activate();
                m_engine.SelectAll();
            } else if (HIWORD(wParam) == LBN_KILLFOCUS) {
                m_engine.Deactivate();
            }
            return 0;
        }
        // A menu command has no lParam. The range test relies on the edit menu's ids being
        // consecutive from undo to select all.
        if (!lParam && LOWORD(wParam) >= kEditMenuUndo && LOWORD(wParam) <= kEditMenuSelectAll) {
            Edited(RunEngineEditCommand(m_engine, LOWORD(wParam)));
            return 0;
        }
        break;
    case WM_CONTEXTMENU: {
        if (m_engine.Core().IsReadOnly())
            return 0;
        POINT pt = point();
        // An lParam of -1 means the menu was asked for by keyboard, so there is no mouse point and
        // the middle of the edit part is used.
        if (lParam == -1) {
            pt = {(m_editRect.left + m_editRect.right) / 2, (m_editRect.top + m_editRect.bottom) / 2};
            ::ClientToScreen(m_hWnd, &pt);
        } else {
            POINT client = pt;
            ::ScreenToClient(m_hWnd, &client);
            if (!::PtInRect(&m_editRect, client))
                break;
        }
        TrackEditMenu(m_hWnd, pt, EditMenuState(m_engine));
        return 0;
    }
    case WM_DRAWITEM:
        if (wParam == kListId) {
            m_list.DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), m_engine.Font());
            return TRUE;
        }
        break;
    case WM_COMPAREITEM:
        if (wParam == kListId)
            return m_list.CompareItem(*reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam));
        break;
    case WM_CHARTOITEM:
        // Characters typed while the list has the focus go into the edit part; -2 stops the list
        // box from searching with them.
        Edited(m_engine.Char(LOWORD(wParam)));
        return -2;
    case WM_VKEYTOITEM:
        return OnVKeyToItem(LOWORD(wParam));
    case WM_GETOBJECT:
        return AnswerGetObject(m_accessible, *this, wParam, lParam);
    case WM_NCDESTROY:
        // Child windows are normally gone by WM_NCDESTROY, hence the IsWindow test. Clearing the
        // handle makes later AddItem and FindItem calls return -1.
        if (m_list.m_hWnd && ::IsWindow(m_list.m_hWnd))
            ::DestroyWindow(m_list.m_hWnd);
        m_list.m_hWnd = nullptr;
        // The accessible object refers to this control by reference, and a client may still hold
        // it after the window is gone.
        DisconnectAccessible(m_accessible);
        break;
    default:
        break;
    }
    return CQxCustomControl::WindowProc(msg, wParam, lParam);
}
