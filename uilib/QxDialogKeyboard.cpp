/*
 * Moves the focus and sends commands from the keyboard by walking a dialog's direct children in Z
 * order. HandleDialogKey sorts out Enter, Escape, Tab and the arrows, while IsDialogMessage looks
 * for access keys; both return FALSE to leave a key to the control and TRUE once it is used up.
 * The walks go down into children that FindLibraryDialog recognises, and the Tab walk can also
 * climb out of a nested one. Nothing is kept between calls: focus, styles and dialog codes are
 * read afresh. The circular walks count their steps against the number of children, so they end
 * even when no item suits.
 */
#include "uilib/QxDialogKeyboard.h"

#include <cstring>

#include "uilib/QxDialog.h"

namespace {

LONG_PTR StyleOf(HWND window) { return ::GetWindowLongPtrA(window, GWL_STYLE); }
LONG_PTR ExStyleOf(HWND window) { return ::GetWindowLongPtrA(window, GWL_EXSTYLE); }

// Visible and enabled by the item's own style, so that the walk works while
// the dialog itself is still hidden.
bool IsUsable(HWND item) { return (StyleOf(item) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }
bool IsContainer(HWND item) { return (ExStyleOf(item) & WS_EX_CONTROLPARENT) != 0; }

HWND FirstItem(HWND dialog) { return ::GetWindow(dialog, GW_CHILD); }
HWND LastItem(HWND dialog) {
    HWND first = FirstItem(dialog);
    return first ? ::GetWindow(first, GW_HWNDLAST) : nullptr;
}
HWND Step(HWND item, bool previous) { return ::GetWindow(item, previous ? GW_HWNDPREV : GW_HWNDNEXT); }

// Counts the direct children only; the walks below use it as their step limit, since wrapping at
// the ends would otherwise let them circle for ever.
int ItemCount(HWND dialog) {
    int count = 0;
    for (HWND item = FirstItem(dialog); item; item = Step(item, false))
        ++count;
    return count;
}

bool IsComboBox(HWND window) {
    char name[16] = {};
    return window && ::GetClassNameA(window, name, sizeof name) && ::lstrcmpiA(name, "ComboBox") == 0;
}

// The combo box of a window: itself or the combo its edit belongs to.
HWND ComboOf(HWND window) {
    if (IsComboBox(window))
        return window;
    // In a combo box with an edit field the focus sits in the inner edit, so the parent has to be
    // looked at as well.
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

// Walks from the item after from, or from the first or last child when from is null, until it
// meets a tab stop. With mayLeave the end of a nested dialog continues in the parent, taking the
// dialog itself as the starting point; otherwise the walk wraps. With children A, B and C and from
// at B, a forward walk tries C, then A, and gives null on reaching B again.
HWND NextTabItem(HWND dialog, HWND from, bool previous, bool mayLeave) {
    int steps = ItemCount(dialog) + 1;
    HWND item = from;
    while (steps-- > 0) {
        HWND next = item ? Step(item, previous) : (previous ? LastItem(dialog) : FirstItem(dialog));
        if (!next) {
            HWND parent = ::GetParent(dialog);
            // An only child wraps inside itself: the parent's walk would come straight back to the
            // dialog and find nothing.
            bool hasSiblings = ::GetWindow(dialog, GW_HWNDNEXT) || ::GetWindow(dialog, GW_HWNDPREV);
            if (mayLeave && hasSiblings && CQxDialogKeyboard::IsNestedInLibraryDialog(dialog))
                return NextTabItem(parent, dialog, previous, true);
            next = previous ? LastItem(dialog) : FirstItem(dialog);
        }
        item = next;
        if (!item || item == from)
            return nullptr;
        if (!IsUsable(item))
            continue;
        // A container is not a stop itself. A library dialog is searched from its near end with
        // mayLeave off, because climbing out again from inside would restart this same walk; if it
        // holds no tab stop, the walk goes on past it.
        if (IsContainer(item)) {
            if (CQxDialogKeyboard::FindLibraryDialog(item))
                if (HWND inner = NextTabItem(item, nullptr, previous, false))
                    return inner;
            continue;
        }
        if (StyleOf(item) & WS_TABSTOP)
            return item;
    }
    return nullptr;
}

// One step inside a WS_GROUP group, wrapping at its ends.
HWND GroupStep(HWND dialog, HWND item, bool previous) {
    // Forward, the next sibling belongs to the group unless it carries WS_GROUP, which opens the
    // following group. At the end the walk goes back to the item that has WS_GROUP, or to the
    // first child if none has. In A(group), B, C(group), a step from B leads to A.
    if (!previous) {
        HWND next = Step(item, false);
        if (next && !(StyleOf(next) & WS_GROUP))
            return next;
        HWND start = item;
        while (!(StyleOf(start) & WS_GROUP))
            if (HWND before = Step(start, true))
                start = before;
            else
                break;
        return start;
    }
    // Backward from the item that opens the group, the last member is the one just before the next
    // WS_GROUP item, or the dialog's last child when no further group follows.
    if (StyleOf(item) & WS_GROUP) {
        HWND next = Step(item, false);
        while (next && !(StyleOf(next) & WS_GROUP))
            next = Step(next, false);
        HWND last = next ? Step(next, true) : LastItem(dialog);
        return last ? last : item;
    }
    HWND before = Step(item, true);
    return before ? before : LastItem(dialog);
}

bool IsMnemonicCandidate(HWND item, const MSG* msg) {
    UINT code = CQxDialogKeyboard::GetDlgCode(item);
    if (code & DLGC_WANTCHARS)
        return false;
    // Only disabled statics are ruled out here. Another disabled control can still match, and
    // ActivateMnemonicItem then moves on to the next match.
    if ((code & DLGC_STATIC) && (StyleOf(item) & WS_DISABLED))
        return false;
    char text[256] = {};
    ::GetWindowTextA(item, text, sizeof text);
    return CQxDialogKeyboard::IsMatchingMnemonic(text, msg->wParam);
}

// Searches the rest of the start item's group, then goes once round the dialog. The start item is
// tried last in that round, so getting from back means that nothing else matched;
// ActivateMnemonicItem relies on this. For A, B, C and from at B the round is C, A, B.
HWND FindMnemonicIn(HWND dialog, HWND from, const MSG* msg) {
    // The start item's own group comes first.
    if (from)
        for (HWND item = Step(from, false); item && !(StyleOf(item) & WS_GROUP); item = Step(item, false))
            if (IsMnemonicCandidate(item, msg))
                return item;
    int steps = ItemCount(dialog);
    HWND item = from;
    while (steps-- > 0) {
        item = item ? Step(item, false) : nullptr;
        if (!item)
            item = FirstItem(dialog);
        // A nested library dialog is searched from its first child and its own caption is never
        // compared.
        if (IsContainer(item) && CQxDialogKeyboard::FindLibraryDialog(item)) {
            if (HWND inner = FindMnemonicIn(item, nullptr, msg))
                return inner;
            continue;
        }
        if (IsMnemonicCandidate(item, msg))
            return item;
    }
    return nullptr;
}

}  // namespace

// Gives null for a null window, for one without a permanent object and for an object of another
// class, so the cast is reached only after the class check.
CQxDialog* CQxDialogKeyboard::FindLibraryDialog(HWND window) {
    CFwWnd* object = window ? CFwWnd::FromHandlePermanent(window) : nullptr;
    return object && object->IsKindOf(FW_RUNTIME_CLASS(CQxDialog)) ? static_cast<CQxDialog*>(object) : nullptr;
}

bool CQxDialogKeyboard::IsNestedInLibraryDialog(HWND dialog) {
    // WS_CHILD is tested first because GetParent returns the owner for a popup, and a popup owned
    // by a library dialog is not nested in it.
    if (!(StyleOf(dialog) & WS_CHILD) || !IsContainer(dialog))
        return false;
    return FindLibraryDialog(::GetParent(dialog)) != nullptr;
}

// Passes the message along so that a control can answer for that very key; without one the answer
// is its general code. A null window gives 0, which lets callers hand in the result of GetFocus
// unchecked.
UINT CQxDialogKeyboard::GetDlgCode(HWND window, const MSG* msg) {
    if (!window)
        return 0;
    return static_cast<UINT>(::SendMessageA(window, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)));
}

HWND CQxDialogKeyboard::GetStartItem(HWND dialog) {
    HWND focus = ::GetFocus();
    // IsChild holds for descendants at any depth, which guarantees that the climb below arrives at
    // dialog. Focus in a combo box's edit thus yields the combo box.
    if (!focus || !::IsChild(dialog, focus))
        return nullptr;
    while (::GetParent(focus) != dialog)
        focus = ::GetParent(focus);
    return focus;
}

HWND CQxDialogKeyboard::GetNextTabItem(HWND dialog, HWND from, bool previous) {
    return NextTabItem(dialog, from, previous, true);
}

HWND CQxDialogKeyboard::GetNextGroupItem(HWND dialog, HWND from, bool previous) {
    // The opposite end stands in for a missing start, so that the first step wraps at once.
    if (!from)
        from = previous ? FirstItem(dialog) : LastItem(dialog);
    if (!from)
        return nullptr;
    int steps = ItemCount(dialog);
    HWND item = from;
    while (steps-- > 0) {
        item = GroupStep(dialog, item, previous);
        // Coming back to from ends the search even if from is hidden or disabled, so callers that
        // need a usable item must test the result.
        if (item == from || IsUsable(item))
            return item;
    }
    return from;
}

void CQxDialogKeyboard::SetFocusToItem(HWND item) {
    if (GetDlgCode(item) & DLGC_HASSETSEL)
        ::SendMessageA(item, EM_SETSEL, 0, -1);
    ::SetFocus(item);
}

BOOL CQxDialogKeyboard::DoDialogKey(HWND dialog, MSG* msg) {
    HWND focus = ::GetFocus();
    // A control that wants Tab, such as an editor inserting tab characters, keeps the key.
    if (focus && (GetDlgCode(focus, msg) & DLGC_WANTTAB))
        return FALSE;
    // GetKeyState sets the high bit while the key is down, which makes the SHORT negative.
    bool previous = ::GetKeyState(VK_SHIFT) < 0;
    HWND next = GetNextTabItem(dialog, GetStartItem(dialog), previous);
    if (!next) {
        // A container inside a dialog of the system's: its manager picks.
        HWND parent = ::GetParent(dialog);
        if ((StyleOf(dialog) & WS_CHILD) && IsContainer(dialog) && parent && !FindLibraryDialog(parent))
            next = ::GetNextDlgTabItem(parent, dialog, previous);
        // With nowhere to go the focus stays put, yet Tab still counts as handled and does not
        // reach the control.
        if (!next || next == dialog)
            return TRUE;
    }
    if (IsContainer(next) && !FindLibraryDialog(next))
        if (HWND inner = ::GetNextDlgTabItem(next, nullptr, previous))
            next = inner;
    SetFocusToItem(next);
    return TRUE;
}

BOOL CQxDialogKeyboard::MoveFocusByArrow(HWND dialog, MSG* msg) {
    HWND focus = ::GetFocus();
    // Up and Down open a closed combo box. Once the list is down this branch is passed over, and
    // the control's dialog code decides who gets the arrow.
    if ((msg->wParam == VK_UP || msg->wParam == VK_DOWN) && ComboOf(focus) && !IsDroppedCombo(focus)) {
        ::SendMessageA(ComboOf(focus), CB_SHOWDROPDOWN, TRUE, 0);
        return TRUE;
    }
    if (focus && (GetDlgCode(focus, msg) & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)))
        return FALSE;
    bool previous = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
    HWND start = GetStartItem(dialog);
    HWND item = start;
    int steps = ItemCount(dialog);
    for (;;) {
        item = GetNextGroupItem(dialog, item, previous);
        // With no focused child start is null and can never be met again, so the step count is
        // what ends the loop in that case.
        if (!item || item == start || steps-- <= 0)
            return TRUE;
        // Labels inside a group are stepped over, and usability is checked again because
        // GetNextGroupItem may hand back its own starting item.
        if (IsUsable(item) && !(GetDlgCode(item) & DLGC_STATIC))
            break;
    }
    // The focus goes to the first tab stop inside a container, whichever arrow was pressed; an
    // empty one leaves the focus where it was.
    if (IsContainer(item)) {
        HWND inner = FindLibraryDialog(item) ? GetNextTabItem(item, nullptr, false)
                                             : ::GetNextDlgTabItem(item, nullptr, FALSE);
        if (!inner)
            return TRUE;
        item = inner;
    }
    SetFocusToItem(item);
    // Radio buttons are clicked as well as focused, so the arrow keys move the choice along with
    // the focus.
    if (GetDlgCode(item) & DLGC_RADIOBUTTON)
        ::SendMessageA(item, BM_CLICK, 0, 0);
    return TRUE;
}

