#include <gtest/gtest.h>

#include <functional>

#include "LibraryTestSupport.h"
#include "framework/FwDialogTemplateBuilder.h"
#include "framework/FwWinApp.h"
#include "uilib/dialog/QxDialog.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/dialog/QxMessageDialog.h"
#include "uilib/windowless/QxWindowlessItems.h"

namespace {

// What the observer saw of the last box and what it does with it.
struct Seen {
    int calls = 0;
    int buttonCount = 0;
    int kind = 0;
    CString firstCaption;
    CString firstKey;
    std::function<void(HWND)> act;
} g_seen;

void Observe(HWND dialog, const MessageBoxData& data) {
    ++g_seen.calls;
    g_seen.buttonCount = data.buttonCount;
    g_seen.kind = data.kind;
    g_seen.firstCaption = data.buttons[0].caption;
    g_seen.firstKey = data.buttons[0].key;
    if (g_seen.act)
        g_seen.act(dialog);
}

void Press(HWND dialog, int button) { ::PostMessageA(dialog, WM_COMMAND, IDC_QX_MSG_BUTTON1 + button - 1, 0); }

class MessageBoxTest : public testing::Test {
protected:
    void SetUp() override {
        FreeMessageTables();
        ASSERT_EQ(AddMessageTable(TestFile("TESTFIRST.TBL").c_str()), 0);
        g_seen = Seen();
        SetMessageBoxObserver(&Observe);
    }
    void TearDown() override {
        SetMessageBoxObserver(nullptr);
        ReleaseCurrentMessage();
        FreeMessageTables();
    }
};

struct SetCase {
    int set;
    int press;
    int buttons;
    int result;
};

TEST_F(MessageBoxTest, ButtonSetsPickRowsAndOthersActAsRowOne) {
    // Row 1: はい(5) いいえ(6); row 2 adds キャンセル(2); row 3 holds five.
    const SetCase cases[] = {{1, 2, 2, 6}, {0, 2, 2, 6}, {4, 1, 2, 5}, {8, 2, 2, 6},
                             {2, 3, 3, 2}, {3, 5, 5, 4}, {-1, 1, 1, 1}};
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.set);
        g_seen.act = [&](HWND dialog) { Press(dialog, c.press); };
        EXPECT_EQ(QxMessageBox(0x0F810001, {}, c.set, 1), c.result);
        EXPECT_EQ(g_seen.buttonCount, c.buttons);
    }
    // The single button of set -1 is the program's "C確認".
    EXPECT_STREQ(g_seen.firstKey, "C");
    EXPECT_STREQ(g_seen.firstCaption, "\x8A\x6D\x94\x46");
}

// The program runs in classic mode with windowless items; the box lays its
// lines and buttons out as windows, so it must keep them (it was blank).
TEST_F(MessageBoxTest, LinesAndButtonsShowInClassicMode) {
    const DWORD saved = GetLibraryOptions();
    SetVisualStyleDisabled(TRUE);
    wchar_t line[128] = {};
    wchar_t button[64] = {};
    bool visible = false;
    g_seen.act = [&](HWND dialog) {
        ::GetWindowTextW(::GetDlgItem(dialog, IDC_QX_MSG_LINE1), line, 128);
        HWND first = ::GetDlgItem(dialog, IDC_QX_MSG_BUTTON1);
        ::GetWindowTextW(first, button, 64);
        visible = first && (::GetWindowLongW(first, GWL_STYLE) & WS_VISIBLE);
        Press(dialog, 1);
    };
    QxMessageBox(0x0F810001, {}, 1, 1);
    SetLibraryOptions(saved);
    EXPECT_NE(line[0], L'\0');
    EXPECT_NE(button[0], L'\0');
    EXPECT_TRUE(visible);
}

TEST_F(MessageBoxTest, MissingMessagesShowNothing) {
    for (DWORD code : {0x0F830001u, 0x0F81FFFFu}) {
        EXPECT_EQ(QxMessageBox(code, {}, 1, 1), -1);
        EXPECT_EQ(g_seen.calls, 0);
    }
}

TEST_F(MessageBoxTest, EscapeClosesWithoutAnswer) {
    g_seen.act = [](HWND dialog) { ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); };
    EXPECT_EQ(ShowErrorCode(0x0F810001), -1);
    EXPECT_EQ(g_seen.kind, 1);
}

TEST_F(MessageBoxTest, HelpAddsASixthButtonAndQuestionWins) {
    g_seen.act = [](HWND dialog) { Press(dialog, 2); };
    EXPECT_EQ(AskQuestionCode(0x0F810005, {}, 3), 2);
    EXPECT_EQ(g_seen.buttonCount, 6);
    EXPECT_EQ(g_seen.kind, 6);
}

