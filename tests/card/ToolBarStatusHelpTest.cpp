// The card strip's tool bars tell the status bar what their buttons do: a
// prompt after resting on a button, at once while the mouse button is held
// or a prompt is up, none once the mouse has left the buttons or the window
// or the program is no longer active. Separators have none.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

#include "card/ToolBarStatusHelp.h"

namespace {

constexpr UINT kPrint = 32771, kSave = 32772;

class ToolBarStatus : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX init{sizeof init, ICC_BAR_CLASSES};
        ::InitCommonControlsEx(&init);
        owner = ::CreateWindowExW(0, L"STATIC", L"strip", WS_POPUP | WS_VISIBLE, 0, 0, 300, 40, nullptr, nullptr,
                                  nullptr, nullptr);
        bar = ::CreateWindowExW(0, TOOLBARCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | CCS_NORESIZE, 0, 0,
                                200, 24, owner, nullptr, nullptr, nullptr);
        ::SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        TBBUTTON buttons[3] = {};
        buttons[0] = {I_IMAGENONE, static_cast<int>(kPrint), TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0};
        buttons[1] = {0, 0, TBSTATE_ENABLED, BTNS_SEP, {}, 0, 0};
        buttons[2] = {I_IMAGENONE, static_cast<int>(kSave), TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0};
        ::SendMessageW(bar, TB_ADDBUTTONSW, 3, reinterpret_cast<LPARAM>(buttons));
        help.Attach(owner, {bar}, [this](UINT id) { shown.push_back(id); });
    }
    void TearDown() override { ::DestroyWindow(owner); }
    // The middle of a button, in the bar's client coordinates and on the screen.
    POINT Middle(int index, bool onScreen = false) const {
        RECT r{};
        ::SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        if (onScreen)
            ::ClientToScreen(bar, &p);
        return p;
    }
    void Mouse(UINT message, POINT client) {
        MSG msg{};
        msg.hwnd = bar;
        msg.message = message;
        msg.lParam = MAKELPARAM(client.x, client.y);
        help.Filter(msg);
    }

    HWND owner = nullptr, bar = nullptr;
    CToolBarStatusHelp help;
    std::vector<UINT> shown;
};

TEST_F(ToolBarStatus, ButtonsAndSeparatorsByPlace) {
    EXPECT_EQ(CToolBarStatusHelp::CommandAt(bar, Middle(0)), kPrint);
    EXPECT_EQ(CToolBarStatusHelp::CommandAt(bar, Middle(1)), 0u) << "a separator";
    EXPECT_EQ(CToolBarStatusHelp::CommandAt(bar, Middle(2)), kSave);
    EXPECT_EQ(CToolBarStatusHelp::CommandAt(bar, {190, 12}), 0u) << "past the last button";
}

TEST_F(ToolBarStatus, APromptAfterRestingAndGoneOnceTheMouseLeaves) {
    Mouse(WM_MOUSEMOVE, Middle(0));
    EXPECT_TRUE(shown.empty()) << "not before the wait";
    help.OnTimerAt(CToolBarStatusHelp::kWaitTimer, Middle(0, true), bar, true, false);
    EXPECT_EQ(shown, std::vector<UINT>{kPrint});
    // With a prompt up the next button's comes at once.
    Mouse(WM_MOUSEMOVE, Middle(2));
    EXPECT_EQ(shown, (std::vector<UINT>{kPrint, kSave}));
    Mouse(WM_MOUSEMOVE, Middle(1));
    EXPECT_EQ(shown, (std::vector<UINT>{kPrint, kSave, 0}));
    EXPECT_EQ(help.Shown(), 0u);
}

TEST_F(ToolBarStatus, HeldButtonShowsAtOnceAndTheReleaseClears) {
    Mouse(WM_LBUTTONDOWN, Middle(2));
    EXPECT_EQ(shown, std::vector<UINT>{kSave});
    Mouse(WM_LBUTTONUP, Middle(2));
    EXPECT_EQ(shown, (std::vector<UINT>{kSave, 0}));
}

// The check while a prompt is up: another window under the mouse, or the
// program no longer active, clears it; a held mouse button changes nothing.
TEST_F(ToolBarStatus, TheCheckClearsWhenTheMouseOrTheProgramIsGone) {
    struct Case {
        const char* what;
        bool overBar, active, leftDown;
        bool cleared;
    };
    const Case cases[] = {{"still on the button", true, true, false, false},
                          {"over another window", false, true, false, true},
                          {"the program inactive", true, false, false, true},
                          {"the mouse button held", false, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        Mouse(WM_LBUTTONDOWN, Middle(0));
        Mouse(WM_MOUSEMOVE, Middle(0));
        ASSERT_EQ(help.Shown(), kPrint);
        shown.clear();
        help.OnTimerAt(CToolBarStatusHelp::kCheckTimer, Middle(0, true), c.overBar ? bar : ::GetDesktopWindow(),
                       c.active, c.leftDown);
        EXPECT_EQ(help.Shown(), c.cleared ? 0u : kPrint);
        EXPECT_EQ(shown, c.cleared ? std::vector<UINT>{0} : std::vector<UINT>{});
        Mouse(WM_LBUTTONUP, Middle(0));
    }
}

}  // namespace
