// The setting-screen commands on a main frame made in this process (which
// has no card window, so the panes' places are seen in the running program,
// FrameTest.cpp): what each side remembers across a close, the screen states,
// the wide flag, the address book's choice, the key set each screen brings,
// the help topic of each screen, and help with and without the help file.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "WindowTestKit.h"
#include "app/commands/ScreenCommands.h"
#include "app/frame/MainFrame.h"
#include "services/commands/HelpTopic.h"
#include "commands/CommandIds.h"
#include "framework/FwWinApp.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxHelp.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace {

// These tests drive a CMainFrame by sending WM_COMMAND straight to its window, then read the
// frame's screen fields, its mode and its command-status conditions. The ScreenCommands fixture
// builds the frame, and ScreenHelpFile extends it by routing message boxes and the help viewer
// into recorders that fill g_messages and g_help. The help topic table needs no window and calls
// ScreenHelpContext directly. Each command is followed by a pump of the message queue, so posted
// follow-up work is done before a test looks at the result.
constexpr std::uint32_t kScreenClosed = 0x0F80006A, kScreenShown = 0x0F80006B, kScreenWide = 0x0F80006C;

class ScreenTestApp : public CFwWinApp {
public:
    ScreenTestApp() : CFwWinApp("ScreenCommandsTest") {}
};

std::vector<std::wstring> g_messages;
// Lines are joined without a separator, so a phrase wrapped over two lines of the box can still be
// found in the recorded text. The box is closed by a posted message, which is handled after this
// observer has returned; without it the box would wait for a user.
void RecordMessage(HWND dialog, const MessageBoxData& data) {
    std::wstring text;
    for (int i = 0; i < data.lineCount; ++i)
        text += Cp932ToWide(data.lines[i].GetString());
    g_messages.push_back(text);
    ::PostMessageW(dialog, WM_CLOSE, 0, 0);
}

struct HelpCall {
    std::string file;
    DWORD context = 0;
};
std::vector<HelpCall> g_help;
HWND g_helpAnswer = nullptr;
// Takes the place of the HTML help call. A null file is stored as an empty string, because
// building a std::string from null is undefined. The returned g_helpAnswer decides the outcome: a
// window handle means the viewer opened, null means it failed.
HWND WINAPI RecordHelp(HWND, LPCSTR file, UINT, DWORD_PTR data) {
    g_help.push_back({file ? file : "", static_cast<DWORD>(data)});
    return g_helpAnswer;
}

class ScreenCommands : public ::testing::Test {
protected:
    void SetUp() override {
        InstallScreenCommands();
        frame = new CMainFrame;
        ASSERT_TRUE(frame->CreateMain(0));
        hwnd = frame->m_hWnd;
        app.m_pMainWnd = frame;
        ::SetWindowPos(hwnd, nullptr, 0, 0, 1000, 700, SWP_NOZORDER | SWP_SHOWWINDOW);
        pctest::PumpPending();
        // The selection and closing tests send their first commands without switching mode, so
        // they depend on the frame starting on the front.
        ASSERT_EQ(frame->GetMode(), kModeFront);
    }
    void TearDown() override {
        // TearDown also runs after a failed assertion in SetUp, when hwnd may still be null;
        // IsWindow is then false and nothing is destroyed.
        if (::IsWindow(hwnd))
            ::DestroyWindow(hwnd);
        // The application object outlives the window, so its pointer to the frame is cleared here.
        app.m_pMainWnd = nullptr;
    }
    // The command id sits in the low word with a zero high word and no control handle, the form a
    // menu choice has. SendMessage returns once the frame has handled it, and the pump then drains
    // whatever the handler posted.
    void Send(UINT command) {
        ::SendMessageW(hwnd, WM_COMMAND, command, 0);
        pctest::PumpPending();
    }
    // The mode commands are numbered in step with the mode constants, so the mode serves as an
    // offset from kCmdFrontDesignMode. A failed assertion returns only from this helper; the
    // calling test carries on.
    void SwitchTo(int mode) {
        Send(kCmdFrontDesignMode + static_cast<UINT>(mode));
        ASSERT_EQ(frame->GetMode(), mode);
    }
    UINT FrontScreen() const { return frame->m_nFrontScreen; }
    bool Set(std::uint32_t condition) { return frame->GetCmdStatus().IsConditionSet(condition); }
    // Exactly one of the three screen states is set.
    void ExpectState(std::uint32_t state, const char* where) {
        // Comparing each flag with whether it is the wanted one catches a stale flag as well as a
        // missing one: for kScreenWide, both kScreenClosed and kScreenShown must read false.
        for (std::uint32_t id : {kScreenClosed, kScreenShown, kScreenWide})
            EXPECT_EQ(Set(id), id == state) << where << " state " << std::hex << id;
    }
    // Hands the key to the frame's translation step directly, not through the queue. True means
    // the frame consumed the key; a caller must still pump messages before checking what the key
    // did.
    bool PressKey(int virtualKey) {
        MSG msg{hwnd, WM_KEYDOWN, static_cast<WPARAM>(virtualKey), 1, 0, {}};
        return frame->PreTranslateMessage(&msg) != FALSE;
    }

