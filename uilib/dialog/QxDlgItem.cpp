/*
 * Ties the controls of a dialog to item objects, so that focus, z-order and destruction of a
 * control window are mirrored in the item's state. Bind looks up the control, AttachWindow
 * subclasses it and enters it in the window map, and from then on messages come through ItemProc
 * to HandleMessage. Focus messages update the process-wide current item and notify the parent,
 * position changes reorder the item list, and WM_NCDESTROY deletes the item. The map and the
 * current-item pointer are shared without locking, so this code has to stay on the UI thread. The
 * remaining functions move items and windows when the dialog is resized.
 */
#include "uilib/dialog/QxDlgItem.h"

#include <commctrl.h>

#include <unordered_map>

#include "framework/FwWnd.h"
#include "uilib/dialog/QxCurrentItem.h"
#include "uilib/dialog/QxDlgItemList.h"
#include "uilib/dialog/QxInputMethod.h"

namespace {

// Window -> item, for the items of every dialog of the UI thread.
std::unordered_map<HWND, CQxDlgItemWindow*>& ItemMap() {
    static std::unordered_map<HWND, CQxDlgItemWindow*> map;
    return map;
}

// A plain pointer that owns nothing; the item's destructor resets it, so it does not outlive the
// item.
CQxDlgItem* g_currentItem = nullptr;

constexpr DWORD kOkHelpId = 0xB95ED581, kCancelHelpId = 0xB95ED582, kHelpHelpId = 0xB95ED583;
// RemoveWindowSubclass finds the subclass by the pair of ItemProc and this id, so attaching and
// detaching must use the same value.
constexpr UINT_PTR kItemSubclassId = 0x5144;  // one subclass per window
// Asked of a pre-created control: its input-method mode, and its template styles.
constexpr UINT kControlImeMode = 0x85DD, kControlTemplateStyles = 0x85DC;

bool HasClass(HWND window, const char* name) {
    char className[32] = {};
    return window && ::GetClassNameA(window, className, sizeof className) && ::lstrcmpiA(className, name) == 0;
}

// Compares the class atom, so only the system's own dialog class matches; a dialog registered
// under a class of its own does not.
bool IsDialogWindow(HWND window) {
    return window && ::GetClassLongPtrA(window, GCW_ATOM) == reinterpret_cast<ULONG_PTR>(WC_DIALOG);
}

// Windows that take text and so keep their input context.
bool IsTextInputWindow(HWND window) {
    for (const char* name : {"ComboBox", "Edit", "SysTreeView32", "SysListView32"})
        if (HasClass(window, name))
            return true;
    return false;
}

// Shared by items and plain windows, which differ only in the three callables. Nothing is set or
// repainted when no anchor bit is present, the delta is zero, the placement cannot be read, or the
// delta lies on an axis without an anchor.
template <class Get, class Set, class Finish>
BOOL MovePlacementByDelta(WORD options, int dx, int dy, Get get, Set set, Finish finish) {
    constexpr WORD kAnchors = kQxItemMoveRight | kQxItemStretchRight | kQxItemMoveBottom | kQxItemStretchBottom;
    if (!(options & kAnchors) || (dx == 0 && dy == 0))
        return FALSE;
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    if (!get(placement) || !AnchorPlacement(placement, options, dx, dy))
        return FALSE;
    set(placement);
    finish();
    return TRUE;
}

}  // namespace

CQxDlgItemWindow g_itemTop, g_itemBottom, g_itemTopMost, g_itemNoTopMost;

int NormaliseDlgItemId(int id) {
    if (id == -1 && (::GetVersion() & 0x80000000u))
        return 0xFFFF;
    return id;
}

// Accepts both forms because a control may report either, whatever form the item itself stores.
bool IsUnnamedDlgItemId(int id) { return id == -1 || id == 0xFFFF; }

CQxDlgItem* GetCurrentDlgItem() { return g_currentItem; }
void SetCurrentDlgItem(CQxDlgItem* item) { g_currentItem = item; }

// The far edge shifts for both kinds of anchor, the near edge only for a move. With left 10, right
// 50 and dx 5, moving gives 15 to 55 and stretching gives 10 to 55. If both bits are set, the move
// wins and the width stays the same.
bool AnchorPlacement(WINDOWPLACEMENT& placement, WORD options, int dx, int dy) {
    RECT& rc = placement.rcNormalPosition;
    bool moved = false;
    if ((options & (kQxItemMoveRight | kQxItemStretchRight)) && dx) {
        rc.right += dx;
        if (options & kQxItemMoveRight)
            rc.left += dx;
        moved = true;
    }
    if ((options & (kQxItemMoveBottom | kQxItemStretchBottom)) && dy) {
        rc.bottom += dy;
        if (options & kQxItemMoveBottom)
            rc.top += dy;
        moved = true;
    }
    return moved;
}

