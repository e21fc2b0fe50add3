/*
 * Moves the focus and picks items by key in a dialog whose items may be child windows or
 * windowless items. A node holds either a window or an item pointer, and an empty node means
 * nothing was found; the walks run over a list of nodes built afresh for the walk. Enter, Escape,
 * Tab and arrow keys take one path, while access keys take another that first finds an item and
 * then activates it. Both depend on the current item and the system focus: a windowless item
 * counts as focused while the dialog window itself holds the focus. Nested library dialogs are
 * entered from the parent's walk, and Tab can leave them at their ends.
 */
#include "uilib/dialog/QxDialogKeyboard.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/FwOleControlContainer.h"
#include "framework/FwOleControlSite.h"
#include "framework/FwWindowText.h"
#include "uilib/dialog/QxDialog.h"
#include "uilib/windowless/QxDlgItemWindowless.h"
#include "uilib/controls/QxStockDispatch.h"
#include "uilib/text/WideString.h"

namespace {

using Items = std::vector<QxKeyItem>;

LONG_PTR StyleOf(HWND window) { return ::GetWindowLongPtrW(window, GWL_STYLE); }
LONG_PTR ExStyleOf(HWND window) { return ::GetWindowLongPtrW(window, GWL_EXSTYLE); }
// A windowless item reports WS_ bits through GetStyle, so callers test both kinds alike. An empty
// node gives 0, which reads as hidden and not a tab stop.
DWORD StyleOf(const QxKeyItem& node) {
    if (node.window)
        return static_cast<DWORD>(StyleOf(node.window));
    return node.item ? node.item->GetStyle() : 0;
}

// Visible and enabled by the item's own style, so that the walk works while
// the dialog itself is still hidden.
bool IsUsable(const QxKeyItem& node) { return (StyleOf(node) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }
bool IsContainer(HWND item) { return (ExStyleOf(item) & WS_EX_CONTROLPARENT) != 0; }
bool IsContainer(const QxKeyItem& node) { return node.window && IsContainer(node.window); }

// The dialog's items in list order; child windows the list does not hold
// (made after the template, or by a plain dialog) follow in Z order.
Items ItemsOf(HWND dialog) {
    Items items;
    if (CQxDialog* library = CQxDialogKeyboard::FindLibraryDialog(dialog)) {
        for (CQxDlgItem* item = library->GetItemList().GetFirst(); item; item = item->GetNext()) {
            if (HWND window = item->GetSafeHwnd()) {
                // A listed window that now has another parent is left out: the walks work on
                // direct children, which is also what GetStartItem returns.
                if (::GetParent(window) == dialog)
                    items.push_back({window, nullptr});
            } else if (dynamic_cast<CQxDlgItemWindowless*>(item)) {
                items.push_back({nullptr, item});
            }
        }
    }
    // Duplicates are looked for among the library's entries alone, since the child windows walked
    // below differ from one another. For a plain dialog listed is 0 and the whole order is the Z
    // order.
    size_t listed = items.size();
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        QxKeyItem node{child, nullptr};
        if (std::find(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(listed), node) ==
            items.begin() + static_cast<std::ptrdiff_t>(listed))
            items.push_back(node);
    }
    return items;
}

int IndexOf(const Items& items, const QxKeyItem& node) {
    // NextTabItem and FindMnemonicIn take -1 as standing outside the list, so that a forward walk
    // begins at item 0.
    if (!node)
        return -1;
    auto found = std::find(items.begin(), items.end(), node);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

// For an item found inside a nested dialog this is the nested dialog, not the one the search began
// in.
HWND DialogOf(const QxKeyItem& node) {
    if (node.window)
        return ::GetParent(node.window);
    return node.item ? node.item->GetDialog() : nullptr;
}

LRESULT Send(const QxKeyItem& node, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    if (node.window)
        return ::SendMessageA(node.window, msg, wParam, lParam);
    return node.item ? node.item->SendMessage(msg, wParam, lParam) : 0;
}

bool IsComboBox(HWND window) {
    char name[16] = {};
    return window && ::GetClassNameA(window, name, sizeof name) && ::lstrcmpiA(name, "ComboBox") == 0;
}

// The combo box of a window: itself or the combo its edit belongs to.
HWND ComboOf(HWND window) {
    // In a drop-down combo the focus is on the edit, a child of the combo, so the parent has to be
    // tested too.
    if (IsComboBox(window))
        return window;
    HWND parent = window ? ::GetParent(window) : nullptr;
    return IsComboBox(parent) ? parent : nullptr;
}

bool IsDroppedCombo(HWND window) {
    HWND combo = ComboOf(window);
    return combo && ::SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0);
}

bool IsTabKey(const MSG* msg) { return msg->wParam == VK_TAB; }
bool IsArrowKey(const MSG* msg) {
    return msg->wParam == VK_LEFT || msg->wParam == VK_UP || msg->wParam == VK_RIGHT || msg->wParam == VK_DOWN;
}

// The current windowless item of dialog while the dialog window has the focus.
QxKeyItem CurrentWindowless(HWND dialog) {
    CQxDlgItem* current = GetCurrentDlgItem();
    // An item with a window can be current as well, hence the handle test. Without the focus test,
    // keys would go to a windowless item while some other window has the focus.
    if (current && !current->GetSafeHwnd() && current->GetDialog() == dialog && ::GetFocus() == dialog)
        return {nullptr, current};
    return {};
}

// What the key goes to: the focused window, or the current windowless item.
QxKeyItem FocusedItem(HWND dialog) {
    if (QxKeyItem current = CurrentWindowless(dialog))
        return current;
    return {::GetFocus(), nullptr};
}

// Walks from the start item to the next usable WS_TABSTOP item, going into nested library dialogs
// on the way. An empty result means there is no other tab stop. With mayLeave, a nested dialog
// continues in its parent at its end instead of wrapping.
QxKeyItem NextTabItem(HWND dialog, const QxKeyItem& from, bool previous, bool mayLeave) {
    Items items = ItemsOf(dialog);
    int count = static_cast<int>(items.size());
    if (count == 0)
        return {};
    int at = IndexOf(items, from);
    // With 3 items and from at index 1, a forward walk visits 2, 0 and then 1, where it ends
    // empty. Without from it visits 0, 1, 2; the extra step merely bounds the loop.
    for (int steps = count + 1; steps-- > 0;) {
        int next = at < 0 ? (previous ? count - 1 : 0) : at + (previous ? -1 : 1);
        if (next < 0 || next >= count) {
            // The parent's walk starts at this dialog as one of the parent's own items, so the
            // focus passes to whatever follows or precedes it there. A dialog without sibling
            // windows wraps around instead.
            HWND parent = ::GetParent(dialog);
            bool hasSiblings = ::GetWindow(dialog, GW_HWNDNEXT) || ::GetWindow(dialog, GW_HWNDPREV);
            if (mayLeave && hasSiblings && CQxDialogKeyboard::IsNestedInLibraryDialog(dialog))
                return NextTabItem(parent, QxKeyItem{dialog, nullptr}, previous, true);
            next = previous ? count - 1 : 0;
        }
        at = next;
        const QxKeyItem& item = items[static_cast<size_t>(at)];
        // Tested before the style, so that a full round also ends at a start item that is disabled
        // or hidden.
        if (from && item == from)
            return {};
        if (!IsUsable(item))
            continue;
        if (IsContainer(item)) {
            // The inner walk may not leave: a nested dialog without tab stops has to answer empty
            // here rather than walk back out into this one. The container itself is passed over,
            // even when it has WS_TABSTOP.
            if (CQxDialogKeyboard::FindLibraryDialog(item.window))
                if (QxKeyItem inner = NextTabItem(item.window, {}, previous, false))
                    return inner;
            continue;
        }
        if (StyleOf(item) & WS_TABSTOP)
            return item;
    }
    return {};
}

bool StartsGroup(const Items& items, int at) { return (StyleOf(items[static_cast<size_t>(at)]) & WS_GROUP) != 0; }

// One step inside a WS_GROUP group, wrapping at its ends.
int GroupStep(const Items& items, int at, bool previous) {
    // A group runs from an item with WS_GROUP up to the one before the next WS_GROUP. With groups
    // starting at 0 and 3, stepping forward from 2 goes back to 0, and stepping back from 0 runs
    // ahead to 2.
    int count = static_cast<int>(items.size());
    if (!previous) {
        if (at + 1 < count && !StartsGroup(items, at + 1))
            return at + 1;
        int start = at;
        while (start > 0 && !StartsGroup(items, start))
            --start;
        return start;
    }
    if (StartsGroup(items, at)) {
        int next = at + 1;
        while (next < count && !StartsGroup(items, next))
            ++next;
        return next - 1;
    }
    return at > 0 ? at - 1 : count - 1;
}

int ItemText(const QxKeyItem& node, char* text, int size) {
    if (node.window)
        return FwCopyWindowTextAnsi(node.window, text, size);
    auto* windowless = dynamic_cast<CQxDlgItemWindowless*>(node.item);
    return windowless ? windowless->GetWindowText(text, size) : 0;
}

bool IsMnemonicCandidate(const QxKeyItem& item, const MSG* msg) {
    // A hidden item (a page not shown, a control put away) never takes the
    // focus by its access key: the user would type into what cannot be seen.
    if (!(StyleOf(item) & WS_VISIBLE))
        return false;
    UINT code = CQxDialogKeyboard::GetDlgCode(item);
    // Such an item takes typed characters itself, so an ampersand in its text is content and not
    // an access key.
    if (code & DLGC_WANTCHARS)
        return false;
    // A disabled label does not pass its key on to the item behind it. Other disabled items remain
    // candidates, and ActivateMnemonicItem moves on from them to the next match.
    if ((code & DLGC_STATIC) && (StyleOf(item) & WS_DISABLED))
        return false;
    char text[256] = {};
    ItemText(item, text, sizeof text);
    return CQxDialogKeyboard::IsMatchingMnemonic(text, msg->wParam);
}

// Unlike the tab walk this one includes the start item, as its last candidate, so a search from an
// item can return that same item. ActivateMnemonicItem relies on this.
QxKeyItem FindMnemonicIn(HWND dialog, const QxKeyItem& from, const MSG* msg) {
    Items items = ItemsOf(dialog);
    int count = static_cast<int>(items.size());
    int at = IndexOf(items, from);
    // The start item's own group comes first.
    if (at >= 0)
        for (int i = at + 1; i < count && !StartsGroup(items, i); ++i)
            if (IsMnemonicCandidate(items[static_cast<size_t>(i)], msg))
                return items[static_cast<size_t>(i)];
    // With 4 items and a start at 1 the order is 2, 3, 0, 1. The start item's group is tried again
    // here, but now nested dialogs are entered too; the pass above kept them from coming before
    // the group's own items.
    for (int steps = count; steps-- > 0;) {
        at = at + 1 < count ? at + 1 : 0;
        const QxKeyItem& item = items[static_cast<size_t>(at)];
        if (IsContainer(item) && CQxDialogKeyboard::FindLibraryDialog(item.window)) {
            // Items on a hidden page can still have WS_VISIBLE in their own style, so the page has
            // to be tested before going in.
            if (!(StyleOf(item) & WS_VISIBLE))
                continue;
            if (QxKeyItem inner = FindMnemonicIn(item.window, {}, msg))
                return inner;
            continue;
        }
        if (IsMnemonicCandidate(item, msg))
            return item;
    }
    return {};
}

// Whether the item of dialog with id is there and disabled.
bool IsDisabledId(HWND dialog, int id) {
    if (HWND window = ::GetDlgItem(dialog, id))
        return (StyleOf(window) & WS_DISABLED) != 0;
    if (CQxDialog* library = CQxDialogKeyboard::FindLibraryDialog(dialog))
        if (CQxDlgItem* item = library->FindDlgItem(id); item && !item->GetSafeHwnd())
            return (item->GetStyle() & WS_DISABLED) != 0;
    // An id without an item counts as not disabled, so Escape still sends IDCANCEL in a dialog
    // that has no Cancel button.
    return false;
}

}  // namespace

