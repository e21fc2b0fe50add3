// The status-message protocol, tool-tip text, fly-by status of toolbar
// buttons, and help mode.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "FrameTestSupport.h"
#include "TestSupport.h"
#include "framework/FwMDIFrameWnd.h"
#include "framework/FwToolBar.h"

namespace {

using namespace fwtest;

class StatusFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new RecordingFrame;
        ASSERT_TRUE(frame->LoadFrame(108, WS_OVERLAPPEDWINDOW));
        frame->SetWindowPos(static_cast<HWND>(nullptr), 0, 0, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_TRUE(status.Make(frame));
        frame->RecalcLayout();
    }
    void TearDown() override {
        if (frame && ::IsWindow(frame->m_hWnd)) {
            frame->DestroyWindow();
        }
        PumpPending();
    }
    TestApp app;
    StatusBar status;
    RecordingFrame* frame = nullptr;
};

TEST_F(StatusFrameTest, MessageStringsShowPromptsAndPopToTheIdlePrompt) {
    struct Step {
        UINT msg;
        WPARAM wParam;
        const char* text;  // lParam text, or null
        const char* shown;
    } steps[] = {
        {WM_SETMESSAGESTRING, kIdOpen, nullptr, "Open the card"},        // prompt before the '\n'
        {WM_SETMESSAGESTRING, 0, "Printing page 1", "Printing page 1"},  // text as given
        {WM_POPMESSAGESTRING, FW_IDS_IDLEMESSAGE, nullptr, "Ready"},
        {WM_SETMESSAGESTRING, 0x8FFF, nullptr, ""},                      // no string: empty
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.shown);
        frame->SendMessage(s.msg, s.wParam, reinterpret_cast<LPARAM>(s.text));
        EXPECT_STREQ(status.Text(), s.shown);
    }
    // The answer is the id shown before.
    frame->SendMessage(WM_SETMESSAGESTRING, kIdOpen);
    EXPECT_EQ(frame->SendMessage(WM_SETMESSAGESTRING, kIdPrint), static_cast<LRESULT>(kIdOpen));
}

TEST_F(StatusFrameTest, MenuSelectionShowsTheItemPrompt) {
    HMENU menu = ::GetMenu(frame->m_hWnd);
    ASSERT_NE(menu, nullptr);
    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(kIdOpen, MF_STRING), reinterpret_cast<LPARAM>(menu));
    EXPECT_STREQ(status.Text(), "Open the card");
    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);  // the menu closed
    EXPECT_STREQ(status.Text(), "Ready");
}

TEST_F(StatusFrameTest, MdiChildStatusGoesToTheMainFrame) {
    // A child frame has no status bar of its own.
    auto* mdi = new CFwMDIFrameWnd;
    ASSERT_TRUE(mdi->LoadFrame(108, WS_OVERLAPPEDWINDOW));
    FrameGuard guard(mdi);
    StatusBar mdiStatus;
    ASSERT_TRUE(mdiStatus.Make(mdi));
    auto* child = new CFwMDIChildWnd;
    ASSERT_TRUE(child->LoadFrame(109, WS_CHILD | WS_OVERLAPPEDWINDOW, mdi));
    child->SendMessage(WM_SETMESSAGESTRING, kIdPrint);
    EXPECT_STREQ(mdiStatus.Text(), "Print the card");
    mdi->DestroyWindow();
}

TEST_F(StatusFrameTest, ToolTipTextIsThePartAfterTheNewline) {
    NMTTDISPINFOA ansi{};
    ansi.hdr.hwndFrom = frame->m_hWnd;
    ansi.hdr.idFrom = kIdOpen;
    ansi.hdr.code = TTN_NEEDTEXTA;
    frame->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&ansi));
    EXPECT_STREQ(ansi.szText, "Open");

    NMTTDISPINFOW wide{};
    wide.hdr.hwndFrom = frame->m_hWnd;
    wide.hdr.idFrom = kIdPrint;
    wide.hdr.code = TTN_NEEDTEXTW;
    frame->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&wide));
    EXPECT_EQ(std::wstring(wide.szText), L"Print");

    // No string of the id: the request is left for whoever knows the text
    // (an MDI frame's main frame after its active child).
    NMTTDISPINFOW unknown{};
    unknown.hdr.hwndFrom = frame->m_hWnd;
    unknown.hdr.idFrom = 0x8FFF;
    unknown.hdr.code = TTN_NEEDTEXTW;
    ::lstrcpyW(unknown.szText, L"left alone");
    frame->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&unknown));
    EXPECT_EQ(std::wstring(unknown.szText), L"left alone");
}

