/*
 * Runs a real dialog, built from an in-memory template, and checks two ways to reach its items:
 * members that the dialog binds by id in its data exchange, and the accessible objects it gives
 * out for items without a window. Creating the dialog runs the exchange, so the members are bound
 * once Make returns and let go when the window is destroyed. Actions go in through a member, an
 * item message or an accessible object, and the tests read the result back from the item and from
 * the list of recorded commands. The accessibility fixture also keeps COM initialised and holds
 * the objects it obtained until teardown, where they are released before the dialog is destroyed.
 * The last test needs no dialog and checks how label texts turn into names and shortcuts.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <oleacc.h>

#include <cstring>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "tests/uilib/dialog/KeyboardTestSupport.h"
#include "framework/FwWinApp.h"
#include "uilib/dialog/QxDialog.h"
#include "uilib/accessibility/QxDialogAccessible.h"
#include "uilib/dialog/QxDlgItemRef.h"
#include "uilib/windowless/QxDlgItemWindowless.h"
#include "uilib/windowless/QxWindowlessAccessible.h"
#include "uilib/windowless/QxWindowlessButton.h"
#include "uilib/windowless/QxWindowlessItems.h"

namespace {

// The framework's windows need an application.
class AccessTestApp : public CFwWinApp {
public:
    AccessTestApp() : CFwWinApp("WindowlessAccessTest") {}
} g_app;

// Binds its members in its data exchange, as the program's dialogs do, and
// records the commands it gets.
class BoundDialog : public CQxDialog {
public:
    // The option bit is cleared here, before Make creates any item. With it off, the same button
    // ids become real child windows, which the non-classic test depends on.
    explicit BoundDialog(bool classic = true) {
        if (!classic)
            m_dwOptions &= ~static_cast<DWORD>(kQxOptionClassic);
    }
    // Runs once for each new window, and may run again on the same one. A member that is already
    // bound keeps its item, so repeating these calls is harmless.
    void DoDataExchange(CFwDataExchange* dx) override {
        BindDlgWindowlessItem(dx, 620, push);
        BindDlgWindowlessItem(dx, 602, check);
        BindDlgWindowlessItem(dx, 630, edit);
        // The template has no item 999, so this member shows what an unbound reference does.
        BindDlgWindowlessItem(dx, 999, missing);
    }
    // A command with lParam 0 comes without a control window, which is how windowless items report
    // clicks. It stops here, so a click on OK does not reach the base class; commands from child
    // windows carry their handle and pass through.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_COMMAND && lParam == 0) {
            commands.push_back(wParam);
            return 0;
        }
        return CQxDialog::WindowProc(msg, wParam, lParam);
    }
    BOOL Make(const CFwDialogTemplateBuilder& t) { return CreateFromTemplate(t.Get(), nullptr, ::GetModuleHandleA(nullptr)); }
    // Gives null for an item that has its own window as well as for an unknown id. Tests that
    // dereference the result use ids which the template makes windowless.
    CQxDlgItemWindowless* Item(int id) { return dynamic_cast<CQxDlgItemWindowless*>(FindDlgItem(id)); }

    // They belong to the dialog object, not to its window, so they outlive DestroyWindow and can
    // be bound again by a second Make.
    CQxDlgItemRef push, check, edit, missing;
    std::vector<WPARAM> commands;
};

// Add order is template order, on which the child list and the previous/next navigation results
// depend. The texts cover a normal access key, a trailing "&" (620) and a static without prefix
// handling (621). The edit 630 is the one item that keeps a window in classic mode, so it can take
// the focus away from the windowless ones.
CFwDialogTemplateBuilder AccessTemplate() {
    CFwDialogTemplateBuilder t(kTopStyle, L"access", 220, 150);
    t.Add(kStatic, SS_LEFT | WS_DISABLED, 601, L"&Name", 10, 6, 60, 12)
        .Add(kButton, BS_AUTOCHECKBOX | WS_TABSTOP, 602, L"&Checked", 10, 22, 80, 12)
        .Add(kButton, BS_AUTOCHECKBOX | WS_TABSTOP | WS_DISABLED, 603, L"Off", 10, 36, 80, 12)
        .Add(kButton, BS_AUTO3STATE | WS_TABSTOP, 604, L"Mixed", 10, 50, 80, 12)
        .Add(kButton, BS_GROUPBOX, 610, L"Group", 100, 20, 110, 50)
        .Add(kButton, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 611, L"One", 108, 32, 90, 12)
        .Add(kButton, BS_AUTORADIOBUTTON, 612, L"Two", 108, 46, 90, 12)
        .Add(kButton, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 620, L"Push&", 10, 68, 60, 14)
        .Add(kStatic, SS_LEFT | SS_NOPREFIX, 621, L"A&B", 80, 72, 60, 10)
        .Add(kEdit, WS_BORDER | WS_TABSTOP, 630, L"", 10, 108, 60, 12)
        .Add(kButton, BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, L"OK", 150, 126, 60, 14);
    return t;
}

// The id is the low word and the notification code the high word. BN_CLICKED is 0, so Clicked(602)
// is simply 602.
WPARAM Clicked(int id) { return MAKEWPARAM(id, BN_CLICKED); }

// Pairs the COM calls on the test's thread by scope, so an assertion that leaves a test early
// still uninitialises COM.
class ComScope {
public:
    ComScope() { ::CoInitialize(nullptr); }
    ~ComScope() { ::CoUninitialize(); }
};

// --- Dialog members bound to items ----------------------------------------------

class ItemRefTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion in SetUp keeps the test body from running, so the tests can use the
        // dialog's items without checking the window again.
        ASSERT_TRUE(dialog.Make(AccessTemplate()));
        dialog.commands.clear();
    }
    void TearDown() override {
        // A test may have destroyed the window itself, in which case the handle is already null.
        if (dialog.m_hWnd)
            dialog.DestroyWindow();
    }
    BoundDialog dialog;
};

// Checks one member of each kind: windowless, with a window, and without a matching item.
TEST_F(ItemRefTest, MembersReachTheItemsOfTheirIds) {
    struct Case {
        const char* name;
        // A reference to the dialog's own member, so the row sees the binding made during creation
        // and not a copy of it.
        CQxDlgItemRef& member;
        int id;  // 0: stays unbound
        bool windowless;
    } cases[] = {{"push", dialog.push, 620, true},
                 {"check", dialog.check, 602, true},
                 {"edit keeps its window", dialog.edit, 630, false},
                 {"no such id", dialog.missing, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.id) {
            EXPECT_FALSE(c.member.IsBound());
            // A message to an unbound member has no receiver and gives 0.
            EXPECT_EQ(c.member.SendMessage(WM_GETDLGCODE), 0);
            continue;
        }
        ASSERT_TRUE(c.member.IsBound());
        EXPECT_EQ(c.member.GetItem(), dialog.FindDlgItem(c.id));
        // The edit's item is not of the windowless class, so the cast gives null and matches false
        // in its row.
        EXPECT_EQ(dynamic_cast<CQxDlgItemWindowless*>(c.member.GetItem()) != nullptr, c.windowless);
    }
    // A bound member keeps its item when the exchange runs again.
    CFwDataExchange dx(&dialog, FALSE);
    // The member already holds item 620. Asking for 602 must not move it, or a second exchange
    // could redirect a member in use.
    BindDlgWindowlessItem(&dx, 602, dialog.push);
    EXPECT_EQ(dialog.push.GetItem(), dialog.FindDlgItem(620));
}

// Changes the item from one side and reads it from the other, to show that the member keeps no
// state of its own.
TEST_F(ItemRefTest, MemberFollowsTheWindowlessItemState) {
    CQxWindowlessButton& box = *dynamic_cast<CQxWindowlessButton*>(dialog.Item(602));
    CQxDlgItemRef& member = dialog.check;
    // The item changed by a click is what the member reads.
    box.SendItemMessage(BM_CLICK, 0, 0);
    EXPECT_EQ(member.SendMessage(BM_GETCHECK), BST_CHECKED);
    // One click gives one command, although the click also changed the check state.
    EXPECT_EQ(dialog.commands, std::vector<WPARAM>{Clicked(602)});

    member.SetWindowText("Renamed");
    CString text;
    // The result is the text length, 7 characters for "Renamed".
    EXPECT_EQ(member.GetWindowText(text), 7);
    EXPECT_STREQ(text, "Renamed");
    EXPECT_STREQ(box.GetText(), "Renamed");

    // The return value tells whether the item was disabled before the call: FALSE here because it
    // was enabled, TRUE for the next call because this one disabled it.
    EXPECT_FALSE(member.EnableWindow(FALSE));
    EXPECT_FALSE(box.IsEnabled());
    EXPECT_FALSE(member.IsWindowEnabled());
    EXPECT_TRUE(member.EnableWindow(TRUE));
    EXPECT_TRUE(box.IsEnabled());

    // The return value is the earlier visibility: TRUE on hiding a visible item, FALSE on showing
    // a hidden one.
    EXPECT_TRUE(member.ShowWindow(SW_HIDE));
    EXPECT_FALSE(box.IsVisible());
    EXPECT_FALSE(member.IsWindowVisible());
    EXPECT_FALSE(member.ShowWindow(SW_SHOW));
    EXPECT_TRUE(box.IsVisible());

    ::SetFocus(::GetDlgItem(dialog.m_hWnd, 630));
    // The edit has the focus now. Without this check the SetFocus below could pass by doing
    // nothing.
    ASSERT_NE(GetCurrentDlgItem(), &box);
    member.SetFocus();
    EXPECT_EQ(GetCurrentDlgItem(), &box);
    EXPECT_TRUE(box.GetState() & CQxWindowlessButton::kFocused);
}

// For an item with a window the same member calls must change that window, so the results are read
// through the Win32 functions and not through the member alone.
TEST_F(ItemRefTest, MemberOfAWindowItemActsOnTheWindow) {
    HWND edit = ::GetDlgItem(dialog.m_hWnd, 630);
    ASSERT_NE(edit, nullptr);
    dialog.edit.SetWindowText("typed");
    char buffer[16] = {};
    ::GetWindowTextA(edit, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "typed");
    dialog.edit.EnableWindow(FALSE);
    EXPECT_FALSE(::IsWindowEnabled(edit));
    EXPECT_FALSE(dialog.edit.IsWindowEnabled());
}

// Covers both orders of destruction: a member that goes before its item, and members that outlive
// theirs.
TEST_F(ItemRefTest, MembersLetGoWhenTheItemsGo) {
    // One member destroyed before its item: the item must not write to it.
    alignas(CQxDlgItemRef) unsigned char storage[sizeof(CQxDlgItemRef)];
    // Built in raw storage so that its destructor can run while the bytes stay readable
    // afterwards.
    auto* early = new (storage) CQxDlgItemRef;
    CFwDataExchange dx(&dialog, FALSE);
    BindDlgWindowlessItem(&dx, 604, *early);
    ASSERT_EQ(early->GetItem(), dialog.FindDlgItem(604));
    early->~CQxDlgItemRef();
    // Fills the dead member's bytes with a known pattern. If the item still held a pointer to the
    // member, clearing it on destruction would change the pattern.
    std::memset(storage, 0xA5, sizeof storage);

    dialog.DestroyWindow();
    for (unsigned char byte : storage)
        ASSERT_EQ(byte, 0xA5);
    // These members outlive the items. They must hold null, answer 0 and ignore a new text instead
    // of reaching a destroyed item.
    for (CQxDlgItemRef* member : {&dialog.push, &dialog.check, &dialog.edit}) {
        EXPECT_EQ(member->GetItem(), nullptr);
        EXPECT_EQ(member->SendMessage(BM_GETCHECK), 0);
        member->SetWindowText("ignored");
    }
    // The next window of the same dialog object binds them again.
    ASSERT_TRUE(dialog.Make(AccessTemplate()));
    // Compared with a new lookup, because the second window has new item objects and a pointer
    // kept from the first would be stale.
    EXPECT_EQ(dialog.push.GetItem(), dialog.FindDlgItem(620));
    EXPECT_EQ(dialog.edit.GetItem(), dialog.FindDlgItem(630));
}

TEST(ItemRefModeTest, WithoutClassicModeMembersBindTheButtonWindows) {
    BoundDialog dialog(false);
    ASSERT_TRUE(dialog.Make(AccessTemplate()));
    HWND push = ::GetDlgItem(dialog.m_hWnd, 620);
    ASSERT_NE(push, nullptr);
    ASSERT_TRUE(dialog.push.IsBound());
    // The item still stands between member and control; it now carries the button's window handle.
    EXPECT_EQ(dialog.push.GetItem()->GetSafeHwnd(), push);
    dialog.push.ShowWindow(SW_HIDE);
    EXPECT_FALSE(::IsWindowVisible(push));
    dialog.DestroyWindow();
    // Letting go on destruction works for window items too, not just for windowless ones.
    EXPECT_FALSE(dialog.push.IsBound());
}

// --- Accessible objects of windowless items --------------------------------------

class WindowlessAccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dialog.Make(AccessTemplate()));
        ::SetWindowPos(dialog.m_hWnd, HWND_TOPMOST, 40, 30, 0, 0, SWP_NOSIZE);
        ::SetForegroundWindow(dialog.m_hWnd);
        // The edit holds the focus, so no windowless item has it.
        ::SetFocus(::GetDlgItem(dialog.m_hWnd, 630));
        // A nonzero reply means the dialog offers an accessible object for its client area. The
        // tests rely on that object through GetAccessible, so the fixture stops here if there is
        // none.
        ASSERT_NE(::SendMessageA(dialog.m_hWnd, WM_GETOBJECT, 0, OBJID_CLIENT), 0);
        dialog.commands.clear();
    }
    void TearDown() override {
        // Released while the dialog and its items still exist, and before COM is uninitialised.
        for (IAccessible* object : held)
            object->Release();
        if (dialog.m_hWnd)
            dialog.DestroyWindow();
    }
    // The dialog's child object for an id, as a tool gets it.
    IAccessible* Child(long id) {
        // Fetches the child as IDispatch and then asks it for IAccessible. Both steps add a
        // reference: the first is released here, the second is kept in held until TearDown, so
        // callers must not release the result. Gives null when the dialog does not answer S_OK
        // with an object.
        IDispatch* dispatch = nullptr;
        if (dialog.GetAccessible().get_accChild(ChildIdVariant(id), &dispatch) != S_OK || !dispatch)
            return nullptr;
        IAccessible* object = nullptr;
        dispatch->QueryInterface(kIAccessible, reinterpret_cast<void**>(&object));
        dispatch->Release();
        if (object)
            held.push_back(object);
        return object;
    }
    static long State(IAccessible* object) {
        // Child id 0 means the object itself. A result that is not a VT_I4 becomes -1, which
        // equals no expected state.
        VARIANT state;
        EXPECT_EQ(object->get_accState(ChildIdVariant(0), &state), S_OK);
        return state.vt == VT_I4 ? state.lVal : -1;
    }
    // Takes the getter as a member pointer, so name, shortcut and default action share one path
    // that also checks the HRESULT and frees the string. A null string reads as empty, which lets
    // "no value" rows compare with L"".
    static std::wstring Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), IAccessible* object,
                             HRESULT expected) {
        BSTR text = nullptr;
        EXPECT_EQ((object->*get)(ChildIdVariant(0), &text), expected);
        std::wstring result = text ? text : L"";
        ::SysFreeString(text);
        return result;
    }

    // Declared first and so destroyed last: COM stays initialised while the dialog and the vector
    // of objects go away.
    ComScope com;
    BoundDialog dialog;
    std::vector<IAccessible*> held;
};

TEST_F(WindowlessAccessTest, ChildrenAnswerWithRoleNameAndShortcut) {
    long count = 0;
    ASSERT_EQ(dialog.GetAccessible().get_accChildCount(&count), S_OK);
    // All eleven template items count, including the edit with its own window and the disabled
    // ones.
    EXPECT_EQ(count, 11);
    // A tool walking the children gets every item by id, in template order.
    VARIANT children[12];
    // The array has twelve places for eleven children, so the call reports S_FALSE for the
    // unfilled one. That is why the next line tests SUCCEEDED and not S_OK.
    LONG obtained = 0;
    ASSERT_TRUE(SUCCEEDED(CallAccessibleChildren(&dialog.GetAccessible(), 0, 12, children, &obtained)));
    std::vector<long> ids;
    for (LONG i = 0; i < obtained; ++i) {
        // A child returned as anything but a plain id is stored as -1 and so shows up in the
        // comparison below.
        ids.push_back(children[i].vt == VT_I4 ? children[i].lVal : -1);
        ::VariantClear(&children[i]);
    }
    EXPECT_EQ(ids, (std::vector<long>{601, 602, 603, 604, 610, 611, 612, 620, 621, 630, IDOK}));
    struct Case {
        long id;
        long role;  // 0: no role (S_FALSE)
        const wchar_t* name;
        // Null means no shortcut: the getter then answers S_FALSE with no text. Item 621 has a
        // shortcut although its name keeps the "&", because the shortcut is found without regard
        // to SS_NOPREFIX.
        const wchar_t* shortcut;
    } cases[] = {
        {601, ROLE_SYSTEM_STATICTEXT, L"Name", L"Alt+N"},
        {602, ROLE_SYSTEM_CHECKBUTTON, L"Checked", L"Alt+C"},
        {604, ROLE_SYSTEM_CHECKBUTTON, L"Mixed", nullptr},
        {610, ROLE_SYSTEM_GROUPING, L"Group", nullptr},
        {611, ROLE_SYSTEM_RADIOBUTTON, L"One", nullptr},
        {620, ROLE_SYSTEM_PUSHBUTTON, L"Push&", nullptr},  // a last "&" stays
        {621, ROLE_SYSTEM_STATICTEXT, L"A&B", L"Alt+B"},   // no prefix: raw name
        {IDOK, ROLE_SYSTEM_PUSHBUTTON, L"OK", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        IAccessible* object = Child(c.id);
        ASSERT_NE(object, nullptr);
        VARIANT role;
        EXPECT_EQ(object->get_accRole(ChildIdVariant(0), &role), S_OK);
        EXPECT_EQ(role.vt, VT_I4);
        EXPECT_EQ(role.lVal, c.role);
        EXPECT_EQ(Text(&IAccessible::get_accName, object, S_OK), c.name);
        EXPECT_EQ(Text(&IAccessible::get_accKeyboardShortcut, object, c.shortcut ? S_OK : S_FALSE),
                  c.shortcut ? c.shortcut : L"");
        // The dialog answers the same for the child id.
        BSTR routed = nullptr;
        EXPECT_EQ(dialog.GetAccessible().get_accName(ChildIdVariant(c.id), &routed), S_OK);
        EXPECT_STREQ(routed, c.name);
        ::SysFreeString(routed);
    }
}

TEST_F(WindowlessAccessTest, StateFollowsCheckFocusAndEnable) {
    // Prepares one item for each check state, so checked, mixed and unchecked all appear in the
    // table.
    dialog.Item(602)->SendItemMessage(BM_SETCHECK, BST_CHECKED, 0);
    dialog.Item(604)->SendItemMessage(BM_SETCHECK, BST_INDETERMINATE, 0);
    dialog.Item(611)->SendItemMessage(BM_SETCHECK, BST_CHECKED, 0);
    dialog.Item(602)->SetFocus();
    constexpr long F = STATE_SYSTEM_FOCUSABLE;
    struct Case {
        long id;
        // The whole state word, compared for equality, so an unexpected extra flag fails too. The
        // disabled check box 603 stays focusable, while the disabled static 601 is read-only and
        // not focusable.
        long state;
    } cases[] = {
        {601, STATE_SYSTEM_READONLY | STATE_SYSTEM_UNAVAILABLE},
        {602, F | STATE_SYSTEM_CHECKED | STATE_SYSTEM_FOCUSED},
        {603, F | STATE_SYSTEM_UNAVAILABLE},
        {604, F | STATE_SYSTEM_MIXED},
        {610, STATE_SYSTEM_READONLY},
        {611, F | STATE_SYSTEM_CHECKED},
        {612, F},
        {620, F},
        {IDOK, F | STATE_SYSTEM_DEFAULT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        IAccessible* object = Child(c.id);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(State(object), c.state);
    }
    // A button held down by the mouse reads pressed.
    dialog.Item(612)->SendItemMessage(WM_LBUTTONDOWN, 0, 0);
    // Pressing also moved the focus from 602 to this radio button. It is not checked yet, because
    // the click completes on release.
    EXPECT_EQ(State(Child(612)), F | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_PRESSED);
    dialog.Item(612)->SendItemMessage(WM_LBUTTONUP, 0, 0);
    // With the keyboard focus outside the dialog nothing is reported.
    ::SetFocus(nullptr);
    // Item 602 is still checked, yet its whole state reads 0.
    EXPECT_EQ(State(Child(602)), 0);
}

TEST_F(WindowlessAccessTest, DefaultActionNamesAndClicks) {
    struct Case {
        long id;
        // The action's name depends on the check state: an unchecked 602 offers to toggle, a
        // checked one to deselect. Each row therefore sets its own start state and does not rely
        // on the row before.
        LRESULT check;  // set before asking
        const wchar_t* action;
        HRESULT done;
        std::vector<WPARAM> commands;
        LRESULT checkAfter;
    } cases[] = {
        {620, 0, L"押す", S_OK, {Clicked(620)}, 0},
        {611, 0, L"選択する", S_OK, {Clicked(611)}, BST_CHECKED},
        {602, BST_UNCHECKED, L"ON/OFFを切り替える", S_OK, {Clicked(602)}, BST_CHECKED},
        {602, BST_CHECKED, L"選択しない", S_OK, {Clicked(602)}, BST_UNCHECKED},
        {604, BST_INDETERMINATE, L"選択する", S_OK, {Clicked(604)}, BST_CHECKED},
        // Disabled: named, but no click.
        {603, BST_UNCHECKED, L"ON/OFFを切り替える", S_FALSE, {}, BST_UNCHECKED},
        {601, 0, nullptr, S_FALSE, {}, 0},
        {610, 0, nullptr, S_FALSE, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CQxDlgItemWindowless& item = *dialog.Item(c.id);
        item.SendItemMessage(BM_SETCHECK, static_cast<WPARAM>(c.check), 0);
        IAccessible* object = Child(c.id);
        ASSERT_NE(object, nullptr);
        // The name is read from the item's own object, while the action below is started through
        // the dialog with a child id, so both routes are covered.
        EXPECT_EQ(Text(&IAccessible::get_accDefaultAction, object, c.action ? S_OK : S_FALSE),
                  c.action ? c.action : L"");
        dialog.commands.clear();
        // S_FALSE means nothing was done: the check state stays and no command arrives, as for the
        // disabled 603.
        EXPECT_EQ(dialog.GetAccessible().accDoDefaultAction(ChildIdVariant(c.id)), c.done);
        EXPECT_EQ(dialog.commands, c.commands);
        EXPECT_EQ(item.SendItemMessage(BM_GETCHECK, 0, 0), c.checkAfter);
    }
}

TEST_F(WindowlessAccessTest, LocationIsTheItemRectangleOnScreen) {
    for (long id : {601L, 602L, 620L, 621L}) {
        SCOPED_TRACE(id);
        // A copy, because the mapping below rewrites the rectangle in place and must not touch the
        // item's own. It is mapped as two points, since accLocation answers in screen coordinates.
        RECT rc = dialog.Item(id)->GetRect();
        ::MapWindowPoints(dialog.m_hWnd, HWND_DESKTOP, reinterpret_cast<POINT*>(&rc), 2);
        long left = 0, top = 0, width = 0, height = 0;
        EXPECT_EQ(dialog.GetAccessible().accLocation(&left, &top, &width, &height, ChildIdVariant(id)), S_OK);
        EXPECT_EQ(left, rc.left);
        EXPECT_EQ(top, rc.top);
        // accLocation gives a size and not the far corner, so the edges are subtracted.
        EXPECT_EQ(width, rc.right - rc.left);
        EXPECT_EQ(height, rc.bottom - rc.top);
        // Keeps an empty rectangle from passing the four comparisons.
        EXPECT_GT(width, 0);
    }
    // The dialog's hit test at the centre of a button gives that button.
    RECT rc = dialog.Item(620)->GetRect();
    POINT centre = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ::ClientToScreen(dialog.m_hWnd, &centre);
    VARIANT hit;
    ASSERT_EQ(dialog.GetAccessible().accHitTest(centre.x, centre.y, &hit), S_OK);
    ASSERT_EQ(hit.vt, VT_DISPATCH);
    // Compares pointers, so the hit test and get_accChild must give the same object for one item
    // and not two equal ones.
    EXPECT_EQ(hit.pdispVal, static_cast<IDispatch*>(Child(620)));
    ::VariantClear(&hit);
}

TEST_F(WindowlessAccessTest, FocusSelectionAndParent) {
    IAccessible* box = Child(602);
    ASSERT_NE(box, nullptr);
    VARIANT focus;
    ASSERT_EQ(box->get_accFocus(&focus), S_OK);
    // The edit has the focus, so the box answers with an empty variant and still reports success.
    EXPECT_EQ(focus.vt, VT_EMPTY);

    // Taking the focus is supported only on its own. Combined with a selection flag it is declined
    // with S_FALSE, while 32, which is outside the defined flags, is an invalid argument. Neither
    // call may move the focus, as the check after them shows.
    EXPECT_EQ(box->accSelect(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, ChildIdVariant(0)), S_FALSE);
    EXPECT_EQ(box->accSelect(32, ChildIdVariant(0)), E_INVALIDARG);
    EXPECT_NE(GetCurrentDlgItem(), dialog.Item(602));
    EXPECT_EQ(box->accSelect(SELFLAG_TAKEFOCUS, ChildIdVariant(0)), S_OK);
    EXPECT_EQ(GetCurrentDlgItem(), dialog.Item(602));
    ASSERT_EQ(box->get_accFocus(&focus), S_OK);
    EXPECT_EQ(focus.vt, VT_I4);
    // The item names itself by child id, whereas the dialog answers the same question with the
    // item's object.
    EXPECT_EQ(focus.lVal, CHILDID_SELF);
    // The dialog reports the same object as its focus.
    ASSERT_EQ(dialog.GetAccessible().get_accFocus(&focus), S_OK);
    ASSERT_EQ(focus.vt, VT_DISPATCH);
    EXPECT_EQ(focus.pdispVal, static_cast<IDispatch*>(box));
    ::VariantClear(&focus);

    IDispatch* parent = nullptr;
    ASSERT_EQ(box->get_accParent(&parent), S_OK);
    // The parent comes with a reference of its own, which the test gives back.
    EXPECT_EQ(parent, static_cast<IDispatch*>(&dialog.GetAccessible()));
    parent->Release();

    VARIANT self;
    // SetUp moved the dialog to (40, 30), so screen point (0, 0) is outside the box. The item
    // still answers with itself: the dialog, not the item, decides which child is hit.
    ASSERT_EQ(box->accHitTest(0, 0, &self), S_OK);
    EXPECT_EQ(self.vt, VT_I4);
    EXPECT_EQ(self.lVal, CHILDID_SELF);
}

TEST_F(WindowlessAccessTest, OnlyTheItemItselfIsAChild) {
    IAccessible* box = Child(602);
    ASSERT_NE(box, nullptr);
    VARIANT missing;
    // This is how COM automation passes an omitted optional argument; the item takes it to mean
    // itself.
    missing.vt = VT_ERROR;
    missing.scode = DISP_E_PARAMNOTFOUND;
    BSTR name = nullptr;
    EXPECT_EQ(box->get_accName(missing, &name), S_OK);
    ::SysFreeString(name);
    VARIANT role;
    // An item has no children, so any id other than its own is refused.
    EXPECT_EQ(box->get_accRole(ChildIdVariant(3), &role), E_INVALIDARG);
    EXPECT_EQ(box->get_accName(ChildIdVariant(0), nullptr), E_INVALIDARG);
    // Starts at -1, so a 0 afterwards proves that the call wrote it.
    long count = -1;
    EXPECT_EQ(box->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 0);
    // Value and description are not the dialog's.
    BSTR value = nullptr;
    EXPECT_EQ(box->get_accValue(ChildIdVariant(0), &value), S_FALSE);
    EXPECT_EQ(value, nullptr);
}

TEST_F(WindowlessAccessTest, NavigationOverTheDialogsItems) {
    IAccessible* box = Child(602);
    ASSERT_NE(box, nullptr);
    struct Case {
        // Next and previous follow template order and stop at disabled items such as 603 and 601.
        // Down and right skip 603 and reach 604, and up wraps round the start to the last item,
        // OK. Directions 0 and 9 are not defined ones.
        long direction;
        HRESULT result;
        long id;  // 0: nothing
    } cases[] = {
        {NAVDIR_NEXT, S_OK, 603},        {NAVDIR_PREVIOUS, S_OK, 601},
        {NAVDIR_DOWN, S_OK, 604},        {NAVDIR_RIGHT, S_OK, 604},  // 603 is disabled
        {NAVDIR_UP, S_OK, IDOK},          {NAVDIR_FIRSTCHILD, S_FALSE, 0},
        {NAVDIR_LASTCHILD, S_FALSE, 0},  {9, E_INVALIDARG, 0},
        {0, E_INVALIDARG, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        VARIANT end;
        ::VariantInit(&end);
        EXPECT_EQ(box->accNavigate(c.direction, ChildIdVariant(0), &end), c.result);
        if (!c.id) {
            // Where there is no target the variant must stay empty, both for S_FALSE and for an
            // invalid direction.
            EXPECT_EQ(end.vt, VT_EMPTY);
            continue;
        }
        ASSERT_EQ(end.vt, VT_DISPATCH);
        EXPECT_EQ(end.pdispVal, static_cast<IDispatch*>(Child(c.id)));
        ::VariantClear(&end);
    }
}

TEST_F(WindowlessAccessTest, HelpTopicOnlyWithAHelpId) {
    IAccessible* box = Child(602);
    ASSERT_NE(box, nullptr);
    BSTR file = nullptr;
    long topic = -1;
    // Without a help id the call succeeds with S_FALSE and gives no file name.
    EXPECT_EQ(box->get_accHelpTopic(&file, ChildIdVariant(0), &topic), S_FALSE);
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(box->get_accHelpTopic(nullptr, ChildIdVariant(0), &topic), E_INVALIDARG);
    dialog.Item(602)->SetWindowContextHelpId(4711);
    ASSERT_EQ(box->get_accHelpTopic(&file, ChildIdVariant(0), &topic), S_OK);
    EXPECT_EQ(topic, 4711);
    ASSERT_NE(file, nullptr);
    std::wstring path = file;
    ::SysFreeString(file);
    // Compares just the last 11 characters, the file name, because the folder in front depends on
    // where the program runs.
    EXPECT_EQ(path.substr(path.size() - 11), L"PORTACD.CHM");
}

TEST(AccessibleLabelTest, NamesAndShortcutsOfLabelTexts) {
    struct Case {
        const wchar_t* text;
        // Whether the name keeps the text as written. It affects the name alone, so "A&B" is named
        // "A&B" when raw and still has the shortcut Alt+B.
        bool raw;
        // A single "&" is dropped from the name, a doubled one becomes one "&", and a last "&"
        // with nothing after it stays.
        const wchar_t* name;
        // Keeps the letter's case as written, so "Na&me" gives Alt+m. In "A&&B&C" the doubled pair
        // is passed over and C is the key.
        const wchar_t* shortcut;
    } cases[] = {
        {L"&Name", false, L"Name", L"Alt+N"}, {L"Na&me", false, L"Name", L"Alt+m"},
        {L"End&", false, L"End&", L""},       {L"A&&B", false, L"A&B", L""},
        {L"A&&B&C", false, L"A&B&C", L"Alt+C"},
        {L"A&B", true, L"A&B", L"Alt+B"},     {L"", false, L"", L""},
        {L"住所(&J)", false, L"住所(J)", L"Alt+J"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(AccessibleLabelName(c.text, c.raw), c.name);
        EXPECT_EQ(AccessibleLabelShortcut(c.text), c.shortcut);
    }
}

}  // namespace