// Null for a null window, for one without a permanent object and for one of another class, so
// callers also use it as a plain yes or no test.
CQxDialog* CQxDialogKeyboard::FindLibraryDialog(HWND window) {
    CFwWnd* object = window ? CFwWnd::FromHandlePermanent(window) : nullptr;
    return object && object->IsKindOf(FW_RUNTIME_CLASS(CQxDialog)) ? static_cast<CQxDialog*>(object) : nullptr;
}

CFwOleControlSite* CQxDialogKeyboard::FindControlSite(HWND dialog, HWND window) {
    CFwWnd* wnd = dialog ? CFwWnd::FromHandlePermanent(dialog) : nullptr;
    // A window that is not inside the dialog has no site here; the focused window, which callers
    // pass, may belong to another dialog.
    if (!wnd || !wnd->m_pCtrlCont || !window || !::IsChild(dialog, window))
        return nullptr;
    return wnd->m_pCtrlCont->FindSiteFromWindow(window);
}

bool CQxDialogKeyboard::IsNestedInLibraryDialog(HWND dialog) {
    // WS_CHILD is tested first because GetParent returns the owner for a popup window, and an
    // owned modeless dialog must not pass for a nested one.
    if (!(StyleOf(dialog) & WS_CHILD) || !IsContainer(dialog))
        return false;
    return FindLibraryDialog(::GetParent(dialog)) != nullptr;
}

