// Windows: subclassing, permanent and temporary objects, WM_NCDESTROY,
// reflection of child notifications, exceptions in handlers, message-map
// dispatch of window, registered and command messages.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "FwTestSupport.h"
#include "framework/FwButton.h"
#include "framework/FwException.h"
#include "framework/FwState.h"
#include "framework/FwToolTips.h"
#include "framework/FwWnd.h"

namespace {

using fwtest::TestApp;

// Creates the window through Win32 alone, so no framework object is attached to it. For a child
// the menu parameter of CreateWindowExA carries the control id, which is why id is cast to HMENU;
// a top-level window must leave it 0.
HWND MakeRawWindow(const char* className, const char* text, DWORD style = WS_OVERLAPPED, HWND parent = nullptr,
                   int id = 0) {
    return ::CreateWindowExA(0, className, text, style, 0, 0, 200, 100, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleA(nullptr), nullptr);
}

// A window that records what reaches its object.
class ProbeWnd : public CFwWnd {
public:
    std::vector<std::string> log;
    // Lets the tests check that the last step of a window's life runs exactly once, and also when
    // creation fails.
    int postNcDestroyCalls = 0;
    // When true, the WM_NCDESTROY handler returns without calling the base class, like a derived
    // class that left the call out.
    bool skipFrameworkNcDestroy = false;

    BOOL CreateTop() {
        return CreateEx(0, nullptr, "probe", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr);
    }

protected:
    FW_DECLARE_MESSAGE_MAP()
    void PostNcDestroy() override { ++postNcDestroyCalls; }
    void OnChar(UINT ch, UINT, UINT) {
        log.push_back(std::string("char:") + static_cast<char>(ch));
        // Passes the message being handled on to the window's previous procedure. Without it a
        // subclassed edit would never insert the character.
        Default();
    }
    void OnNcDestroyHere() {
        log.push_back("ncdestroy");
        if (!skipFrameworkNcDestroy) {
            OnNcDestroy();
        }
    }
};

// The WM_NCDESTROY entry is written out in full so that it can name OnNcDestroyHere, which then
// decides whether to call the framework's OnNcDestroy.
FW_BEGIN_MESSAGE_MAP(ProbeWnd, CFwWnd)
    FW_ON_WM_CHAR()
    FW_MSG_ENTRY_(WM_NCDESTROY, 0, 0, 0, FwSig_vv, void(), OnNcDestroyHere)
FW_END_MESSAGE_MAP()

TEST(Subclass, SystemEditKeepsItsOldProcedureForDefaultProcessing) {
    TestApp app;
    // A UTF-16 edit, as every edit of the program is.
    HWND edit = ::CreateWindowExW(0, L"EDIT", L"abc", WS_OVERLAPPED | ES_AUTOHSCROLL, 0, 0, 200, 100, nullptr,
                                  nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(edit, nullptr);
    // Read with the W function because the edit is a Unicode window; the A function may return a
    // conversion handle in place of the real address, and the comparisons below would fail. The
    // selection is then set to 3,3, behind "abc", so that a typed character is appended.
    auto editProc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(edit, GWLP_WNDPROC));
    ::SendMessageA(edit, EM_SETSEL, 3, 3);

    ProbeWnd probe;
    ASSERT_TRUE(probe.SubclassWindow(edit));
    // The replaced procedure is kept in the object; Default() needs it, and UnsubclassWindow puts
    // it back.
    EXPECT_EQ(probe.m_pfnSuper, editProc);
    EXPECT_EQ(CFwWnd::FromHandlePermanent(edit), &probe);
    EXPECT_FALSE(ProbeWnd().SubclassWindow(edit));  // one object per handle

    // The handler sees the key first; Default() lets the edit insert it.
    ::SendMessageA(edit, WM_CHAR, 'x', 1);
    EXPECT_EQ(probe.log, std::vector<std::string>{"char:x"});
    char text[16] = {};
    ::GetWindowTextA(edit, text, sizeof(text));
    EXPECT_STREQ(text, "abcx");

    // Unsubclassing gives the handle back and leaves the window alive, so the test still has to
    // destroy the edit itself.
    EXPECT_EQ(probe.UnsubclassWindow(), edit);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(edit, GWLP_WNDPROC)), editProc);
    EXPECT_EQ(CFwWnd::FromHandlePermanent(edit), nullptr);
    ::DestroyWindow(edit);
}

