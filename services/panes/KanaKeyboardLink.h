#pragma once
// The on-screen kana keyboard ("マウスで入力") for a screen of the card side,
// which cannot reach the address side's keyboard itself: the address side
// installs a maker at start-up, and until then there is none. The host
// window gets the keyboard's notices as kMsgKanaKeyboard messages.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

inline constexpr UINT kMsgKanaKeyboard = WM_USER + 15;

// Notices to the host (wParam), lParam as given.
enum KanaKeyboardNotice : int {
    kKanaInsertText = 101,  // lParam: the key pressed, for InsertKey
    kKanaClosed = 102,      // the user closed the keyboard
    kKanaMoveItem = 103,    // lParam 1: to the field before, 0: to the one after
    kKanaReopen = 105,      // 表示型切替: lParam the type to open again with (docked 1, floating 2)
};

// How the keyboard is shown.
enum KanaKeyboardType : int {
    kKanaDocked = 1,
    kKanaFloating = 2,
    kKanaFloatingOnly = 3,  // floating, without 表示型切替
};

class IKanaKeyboard {
public:
    virtual ~IKanaKeyboard() = default;
    // The title shown after the caption, the window that gets the notices
    // and the button that shows whether the keyboard is open.
    virtual void SetTarget(const std::wstring& title, HWND owner, HWND toggle) = 0;
    // Made hidden as a window of parent's; false when it could not be made.
    // checkInputMethod: the notice that the maker's input method is not in
    // use comes first.
    virtual bool Open(HWND parent, int type, bool checkInputMethod = false) = 0;
    // The field the keys type into, with the kana keys.
    virtual void Place(HWND field) = 0;
    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // The key of a kKanaInsertText notice put into its field at the caret,
    // replacing the selection.
    virtual void InsertKey(LPARAM notice) const = 0;
};

using KanaKeyboardMaker = std::function<std::unique_ptr<IKanaKeyboard>()>;

void SetKanaKeyboardMaker(KanaKeyboardMaker maker);
// A keyboard of its own for the caller; null while no maker is installed.
std::unique_ptr<IKanaKeyboard> MakeKanaKeyboard();