// With a message the control can answer for that very key; without one it gives its general code.
UINT CQxDialogKeyboard::GetDlgCode(HWND window, const MSG* msg) {
    if (!window)
        return 0;
    return static_cast<UINT>(::SendMessageA(window, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)));
}

UINT CQxDialogKeyboard::GetDlgCode(const QxKeyItem& item, const MSG* msg) {
    return static_cast<UINT>(Send(item, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)));
}

QxKeyItem CQxDialogKeyboard::GetStartItem(HWND dialog) {
    if (QxKeyItem current = CurrentWindowless(dialog))
        return current;
    HWND focus = ::GetFocus();
    // The climb below ends only because the focus is known to be inside the dialog. For a combo's
    // edit it gives the combo, which is the item the list holds.
    if (!focus || !::IsChild(dialog, focus))
        return {};
    while (::GetParent(focus) != dialog)
        focus = ::GetParent(focus);
    return {focus, nullptr};
}

QxKeyItem CQxDialogKeyboard::GetNextTabItem(HWND dialog, QxKeyItem from, bool previous) {
    return NextTabItem(dialog, from, previous, true);
}

QxKeyItem CQxDialogKeyboard::GetNextGroupItem(HWND dialog, QxKeyItem from, bool previous) {
    Items items = ItemsOf(dialog);
    int count = static_cast<int>(items.size());
    if (count == 0)
        return {};
    // Without a start item, the forward walk sets out from the last item and the backward walk
    // from item 0.
    int start = IndexOf(items, from);
    if (start < 0)
        start = previous ? 0 : count - 1;
    int at = start;
    // Getting back to start ends the walk even if that item is unusable, so callers compare the
    // result with their start. The step count bounds walks that do not come back to it.
    for (int steps = count; steps-- > 0;) {
        at = GroupStep(items, at, previous);
        if (at == start || IsUsable(items[static_cast<size_t>(at)]))
            return items[static_cast<size_t>(at)];
    }
    return items[static_cast<size_t>(start)];
}