TEST(TemporaryObjects, ForeignWindowGetsATemporaryObjectFreedAtIdle) {
    TestApp app;
    HWND foreign = MakeRawWindow("STATIC", "x");
    ASSERT_NE(foreign, nullptr);
    // The map of this thread that ties window handles to objects; it is asked directly to see
    // whether a temporary object exists without creating one, as FromHandle would.
    CFwHandleMap& map = FwGetThreadState()->HandleMap(FwHandleKind::Window);

    CFwWnd* temporary = CFwWnd::FromHandle(foreign);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hWnd, foreign);
    // A temporary object is kept apart from permanent ones, so this lookup must not find it.
    EXPECT_EQ(CFwWnd::FromHandlePermanent(foreign), nullptr);
    EXPECT_EQ(CFwWnd::FromHandle(foreign), temporary);  // the same until idle
    EXPECT_EQ(map.LookupTemporary(foreign), temporary);

    // Held across an idle pass, the object stays; released, the next pass frees it.
    FwHoldTemporaryObjects();
    app.OnIdle(1);
    EXPECT_EQ(map.LookupTemporary(foreign), temporary);
    FwReleaseTemporaryObjects();
    // From here on the pointer in temporary must not be used, as its object has been freed; the
    // checks ask the map and the window instead.
    app.OnIdle(1);
    EXPECT_EQ(map.LookupTemporary(foreign), nullptr);
    EXPECT_TRUE(::IsWindow(foreign));  // the window itself is untouched
    ::DestroyWindow(foreign);
}

class NcDestroy : public testing::TestWithParam<bool> {};

