#pragma once
// A page's on-screen kana keyboard: opened docked in the strip under the
// page or over it, shown and closed for it, re-targeted as the focus moves
// between the page's fields, with the page's toggle button ("マウスで入力")
// checked while it is open. The page handles the keyboard's notices
// (kMsgKanaKeyboard): kKanaInsertText with InsertKanaKey, kKanaClosed with
// Close, kKanaReopen by opening it again with the type given.
#include <windows.h>

#include <memory>
#include <string>

#include "address/assist/KanaKeyboard.h"

class CKanaKeyboardHost {
public:
    CKanaKeyboardHost() = default;
    ~CKanaKeyboardHost() { Close(); }
    CKanaKeyboardHost(const CKanaKeyboardHost&) = delete;
    CKanaKeyboardHost& operator=(const CKanaKeyboardHost&) = delete;

    // The page: its title (shown after the caption), the window that gets the
    // notices, the toggle button (may be null) and whether the keyboard has
    // the item line (the field's name, ＜前 and 次＞: notice kKanaMoveItem).
    void SetTarget(const std::wstring& title, HWND owner, HWND toggle, bool itemLine = false);
    // Builds the keyboard (hidden): docked (kKanaDocked, only with the item
    // line) as a child of parent's, else as a popup of parent's over the lower
    // part of it; false when it could not be made.
    // checkInputMethod: the notice that the maker's input method is not in
    // use (3515) comes first.
    bool Open(HWND parent, int type = kKanaFloatingOnly, bool checkInputMethod = false);
    // Another toggle button (the page that holds it was made anew): it
    // shows whether the keyboard is open.
    void SetToggle(HWND toggle);
    // The field the keys type into, with its panel (1 kana, 2 alphanumeric),
    // input style and key flags; 0 takes the kana panel, style 4 and flags 1
    // (upper-case letters). Nothing happens while closed.
    // itemName goes to the item line.
    void Place(HWND field, int panel = 0, int style = 0, int keyFlags = 0, const std::wstring& itemName = {});
    void Show();
    void Close();
    bool IsOpen() const { return m_frame && m_frame->Window(); }
    // The room the docked keyboard takes in its parent, from the top (0 when
    // closed or floating).
    int DockedHeight() const { return m_dockedHeight; }
    CFloatingKanaKeyboardDlg* Frame() const { return m_frame.get(); }

private:
    void UpdateToggle();

    std::unique_ptr<CFloatingKanaKeyboardDlg> m_frame;
    std::wstring m_title;
    HWND m_owner = nullptr;
    HWND m_toggle = nullptr;
    bool m_itemLine = false;
    int m_dockedHeight = 0;
};

// A key's text put into its field at the caret, replacing the selection; a
// voiced mark joins the kana before the caret (は then ゛ is ば). A combo box
// takes it in its edit part.
void InsertKanaKey(const KanaKeyPress& press);