// A bar made or set with CBRS_TOOLTIPS takes part in the thread's tool tips:
// the message loop asks it for the tool under the pointer (fly-by help asks
// too, but for the command only). Without the style, or for a toolbar control
// that shows its own tips, no.
class TippedBar : public FixedBar {
public:
    TippedBar() : FixedBar(0, 24) {}
    // One tool over the whole bar, wherever the pointer is.
    INT_PTR OnToolHitTest(CFwPoint, TOOLINFOA* info) const override {
        if (info) {
            askedForTool = true;
            info->hwnd = m_hWnd;
            info->uId = kIdOpen;
            GetClientRect(&info->rect);
        }
        return kIdOpen;
    }
    mutable bool askedForTool = false;
};

struct TipStyleCase {
    const char* label;
    DWORD made;     // bar style at creation
    DWORD changed;  // then set with SetBarStyle (0: left)
    bool tips;
    friend void PrintTo(const TipStyleCase& c, std::ostream* os) { *os << c.label; }
};

class BarToolTips : public StatusFrameTest, public testing::WithParamInterface<TipStyleCase> {};

TEST_P(BarToolTips, OnlyBarsWithTheStyleTakePart) {
    const TipStyleCase& c = GetParam();
    TippedBar bar;
    ASSERT_TRUE(bar.Make(frame, CBRS_TOP | c.made, 0xE810));
    if (c.changed)
        bar.SetBarStyle(CBRS_TOP | c.changed);
    frame->RecalcLayout();
    frame->ShowWindow(SW_SHOWNA);
    PumpUntil(app, [] { return false; }, 30);
    bar.askedForTool = false;
    bar.PostMessage(WM_MOUSEMOVE, 0, PointParam(CFwPoint(10, 10)));
    PumpUntil(app, [] { return false; }, 60);
    EXPECT_EQ(bar.askedForTool, c.tips);
    bar.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BarToolTips,
    testing::Values(TipStyleCase{"made_with_tips", CBRS_TOOLTIPS, 0, true},
                    TipStyleCase{"made_without", 0, 0, false},
                    TipStyleCase{"tips_set_later", 0, CBRS_TOOLTIPS | CBRS_FLYBY, true},
                    TipStyleCase{"tips_taken_away", CBRS_TOOLTIPS, CBRS_FLYBY, false}),
    [](const testing::TestParamInfo<TipStyleCase>& info) { return std::string(info.param.label); });

TEST_F(StatusFrameTest, AToolbarControlWithItsOwnTipsGetsNoSecondOne) {
    CFwToolBar bar;
    ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY));
    ASSERT_NE(::SendMessageA(bar.m_hWnd, TB_GETTOOLTIPS, 0, 0), 0) << "the control's own tips";
    EXPECT_EQ(bar.m_nFlags & FW_WNDF_TOOLTIPS, 0u);
}