// Runs with and without the base call in the handler, and both must end the same way: the window
// procedure does the clean-up if the handler did not, and does not do it twice if it did.
TEST_P(NcDestroy, RemovesTheMapEntryAndCallsPostNcDestroyOnce) {
    TestApp app;
    ProbeWnd probe;
    probe.skipFrameworkNcDestroy = GetParam();  // a handler that forgot the framework's step
    ASSERT_TRUE(probe.CreateTop());
    // Copied now because m_hWnd is null after the destruction, while the map lookup at the end
    // still needs the old value.
    HWND hwnd = probe.m_hWnd;
    EXPECT_EQ(CFwWnd::FromHandlePermanent(hwnd), &probe);
    ASSERT_TRUE(probe.DestroyWindow());
    EXPECT_EQ(probe.log, std::vector<std::string>{"ncdestroy"});
    EXPECT_EQ(probe.postNcDestroyCalls, 1);
    EXPECT_EQ(probe.m_hWnd, nullptr);
    EXPECT_EQ(CFwWnd::FromHandlePermanent(hwnd), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Handlers, NcDestroy, testing::Bool());

TEST(CreateHook, UnconsumedHookRunsPostNcDestroy) {
    TestApp app;
    ProbeWnd probe;
    // The class is not registered, so CreateWindowEx fails before any message reaches the object
    // and the hook that would attach it finds no window.
    EXPECT_FALSE(probe.CreateEx(0, "NoSuchFrameworkClass", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(probe.postNcDestroyCalls, 1);
    EXPECT_EQ(probe.m_hWnd, nullptr);
    // The thread state must let go of the object after a failed creation; probe lives on the
    // stack, so a pointer left here would soon dangle.
    EXPECT_EQ(FwGetThreadState()->m_pWndInit, nullptr);
}

// ---------------------------------------------------------------------------
// Reflection: the child's own map sees its notification first.

std::vector<std::string>* g_clicks = nullptr;

// Its handler returns nothing, which counts as handled: the parent does not see the click.
class ReflectingButton : public CFwButton {
protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnClickedHere() { g_clicks->push_back("child:" + std::to_string(GetDlgCtrlID())); }
};

FW_BEGIN_MESSAGE_MAP(ReflectingButton, CFwButton)
    FW_ON_CONTROL_REFLECT(BN_CLICKED, OnClickedHere)
FW_END_MESSAGE_MAP()

class LookingButton : public CFwButton {
protected:
    FW_DECLARE_MESSAGE_MAP()
    BOOL OnClickedLook() {
        g_clicks->push_back("child-looked:" + std::to_string(GetDlgCtrlID()));
        return FALSE;  // not handled: the parent gets it too
    }
};

FW_BEGIN_MESSAGE_MAP(LookingButton, CFwButton)
    FW_ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClickedLook)
FW_END_MESSAGE_MAP()

class ParentWnd : public CFwWnd {
protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnClicked(UINT id) { g_clicks->push_back("parent:" + std::to_string(id)); }
};

// The range includes both ends and so covers all three buttons of the test. A parent entry missing
// from the log therefore means that the child kept the click.
FW_BEGIN_MESSAGE_MAP(ParentWnd, CFwWnd)
    FW_ON_CONTROL_RANGE(BN_CLICKED, 101, 103, OnClicked)
FW_END_MESSAGE_MAP()

struct ReflectCase {
    // Picks the button: 101 handles its click, 102 has no handler of its own, 103 looks and lets
    // it pass.
    int id;
    // The log in order. For 103 it holds two entries, the child's before the parent's.
    std::vector<std::string> expected;
};

void PrintTo(const ReflectCase& c, std::ostream* os) {
    *os << "button" << c.id;
}

class Reflection : public testing::TestWithParam<ReflectCase> {};

TEST_P(Reflection, ChildHandlesItsOwnClickUnlessItLetsGo) {
    TestApp app;
    std::vector<std::string> clicks;
    g_clicks = &clicks;
    ParentWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPED, 0, 0, 300, 200, nullptr, nullptr));
    ReflectingButton reflecting;
    CFwButton plain;
    LookingButton looking;
    RECT r{0, 0, 50, 20};
    ASSERT_TRUE(reflecting.Create("a", BS_PUSHBUTTON | WS_VISIBLE, r, &parent, 101));
    ASSERT_TRUE(plain.Create("b", BS_PUSHBUTTON | WS_VISIBLE, r, &parent, 102));
    ASSERT_TRUE(looking.Create("c", BS_PUSHBUTTON | WS_VISIBLE, r, &parent, 103));

    const ReflectCase& c = GetParam();
    // The click is imitated by sending the parent the WM_COMMAND a button would send, with the
    // button's handle in lParam. The framework finds the child object through that handle.
    HWND button = ::GetDlgItem(parent.m_hWnd, c.id);
    ::SendMessageA(parent.m_hWnd, WM_COMMAND, MAKEWPARAM(c.id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    EXPECT_EQ(clicks, c.expected);
    // Destroys the three button windows as well, while their objects and the log are still alive.
    parent.DestroyWindow();
    g_clicks = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Reflection,
    testing::Values(ReflectCase{101, {"child:101"}}, ReflectCase{102, {"parent:102"}},
                    ReflectCase{103, {"child-looked:103", "parent:103"}}));

// WM_CTLCOLOR*: a child's own brush wins; otherwise the parent's WM_CTLCOLOR
// entry answers with the control type.

HBRUSH g_childBrush = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(0x1234));
// Neither value is a real GDI brush. They are only compared, so nothing may paint with them.
HBRUSH g_parentBrush = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(0x5678));

// Answers for the static type only; a null brush means the child declines and the parent is asked.
class ColouredChild : public CFwWnd {
protected:
    FW_DECLARE_MESSAGE_MAP()
    HBRUSH CtlColor(HDC, UINT type) { return type == CTLCOLOR_STATIC ? g_childBrush : nullptr; }
};

FW_BEGIN_MESSAGE_MAP(ColouredChild, CFwWnd)
    FW_ON_WM_CTLCOLOR_REFLECT(CtlColor)
FW_END_MESSAGE_MAP()

class ColouringParent : public CFwWnd {
public:
    // The control types that got as far as the parent, in order.
    std::vector<UINT> types;

protected:
    FW_DECLARE_MESSAGE_MAP()
    HBRUSH OnCtlColor(HDC, HWND, UINT type) {
        types.push_back(type);
        return g_parentBrush;
    }
};

FW_BEGIN_MESSAGE_MAP(ColouringParent, CFwWnd)
    FW_ON_WM_CTLCOLOR()
