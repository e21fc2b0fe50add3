// The print loop's windows: the progress window keeps the main window
// disabled and turns 中止 into a stop; the question before each card answers
// with the button pressed.
#include "print/PrintProgressWindow.h"

#include <gtest/gtest.h>

#include "WindowTestKit.h"

namespace {

// The question's buttons, pressed from a timer while the dialog is modal.
int g_button = 0;
// Limits the screenshot to the first dialog found. The question test also reads it at the end, as
// proof that a tick got that far.
bool g_captured = false;

// The timer has no window, so this callback runs from whichever message loop is active. That lets
// it act while Confirm is still blocking the test. A tick that comes before the dialog exists
// leaves the timer alive, and the next one tries again.
void CALLBACK PressButton(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = FindWindowW(L"#32770", L"印刷");
    if (!dialog)
        return;
    if (!g_captured) {
        pctest::SaveScreenshot(pctest::CaptureClient(dialog), "print_confirm");
        g_captured = true;
    }
    // Stopped before the click, so that no later tick of this timer can press a button in the
    // dialog of the next case.
    KillTimer(nullptr, timer);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(g_button, BN_CLICKED), 0);
}

class PrintProgressWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A plain top-level window is enough here, since the tests only look at whether it is
        // enabled. If it can't be created, the assertion keeps the test body from running.
        owner = CreateWindowExW(0, L"STATIC", L"main", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
    }
    void TearDown() override { DestroyWindow(owner); }
    HWND owner = nullptr;
};

TEST_F(PrintProgressWindowTest, StopFromTheProgressWindowAndTheMainWindowComesBack)
{
    CPrintProgressWindow progress(owner);
    progress.Show(L"1 / 3件目");
    ASSERT_NE(progress.Window(), nullptr);
    EXPECT_TRUE(IsWindowVisible(progress.Window()));
    EXPECT_FALSE(IsWindowEnabled(owner));
    wchar_t text[64] = {};
    GetDlgItemTextW(progress.Window(), CPrintProgressWindow::kProgressText, text, 64);
    EXPECT_STREQ(text, L"1 / 3件目");
    pctest::PumpPending();
    pctest::SaveScreenshot(pctest::CaptureClient(progress.Window()), "print_progress");

    EXPECT_TRUE(progress.Pump());
    EXPECT_EQ(progress.State(), CPrintProgress::kRunning);
    // SendMessage returns only after the window has handled the click, so the state can be read on
    // the next line without pumping messages.
    SendMessageW(progress.Window(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_EQ(progress.State(), CPrintProgress::kStop);
    progress.Close();
    EXPECT_EQ(progress.Window(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(PrintProgressWindowTest, TheQuestionAnswersWithItsButton)
{
    CPrintProgressWindow progress(owner);
    progress.Show(L"2 / 3件目");
    struct Case {
        int button, answer;
    };
    for (const Case c : {Case{CPrintProgressWindow::kPrintAllButton, CPrintProgress::kPrintAll},
                         Case{CPrintProgressWindow::kPrintButton, CPrintProgress::kPrintThis},
                         Case{CPrintProgressWindow::kSkipButton, CPrintProgress::kSkip},
                         Case{IDCANCEL, CPrintProgress::kStop}}) {
        g_button = c.button;
        // The timer must be set before Confirm, which doesn't return until a button has been
        // pressed.
        SetTimer(nullptr, 0, 50, &PressButton);
        EXPECT_EQ(progress.Confirm(L"2 / 3件目", L"髙橋　美和子 様"), c.answer) << c.button;
    }
    EXPECT_TRUE(g_captured);
    progress.Close();
}

}  // namespace