BOOL CQxDialogKeyboard::HandleDialogKey(HWND dialog, MSG* msg) {
    WPARAM key = msg->wParam;
    bool enter = key == VK_RETURN || key == VK_EXECUTE;
    bool escape = key == VK_ESCAPE || key == VK_CANCEL;
    if (enter || escape) {
        HWND focus = ::GetFocus();
        UINT code = GetDlgCode(focus, msg);
        bool alt = msg->message == WM_SYSKEYDOWN || ::GetKeyState(VK_MENU) < 0;
        // A control that wants all keys keeps Escape in every case, but Enter only while Alt is
        // up.
        if ((code & DLGC_WANTALLKEYS) && (escape || !alt))
            return FALSE;
        if (msg->hwnd != dialog && !::IsChild(dialog, msg->hwnd))
            return FALSE;
        // An open list needs Enter and Escape itself, to accept or drop the choice, before they
        // may act on the dialog.
        if (IsDroppedCombo(focus))
            return FALSE;
        bool nested = (StyleOf(dialog) & WS_CHILD) && IsContainer(dialog);
        int id = IDCANCEL;
        if (enter) {
            // A focused default push button sends its own id. Otherwise Enter uses the library
            // dialog's m_nDefaultId or IDOK, and for a dialog that is not nested an answer to
            // DM_GETDEFID takes precedence.
            if (focus && (code & DLGC_BUTTON) && (code & DLGC_DEFPUSHBUTTON)) {
                if (StyleOf(focus) & WS_DISABLED)
                    return TRUE;
                id = ::GetDlgCtrlID(focus);
            } else {
                CQxDialog* library = FindLibraryDialog(dialog);
                id = library ? library->m_nDefaultId : IDOK;
                if (!nested) {
                    LRESULT defId = ::SendMessageA(dialog, DM_GETDEFID, 0, 0);
                    if (HIWORD(defId) == DC_HASDEFID)
                        id = LOWORD(defId);
                }
            }
        }
        // The id need not belong to an item: without a target the command is still sent, and only
        // a disabled target holds it back.
        HWND target = ::GetDlgItem(dialog, id);
        if (target && (StyleOf(target) & WS_DISABLED)) {
            if (!nested)
                return TRUE;
            // A nested dialog whose button is disabled passes the key one level up. Enter asks the
            // parent for its own default id, while Escape keeps IDCANCEL.
            dialog = ::GetParent(dialog);
            if (enter) {
                LRESULT defId = ::SendMessageA(dialog, DM_GETDEFID, 0, 0);
                id = HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : IDOK;
            }
            target = ::GetDlgItem(dialog, id);
            if (target && (StyleOf(target) & WS_DISABLED))
                return FALSE;
        }
        ::SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(id), 0);
        return TRUE;
    }
    // Enter and Escape were dealt with above for WM_SYSKEYDOWN too; Tab and arrows count only
    // without Alt.
    if (msg->message != WM_KEYDOWN)
        return FALSE;
    if (IsTabKey(msg))
        return DoDialogKey(dialog, msg);
    if (IsArrowKey(msg))
        return MoveFocusByArrow(dialog, msg);
    return FALSE;
}

