/*
 * Tests how the dialog library drives the Windows input method and routes help requests, with both
 * outside interfaces replaced by recorders. Each fixture installs its recorders in SetUp and takes
 * them out in TearDown. The recorders append to logs at file level, so the table-driven tests that
 * compare a log clear it before each row acts. Expected results are therefore whole call
 * sequences, where order counts as well as content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeyboardTestSupport.h"
#include "uilib/dialog/QxHelp.h"
#include "uilib/dialog/QxInputMethod.h"

namespace {

// Records the input-method calls; one context for every window.
std::vector<std::string> g_imeCalls;
// What the getters below report. No fixture resets these two, so a test that depends on them sets
// both first.
DWORD g_standInConversion = 0;
BOOL g_standInOpen = FALSE;
HIMC const kContext = reinterpret_cast<HIMC>(static_cast<UINT_PTR>(0x1234));

// Upper-case hex without leading zeros, so 0x19 is logged as "19". A DWORD needs at most eight
// digits, well within the buffer.
std::string Hex(DWORD value) {
    char text[16];
    ::wsprintfA(text, "%lX", value);
    return text;
}

HIMC WINAPI StandInGetContext(HWND) {
    g_imeCalls.push_back("get");
    return kContext;
}
BOOL WINAPI StandInRelease(HWND, HIMC) {
    g_imeCalls.push_back("release");
    return TRUE;
}
HIMC WINAPI StandInAssociate(HWND, HIMC context) {
    g_imeCalls.push_back(context ? "associate" : "associate none");
    return kContext;
}
// The two getters leave no log entry, so the expected lists show only taking and releasing the
// context and changes to it.
BOOL WINAPI StandInGetOpen(HIMC) { return g_standInOpen; }
BOOL WINAPI StandInSetOpen(HIMC, BOOL open) {
    g_imeCalls.push_back(open ? "open" : "close");
    return TRUE;
}
BOOL WINAPI StandInGetConversion(HIMC, DWORD* mode) {
    *mode = g_standInConversion;
    return TRUE;
}
BOOL WINAPI StandInSetConversion(HIMC, DWORD mode) {
    g_imeCalls.push_back("conversion " + Hex(mode));
    return TRUE;
}

const QxInputMethodCalls kStandIn = {StandInGetContext, StandInRelease,       StandInAssociate,    StandInGetOpen,
                                     StandInSetOpen,    StandInGetConversion, StandInSetConversion};

// The remembered state outlives a single window, so the fixture saves it before a test and puts it
// back afterwards.
class InputMethodModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetInputMethodCalls(&kStandIn);
        saved_ = GetRememberedImeState();
        window_ = ::CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
        // Cleared after the window exists, so that anything logged during its creation is not
        // counted.
        g_imeCalls.clear();
    }
    void TearDown() override {
        ::DestroyWindow(window_);
        SetInputMethodCalls(nullptr);
        SetRememberedImeState(saved_);
    }
    DWORD saved_ = 0;
    HWND window_ = nullptr;
};

// The top bit of the remembered value means open and the rest is the conversion mode: 0x80000019
// is open with 0x19. Modes 0 and 77 both restore that pair. Mode 205 makes the same calls as 5 but
// also remembers the result, 0x80000000 | 0x20001 = 0x80020001. Likewise 202 closes as 2 does and
// drops the open bit, leaving 0x19. Modes 200, 203 and 250 change nothing, yet still release the
// context they took.
TEST_F(InputMethodModeTest, ModesSetTheInputMethodAndTheRememberedState) {
    constexpr DWORD kStart = 0x80000019;  // open, hiragana
    struct Case {
        WORD mode;
        std::vector<std::string> calls;
        DWORD remembered;
    } cases[] = {
        {0, {"get", "open", "conversion 19", "release"}, kStart},
        {77, {"get", "open", "conversion 19", "release"}, kStart},
        {1, {"get", "open", "release"}, kStart},
        {2, {"get", "close", "release"}, kStart},
        {3, {"get", "associate none", "release"}, kStart},
        {5, {"get", "conversion 20001", "open", "release"}, kStart},
        {106, {"get", "conversion 90001", "open", "release"}, kStart},
        {205, {"get", "conversion 20001", "open", "release"}, 0x80020001},
        {202, {"get", "close", "release"}, 0x19},
        {200, {"get", "release"}, kStart},
        {203, {"get", "release"}, kStart},
        {250, {"get", "release"}, kStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SetRememberedImeState(kStart);
        g_imeCalls.clear();
        ApplyInputMethodMode(window_, c.mode);
        EXPECT_EQ(g_imeCalls, c.calls);
        EXPECT_EQ(GetRememberedImeState(), c.remembered);
    }
}

TEST_F(InputMethodModeTest, LosingTheFocusSavesConversionAndOpenState) {
    struct Case {
        DWORD conversion;
        BOOL open;
        DWORD remembered;
    } cases[] = {{0x10001, FALSE, 0x10001}, {0x30001, TRUE, 0x80030001}};
    // The open flag is added to the conversion as the top bit: 0x30001 while open becomes
    // 0x80030001, and 0x10001 while closed stays as it is.
    for (const Case& c : cases) {
        g_standInConversion = c.conversion;
        g_standInOpen = c.open;
        SaveInputMethodState(window_);
        EXPECT_EQ(GetRememberedImeState(), c.remembered);
    }
}

TEST_F(InputMethodModeTest, DialogChangesTheModeOfAnItemById) {
    CFwDialogTemplateBuilder t(kTopStyle, L"modes");
    t.Add(kEdit, kChild | WS_TABSTOP | WS_BORDER, 1001, L"", 5, 5);
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.Make(t));
    // The return value is the item's previous mode: 0 at first, then the 205 just set. An id that
    // is not in the template also gives 0, so 0 alone does not prove that the item exists.
    EXPECT_EQ(dialog.SetItemInputMethodMode(1001, 205), 0);
    EXPECT_EQ(dialog.SetItemInputMethodMode(1001, 2), 205);
    EXPECT_EQ(dialog.SetItemInputMethodMode(4242, 2), 0);
    dialog.DestroyWindow();
}

// What the dialogs hand to the program's help path.
struct HelpCall {
    HWND main;
    HWND dialog;
    DWORD data;
};
std::vector<HelpCall> g_helpCalls;

bool RecordHelp(HWND main, HWND dialog, DWORD context) {
    g_helpCalls.push_back({main, dialog, context});
    return false;
}

class ContextHelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetHelpRequestProc(RecordHelp);
        g_helpCalls.clear();
    }
    void TearDown() override { SetHelpRequestProc(nullptr); }
};

TEST_F(ContextHelpTest, RightClickOpensTheItemTopicOrPassesOn) {
    // A library dialog nested in another, so that default processing shows
    // as the message reaching the parent.
    CFwDialogTemplateBuilder outer(kTopStyle, L"outer", 200, 150);
    CFwDialogTemplateBuilder inner(kNestedStyle, L"", 150, 100);
    inner.Add(kEdit, kChild | WS_BORDER, 3001, L"", 5, 5).Add(kEdit, kChild | WS_BORDER, 3002, L"", 5, 30);
    RecordingDialog parent, nested;
    ASSERT_TRUE(parent.Make(outer));
    ASSERT_TRUE(nested.Make(inner, &parent));
    ::SetWindowContextHelpId(nested.Item(3001), 42);
    ::SetWindowContextHelpId(nested.Item(3002), static_cast<DWORD>(-1));
    struct Case {
        int item;
        DWORD options;
        size_t helpCalls;
        size_t passedOn;
    } cases[] = {
        {3001, 0x73, 1, 0},
        {3002, 0x73, 0, 1},
        {3001, 0x73 & ~0x10u, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        g_helpCalls.clear();
        parent.contextMenus.clear();
        nested.m_dwOptions = c.options;
        HWND item = nested.Item(c.item);
        // WM_CONTEXTMENU carries screen coordinates, so the window rectangle is used without
        // conversion; two pixels in lies inside the item.
        RECT rc;
        ::GetWindowRect(item, &rc);
        ::SendMessageA(nested.m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(item),
                       MAKELPARAM(rc.left + 2, rc.top + 2));
        // Fatal on a mismatch, because the entry at index 0 is read below.
        ASSERT_EQ(g_helpCalls.size(), c.helpCalls);
        EXPECT_EQ(parent.contextMenus.size(), c.passedOn);
        if (c.helpCalls) {
            EXPECT_EQ(g_helpCalls[0].dialog, nested.m_hWnd) << "its menus and captures are cancelled";
            EXPECT_EQ(g_helpCalls[0].data, 42u);
        }
    }
    nested.DestroyWindow();
    parent.DestroyWindow();
}

TEST_F(ContextHelpTest, F1AndTheHelpButtonUseTheirIds) {
    CFwDialogTemplateBuilder t(kTopStyle, L"help");
    t.Add(kEdit, kChild | WS_TABSTOP | WS_BORDER, 1001, L"", 5, 5).Add(kEdit, kChild | WS_TABSTOP | WS_BORDER, 1002, L"", 5, 25);
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.Make(t));
    ::SetWindowContextHelpId(dialog.Item(1001), 77);
    // Item 1001 has topic 77, item 1002 has none and the dialog itself has 500. F1 on 1002 opens
    // nothing, so the dialog's id is no fallback for an item, while IDHELP gives 500 even with the
    // focus on 1001.
    struct Case {
        const char* label;
        int focus;
        DWORD options;
        UINT message;
        WPARAM wParam;
        std::vector<DWORD> topics;
    } cases[] = {
        {"F1 on an item with an id", 1001, 0x73, WM_HELP, 0, {77}},
        {"F1 on an item without one", 1002, 0x73, WM_HELP, 0, {}},
        {"F1 help switched off", 1001, 0x73 & ~0x20u, WM_HELP, 0, {}},
        {"help command", 1001, 0x73, WM_COMMAND, ID_HELP, {77}},
        {"help button uses the dialog's id", 1001, 0x73, WM_COMMAND, IDHELP, {500}},
    };
    ::SetWindowContextHelpId(dialog.m_hWnd, 500);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        g_helpCalls.clear();
        dialog.m_dwOptions = c.options;
        ::SetFocus(dialog.Item(c.focus));
        // Only the size is filled in. The structure names no control, so the focus set above
        // decides which item's topic is opened.
        HELPINFO info = {};
        info.cbSize = sizeof info;
        ::SendMessageA(dialog.m_hWnd, c.message, c.wParam, c.message == WM_HELP ? reinterpret_cast<LPARAM>(&info) : 0);
        // Comparing the full list also catches a topic that is opened twice.
        std::vector<DWORD> topics;
        for (const HelpCall& call : g_helpCalls)
            topics.push_back(call.data);
        EXPECT_EQ(topics, c.topics);
    }
    dialog.DestroyWindow();
}

}  // namespace