BOOL MoveDlgItemByDelta(CQxDlgItem& item, int dx, int dy) {
    return MovePlacementByDelta(
        item.m_wOptions, dx, dy, [&](WINDOWPLACEMENT& p) { return item.GetWindowPlacement(&p); },
        [&](WINDOWPLACEMENT& p) {
            // GetWindowPlacement reports a hidden window as SW_SHOWNORMAL, so writing the
            // placement back unchanged would make it appear. SW_SHOWNOACTIVATE shows it without
            // taking the activation.
            p.showCmd = item.IsWindowVisible() ? SW_SHOWNOACTIVATE : SW_HIDE;
            item.SetWindowPlacement(&p);
        },
        [&] { item.InvalidateRect(nullptr, TRUE); });
}

BOOL MoveWindowByDelta(HWND window, WORD options, int dx, int dy) {
    if (!::IsWindow(window))
        return FALSE;
    return MovePlacementByDelta(
        options, dx, dy, [&](WINDOWPLACEMENT& p) { return ::GetWindowPlacement(window, &p); },
        [&](WINDOWPLACEMENT& p) {
            p.showCmd = ::IsWindowVisible(window) ? SW_SHOWNOACTIVATE : SW_HIDE;
            ::SetWindowPlacement(window, &p);
        },
        [&] { ::InvalidateRect(window, nullptr, TRUE); });
}

// ---------------------------------------------------------------------------

CQxDlgItem::CQxDlgItem(int id, HWND dialog) : m_nId(NormaliseDlgItemId(id)), m_hDialog(dialog) {}

CQxDlgItem::~CQxDlgItem() {
    if (g_currentItem == this)
        g_currentItem = nullptr;
    if (m_pList)
        m_pList->Unlink(this);
}

// Overrides call this last, once the window is attached, because the help id is stored on the
// window. Only the OK, Cancel and Help ids get one. Flag 0x1 is what IsBound reads.
BOOL CQxDlgItem::Bind() {
    DWORD helpId = m_nId == IDOK ? kOkHelpId : m_nId == IDCANCEL ? kCancelHelpId : m_nId == IDHELP ? kHelpHelpId : 0;
    if (helpId)
        SetWindowContextHelpId(helpId);
    m_wFlags |= 0x1;
    return TRUE;
}

LRESULT CQxDlgItem::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND window = GetSafeHwnd();
    return window ? ::SendMessageA(window, msg, wParam, lParam) : 0;
}

BOOL CQxDlgItem::SetWindowContextHelpId(DWORD helpId) {
    HWND window = GetSafeHwnd();
    return window ? ::SetWindowContextHelpId(window, helpId) : FALSE;
}

DWORD CQxDlgItem::GetWindowContextHelpId() const {
    HWND window = GetSafeHwnd();
    return window ? ::GetWindowContextHelpId(window) : 0;
}

BOOL CQxDlgItem::GetWindowPlacement(WINDOWPLACEMENT* placement) const {
    HWND window = GetSafeHwnd();
    return window ? ::GetWindowPlacement(window, placement) : FALSE;
}

BOOL CQxDlgItem::SetWindowPlacement(const WINDOWPLACEMENT* placement) {
    HWND window = GetSafeHwnd();
    return window ? ::SetWindowPlacement(window, placement) : FALSE;
}

BOOL CQxDlgItem::IsWindowVisible() const {
    HWND window = GetSafeHwnd();
    return window ? ::IsWindowVisible(window) : FALSE;
}

DWORD CQxDlgItem::GetStyle() const {
    HWND window = GetSafeHwnd();
    return window ? static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE)) : 0;
}

DWORD CQxDlgItem::GetExStyle() const {
    HWND window = GetSafeHwnd();
    return window ? static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_EXSTYLE)) : 0;
}

BOOL CQxDlgItem::InvalidateRect(const RECT* rect, BOOL erase) {
    HWND window = GetSafeHwnd();
    return window ? ::InvalidateRect(window, rect, erase) : FALSE;
}

BOOL CQxDlgItem::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
    HWND window = GetSafeHwnd();
    return window ? CFwWnd::ModifyStyle(window, remove, add, flags) : FALSE;
}

BOOL CQxDlgItem::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
    HWND window = GetSafeHwnd();
    return window ? CFwWnd::ModifyStyleEx(window, remove, add, flags) : FALSE;
}