// Only the first single "&" decides. In "Save && E&xit" the pair is skipped and x is compared with
// ch.
bool CQxDialogKeyboard::IsMatchingMnemonic(const char* text, WPARAM ch) {
    for (const char* p = text; *p; ++p) {
        // Double-byte characters are skipped whole, so that a trail byte is never read as a
        // character of its own.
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
        SHORT wanted = ::VkKeyScanA(static_cast<char>(ch));
        SHORT found = ::VkKeyScanA(p[1]);
        // VkKeyScanA puts the virtual key in the low byte and the shift state in the high byte.
        // Comparing low bytes makes x and X match where they share a key; -1 means no key types
        // ch.
        return wanted != -1 && LOBYTE(wanted) == LOBYTE(found);
    }
    return false;
}

HWND CQxDialogKeyboard::FindMnemonicItem(HWND dialog, HWND from, const MSG* msg) {
    return FindMnemonicIn(dialog, from, msg);
}

// Tries the matches in turn until one leads to an enabled target, and gives up when the search
// returns to item.
void CQxDialogKeyboard::ActivateMnemonicItem(HWND dialog, HWND item, const MSG* msg) {
    HWND match = item;
    HWND target = nullptr;
    for (int steps = ItemCount(dialog) + 1; match && steps > 0; --steps) {
        target = match;
        // A label stands for the tab stop after it. The walk starts in the label's own parent
        // because the match may lie in a nested dialog.
        if (GetDlgCode(target) & DLGC_STATIC)
            target = GetNextTabItem(::GetParent(target), target, false);
        if (target && !(StyleOf(target) & WS_DISABLED))
            break;
        target = nullptr;
        match = FindMnemonicItem(dialog, match, msg);
        if (match == item)
            return;
    }
    if (!target)
        return;
    UINT code = GetDlgCode(target);
    if (code & DLGC_BUTTON) {
        if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            ::SendMessageA(target, BM_CLICK, 0, 0);
            return;
        }
        SetFocusToItem(target);
        // Check boxes and radio buttons are clicked only when no other item shares the key; with a
        // shared key each press just moves the focus to the next match.
        if (FindMnemonicItem(dialog, match, msg) == match)
            ::SendMessageA(target, BM_CLICK, 0, 0);
        return;
    }
    SetFocusToItem(target);
    if (HWND combo = ComboOf(target))
        ::SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
}