void CQxDialogKeyboard::SetFocusToItem(HWND item) {
    // Edits get their whole text selected before they take the focus, as with Tab in the system's
    // dialogs.
    if (GetDlgCode(item) & DLGC_HASSETSEL)
        ::SendMessageA(item, EM_SETSEL, 0, -1);
    ::SetFocus(item);
}

void CQxDialogKeyboard::SetFocusToItem(const QxKeyItem& item) {
    if (item.window)
        SetFocusToItem(item.window);
    else if (auto* windowless = dynamic_cast<CQxDlgItemWindowless*>(item.item))
        windowless->SetFocus();
}

// FALSE leaves the Tab to a control that wants it. Otherwise the key is used up, even when there
// is nowhere to go and the focus stays.
BOOL CQxDialogKeyboard::DoDialogKey(HWND dialog, MSG* msg) {
    if (GetDlgCode(FocusedItem(dialog), msg) & DLGC_WANTTAB)
        return FALSE;
    bool previous = ::GetKeyState(VK_SHIFT) < 0;
    QxKeyItem next = GetNextTabItem(dialog, GetStartItem(dialog), previous);
    if (!next) {
        // A container inside a dialog of the system's: its manager picks.
        HWND parent = ::GetParent(dialog);
        if ((StyleOf(dialog) & WS_CHILD) && IsContainer(dialog) && parent && !FindLibraryDialog(parent))
            next = {::GetNextDlgTabItem(parent, dialog, previous), nullptr};
        if (!next || next.window == dialog)
            return TRUE;
    }
    // The tab walk does not return containers, so this concerns a window the system's manager
    // picked above.
    if (IsContainer(next) && !FindLibraryDialog(next.window))
        if (HWND inner = ::GetNextDlgTabItem(next.window, nullptr, previous))
            next = {inner, nullptr};
    SetFocusToItem(next);
    return TRUE;
}