    // As a fixture member it is constructed before SetUp runs, so the application exists by the
    // time the frame is created.
    ScreenTestApp app;
    CMainFrame* frame = nullptr;
    HWND hwnd = nullptr;
};

struct ScreenCommandCase {
    int mode;
    UINT command;
    bool taken;  // false: the command changes nothing in that mode
};

// Each side's screens and the samples screen of the other side.
const ScreenCommandCase kScreens[] = {
    {kModeFront, ID_宛先設定を表示, true},          {kModeFront, ID_背景設定を表示, true},
    {kModeFront, ID_文章設定を表示, true},          {kModeFront, ID_おもてレイアウト設定を表示, true},
    {kModeFront, ID_うらレイアウト設定を表示, false}, {kModeBack, ID_うらレイアウト設定を表示, true},
    {kModeBack, ID_宛先設定を表示, true},           {kModeBack, ID_おもてレイアウト設定を表示, false},
};

TEST_F(ScreenCommands, EachScreenCommandIsRememberedForItsSide) {
    for (const ScreenCommandCase& item : kScreens) {
        SwitchTo(item.mode);
        // The sender screen gives every row a known starting point: a taken command must replace
        // it and an ignored one must leave it. No row may use this same command, since the two
        // outcomes would then look alike.
        Send(ID_差出人設定を表示);
        Send(item.command);
        const UINT remembered = item.mode == kModeFront ? frame->m_nFrontScreen : frame->m_nBackScreen;
        EXPECT_EQ(remembered, item.taken ? item.command : static_cast<UINT>(ID_差出人設定を表示))
            << "mode " << item.mode << " command " << item.command;
        // This holds for ignored commands too, because the sender screen opened just before is
        // still showing.
        ExpectState(kScreenShown, "open");
    }
}

TEST_F(ScreenCommands, TheSelectionCommandOpensTheSidesSamplesAndNothingInTheAddressBook) {
    Send(ID_文章設定を表示);
    Send(ID_はがきorデザイン選択);
    EXPECT_EQ(frame->m_nFrontScreen, static_cast<UINT>(ID_おもてレイアウト設定を表示));
    SwitchTo(kModeBack);
    Send(ID_文章設定を表示);
    Send(ID_はがきorデザイン選択);
    EXPECT_EQ(frame->m_nBackScreen, static_cast<UINT>(ID_うらレイアウト設定を表示));
    SwitchTo(kModeAddressBook);
    // Taken after the switch, so the comparison covers just the two commands sent in the address
    // book.
    const UINT front = frame->m_nFrontScreen, back = frame->m_nBackScreen;
    Send(ID_はがきorデザイン選択);
    Send(ID_差出人設定を表示);
    EXPECT_EQ(frame->m_nFrontScreen, front);
    EXPECT_EQ(frame->m_nBackScreen, back);
}

