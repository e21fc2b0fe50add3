#pragma once
// Keyboard navigation of the library's dialogs: Tab, arrows, mnemonics,
// Enter and Escape, walked over the dialog's own item list (window and
// windowless items alike, then any child window without an item) instead of
// the system's dialog manager, so that nested library dialogs act as one tab
// order and items without a window take part.
#include <windows.h>

class CFwOleControlSite;
class CQxDialog;
class CQxDlgItem;

// One stop of the keyboard walk: a child window, or a windowless item.
struct QxKeyItem {
    HWND window = nullptr;
    CQxDlgItem* item = nullptr;  // the windowless item when window is null

    explicit operator bool() const { return window || item; }
    bool operator==(const QxKeyItem& other) const {
        return window ? window == other.window : !other.window && item == other.item;
    }
};

class CQxDialogKeyboard {
public:
    // The library dialog of a window, or null.
    static CQxDialog* FindLibraryDialog(HWND window);
    // A child dialog with WS_EX_CONTROLPARENT inside another library dialog.
    static bool IsNestedInLibraryDialog(HWND dialog);
    // The OLE control site of a window (or of the control it belongs to)
    // hosted by the dialog's control container; null for other windows.
    static CFwOleControlSite* FindControlSite(HWND dialog, HWND window);

    // The current windowless item while the dialog itself has the focus,
    // else the direct child of dialog that holds the focus; empty when none.
    static QxKeyItem GetStartItem(HWND dialog);
    // The next (or previous) tab stop, entering nested library dialogs and,
    // from a nested one's end, going on in its parent; empty back at from.
    static QxKeyItem GetNextTabItem(HWND dialog, QxKeyItem from, bool previous);
    // The next visible, enabled item of from's WS_GROUP group, wrapping
    // inside it; from itself when there is no other.
    static QxKeyItem GetNextGroupItem(HWND dialog, QxKeyItem from, bool previous);

    // Selects an edit's text, then focuses the item.
    static void SetFocusToItem(HWND item);
    static void SetFocusToItem(const QxKeyItem& item);

    static BOOL HandleDialogKey(HWND dialog, MSG* msg);
    static BOOL DoDialogKey(HWND dialog, MSG* msg);
    static BOOL MoveFocusByArrow(HWND dialog, MSG* msg);
    // Mnemonics of WM_CHAR and WM_SYSCHAR.
    static BOOL IsDialogMessage(HWND dialog, MSG* msg);
    static QxKeyItem FindMnemonicItem(HWND dialog, QxKeyItem from, const MSG* msg);
    static void ActivateMnemonicItem(HWND dialog, QxKeyItem item, const MSG* msg);

    // WM_NEXTDLGCTL: lParam's low word set focuses the window in wParam;
    // otherwise the next (wParam 0) or previous tab stop from the focus.
    static void NextDlgCtl(HWND dialog, WPARAM wParam, LPARAM lParam);

    // Whether the text's access key ("&x", "&&" is a plain "&") is ch.
    static bool IsMatchingMnemonic(const char* text, WPARAM ch);
    static UINT GetDlgCode(HWND window, const MSG* msg = nullptr);
    static UINT GetDlgCode(const QxKeyItem& item, const MSG* msg = nullptr);
};