BOOL CQxDlgItem::SetWindowPos(CQxDlgItem* insertAfter, int x, int y, int cx, int cy, UINT flags) {
    if (!(flags & SWP_NOZORDER)) {
        if (m_pList)
            m_pList->MoveAfter(this, insertAfter);
        // The order now lives in the list alone. Without this flag the null insert-after below
        // would mean HWND_TOP and raise the window, and the resulting WM_WINDOWPOSCHANGED would
        // make FollowZOrder move the item again.
        flags |= SWP_NOZORDER;
    }
    HWND window = GetSafeHwnd();
    return window ? ::SetWindowPos(window, nullptr, x, y, cx, cy, flags) : FALSE;
}

// ---------------------------------------------------------------------------

CQxDlgItemWindow::CQxDlgItemWindow(int id, HWND dialog, DWORD templateStyle, DWORD templateExStyle)
    : CQxDlgItem(id, dialog), m_dwTemplateStyle(templateStyle), m_dwTemplateExStyle(templateExStyle) {}

// Detach runs here, before the base destructor unlinks the item from its list.
CQxDlgItemWindow::~CQxDlgItemWindow() { Detach(); }

CQxDlgItemWindow* CQxDlgItemWindow::FromHandle(HWND window) {
    auto found = ItemMap().find(window);
    return found == ItemMap().end() ? nullptr : found->second;
}

BOOL CQxDlgItemWindow::Bind() {
    if (!m_hDialog)
        return FALSE;
    HWND window = ::GetDlgItem(m_hDialog, m_nId);
    // GetDlgItem compares the exact number and returns the first match, which may already be
    // taken. If it finds nothing, the scan starts at the first child, since the window may carry
    // the other form of the id. With three statics of id -1, the second item skips the first
    // static because FromHandle already finds its item, and takes the second.
    if (IsUnnamedDlgItemId(m_nId)) {
        // Statics share the id: take the first such window no item holds yet.
        if (!window)
            window = ::GetWindow(m_hDialog, GW_CHILD);
        while (window && !(IsUnnamedDlgItemId(::GetDlgCtrlID(window)) && !FromHandle(window)))
            window = ::GetWindow(window, GW_HWNDNEXT);
    }
    if (!window) {
        // Clearing the dialog makes a later Bind fail at once until SetDialog is called again.
        m_hDialog = nullptr;
        return FALSE;
    }
    AttachWindow(window);
    return CQxDlgItem::Bind();
}

// The message number lies in the WM_APP range, where meanings are private, so it goes only to a
// window that a control object has taken over.
void CQxDlgItemWindow::OnDialogInit() {
    if (m_pControl && m_pControl->m_hWnd)
        ::SendMessageA(m_hWnd, kControlTemplateStyles, m_dwTemplateStyle, m_dwTemplateExStyle);
}

void CQxDlgItemWindow::AttachWindow(HWND window) {
    m_hWnd = window;
    if (!window || !::IsWindow(window))
        return;
    // The control object goes first, so the item's subclass, installed after it, is on top and
    // sees messages before the control does.
    if (m_pControl && !m_pControl->m_hWnd)
        m_pControl->SubclassWindow(window);
    if (!m_hDialog)
        m_hDialog = ::GetParent(window);
    if (!m_bSubclassed)
        m_bSubclassed = ::SetWindowSubclass(window, ItemProc, kItemSubclassId, reinterpret_cast<DWORD_PTR>(this));
    // Windows that take no text keep the input method off.
    const QxInputMethodCalls& ime = GetInputMethodCalls();
    // The context is only probed and given back at once. A window that has one keeps its mode, as
    // does a text class without one; the rest get mode 3, which is applied when the focus arrives.
    if (HIMC context = ime.getContext(window))
        ime.releaseContext(window, context);
    else if (!IsTextInputWindow(window))
        m_wImeMode = 3;
    ItemMap()[window] = this;
    if (m_pControl && m_pControl->m_hWnd) {
        DWORD mode = m_wImeMode;
        // A control that ignores the message leaves this at 0 and the item's mode stands. The
        // message is sent, not posted, because both parameters point to locals.
        BOOL answered = FALSE;
        ::SendMessageA(window, kControlImeMode, reinterpret_cast<WPARAM>(&mode), reinterpret_cast<LPARAM>(&answered));
        if (answered == 1)
            m_wImeMode = LOWORD(mode);
    }
}

// Leaves every field reset, so a second call does nothing. The control object is owned here and
// deleted, unless WM_NCDESTROY has already cleared the pointer.
void CQxDlgItemWindow::Detach() {
    if (m_pControl) {
        if (m_pControl->m_hWnd && ::IsWindow(m_pControl->m_hWnd))
            m_pControl->UnsubclassWindow();
        delete m_pControl;
        m_pControl = nullptr;
    }
    if (m_hWnd) {
        auto found = ItemMap().find(m_hWnd);
        // The entry may belong to another item that attached the same window later; that one must
        // stay.
        if (found != ItemMap().end() && found->second == this)
            ItemMap().erase(found);
        if (m_bSubclassed && ::IsWindow(m_hWnd))
            ::RemoveWindowSubclass(m_hWnd, ItemProc, kItemSubclassId);
    }
    m_bSubclassed = false;
    m_hWnd = nullptr;
}