TEST_F(ScreenCommands, ClosingAndShowingAgainBringBackTheScreenOfThatSide) {
    Send(ID_差出人設定を表示);
    Send(ID_設定画面を閉じる);
    EXPECT_EQ(frame->m_nFrontScreen, static_cast<UINT>(ID_設定画面を閉じる));
    ExpectState(kScreenClosed, "closed");
    // A second close keeps what was shown before the first.
    Send(ID_設定画面を閉じる);
    // If the second close stored the close command here, showing the last screen again would bring
    // back a closed screen.
    EXPECT_EQ(frame->m_nFrontScreenBeforeClose, static_cast<UINT>(ID_差出人設定を表示));

    // The back keeps its own screen meanwhile.
    SwitchTo(kModeBack);
    Send(ID_背景設定を表示);
    EXPECT_EQ(frame->m_nBackScreen, static_cast<UINT>(ID_背景設定を表示));
    SwitchTo(kModeFront);
    EXPECT_EQ(frame->m_nFrontScreen, static_cast<UINT>(ID_設定画面を閉じる)) << "the front stays closed";

    Send(ID_直前の設定画面を表示);
    EXPECT_EQ(frame->m_nFrontScreen, static_cast<UINT>(ID_差出人設定を表示));
    ExpectState(kScreenShown, "shown again");
    EXPECT_FALSE(frame->IsSettingScreenWide());

    // Wide, kept across a switch of screens, and back to the normal width.
    Send(ID_設定画面を最大表示);
    EXPECT_TRUE(frame->IsSettingScreenWide());
    ExpectState(kScreenWide, "wide");
    Send(ID_宛先設定を表示);
    ExpectState(kScreenWide, "wide after a switch");
    // The screen is already open, so here the command only takes away the extra width.
    Send(ID_直前の設定画面を表示);
    EXPECT_FALSE(frame->IsSettingScreenWide());
    ExpectState(kScreenShown, "narrow");

    // From a closed screen the wide command opens it wide.
    Send(ID_設定画面を閉じる);
    Send(ID_設定画面を最大表示);
    // The address screen was the last one open before the close, so the wide command restores that
    // one and not the sender screen from earlier.
    EXPECT_EQ(frame->m_nFrontScreen, static_cast<UINT>(ID_宛先設定を表示));
    ExpectState(kScreenWide, "opened wide");
    // The address book has no setting screen to widen or close.
    SwitchTo(kModeAddressBook);
    Send(ID_設定画面を閉じる);
    SwitchTo(kModeFront);
    // Checked back on the front, because a close sent in the address book could otherwise have
    // changed the front's screen unnoticed.
    EXPECT_EQ(frame->m_nFrontScreen, static_cast<UINT>(ID_宛先設定を表示));
}

TEST_F(ScreenCommands, TheAddressBookRemembersItsChoice) {
    SwitchTo(kModeAddressBook);
    Send(ID_一覧表表示);
    EXPECT_EQ(frame->m_nAddressCardChoice, static_cast<UINT>(ID_一覧表表示));
    Send(ID_住所録カードを表示);
    EXPECT_EQ(frame->m_nAddressCardChoice, static_cast<UINT>(ID_住所録カードを表示));
}

struct ScreenKeyCase {
    int mode;
    UINT screen;
    int key;
    int expectedMode;
};

