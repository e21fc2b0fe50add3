#pragma once
// Keyboard navigation of the library's dialogs: Tab, arrows, mnemonics,
// Enter and Escape, walked over the dialog's own items (its child windows in
// Z order) instead of the system's dialog manager, so that nested library
// dialogs act as one tab order.
#include <windows.h>

class CQxDialog;

class CQxDialogKeyboard {
public:
    // The library dialog of a window, or null.
    static CQxDialog* FindLibraryDialog(HWND window);
    // A child dialog with WS_EX_CONTROLPARENT inside another library dialog.
    static bool IsNestedInLibraryDialog(HWND dialog);

    // The direct child of dialog that holds the focus, or null.
    static HWND GetStartItem(HWND dialog);
    // The next (or previous) tab stop, entering nested library dialogs and,
    // from a nested one's end, going on in its parent; null back at from.
    static HWND GetNextTabItem(HWND dialog, HWND from, bool previous);
    // The next visible, enabled item of from's WS_GROUP group, wrapping
    // inside it; from itself when there is no other.
    static HWND GetNextGroupItem(HWND dialog, HWND from, bool previous);

    // Selects an edit's text, then focuses the item.
    static void SetFocusToItem(HWND item);

    static BOOL HandleDialogKey(HWND dialog, MSG* msg);
    static BOOL DoDialogKey(HWND dialog, MSG* msg);
    static BOOL MoveFocusByArrow(HWND dialog, MSG* msg);
    // Mnemonics of WM_CHAR and WM_SYSCHAR.
    static BOOL IsDialogMessage(HWND dialog, MSG* msg);
    static HWND FindMnemonicItem(HWND dialog, HWND from, const MSG* msg);
    static void ActivateMnemonicItem(HWND dialog, HWND item, const MSG* msg);

    // WM_NEXTDLGCTL: lParam's low word set focuses the window in wParam;
    // otherwise the next (wParam 0) or previous tab stop from the focus.
    static void NextDlgCtl(HWND dialog, WPARAM wParam, LPARAM lParam);

    // Whether the text's access key ("&x", "&&" is a plain "&") is ch.
    static bool IsMatchingMnemonic(const char* text, WPARAM ch);
    static UINT GetDlgCode(HWND window, const MSG* msg = nullptr);
};