TEST_F(MessageBoxTest, SecondBoxWhileOneRunsAnswersAtOnce) {
    int nested[3] = {};
    g_seen.act = [&](HWND dialog) {
        if (g_seen.calls > 1)
            return;  // a nested box must never show
        nested[0] = AskMessageCode(0x0F810002, {}, 1);  // confirmation: fallback いいえ
        nested[1] = ShowErrorCode(0x0F810001, {}, 2);  // error: default of row 2, いいえ
        nested[2] = ShowMessageCode(0x0F810004);       // notice
        Press(dialog, 1);
    };
    EXPECT_EQ(ShowErrorCode(0x0F810001), 5);
    EXPECT_EQ(g_seen.calls, 1);
    EXPECT_EQ(nested[0], 6);
    EXPECT_EQ(nested[1], 6);
    EXPECT_EQ(nested[2], -1);
    EXPECT_FALSE(IsMessageBoxBusy());
}

TEST_F(MessageBoxTest, NoticeIgnoresEnterAndEscapeAndClosesAfterTwoSeconds) {
    g_seen.act = [](HWND dialog) {
        ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    };
    DWORD start = ::GetTickCount();
    EXPECT_EQ(ShowMessageCode(0x0F810004), -1);
    EXPECT_GE(::GetTickCount() - start, 1900u);
    EXPECT_EQ(g_seen.calls, 1);
}

// A box raised from a dialog over the main window (its help, a refusal) is
// owned by that dialog: when the box closes the dialog has the keyboard and
// stands above the main window, which it keeps disabled. Owned by the main
// window, the box handed the activation to it and the dialog fell behind.
struct BoxOverDialog {
    HWND dialog = nullptr;
    HWND boxOwner = nullptr;
    HWND activeAfter = nullptr;
    bool dialogAboveFrame = false;
};

INT_PTR CALLBACK RaiseBoxProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        ::PostMessageW(dialog, WM_APP, 0, 0);
        return TRUE;
    }
    if (message != WM_APP)
        return FALSE;
    auto* seen = reinterpret_cast<BoxOverDialog*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    seen->dialog = dialog;
    g_seen.act = [seen](HWND box) {
        seen->boxOwner = ::GetWindow(box, GW_OWNER);
        Press(box, 1);
    };
    ShowErrorCode(0x0F810001);
    seen->activeAfter = ::GetActiveWindow();
    HWND frame = FwGetApp()->m_pMainWnd->m_hWnd;
    for (HWND above = ::GetWindow(frame, GW_HWNDPREV); above; above = ::GetWindow(above, GW_HWNDPREV))
        seen->dialogAboveFrame = seen->dialogAboveFrame || above == dialog;
    ::EndDialog(dialog, IDOK);
    return TRUE;
}

TEST_F(MessageBoxTest, ABoxOverADialogHandsTheKeyboardBackToIt) {
    CFwWinApp* app = FwGetApp();
    ASSERT_NE(app, nullptr);
    CFwWnd* saved = app->m_pMainWnd;
    CFwWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, FwDefaultWindowClass(), "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                               nullptr, nullptr));
    app->m_pMainWnd = &frame;
    ::SetActiveWindow(frame.m_hWnd);
    const CFwDialogTemplateBuilder dialogTemplate(WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME, L"dialog");
    BoxOverDialog seen;
    ::DialogBoxIndirectParamW(nullptr, dialogTemplate.Get(), frame.m_hWnd, &RaiseBoxProc,
                              reinterpret_cast<LPARAM>(&seen));
    app->m_pMainWnd = saved;
    frame.DestroyWindow();
    ASSERT_NE(seen.dialog, nullptr);
    EXPECT_EQ(g_seen.calls, 1) << "the box showed";
    EXPECT_EQ(seen.boxOwner, seen.dialog);
    EXPECT_EQ(seen.activeAfter, seen.dialog) << "the dialog has the keyboard again";
    EXPECT_TRUE(seen.dialogAboveFrame);
}

TEST(MessageBoxLayoutTest, SizesFromTheAverageCharacter) {
    const int lines[] = {100, 300};
    const int captions[] = {40, 40};
    RECT frame = {100, 100, 900, 700};
    MessageBoxGeometry g = MessageBoxLayout(false, 8, 16, 22, lines, 1, captions, 2, &frame, 1024, 768);
    EXPECT_EQ(g.width, 29 * 8);
    EXPECT_EQ(g.height, 22 + 5 * 16 + 32);
    EXPECT_EQ(g.buttonWidths[0], 12 * 8);  // (40/8 + 4)*8 = 72 is below the minimum
    EXPECT_EQ(g.x, 100 + (800 - g.width) / 2);
    EXPECT_EQ(g.y, 100 + (600 - 22 - g.height) / 2);
    // Wide text widens the box; a frame off the screen centres on the screen.
    RECT offScreen = {-500, 0, 100, 200};
    g = MessageBoxLayout(false, 8, 16, 22, lines, 2, captions, 2, &offScreen, 1024, 768);
    EXPECT_EQ(g.width, 2 * 8 + 32 + 2 * 8 + 2 * 8 + 300);
    EXPECT_EQ(g.height, 22 + 5 * 16 + 32);  // two lines of 16 do not exceed the icon
    EXPECT_EQ(g.x, (1024 - g.width) / 2);
    MessageBoxGeometry notice = MessageBoxLayout(true, 8, 16, 22, lines, 2, nullptr, 0, nullptr, 1024, 768);
    EXPECT_EQ(notice.height, 22 + 5 * 16 + 16);
    EXPECT_EQ(notice.width, 300 + 2 * 16);
}

}  // namespace