BOOL CQxDialogKeyboard::MoveFocusByArrow(HWND dialog, MSG* msg) {
    QxKeyItem focus = FocusedItem(dialog);
    // Done before asking for the dialog code, because a combo box claims the arrow keys there and
    // the key would be left to it. Once the list is open, the arrows go through that test as
    // usual.
    if ((msg->wParam == VK_UP || msg->wParam == VK_DOWN) && ComboOf(focus.window) && !IsDroppedCombo(focus.window)) {
        ::SendMessageA(ComboOf(focus.window), CB_SHOWDROPDOWN, TRUE, 0);
        return TRUE;
    }
    if (GetDlgCode(focus, msg) & (DLGC_WANTARROWS | DLGC_WANTALLKEYS))
        return FALSE;
    bool previous = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
    QxKeyItem start = GetStartItem(dialog);
    QxKeyItem item = start;
    int steps = static_cast<int>(ItemsOf(dialog).size());
    for (;;) {
        item = GetNextGroupItem(dialog, item, previous);
        if (!item || item == start || steps-- <= 0)
            return TRUE;
        // Labels inside the group are stepped over. The usable test is repeated because
        // GetNextGroupItem can return the item it started from whatever its state.
        if (IsUsable(item) && !(GetDlgCode(item) & DLGC_STATIC))
            break;
    }
    if (IsContainer(item)) {
        QxKeyItem inner = FindLibraryDialog(item.window)
                              ? GetNextTabItem(item.window, {}, false)
                              : QxKeyItem{::GetNextDlgTabItem(item.window, nullptr, FALSE), nullptr};
        if (!inner)
            return TRUE;
        item = inner;
    }
    SetFocusToItem(item);
    // An arrow key also selects the radio button it reaches; the click comes after the focus has
    // moved.
    if (GetDlgCode(item) & DLGC_RADIOBUTTON)
        Send(item, BM_CLICK);
    return TRUE;
}

// TRUE means the key is used up, FALSE that it should be processed as usual. Enter and Escape are
// handled ahead of the WM_KEYDOWN test, so Alt+Enter, a WM_SYSKEYDOWN, gets this far while Alt
// with Tab or an arrow does not.
BOOL CQxDialogKeyboard::HandleDialogKey(HWND dialog, MSG* msg) {
    // An OLE control with the focus translates its own keys first.
    if (CFwOleControlSite* site = FindControlSite(dialog, ::GetFocus()); site && site->PreTranslateMessage(msg))
        return TRUE;
    WPARAM key = msg->wParam;
    bool enter = key == VK_RETURN || key == VK_EXECUTE;
    bool escape = key == VK_ESCAPE || key == VK_CANCEL;
    if (enter || escape) {
        QxKeyItem focus = FocusedItem(dialog);
        UINT code = GetDlgCode(focus, msg);
        bool alt = msg->message == WM_SYSKEYDOWN || ::GetKeyState(VK_MENU) < 0;
        // A control that wants all keys keeps Enter and Escape, but Alt+Enter still reaches the
        // default button.
        if ((code & DLGC_WANTALLKEYS) && (escape || !alt))
            return FALSE;
        if (msg->hwnd != dialog && !::IsChild(dialog, msg->hwnd))
            return FALSE;
        // An open list needs Enter and Escape itself, to close.
        if (IsDroppedCombo(focus.window))
            return FALSE;
        bool nested = (StyleOf(dialog) & WS_CHILD) && IsContainer(dialog);
        int id = IDCANCEL;
        if (enter) {
            // A focused button with the default look wins over the dialog's default id. If it is
            // disabled, Enter is swallowed and no other button is pressed in its place.
            if (focus && (code & DLGC_BUTTON) && (code & DLGC_DEFPUSHBUTTON)) {
                if (StyleOf(focus) & WS_DISABLED)
                    return TRUE;
                id = focus.window ? ::GetDlgCtrlID(focus.window) : focus.item->GetId();
            } else {
                CQxDialog* library = FindLibraryDialog(dialog);
                id = library ? library->m_nDefaultId : IDOK;
                // A nested dialog stays with its own default id, or IDOK if it is not a library
                // dialog. Otherwise the DM_GETDEFID answer, when it carries DC_HASDEFID, replaces
                // that value.
                if (!nested) {
                    LRESULT defId = ::SendMessageA(dialog, DM_GETDEFID, 0, 0);
                    if (HIWORD(defId) == DC_HASDEFID)
                        id = LOWORD(defId);
                }
            }
        }
        // A disabled button blocks the key in a dialog of its own. A nested dialog hands it to the
        // parent: if its default 5 is disabled and the parent's default is 1, the parent receives
        // WM_COMMAND with 1. Escape stays IDCANCEL there.
        if (IsDisabledId(dialog, id)) {
            if (!nested)
                return TRUE;
            dialog = ::GetParent(dialog);
            if (enter) {
                LRESULT defId = ::SendMessageA(dialog, DM_GETDEFID, 0, 0);
                id = HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : IDOK;
            }
            if (IsDisabledId(dialog, id))
                return FALSE;
        }
        ::SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(id), 0);
        return TRUE;
    }
    if (msg->message != WM_KEYDOWN)
        return FALSE;
    if (IsTabKey(msg))
        return DoDialogKey(dialog, msg);
    if (IsArrowKey(msg))
        return MoveFocusByArrow(dialog, msg);
    return FALSE;
}