// F4 differs between the key sets: the address entry's and the address
// card's run the back design, the others the address book (or, in the
// list alone, stay there).
const ScreenKeyCase kScreenKeys[] = {
    {kModeFront, ID_宛先設定を表示, VK_F4, kModeBack},
    {kModeFront, ID_設定画面を閉じる, VK_F4, kModeAddressBook},
    {kModeFront, ID_差出人設定を表示, VK_F4, kModeAddressBook},
    {kModeBack, ID_宛先設定を表示, VK_F4, kModeAddressBook},
    {kModeAddressBook, ID_住所録カードを表示, VK_F4, kModeBack},
    {kModeAddressBook, ID_一覧表表示, VK_F4, kModeAddressBook},
};

TEST_F(ScreenCommands, EachScreenBringsItsKeySet) {
    for (const ScreenKeyCase& key : kScreenKeys) {
        // Each row sets its own mode, since the previous key may have left the frame elsewhere;
        // the first row, for example, ends on the back.
        SwitchTo(key.mode);
        Send(key.screen);
        // In the row for the list alone the mode is the same before and after, so only this result
        // tells a handled key from an ignored one.
        EXPECT_TRUE(PressKey(key.key)) << "mode " << key.mode << " screen " << key.screen;
        pctest::PumpPending();
        EXPECT_EQ(frame->GetMode(), key.expectedMode) << "mode " << key.mode << " screen " << key.screen;
    }
}

struct HelpCase {
    ScreenHelpState state;
    DWORD context;
};

// Fields that are not parameters, such as pageOption, subPage and floatingCardActive, keep the
// struct's defaults; a test that needs them sets them on the returned state.
ScreenHelpState Pane(int pane, int page = -1, int mode = kModeFront, UINT screen = 0) {
    ScreenHelpState state;
    state.pane = pane;
    state.page = page;
    state.mode = mode;
    state.sideScreen = screen;
    return state;
}

// A context of 0 means there is no topic, as for pane 10 or pane 4 with page 9. A page can narrow
// the topic: pane 5 gives 10138 on page 2 but 10136 with the default page.
const HelpCase kHelp[] = {
    {Pane(-1), 0},
    {Pane(0, -1, kModeAddressBook), 11135},
    {Pane(0, 2, kModeFront, ID_ひと言入力を表示), 11275},
    {Pane(0, 3, kModeBack, ID_ひと言入力を表示), 11274},
    {Pane(0, -1, kModeBack, ID_ひと言入力を表示), 11006},
    {Pane(0, 2, kModeFront, ID_印刷確認を表示), 10153},
    {Pane(1), 10155},
    {Pane(2, 2), 10146},
    {Pane(2, 7), 11277},
    {Pane(2, 8), 11124},
    {Pane(3), 10154},
    {Pane(4, 1), 11000},
    {Pane(4, 4), 11254},
    {Pane(4, 9), 0},
    {Pane(5, 2), 10138},
    {Pane(5), 10136},
    {Pane(6, 4), 11302},
    {Pane(6), 10140},
    {Pane(7), 10141},
    {Pane(9), 10130},
    {Pane(10), 0},
    {Pane(13, 3), 11323},
    {Pane(13), 11321},
};

TEST(ScreenHelp, TheTopicFollowsThePaneItsPageAndTheMode) {
    for (const HelpCase& item : kHelp)
        EXPECT_EQ(ScreenHelpContext(item.state), item.context)
            << "pane " << item.state.pane << " page " << item.state.page << " mode " << item.state.mode;
    ScreenHelpState option = Pane(4, 0);
    option.pageOption = true;
    EXPECT_EQ(ScreenHelpContext(option), 11196u);
    ScreenHelpState background = Pane(5, 1);
    background.subPage = 3;
    EXPECT_EQ(ScreenHelpContext(background), 11106u);
    // Pane(-1) alone gives 0 in the table, so the topic expected here has to come from the
    // floating card flag.
    ScreenHelpState floating = Pane(-1);
    floating.floatingCardActive = true;
    EXPECT_EQ(ScreenHelpContext(floating), 11124u) << "the floating card wins over any pane";
}