FW_END_MESSAGE_MAP()

TEST(CtlColor, ReflectedBrushWinsElseTheParentAnswersWithTheType) {
    TestApp app;
    ColouringParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr));
    ColouredChild child;
    // The children are created without WS_VISIBLE, so painting does not send colour messages of
    // its own and types holds only what the test sends.
    ASSERT_TRUE(child.SubclassWindow(MakeRawWindow("STATIC", "s", WS_CHILD, parent.m_hWnd, 1)));
    HWND plain = MakeRawWindow("STATIC", "t", WS_CHILD, parent.m_hWnd, 2);
    HDC dc = ::GetDC(parent.m_hWnd);
    // Sends what a control sends before it paints: the device context in wParam and the control's
    // handle in lParam, addressed to the parent.
    auto send = [&](UINT msg, HWND from) {
        return reinterpret_cast<HBRUSH>(::SendMessageA(parent.m_hWnd, msg, reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(from)));
    };
    EXPECT_EQ(send(WM_CTLCOLORSTATIC, child.m_hWnd), g_childBrush);
    EXPECT_EQ(send(WM_CTLCOLOREDIT, child.m_hWnd), g_parentBrush);  // the child declined
    EXPECT_EQ(send(WM_CTLCOLORSTATIC, plain), g_parentBrush);
    // Two entries for three messages: the first was answered by the child, the second was declined
    // and came on as CTLCOLOR_EDIT, the third came from a window with no framework object.
    EXPECT_EQ(parent.types, (std::vector<UINT>{CTLCOLOR_EDIT, CTLCOLOR_STATIC}));
    ::ReleaseDC(parent.m_hWnd, dc);
    parent.DestroyWindow();
}

// ---------------------------------------------------------------------------
// Tool tips: the default hit test names the child under the point.

TEST(ToolTips, DefaultHitTestGivesTheChildUnderThePoint) {
    TestApp app;
    CFwWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    HWND child = MakeRawWindow("STATIC", "c", WS_CHILD | WS_VISIBLE, parent.m_hWnd, 42);
    ::MoveWindow(child, 50, 10, 40, 20, FALSE);
    ASSERT_TRUE(parent.EnableToolTips(TRUE));
    EXPECT_NE(FwGetToolTipControl(FALSE), nullptr);
    TOOLINFOA info{};
    // The child covers x 50 to 89 and y 10 to 29 of the parent, so (60, 15) hits it and gives its
    // control id. The point (5, 5) below lies outside and gives -1.
    EXPECT_EQ(parent.OnToolHitTest(CFwPoint(60, 15), &info), 42);
    EXPECT_EQ(info.hwnd, parent.m_hWnd);
    // With TTF_IDISHWND set, uId holds the child's window handle and not its control id; the id is
    // the return value.
    EXPECT_EQ(info.uId, reinterpret_cast<UINT_PTR>(child));
    EXPECT_TRUE(info.uFlags & TTF_IDISHWND);
    EXPECT_EQ(parent.OnToolHitTest(CFwPoint(5, 5), nullptr), -1);
    parent.DestroyWindow();
}

// ---------------------------------------------------------------------------
// Exceptions never leave the window procedure.

class ThrowingWnd : public CFwWnd {
public:
    // Shows that a window whose creation failed still gets its final call, once.
    int postNcDestroyCalls = 0;

protected:
    FW_DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCT) {
        if (failCreate) {
            // Framework exceptions are thrown as pointers to heap objects, while OnAppThrows below
            // throws a standard exception by value. The window procedure has to catch both kinds.
            throw new CFwResourceException();
        }
        return 0;
    }
    void OnCommandThrows() { throw new CFwNotSupportedException(); }
    LRESULT OnAppThrows(WPARAM, LPARAM) { throw std::runtime_error("not a framework exception"); }
    void PostNcDestroy() override { ++postNcDestroyCalls; }

public:
    // Must be set before CreateEx, because OnCreate runs inside that call.
    bool failCreate = false;
};

FW_BEGIN_MESSAGE_MAP(ThrowingWnd, CFwWnd)
    FW_ON_WM_CREATE()
    FW_ON_COMMAND(900, OnCommandThrows)
    FW_ON_MESSAGE(WM_APP + 1, OnAppThrows)
