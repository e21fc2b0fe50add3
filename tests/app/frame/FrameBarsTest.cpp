// The running program's bars: the command bar of each mode with the status
// bar below, and a command bar dragged to another side comes back there at
// the next start.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "RunningProgram.h"
#include "commands/CommandIds.h"

namespace {

using running::Close;
using running::Program;
using running::Start;

constexpr int kFirstCommandBar = 59472;
constexpr int kStatusBar = 59393;

struct BarSearch {
    int id;
    HWND found;
};

BOOL CALLBACK MatchBar(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<BarSearch*>(param);
    if (::GetDlgCtrlID(hwnd) != search->id)
        return TRUE;
    search->found = hwnd;
    return FALSE;
}

// A bar by its child id, wherever it is docked (the dock bars hold them).
HWND FindBar(HWND frame, int id) {
    BarSearch search{id, nullptr};
    ::EnumChildWindows(frame, &MatchBar, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool Shown(HWND bar) { return bar && ::IsWindowVisible(bar); }

struct ModeBars {
    UINT command;
    int bar;  // the command bar shown
    const char* screenshot;
};

const ModeBars kModeBars[] = {
    {ID_おもて編集, 0, "mode-front"},
    {ID_うら編集, 1, "mode-back"},
    {ID_住所録編集, 2, "mode-addressbook"},
};

TEST(FrameBars, EachModeShowsItsCommandBarAndTheStatusBar) {
    Program program = Start();
    ASSERT_NE(program.frame, nullptr);
    for (const ModeBars& mode : kModeBars) {
        ::SendMessageA(program.frame, WM_COMMAND, mode.command, 0);
        pctest::PumpFor(300);
        for (int kind = 0; kind < 4; ++kind) {
            HWND bar = FindBar(program.frame, kFirstCommandBar + kind);
            ASSERT_NE(bar, nullptr) << kind;
            char cls[64] = {};
            ::GetClassNameA(bar, cls, sizeof cls);
            EXPECT_STREQ(cls, "QfxToolbarWindow32");
            EXPECT_EQ(Shown(bar), kind == mode.bar) << mode.screenshot << " bar " << kind;
        }
        HWND status = FindBar(program.frame, kStatusBar);
        ASSERT_TRUE(Shown(status)) << mode.screenshot;
        // The status bar lies along the bottom of the frame, the command bar above the panes.
        RECT client{}, statusRect{}, barRect{};
        ::GetClientRect(program.frame, &client);
        ::MapWindowPoints(program.frame, nullptr, reinterpret_cast<POINT*>(&client), 2);
        ::GetWindowRect(status, &statusRect);
        ::GetWindowRect(FindBar(program.frame, kFirstCommandBar + mode.bar), &barRect);
        EXPECT_EQ(statusRect.bottom, client.bottom) << mode.screenshot;
        EXPECT_GT(barRect.bottom - barRect.top, 30) << mode.screenshot;
        ::RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        pctest::PumpFor(200);
        EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), mode.screenshot));
    }
    ::SendMessageA(program.frame, WM_COMMAND, ID_おもて編集, 0);
    Close(program);
}

// What fly-by help does when the pointer rests on a button: the frame shows
// the command's prompt in the status bar's message pane, and clears it again.
TEST(FrameBars, ACommandsPromptShowsInTheStatusBarAndGoesAgain) {
    Program program = Start();
    ASSERT_NE(program.frame, nullptr);
    HWND status = FindBar(program.frame, kStatusBar);
    ASSERT_NE(status, nullptr);
    constexpr UINT kSetMessageString = 0x0362, kPopMessageString = 0x0375, kIdlePrompt = 0xE001;
    ::SendMessageA(program.frame, kSetMessageString, ID_はがき上書き保存, 0);
    // The bar answers WM_GETTEXT itself; GetWindowText would read another
    // process's caption without asking it.
    wchar_t text[128] = {};
    ::SendMessageW(status, WM_GETTEXT, 128, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"はがきを上書き保存します｡");
    ::SendMessageA(program.frame, kPopMessageString, kIdlePrompt, 0);
    ::SendMessageW(status, WM_GETTEXT, 128, reinterpret_cast<LPARAM>(text));
    EXPECT_STRNE(text, L"はがきを上書き保存します｡");
    Close(program);
}

// Drags the bar by its gripper (left of its buttons) until its top-left is at
// the screen point; the drag runs in the program's own loop, fed by posted input.
void DragBar(HWND bar, POINT target) {
    RECT window{};
    ::GetWindowRect(bar, &window);
    POINT grip{window.left + 4, window.top + 8};
    ::ScreenToClient(bar, &grip);
    ::PostMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grip.x, grip.y));
    pctest::PumpFor(200);
    POINT to{target.x + 4, target.y + 8};
    ::ScreenToClient(bar, &to);
    ::PostMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(to.x), static_cast<WORD>(to.y)));
    ::PostMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(to.x), static_cast<WORD>(to.y)));
    pctest::PumpFor(500);
}

TEST(FrameBars, ABarDraggedToTheLeftSideComesBackThereAfterARestart) {
    Program program = Start();
    ASSERT_NE(program.frame, nullptr);
    ::SendMessageA(program.frame, WM_COMMAND, ID_おもて編集, 0);
    pctest::PumpFor(300);
    HWND bar = FindBar(program.frame, kFirstCommandBar);
    ASSERT_TRUE(Shown(bar));
    RECT client{};
    ::GetClientRect(program.frame, &client);
    POINT middleLeft{0, client.bottom / 2};
    ::ClientToScreen(program.frame, &middleLeft);
    DragBar(bar, middleLeft);
    RECT rect{};
    ::GetWindowRect(bar, &rect);
    ASSERT_GT(rect.bottom - rect.top, rect.right - rect.left) << "the bar stands upright on the left";
    Close(program);

    program = Start();
    ASSERT_NE(program.frame, nullptr);
    ::SendMessageA(program.frame, WM_COMMAND, ID_おもて編集, 0);
    pctest::PumpFor(300);
    bar = FindBar(program.frame, kFirstCommandBar);
    ASSERT_TRUE(Shown(bar));
    RECT frameRect{};
    ::GetClientRect(program.frame, &frameRect);
    ::MapWindowPoints(program.frame, nullptr, reinterpret_cast<POINT*>(&frameRect), 2);
    ::GetWindowRect(bar, &rect);
    EXPECT_GT(rect.bottom - rect.top, rect.right - rect.left);
    EXPECT_EQ(rect.left, frameRect.left);
    // Back to the top for whoever starts next.
    POINT top{frameRect.left, frameRect.top};
    DragBar(bar, top);
    ::GetWindowRect(bar, &rect);
    EXPECT_GT(rect.right - rect.left, rect.bottom - rect.top);
    Close(program);
}

}  // namespace