// The help file sits beside the program: the test program's folder here.
class ScreenHelpFile : public ScreenCommands {
protected:
    // The base SetUp must come first because g_helpAnswer needs its window; any non-null handle
    // would count as success. The recorders' lists are globals that outlive a test, so they are
    // emptied here. Removing the help file makes every test start without one, and removing a file
    // that does not exist is not an error.
    void SetUp() override {
        ScreenCommands::SetUp();
        FreeMessageTables();
        AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str());
        SetMessageBoxObserver(&RecordMessage);
        SetHtmlHelpProc(&RecordHelp);
        g_messages.clear();
        g_help.clear();
        g_helpAnswer = hwnd;
        // The path arrives as CP932 bytes and is widened explicitly, so the result does not depend
        // on the system's code page.
        helpFile = std::filesystem::path(Cp932ToWide(HelpFilePath()));
        std::filesystem::remove(helpFile);
    }
    // The recorders and message tables are not tied to the fixture object, so they are taken out
    // here before later tests run. The base TearDown comes last, mirroring SetUp.
    void TearDown() override {
        std::filesystem::remove(helpFile);
        SetHtmlHelpProc(nullptr);
        SetMessageBoxObserver(nullptr);
        FreeMessageTables();
        ScreenCommands::TearDown();
    }
    std::filesystem::path helpFile;
};

TEST_F(ScreenHelpFile, AMissingHelpFileIsReportedWithItsPath) {
    // The message box opens inside this call and RecordMessage closes it, so the text is already
    // recorded when the call returns.
    EXPECT_FALSE(ShowScreenHelp(hwnd, 10130));
    EXPECT_TRUE(g_help.empty()) << "no viewer for a file that is not there";
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_NE(g_messages[0].find(L"ヘルプファイルが見つからない"), std::wstring::npos);
    EXPECT_NE(g_messages[0].find(L"PORTACD.CHM"), std::wstring::npos) << "the path says where it was looked for";
}

// The library's dialogs hand their topics over; installed, they take the same path.
TEST_F(ScreenHelpFile, TheLibraryDialogsHelpSaysTheFileIsMissing) {
    InstallDialogHelp();
    EXPECT_FALSE(RequestHelpTopic(hwnd, hwnd, 10130));
    // TearDown does not remove this handler, so the test does, and before the checks, because a
    // failed ASSERT would leave the function early.
    SetHelpRequestProc(nullptr);
    EXPECT_TRUE(g_help.empty());
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_NE(g_messages[0].find(L"ヘルプファイルが見つからない"), std::wstring::npos);
}

TEST_F(ScreenHelpFile, TheTopicOpensAndAViewerThatFailsIsReported) {
    { std::ofstream(helpFile) << "ITSF"; }
    // A few bytes are enough for the file, since RecordHelp stands where the viewer would read it.
    EXPECT_TRUE(ShowScreenHelp(hwnd, 10130));
    ASSERT_EQ(g_help.size(), 1u);
    EXPECT_EQ(g_help[0].context, 10130u);
    // In an HTML Help file argument, the part after the > names the window the topic opens in.
    EXPECT_NE(g_help[0].file.find("PORTACD.CHM>PROC1"), std::string::npos) << g_help[0].file;
    EXPECT_TRUE(g_messages.empty());

    g_helpAnswer = nullptr;
    EXPECT_FALSE(ShowScreenHelp(hwnd, 10141));
    ASSERT_EQ(g_messages.size(), 1u) << "a viewer that opened nothing is not taken for success";
    EXPECT_NE(g_messages[0].find(L"ヘルプを表示できませんでした"), std::wstring::npos);

    // No topic: nothing to open and nothing to say.
    EXPECT_FALSE(ShowScreenHelp(hwnd, 0));
    // Both counts are unchanged from the step before: two viewer calls, for 10130 and 10141, and
    // the one message about the second.
    EXPECT_EQ(g_help.size(), 2u);
    EXPECT_EQ(g_messages.size(), 1u);
}

}  // namespace