TEST_F(StatusFrameTest, FlyByShowsAfterADelayAndPopsAfterLeaving) {
    CFwToolBar bar;
    ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_FLYBY));
    const UINT ids[] = {kIdOpen, kIdPrint};
    ASSERT_TRUE(bar.SetButtons(ids, 2));
    frame->RecalcLayout();
    frame->ShowWindow(SW_SHOWNA);
    frame->SendMessage(WM_POPMESSAGESTRING, FW_IDS_IDLEMESSAGE);
    CFwRect button;
    bar.GetItemRect(0, &button);
    const CFwRect bar2 = [&] {
        CFwRect r;
        bar.GetItemRect(1, &r);
        return r;
    }();
    CFwRect client;
    bar.GetClientRect(&client);
    ASSERT_GT(client.right, bar2.right + 10);  // room to the right of the buttons

    const auto start = std::chrono::steady_clock::now();
    bar.PostMessage(WM_MOUSEMOVE, 0, PointParam(button.CenterPoint()));
    PumpUntil(app, [] { return false; }, 60);
    EXPECT_STREQ(status.Text(), "Ready");  // not yet: the show timer runs
    ASSERT_TRUE(PumpUntil(app, [&] { return status.Text().Compare("Open the card") == 0; }));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    EXPECT_EQ(FwGetThreadState()->m_nLastStatus, kIdOpen);
    EXPECT_EQ(FwGetThreadState()->m_pLastStatus, &bar);

    // While a prompt shows, moving to the next button changes it at once.
    bar.PostMessage(WM_MOUSEMOVE, 0, PointParam(bar2.CenterPoint()));
    PumpUntil(app, [] { return false; }, 30);
    EXPECT_STREQ(status.Text(), "Print the card");

    bar.PostMessage(WM_MOUSEMOVE, 0, PointParam(CFwPoint(client.right - 3, client.bottom / 2)));
    ASSERT_TRUE(PumpUntil(app, [&] { return status.Text().Compare("Ready") == 0; }));
    EXPECT_EQ(FwGetThreadState()->m_nLastStatus, 0u);
}

// A child that names its own help context.
class HelpChild : public CFwWnd {
protected:
    FW_DECLARE_MESSAGE_MAP()
    LRESULT OnHelpHitTest(WPARAM, LPARAM) { return 4242; }
};
FW_BEGIN_MESSAGE_MAP(HelpChild, CFwWnd)
    FW_ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
FW_END_MESSAGE_MAP()

TEST_F(StatusFrameTest, HelpModeAsksTheClickedWindowForItsContext) {
    HelpChild child;
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_VISIBLE, CFwRect(100, 100, 200, 200), frame, 500));
    frame->ShowWindow(SW_SHOWNA);
    struct Case {
        const char* name;
        UINT msg;
        WPARAM wParam;
        POINT at;  // frame client coordinates
        bool expectHelp;
        DWORD_PTR data;
        UINT cmd;
    } cases[] = {
        {"click on the child", WM_LBUTTONDOWN, MK_LBUTTON, {150, 150}, true, 4242, HELP_CONTEXT},
        {"click where nobody answers", WM_LBUTTONDOWN, MK_LBUTTON, {20, 20}, true, 0, HELP_FINDER},
        {"escape", WM_KEYDOWN, VK_ESCAPE, {0, 0}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame->helpCalls.clear();
        frame->PostMessage(c.msg, c.wParam, c.msg == WM_KEYDOWN ? 0 : PointParam(c.at));
        frame->SendCommand(ID_CONTEXT_HELP);
        EXPECT_FALSE(frame->IsInHelpMode());
        ASSERT_EQ(frame->helpCalls.size(), c.expectHelp ? 1u : 0u);
        if (c.expectHelp) {
            EXPECT_EQ(frame->helpCalls[0].data, c.data);
            EXPECT_EQ(frame->helpCalls[0].cmd, c.cmd);
        }
    }
    child.DestroyWindow();
}

TEST_F(StatusFrameTest, HelpCommandsCallTheFramesHelp) {
    frame->SendCommand(ID_HELP);
    ASSERT_EQ(frame->helpCalls.size(), 1u);
    EXPECT_EQ(frame->helpCalls[0].data, static_cast<DWORD_PTR>(0x20000 + 108));  // the frame's own topic
    EXPECT_EQ(frame->helpCalls[0].cmd, static_cast<UINT>(HELP_CONTEXT));
    frame->SendMessage(WM_SETMESSAGESTRING, kIdOpen);  // a command being tracked
    frame->SendCommand(ID_HELP);
    ASSERT_EQ(frame->helpCalls.size(), 2u);
    EXPECT_EQ(frame->helpCalls[1].data, static_cast<DWORD_PTR>(0x10000 + kIdOpen));
    frame->SendCommand(ID_HELP_FINDER);
    ASSERT_EQ(frame->helpCalls.size(), 3u);
    EXPECT_EQ(frame->helpCalls[2].cmd, static_cast<UINT>(HELP_FINDER));
}

}  // namespace