BOOL CQxDialogKeyboard::IsDialogMessage(HWND dialog, MSG* msg) {
    // The space bar is never an access key and stays with the focused control.
    if (msg->wParam == ' ')
        return FALSE;
    HWND start = nullptr;
    if (msg->hwnd != dialog) {
        if (!::IsChild(dialog, msg->hwnd))
            return FALSE;
        start = msg->hwnd;
        while (::GetParent(start) != dialog)
            start = ::GetParent(start);
        // Plain typing belongs to a control that takes characters; WM_SYSCHAR, sent with Alt,
        // passes this test and is searched for.
        if (msg->message == WM_CHAR && (GetDlgCode(msg->hwnd, msg) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)))
            return FALSE;
    }
    HWND found = FindMnemonicItem(dialog, start, msg);
    if (!found) {
        if (!(StyleOf(dialog) & WS_CHILD))
            return FALSE;
        // The parent repeats the search with the nested dialog as its start item, as msg->hwnd
        // lies below that dialog.
        if (IsNestedInLibraryDialog(dialog))
            return IsDialogMessage(::GetParent(dialog), msg);
        ::MessageBeep(MB_OK);
        return TRUE;
    }
    // Hooks see the message before anything is activated, and one that handles it ends the matter
    // here.
    if (::CallMsgFilterA(msg, MSGF_DIALOGBOX))
        return TRUE;
    ActivateMnemonicItem(dialog, found, msg);
    return TRUE;
}

void CQxDialogKeyboard::NextDlgCtl(HWND dialog, WPARAM wParam, LPARAM lParam) {
    if (LOWORD(lParam)) {
        HWND target = reinterpret_cast<HWND>(wParam);
        if (target && ::IsChild(dialog, target))
            SetFocusToItem(target);
        return;
    }
    bool previous = wParam != 0;
    HWND start = GetStartItem(dialog);
    // The walk may not leave here, since moving on to the parent is done by the message below: a
    // child dialog forwards the request when it has no focused child or no other tab stop.
    HWND next = start ? NextTabItem(dialog, start, previous, false) : nullptr;
    if (!next) {
        if ((StyleOf(dialog) & WS_CHILD) && ::GetParent(dialog)) {
            ::SendMessageA(::GetParent(dialog), WM_NEXTDLGCTL, wParam, lParam);
            return;
        }
        next = NextTabItem(dialog, nullptr, previous, false);
    }
    if (next)
        SetFocusToItem(next);
}
