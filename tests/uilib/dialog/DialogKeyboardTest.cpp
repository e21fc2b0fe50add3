/*
 * Sends keys and messages to real dialogs and checks the focus, the commands, the button styles
 * and the tooltip that result. A test fills a template builder, makes a RecordingDialog from it,
 * puts the focus or the current item somewhere, and then reads the outcome from the windows rather
 * than from the dialog's own records wherever a window can tell. Focus, keyboard state and current
 * item are shared by everything on the thread, so the tables either set them again for each row or
 * count on the previous row having left them in place. The access key matching is tested on plain
 * strings without a window.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "KeyboardTestSupport.h"
#include "uilib/dialog/QxCurrentItem.h"
#include "uilib/dialog/QxDialogKeyboard.h"
#include "uilib/dialog/QxDlgItem.h"

namespace {

constexpr DWORD kTab = WS_TABSTOP;

// The tab order is the template order, and only 1001, 1002 and 1005 are stops: 1010 and 1004 lack
// WS_TABSTOP and 1003 is disabled. Tab from 1002 therefore passes 1003 and 1004 and lands on 1005,
// and the next one wraps to 1001.
TEST(DialogTabTest, TopLevelOrderSkipsDisabledAndWraps) {
    CFwDialogTemplateBuilder t(kTopStyle, L"tabs");
    t.Add(kEdit, kChild | kTab | WS_BORDER, 1001, L"", 5, 5)
        .Add(kStatic, kChild, 1010, L"label", 5, 20)
        .Add(kEdit, kChild | kTab | WS_BORDER, 1002, L"", 5, 35)
        .Add(kEdit, kChild | kTab | WS_BORDER | WS_DISABLED, 1003, L"", 5, 50)
        .Add(kEdit, kChild | WS_BORDER, 1004, L"", 5, 65)
        .Add(kEdit, kChild | kTab | WS_BORDER, 1005, L"", 5, 80);
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.Make(t));
    struct Case {
        int from, to;
        bool shift;
    } cases[] = {{1001, 1002, false}, {1002, 1005, false}, {1005, 1001, false}, {1001, 1005, true}, {1005, 1002, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        ::SetFocus(dialog.Item(c.from));
        // The whole key table is read first so that only the Shift byte changes when it is written
        // back. The high bit, 0x80, is what marks a key as down, and the dialog can tell Tab from
        // Shift+Tab only by this state because the message itself is the same.
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        keys[VK_SHIFT] = c.shift ? 0x80 : 0;
        ::SetKeyboardState(keys);
        EXPECT_TRUE(PressKey(dialog, WM_KEYDOWN, VK_TAB));
        // Shift is let go before the next row, since the thread keeps the state that was set and
        // other key handling would go on seeing Shift held.
        keys[VK_SHIFT] = 0;
        ::SetKeyboardState(keys);
        EXPECT_EQ(::GetFocus(), dialog.Item(c.to));
    }
    // WM_NEXTDLGCTL walks the same order.
    struct Next {
        // With lParam FALSE, wParam 0 asks for the next control and a nonzero value for the
        // previous one. With lParam TRUE, wParam is the handle of the control to focus.
        WPARAM wParam;
        LPARAM lParam;
        int to;
    } nexts[] = {{0, FALSE, 1002},
                 {1, FALSE, 1001},
                 {1, FALSE, 1005},
                 {reinterpret_cast<WPARAM>(dialog.Item(1002)), TRUE, 1002}};
    ::SetFocus(dialog.Item(1001));
    // The focus is not reset between rows, so each row starts where the last one ended: 1001
    // forward to 1002, back to 1001, back again with a wrap to 1005, then straight to 1002 by
    // handle.
    for (const Next& n : nexts) {
        SCOPED_TRACE(n.to);
        EXPECT_EQ(::SendMessageA(dialog.m_hWnd, WM_NEXTDLGCTL, n.wParam, n.lParam), 0);
        EXPECT_EQ(::GetFocus(), dialog.Item(n.to));
    }
    dialog.DestroyWindow();
}

// The hidden state at the start is checked only from major version 6 on. That the cues show after
// Alt is checked on every system.
TEST(DialogCueTest, CuesWaitForAltOnNewerSystems) {
    CFwDialogTemplateBuilder t(kTopStyle, L"cues");
    t.Add(kEdit, kChild | kTab | WS_BORDER, 1001, L"", 5, 5);
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.Make(t));
    OSVERSIONINFOA version = {};
    // GetVersionExA fails unless the size is filled in before the call.
    version.dwOSVersionInfoSize = sizeof version;
    ASSERT_TRUE(::GetVersionExA(&version));
    if (version.dwMajorVersion >= 6) {
        EXPECT_FALSE(dialog.IsFocusCueVisible());
    }
    ::SetFocus(dialog.Item(1001));
    PressKey(dialog, WM_SYSKEYDOWN, VK_MENU);
    EXPECT_TRUE(dialog.IsFocusCueVisible());
    dialog.DestroyWindow();
}

// A parent with an edit, a nested library dialog of two edits and a second
// edit, in that tab order.
struct NestedDialogs {
    RecordingDialog parent, nested;
    // With parentItems false the parent gets no edits of its own, which leaves the nested dialog
    // without siblings. In the full layout SetWindowPos inserts the nested dialog right behind
    // 2001 in the z-order, and as tabbing follows that order the sequence becomes 2001, nested,
    // 2002.
    bool Make(bool parentItems = true) {
        CFwDialogTemplateBuilder outer(kTopStyle, L"outer", 200, 150);
        if (parentItems)
            outer.Add(kEdit, kChild | kTab | WS_BORDER, 2001, L"", 5, 5).Add(kEdit, kChild | kTab | WS_BORDER, 2002, L"", 5, 110);
        CFwDialogTemplateBuilder inner(kNestedStyle, L"", 150, 60);
        inner.Add(kEdit, kChild | kTab | WS_BORDER, 3001, L"", 5, 5).Add(kEdit, kChild | kTab | WS_BORDER, 3002, L"", 5, 25);
        // The parent has to be made first because the nested dialog is created with it as its
        // parent. If the parent fails, the nested one is not attempted.
        if (!parent.Make(outer) || !nested.Make(inner, &parent))
            return false;
        ::SetWindowPos(nested.m_hWnd, parent.Item(2001), 0, 30, 0, 0, SWP_NOSIZE);
        return true;
    }
    // The nested dialog goes first, while its parent window still exists. Doing this in the
    // destructor also covers a test that a failed ASSERT leaves early.
    ~NestedDialogs() {
        nested.DestroyWindow();
        parent.DestroyWindow();
    }
};

// One full round through both dialogs: the parent's 2001 enters the nested dialog at 3001, the
// nested dialog's last edit 3002 leaves it for 2002, and 2002 wraps to 2001.
TEST(DialogTabTest, NestedControlParentContinuesInParent) {
    NestedDialogs d;
    ASSERT_TRUE(d.Make());
    ASSERT_TRUE(CQxDialogKeyboard::IsNestedInLibraryDialog(d.nested.m_hWnd));
    struct Case {
        bool inNested;
        int from, to;
    } cases[] = {{false, 2001, 3001}, {true, 3001, 3002}, {true, 3002, 2002}, {false, 2002, 2001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // The key is given to the dialog that directly holds the focused edit, so leaving the
        // nested dialog is tested through the nested dialog's own key handling.
        CQxDialog& owner = c.inNested ? static_cast<CQxDialog&>(d.nested) : d.parent;
        ::SetFocus(::GetDlgItem(owner.m_hWnd, c.from));
        EXPECT_TRUE(PressKey(owner, WM_KEYDOWN, VK_TAB));
        // GetDlgItem looks only at direct children, so the dialog has to be chosen by id: those
        // from 3000 up belong to the nested one.
        HWND expected = ::GetDlgItem(c.to >= 3000 ? d.nested.m_hWnd : d.parent.m_hWnd, c.to);
        EXPECT_EQ(::GetFocus(), expected);
    }
}

// The parent has no other stop to continue to, so Tab on the last nested edit must come back to
// the first instead of losing the focus.
TEST(DialogTabTest, NestedDialogWithoutSiblingsWrapsInside) {
    NestedDialogs d;
    ASSERT_TRUE(d.Make(false));
    ::SetFocus(d.nested.Item(3002));
    EXPECT_TRUE(PressKey(d.nested, WM_KEYDOWN, VK_TAB));
    EXPECT_EQ(::GetFocus(), d.nested.Item(3001));
}

// The radio group runs from 1201, which has WS_GROUP, up to but not including 1301, which starts
// the next group. The disabled 1203 inside it must be passed over.
TEST(DialogArrowTest, ClosedComboOpensAndRadioGroupsWrap) {
    CFwDialogTemplateBuilder t(kTopStyle, L"arrows", 200, 160);
    t.Add(kCombo, kChild | kTab | CBS_DROPDOWNLIST | WS_VSCROLL, 1101, L"", 5, 5, 80, 60)
        .Add(kButton, kChild | kTab | WS_GROUP | BS_AUTORADIOBUTTON, 1201, L"one", 5, 30)
        .Add(kButton, kChild | BS_AUTORADIOBUTTON, 1202, L"two", 5, 45)
        .Add(kButton, kChild | BS_AUTORADIOBUTTON | WS_DISABLED, 1203, L"three", 5, 60)
        .Add(kButton, kChild | BS_AUTORADIOBUTTON, 1204, L"four", 5, 75)
        .Add(kButton, kChild | kTab | WS_GROUP, 1301, L"after", 5, 95);
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.Make(t));
    HWND combo = dialog.Item(1101);
    ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("a"));
    ::SetFocus(combo);
    // Down on a closed drop-down list has to open it and keep the focus there, not move to another
    // control. The list is closed again afterwards so that it does not take part in the radio
    // button rows.
    EXPECT_TRUE(PressKey(dialog, WM_KEYDOWN, VK_DOWN));
    EXPECT_TRUE(::SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(::GetFocus(), combo);
    ::SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);

    // Right from 1202 skips the disabled 1203 and reaches 1204, Down from 1204 wraps to 1201, and
    // Up from 1201 wraps the other way to 1204.
    struct Case {
        int from;
        WPARAM key;
        int to;
    } cases[] = {{1201, VK_DOWN, 1202}, {1202, VK_RIGHT, 1204}, {1204, VK_DOWN, 1201}, {1201, VK_UP, 1204}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        ::SetFocus(dialog.Item(c.from));
        EXPECT_TRUE(PressKey(dialog, WM_KEYDOWN, c.key));
        EXPECT_EQ(::GetFocus(), dialog.Item(c.to));
        // An arrow key must check the button it arrives at as well as focus it.
        EXPECT_EQ(::SendMessageA(dialog.Item(c.to), BM_GETCHECK, 0, 0), BST_CHECKED);
    }
    dialog.DestroyWindow();
}

TEST(DialogEnterEscapeTest, CommandsByFocusAndState) {
    struct Case {
        const char* label;
        int focus;
        WPARAM key;
        bool disableOk;
        // Zero keeps the default id that the template's BS_DEFPUSHBUTTON gives, which is IDOK, or
        // 1 in the expected commands. The 2 expected for Escape is IDCANCEL, sent although the
        // template has no such button.
        int newDefault;
        bool handled;
        std::vector<int> commands;
    } cases[] = {
        {"enter in an edit sends the default id", 1001, VK_RETURN, false, 0, true, {1}},
        {"escape in an edit sends cancel", 1001, VK_ESCAPE, false, 0, true, {2}},
        {"escape in a control wanting all keys stays there", 1002, VK_ESCAPE, false, 0, false, {}},
        {"enter on the disabled default button does nothing", 1, VK_RETURN, true, 0, true, {}},
        {"enter with a disabled default target is swallowed", 1001, VK_RETURN, true, 0, true, {}},
        {"a changed default id is sent", 1001, VK_RETURN, false, 1005, true, {1005}},
    };
    // Every row makes its own dialog, because a changed default id, a disabled OK button and the
    // recorded commands would otherwise carry over into the next row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CFwDialogTemplateBuilder t(kTopStyle, L"keys", 200, 120);
        t.Add(kEdit, kChild | kTab | WS_BORDER, 1001, L"", 5, 5)
            .Add(kEdit, kChild | kTab | WS_BORDER | ES_MULTILINE | ES_WANTRETURN, 1002, L"", 5, 25, 80, 30)
            .Add(kButton, kChild | kTab | BS_DEFPUSHBUTTON, IDOK, L"OK", 5, 70)
            .Add(kButton, kChild | kTab | BS_PUSHBUTTON, 1005, L"other", 70, 70);
        RecordingDialog dialog;
        ASSERT_TRUE(dialog.Make(t));
        if (c.newDefault)
            ::SendMessageA(dialog.m_hWnd, DM_SETDEFID, c.newDefault, 0);
        ::SetFocus(dialog.Item(c.focus));
        // A focused button disabled by its style keeps the focus, as a
        // windowless one does.
        if (c.disableOk && c.focus == IDOK)
            ::SetWindowLongPtrA(dialog.Item(IDOK), GWL_STYLE, ::GetWindowLongPtrA(dialog.Item(IDOK), GWL_STYLE) | WS_DISABLED);
        else if (c.disableOk)
            ::EnableWindow(dialog.Item(IDOK), FALSE);
        // The message goes straight to HandleDialogKey, as its return value is what the row
        // checks. The MSG is static so that the pointer stays valid after the lambda returns.
        EXPECT_EQ(dialog.HandleDialogKey([&] {
            static MSG msg;
            msg = {::GetFocus(), WM_KEYDOWN, c.key, 1, 0, {}};
            return &msg;
        }()),
                  c.handled);
        // Comparing the whole list also catches a command sent twice or one sent where none is
        // expected.
        EXPECT_EQ(dialog.commands, c.commands);
        dialog.DestroyWindow();
    }
}

// A static cannot take the focus, so a label's access key goes to the control after it: 'n' in
// "&Name:" reaches 1001. In "Salt && &pepper" the doubled ampersand is literal text and the key is
// 'p'.
TEST(DialogMnemonicTest, LabelsAndRadioButtons) {
    CFwDialogTemplateBuilder t(kTopStyle, L"mnemonics", 200, 160);
    t.Add(kStatic, kChild, 0xFFFF, L"&Name:", 5, 5)
        .Add(kEdit, kChild | kTab | WS_BORDER, 1001, L"", 50, 5)
        .Add(kStatic, kChild, 0xFFFF, L"&Other:", 5, 25)
        .Add(kEdit, kChild | kTab | WS_BORDER, 1002, L"", 50, 25)
        .Add(kButton, kChild | kTab | WS_GROUP | BS_AUTORADIOBUTTON, 1201, L"&Apple", 5, 45)
        .Add(kButton, kChild | BS_AUTORADIOBUTTON, 1202, L"&Avocado", 5, 60)
        .Add(kButton, kChild | BS_AUTORADIOBUTTON, 1203, L"&Banana", 5, 75)
        .Add(kButton, kChild | kTab | WS_GROUP | BS_AUTOCHECKBOX, 1301, L"Salt && &pepper", 5, 95)
        .Add(kButton, kChild | kTab | WS_GROUP | BS_AUTOCHECKBOX, 1401, L"&Kiwi", 5, 110)
        .Add(kButton, kChild | kTab | WS_GROUP | BS_AUTOCHECKBOX, 1402, L"&Kumquat", 5, 125);
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.Make(t));
    ::ShowWindow(dialog.Item(1401), SW_HIDE);  // put away
    struct Case {
        WPARAM ch;
        int focus;
        // The rows share one dialog and check marks stay, so each list repeats what earlier rows
        // checked: 1203 from 'b' is still there for 'p' and 'k'.
        std::vector<int> checked;
    } cases[] = {
        {'n', 1001, {}},
        {'a', 1201, {}},  // two matches: the focus only
        {'b', 1203, {1203}},
        {'p', 1301, {1203, 1301}},  // a lone check box is toggled too
        {'k', 1402, {1203, 1301, 1402}},  // the hidden one is passed over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.ch));
        ::SetFocus(dialog.Item(1002));
        EXPECT_TRUE(PressKey(dialog, WM_SYSCHAR, c.ch));
        EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), c.focus);
        std::vector<int> checked;
        // The ids are visited in ascending order, so the expected lists must be written in that
        // order too.
        for (int id : {1201, 1202, 1203, 1301, 1401, 1402})
            if (::SendMessageA(dialog.Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED)
                checked.push_back(id);
        EXPECT_EQ(checked, c.checked);
    }
    // No match in a top-level dialog leaves the key to others.
    EXPECT_FALSE(dialog.IsDialogMessage([&] {
        static MSG msg;
        msg = {::GetFocus(), WM_SYSCHAR, 'z', 1, 0, {}};
        return &msg;
    }()));
    dialog.DestroyWindow();
}

// Only the letter after a single ampersand counts, in either case. "A && B" has no access key at
// all, "A && &B" has 'b', and an ampersand at the very end marks nothing.
TEST(DialogMnemonicTest, AccessKeyText) {
    struct Case {
        const char* text;
        wchar_t ch;  // as a UTF-16 window gets it
        bool match;
    } cases[] = {{"&File", L'f', true}, {"&File", L'F', true}, {"Fi&le", L'f', false}, {"A && B", L'b', false},
                 {"A && &B", L'b', true}, {"", L'a', false},   {"end&", L'a', false},
                 // A character typed in Japanese is no key of a mnemonic, even
                 // where its low byte is that key's letter (あ is U+3042).
                 {"&Back", L'あ', false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The character is passed at full width: cut to its low byte, 0x3042 would become 0x42,
        // which is 'B', and would wrongly match "&Back".
        EXPECT_EQ(CQxDialogKeyboard::IsMatchingMnemonic(c.text, static_cast<WPARAM>(c.ch)), c.match);
    }
}

}  // namespace

namespace {

// The button types are numbers within the low style bits, not separate flags, so the type has to
// be masked out and compared as a whole.
LONG_PTR ButtonType(HWND button) { return ::GetWindowLongPtrA(button, GWL_STYLE) & BS_TYPEMASK; }

// The rows run on one dialog and their order matters: 1005 is made current again just before the
// last row, so that row shows 1005 giving up the look while the disabled OK button does not get
// it.
TEST(DefaultButtonLookTest, FollowsTheCurrentItem) {
    CFwDialogTemplateBuilder t(kTopStyle, L"default", 200, 120);
    t.Add(kEdit, kChild | WS_TABSTOP | WS_BORDER, 1001, L"", 5, 5)
        .Add(kButton, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK, L"OK", 5, 70)
        .Add(kButton, kChild | WS_TABSTOP | BS_PUSHBUTTON, 1005, L"other", 70, 70)
        .Add(kButton, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 1006, L"check", 5, 90);
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.Make(t));
    struct Step {
        int current;
        bool disableOk;
        LONG_PTR ok, other;
    } steps[] = {
        {1001, false, BS_DEFPUSHBUTTON, BS_PUSHBUTTON},
        {1005, false, BS_PUSHBUTTON, BS_DEFPUSHBUTTON},
        {1006, false, BS_DEFPUSHBUTTON, BS_PUSHBUTTON},  // a check box leaves it to the dialog's button
        {1005, false, BS_PUSHBUTTON, BS_DEFPUSHBUTTON},
        {1001, true, BS_PUSHBUTTON, BS_PUSHBUTTON},  // a disabled default button does not take the look
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.current);
        ::EnableWindow(dialog.Item(IDOK), !s.disableOk);
        SetCurrentItem(dialog.FindDlgItem(s.current));
        EXPECT_EQ(GetCurrentDlgItem(), dialog.FindDlgItem(s.current));
        EXPECT_EQ(ButtonType(dialog.Item(IDOK)), s.ok);
        EXPECT_EQ(ButtonType(dialog.Item(1005)), s.other);
    }
    // The current item is not tied to one dialog, so it is cleared before the dialog that owns it
    // goes away.
    SetCurrentItem(nullptr);
    dialog.DestroyWindow();
}

}  // namespace

namespace {

TEST(DialogToolTipTest, MadeOnceHoldsItemToolsAndGoesWithTheDialog) {
    CFwDialogTemplateBuilder t(kTopStyle, L"tips");
    t.Add(kEdit, kChild | WS_TABSTOP | WS_BORDER, 1001, L"", 5, 5);
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.Make(t));
    HWND tip = dialog.GetToolTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(dialog.GetToolTip(), tip);
    EXPECT_TRUE(dialog.AddItemTool(dialog.Item(1001), "tip text", FALSE));
    // A missing item is refused, and the count of 1 below confirms that no tool was added for it.
    EXPECT_FALSE(dialog.AddItemTool(nullptr, "no item", FALSE));
    EXPECT_EQ(::SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    char text[80] = {};
    TOOLINFOA info = {};
    // This is the shorter, older layout of the structure, which the tooltip control accepts with
    // or without version 6 of the common controls.
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    info.hwnd = dialog.m_hWnd;
    // A tool is found by its owner window and id together. The id here is the edit's window
    // handle, not its control id 1001.
    info.uId = reinterpret_cast<UINT_PTR>(dialog.Item(1001));
    info.lpszText = text;
    ::SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(text, "tip text");
    dialog.DestroyWindow();
    EXPECT_FALSE(::IsWindow(tip));
}

}  // namespace