BOOL CQxDlgItemWindow::HitTest(POINT point) const {
    // The item's own visibility: a dialog still hidden can be hit-tested.
    if (!m_hWnd || !(::GetWindowLongW(m_hWnd, GWL_STYLE) & WS_VISIBLE))
        return FALSE;
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    if (!::GetWindowPlacement(m_hWnd, &placement))
        return FALSE;
    // The rectangle is in the dialog's client coordinates, and so must the point be. Right and
    // bottom edges are outside: for 10 to 50, x 49 hits and 50 does not.
    return ::PtInRect(&placement.rcNormalPosition, point);
}

LRESULT CALLBACK CQxDlgItemWindow::ItemProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR refData) {
    auto* item = reinterpret_cast<CQxDlgItemWindow*>(refData);
    // The reference data is the item itself; if it no longer holds this window, the message passes
    // through untouched.
    if (!item || item->m_hWnd != hwnd)
        return ::DefSubclassProc(hwnd, msg, wParam, lParam);
    return item->HandleMessage(msg, wParam, lParam);
}

// Focus is handled before the control sees the message, z-order and destruction after it, when the
// change has taken effect.
LRESULT CQxDlgItemWindow::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = m_hWnd;
    HWND parent = ::GetParent(hwnd);
    if (msg == WM_SETFOCUS || msg == WM_KILLFOCUS) {
        // Combo boxes report focus through CBN_SETFOCUS/CBN_KILLFOCUS instead.
        bool selfDialog = IsDialogWindow(hwnd);
        if (!HasClass(hwnd, "ComboBox")) {
            if (msg == WM_SETFOCUS && !selfDialog) {
                // This and the input mode come before the notice, so the parent's handler already
                // finds them in place.
                SetCurrentItem(this);
                ApplyInputMethodMode(hwnd, m_wImeMode);
                ::SendMessageA(parent, kItemGotFocus, static_cast<WPARAM>(m_nId), 0);
            } else if (msg == WM_KILLFOCUS) {
                if (m_wImeMode == 0)
                    SaveInputMethodState(hwnd);
                HWND next = reinterpret_cast<HWND>(wParam);
                // The current item survives when the focus goes to a dialog, which may hold it for
                // a windowless item, or to another item's window, which sets its own. If next is
                // null or a foreign window, nothing here is current any more.
                if (!IsDialogWindow(next) && !FromHandle(next))
                    g_currentItem = nullptr;
                if (!selfDialog)
                    ::SendMessageA(parent, kItemLostFocus, static_cast<WPARAM>(m_nId), 0);
            }
        }
    }
    // A control object on this window ends with it (PostNcDestroy may
    // delete it): the item must not touch it afterwards.
    if (msg == WM_NCDESTROY && m_pControl && m_pControl->m_hWnd == hwnd)
        m_pControl = nullptr;
    LRESULT result = ::DefSubclassProc(hwnd, msg, wParam, lParam);
    if (msg == WM_WINDOWPOSCHANGED) {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (pos && !(pos->flags & SWP_NOZORDER))
            FollowZOrder(pos->hwndInsertAfter);
    } else if (msg == WM_NCDESTROY) {
        // Items with a window must therefore be allocated with new. No member may be touched after
        // this; the result is already in a local.
        delete this;
    }
    return result;
}

// Brings the list in line with the window's real z-order, moving the item only when its place
// among the windowed items is wrong. Otherwise its position relative to windowless neighbours
// would be lost.
void CQxDlgItemWindow::FollowZOrder(HWND insertAfter) {
    CQxDlgItemList* list = GetList();
    if (!list)
        return;
    // Starts with the given item itself and returns null when no windowed item is left in that
    // direction.
    auto windowed = [](CQxDlgItem* item, bool forward) {
        while (item && !item->GetSafeHwnd())
            item = forward ? item->GetNext() : item->GetPrev();
        return item;
    };
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        if (windowed(GetPrev(), false))
            list->MoveAfter(this, &g_itemTop);
    } else if (insertAfter == HWND_BOTTOM) {
        if (windowed(GetNext(), true))
            list->MoveAfter(this, &g_itemBottom);
    } else if (CQxDlgItemWindow* after = FromHandle(insertAfter); after && after->GetList() == list) {
        // With the list A, windowless W, this and insertAfter A, the next windowed item after A is
        // already this one, so nothing moves. With A, B, this, the search finds B and the item
        // moves behind A.
        if (windowed(after->GetNext(), true) != this)
            list->MoveAfter(this, after);
    }
}