// The first single ampersand decides, whether it matches or not; a doubled one is a literal
// character. In "A&&B &Close" the pair is skipped and C is compared.
bool CQxDialogKeyboard::IsMatchingMnemonic(const char* text, WPARAM ch) {
    for (const char* p = text; *p; ++p) {
        if (::IsDBCSLeadByte(static_cast<BYTE>(*p))) {
            if (!p[1])
                return false;
            ++p;
            continue;
        }
        if (*p != '&')
            continue;
        if (p[1] == '&') {
            ++p;
            continue;
        }
        if (!p[1] || ::IsDBCSLeadByte(static_cast<BYTE>(p[1])))
            return false;
        // The key comes as UTF-16; the texts are code page 932, where a
        // mnemonic is one byte (a double-byte character is none).
        const wchar_t unit = static_cast<wchar_t>(ch);
        const std::string typed = WideToCp932(std::wstring_view(&unit, 1));
        if (typed.size() != 1)
            return false;
        // Comparing the virtual keys in the low bytes ignores the shift state, so c matches &C. A
        // typed character the keyboard layout cannot produce gives -1 and matches nothing.
        SHORT wanted = ::VkKeyScanA(typed[0]);
        SHORT found = ::VkKeyScanA(p[1]);
        return wanted != -1 && LOBYTE(wanted) == LOBYTE(found);
    }
    return false;
}

QxKeyItem CQxDialogKeyboard::FindMnemonicItem(HWND dialog, QxKeyItem from, const MSG* msg) {
    return FindMnemonicIn(dialog, from, msg);
}

// Goes through the matches, starting with item, until one leads to an enabled target. A label
// stands for the next tab stop after it, so match (the item with the text) and target (the one
// that acts) can differ.
void CQxDialogKeyboard::ActivateMnemonicItem(HWND dialog, QxKeyItem item, const MSG* msg) {
    QxKeyItem match = item;
    QxKeyItem target;
    for (int steps = static_cast<int>(ItemsOf(dialog).size()) + 1; match && steps > 0; --steps) {
        target = match;
        if (GetDlgCode(target) & DLGC_STATIC)
            target = GetNextTabItem(DialogOf(target), target, false);
        if (target && !(StyleOf(target) & WS_DISABLED))
            break;
        target = {};
        match = FindMnemonicItem(dialog, match, msg);
        // Back at the first match: no item with this key can be activated, and the focus stays
        // where it is.
        if (match == item)
            return;
    }
    if (!target)
        return;
    UINT code = GetDlgCode(target);
    if (code & DLGC_BUTTON) {
        // Push buttons are clicked without taking the focus. Check boxes and radio buttons get the
        // focus first.
        if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            Send(target, BM_CLICK);
            return;
        }
        SetFocusToItem(target);
        // For an item in this dialog's own list, a search that comes back to match shows that no
        // other item shares the key. With a shared key the press just moves the focus, and the
        // next press goes on to the next match.
        if (FindMnemonicItem(dialog, match, msg) == match)
            Send(target, BM_CLICK);
        return;
    }
    SetFocusToItem(target);
    // After the focus, at most one further action follows: an OLE control gets the key, a combo
    // box opens its list, or a library control is told of the access key.
    if (CFwOleControlSite* site = FindControlSite(DialogOf(target), target.window))
        site->SendMnemonic(msg);
    else if (HWND combo = ComboOf(target.window))
        ::SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    else if (IQxControlDispatch* control = target.window ? FindControlDispatch(target.window) : nullptr)
        control->OnMnemonic(static_cast<UINT>(msg->wParam));
}