FW_END_MESSAGE_MAP()

TEST(WndProcException, CreateHandlerThrowingMakesCreationFail) {
    TestApp app;
    ThrowingWnd wnd;
    wnd.failCreate = true;
    EXPECT_FALSE(wnd.CreateEx(0, nullptr, "t", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    // TestApp notes the message whose handler threw. WM_CREATE alone shows that the exception
    // reached the application once and that no later message threw.
    EXPECT_EQ(app.exceptionMessages, std::vector<UINT>{WM_CREATE});
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    // The half-made window is destroyed on the way out, which leads to the usual final call.
    EXPECT_EQ(wnd.postNcDestroyCalls, 1);
}

TEST(WndProcException, OtherMessagesGetTheApplicationsAnswer) {
    TestApp app;
    ThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "t", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(wnd.SendCommand(900), 1);  // WM_COMMAND: handled
    // An exception in another message gives 0, where WM_COMMAND gave 1. The thrown object is not
    // of the framework's own type and is still stopped.
    EXPECT_EQ(wnd.SendMessage(WM_APP + 1), 0);
    EXPECT_EQ(app.exceptionMessages, (std::vector<UINT>{WM_COMMAND, WM_APP + 1}));
    EXPECT_TRUE(::IsWindow(wnd.m_hWnd));  // the window survives
    wnd.DestroyWindow();
}

// ---------------------------------------------------------------------------
// Dispatch of registered messages, styles and disabled commands.

UINT g_registered = ::RegisterWindowMessageA("FwTest-Registered");

class DispatchWnd : public CFwWnd {
public:
    int commands = 0;
    BOOL enableCommand = TRUE;

protected:
    FW_DECLARE_MESSAGE_MAP()
    LRESULT OnRegistered(WPARAM w, LPARAM) { return static_cast<LRESULT>(w * 2); }
    void OnDoIt() { ++commands; }
    // The framework asks this handler before it carries out command 500; the answer follows
    // enableCommand, which the test switches.
    void OnUpdateDoIt(CFwCmdUI* ui) { ui->Enable(enableCommand); }
};

FW_BEGIN_MESSAGE_MAP(DispatchWnd, CFwWnd)
    FW_ON_REGISTERED_MESSAGE(g_registered, OnRegistered)
    FW_ON_COMMAND(500, OnDoIt)
    FW_ON_UPDATE_COMMAND_UI(500, OnUpdateDoIt)
FW_END_MESSAGE_MAP()

TEST(Dispatch, RegisteredMessageReachesItsEntry) {
    TestApp app;
    DispatchWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "d", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(wnd.SendMessage(g_registered, 21), 42);
    wnd.DestroyWindow();
}

TEST(Dispatch, MenuCommandDisabledByItsUpdateHandlerIsNotCarriedOut) {
    TestApp app;
    DispatchWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "d", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    wnd.SendCommand(500);
    EXPECT_EQ(wnd.commands, 1);
    wnd.enableCommand = FALSE;
    // The update handler now disables the command, so OnDoIt is not called and the count stays at
    // 1.
    wnd.SendCommand(500);
    EXPECT_EQ(wnd.commands, 1);
    wnd.DestroyWindow();
}

TEST(Styles, ModifyStyleReportsChangesOnly) {
    TestApp app;
    CFwWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "s", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    // The first argument holds the bits to remove, the second the bits to add. The result is TRUE
    // only if the style changed, so the same call repeated below returns FALSE.
    EXPECT_TRUE(wnd.ModifyStyle(0, WS_VSCROLL, SWP_NOREDRAW));
    EXPECT_TRUE(wnd.GetStyle() & WS_VSCROLL);
    EXPECT_FALSE(wnd.ModifyStyle(0, WS_VSCROLL));
    EXPECT_TRUE(wnd.ModifyStyleEx(0, WS_EX_TOOLWINDOW));
    EXPECT_TRUE(wnd.GetExStyle() & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(wnd.ModifyStyle(WS_VSCROLL, 0));
    EXPECT_FALSE(wnd.GetStyle() & WS_VSCROLL);
    wnd.DestroyWindow();
}

}  // namespace