BOOL CQxDialogKeyboard::IsDialogMessage(HWND dialog, MSG* msg) {
    // The space bar is not an access key; it is left to the focused item.
    if (msg->wParam == ' ')
        return FALSE;
    QxKeyItem start;
    if (msg->hwnd != dialog) {
        if (!::IsChild(dialog, msg->hwnd))
            return FALSE;
        HWND child = msg->hwnd;
        while (::GetParent(child) != dialog)
            child = ::GetParent(child);
        start = {child, nullptr};
        // Plain characters stay with a control that takes text, while Alt+letter, a WM_SYSCHAR, is
        // looked up regardless. On a control that wants no characters, the letter alone works as
        // an access key.
        if (msg->message == WM_CHAR && (GetDlgCode(msg->hwnd, msg) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)))
            return FALSE;
    } else {
        start = CurrentWindowless(dialog);
    }
    QxKeyItem found = FindMnemonicItem(dialog, start, msg);
    if (!found) {
        if (!(StyleOf(dialog) & WS_CHILD))
            return FALSE;
        // The message still names the original child window, so in the parent the climb above ends
        // at this dialog and the search continues behind it.
        if (IsNestedInLibraryDialog(dialog))
            return IsDialogMessage(::GetParent(dialog), msg);
        ::MessageBeep(MB_OK);
        return TRUE;
    }
    // Message filter hooks see the key before it acts; a nonzero answer means a hook has dealt
    // with it.
    if (::CallMsgFilterA(msg, MSGF_DIALOGBOX))
        return TRUE;
    ActivateMnemonicItem(dialog, found, msg);
    return TRUE;
}

void CQxDialogKeyboard::NextDlgCtl(HWND dialog, WPARAM wParam, LPARAM lParam) {
    // WM_NEXTDLGCTL has two forms: with a nonzero low word in lParam, wParam is the window to
    // focus, otherwise it tells the direction. A window outside the dialog is ignored.
    if (LOWORD(lParam)) {
        HWND target = reinterpret_cast<HWND>(wParam);
        if (target && ::IsChild(dialog, target))
            SetFocusToItem(target);
        return;
    }
    bool previous = wParam != 0;
    QxKeyItem start = GetStartItem(dialog);
    // With the focus elsewhere, the walk starts where the dialog's focus was.
    CQxDialog* library = start ? nullptr : FindLibraryDialog(dialog);
    if (CQxDlgItem* remembered = library ? library->GetRememberedItem() : nullptr)
        start = {remembered->GetSafeHwnd(), remembered->GetSafeHwnd() ? nullptr : remembered};
    // The walk may not leave, so an empty result means the dialog has no other tab stop. A child
    // dialog then passes the request to its parent.
    QxKeyItem next = start ? NextTabItem(dialog, start, previous, false) : QxKeyItem{};
    if (!next && start) {
        if ((StyleOf(dialog) & WS_CHILD) && ::GetParent(dialog)) {
            ::SendMessageA(::GetParent(dialog), WM_NEXTDLGCTL, wParam, lParam);
            return;
        }
    }
    // Reached without a start item, or in a dialog that is no child and has no other tab stop: the
    // first or last tab stop takes the focus, which may be the start item again.
    if (!next)
        next = NextTabItem(dialog, {}, previous, false);
    if (next)
        SetFocusToItem(next);
}
