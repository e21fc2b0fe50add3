// The window table's bookkeeping and notification, and the running program's
// screen modes: the panes and menu bar of each mode and the mode kept for
// the next start.
#include <windows.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ScreenManager.h"

namespace {

// Stands in for a real pane and records how often it was told and the last event, so a test can
// tell a missed call from a doubled one.
struct CountingPane : CScreenPane {
    int told = 0;
    int lastEvent = 0;
    void OnScreenChange(int event, std::intptr_t) override {
        ++told;
        lastEvent = event;
    }
};

class WindowTable : public ::testing::Test {
protected:
    void SetUp() override {
        // The table is given the addresses of the fixture's own panes, under ids 0 to 3, so a test
        // can compare pointers and read the counters directly. No column is set here, so being
        // registered does not yet put a pane on screen.
        for (int id = 0; id < 4; ++id)
            ASSERT_TRUE(table.SetPane(id, &panes[id]));
    }
    CScreenManager table;
    CountingPane panes[4];
};

TEST_F(WindowTable, NotifyReachesEveryPaneOnScreenButTheSender) {
    table.SetColumns(0, 1, 2);
    // The result is the number of panes told: three are on screen and the sender is left out,
    // which gives 2.
    EXPECT_EQ(table.NotifyAll(&panes[1], 7, 0), 2);
    EXPECT_EQ(panes[0].told, 1);
    EXPECT_EQ(panes[0].lastEvent, 7);
    EXPECT_EQ(panes[1].told, 0);  // the sender
    EXPECT_EQ(panes[2].told, 1);
    EXPECT_EQ(panes[3].told, 0);  // registered but not on screen

    // The frame itself (no sender) tells all on screen.
    EXPECT_EQ(table.NotifyAll(nullptr, 8, 0), 3);
    EXPECT_EQ(panes[1].told, 1);
}

TEST_F(WindowTable, PaneInTwoColumnsIsToldOnce) {
    table.SetColumns(2, 2);
    // The result counts panes and not columns, so pane 2 filling both columns gives 1.
    EXPECT_EQ(table.NotifyAll(nullptr, 1, 0), 1);
    EXPECT_EQ(panes[2].told, 1);
}

TEST_F(WindowTable, ColumnsEndAtTheFirstMissingPaneAndRememberTheirLastPane) {
    // The -1 ends the list, so pane 2 behind it is dropped although it is registered.
    table.SetColumns(1, -1, 2);
    EXPECT_EQ(table.GetColumnCount(), 1);
    EXPECT_FALSE(table.IsPaneShown(2));
    table.SetColumns(0, 3);
    EXPECT_EQ(table.GetColumnCount(), 2);
    EXPECT_EQ(table.GetColumnPane(1), 3);
    // Column 0 showed pane 1 before this change, and that is what is remembered. Setting the same
    // columns again must not overwrite it with pane 0, the one shown now.
    EXPECT_EQ(table.GetPreviousColumnPane(0), 1);
    table.SetColumns(0, 3);  // unchanged columns keep what they had before
    EXPECT_EQ(table.GetPreviousColumnPane(0), 1);
    table.SetColumns(14);  // ids end at 13
    EXPECT_EQ(table.GetColumnCount(), 0);
}

TEST_F(WindowTable, DestroyedPaneLeavesItsColumnAndIsNotTold) {
    table.SetColumns(0, 1);
    table.DestroyPane(1);
    EXPECT_EQ(table.GetPane(1), nullptr);
    // Pane 1 was the last column, so destroying it leaves one column, and the notification below
    // reaches pane 0 alone.
    EXPECT_EQ(table.GetColumnCount(), 1);
    EXPECT_EQ(table.NotifyAll(nullptr, 1, 0), 1);
    EXPECT_EQ(panes[1].told, 0);
    EXPECT_EQ(table.FindPane(&panes[1]), -1);
    EXPECT_EQ(table.FindPane(&panes[0]), 0);
    EXPECT_FALSE(table.SetPane(14, &panes[0]));
    EXPECT_FALSE(table.SetPane(-1, &panes[0]));
}

// The running program.

std::string ProgramPath() {
    std::string path = PORTACD_EXE;
    // A path such as /build/x.exe becomes Z:\build\x.exe, because Wine maps the Linux root to Z:.
    if (!path.empty() && path[0] == '/')
        path = "Z:" + path;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

struct Program {
    PROCESS_INFORMATION process{};
    HWND frame = nullptr;
};

BOOL CALLBACK FindFrame(HWND hwnd, LPARAM param) {
    auto* program = reinterpret_cast<Program*>(param);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    char cls[64] = {};
    ::GetClassNameA(hwnd, cls, sizeof cls);
    // The process id keeps out a frame of another running instance, the class keeps out other
    // windows of the same process, and the visibility test waits until the frame is really shown.
    if (pid == program->process.dwProcessId && std::string(cls) == "qn:PORTACD" && ::IsWindowVisible(hwnd)) {
        program->frame = hwnd;
        // FALSE stops the enumeration once the frame is found.
        return FALSE;
    }
    return TRUE;
}

Program Start() {
    Program program;
    // The timer ends the program even if a failed ASSERT leaves the test before Close is reached.
    std::string command = "\"" + ProgramPath() + "\" --exit-after=60000";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &program.process)) {
        ADD_FAILURE() << "cannot start " << command;
        return program;
    }
    // Polls for up to 400 times 50 ms, about 20 seconds, and leaves frame null if no window came
    // up; callers assert on that.
    for (int i = 0; i < 400 && !program.frame; ++i) {
        ::Sleep(50);
        ::EnumWindows(&FindFrame, reinterpret_cast<LPARAM>(&program));
    }
    return program;
}

// Asks the frame to close as a user would and waits for the process to end, because the next start
// must find the settings this one wrote on its way out.
void Close(Program& program) {
    if (program.frame)
        ::PostMessageA(program.frame, WM_CLOSE, 0, 0);
    if (program.process.hProcess) {
        EXPECT_EQ(::WaitForSingleObject(program.process.hProcess, 30000), WAIT_OBJECT_0);
        // A value the program is not expected to return, so a failed query cannot pass for exit
        // code 0.
        DWORD code = 1234;
        ::GetExitCodeProcess(program.process.hProcess, &code);
        EXPECT_EQ(code, 0u);
        ::CloseHandle(program.process.hThread);
        ::CloseHandle(program.process.hProcess);
    }
    // Forgets the closed handles and the window, so the same variable can take the next start.
    program = Program{};
}

BOOL CALLBACK CollectPane(HWND hwnd, LPARAM param) {
    char cls[64] = {};
    ::GetClassNameA(hwnd, cls, sizeof cls);
    if (std::string(cls) == "PortacdPane" && ::IsWindowVisible(hwnd)) {
        wchar_t text[64] = {};
        ::GetWindowTextW(hwnd, text, 64);
        // Labels go into a set, so the order in which Windows lists the child windows does not
        // matter to the comparisons.
        reinterpret_cast<std::set<std::wstring>*>(param)->insert(text);
    }
    return TRUE;
}

std::set<std::wstring> VisiblePanes(HWND frame) {
    std::set<std::wstring> labels;
    ::EnumChildWindows(frame, &CollectPane, reinterpret_cast<LPARAM>(&labels));
    return labels;
}

// Waits until the first mode is chosen (some pane is shown).
std::set<std::wstring> WaitForPanes(HWND frame) {
    std::set<std::wstring> labels;
    // Gives up after about 10 seconds and then returns an empty set.
    for (int i = 0; i < 200 && labels.empty(); ++i) {
        ::Sleep(50);
        labels = VisiblePanes(frame);
    }
    return labels;
}

struct ModeCase {
    UINT command;
    std::set<std::wstring> panes;
    bool addressMenu;  // 238 rather than 108
};

// The address book mode comes first and last, so the run also shows that its menu bar is the same
// one after both card modes were used.
const ModeCase kModes[] = {
    {32903, {L"住所録一覧", L"宛先入力"}, true},
    {32901, {L"はがき", L"おもてサンプル"}, false},
    {32902, {L"はがき", L"うらサンプル"}, false},
    {32903, {L"住所録一覧", L"宛先入力"}, true},
};

TEST(FrameModes, EachModeShowsItsPanesAndMenuAndTheLastModeComesBack) {
    Program program = Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_FALSE(WaitForPanes(program.frame).empty());
    // Menus of another process cannot be read here, but the bar's handle can:
    // one handle for both card modes, another for the address book.
    HMENU menus[2] = {};
    for (const ModeCase& mode : kModes) {
        ::SendMessageA(program.frame, WM_COMMAND, mode.command, 0);
        // SendMessage returns after the frame has handled the command, so the panes can be read at
        // once without polling.
        EXPECT_EQ(VisiblePanes(program.frame), mode.panes) << "command " << mode.command;
        HMENU bar = ::GetMenu(program.frame);
        ASSERT_NE(bar, nullptr);
        // A reference into menus: the first mode of each kind stores its bar there, and later
        // modes of that kind are compared with it.
        HMENU& expected = menus[mode.addressMenu ? 1 : 0];
        if (!expected)
            expected = bar;
        EXPECT_EQ(bar, expected) << "command " << mode.command;
    }
    EXPECT_NE(menus[0], menus[1]);
    ::SendMessageA(program.frame, WM_COMMAND, 32902, 0);
    Close(program);

    // The next start comes up in the back design mode.
    program = Start();
    ASSERT_NE(program.frame, nullptr);
    EXPECT_EQ(WaitForPanes(program.frame), (std::set<std::wstring>{L"はがき", L"うらサンプル"}));
    // Leave the front design mode for whoever starts next.
    ::SendMessageA(program.frame, WM_COMMAND, 32901, 0);
    Close(program);
}

TEST(FramePlacement, TheWindowComesBackWhereItWasClosed) {
    Program program = Start();
    ASSERT_NE(program.frame, nullptr);
    RECT before{};
    ::GetWindowRect(program.frame, &before);
    // Shifted by 37 and 23 and resized, so the next start cannot match by merely using its former
    // place: a frame at 100,100 must come back at 137,123.
    const RECT moved{before.left + 37, before.top + 23, before.left + 37 + 640, before.top + 23 + 480};
    ::SetWindowPos(program.frame, nullptr, moved.left, moved.top, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
    Close(program);

    program = Start();
    ASSERT_NE(program.frame, nullptr);
    RECT after{};
    ::GetWindowRect(program.frame, &after);
    EXPECT_EQ(after.left, moved.left);
    EXPECT_EQ(after.top, moved.top);
    EXPECT_EQ(after.right - after.left, 640);
    EXPECT_EQ(after.bottom - after.top, 480);
    // Put it back for whoever starts next.
    ::SetWindowPos(program.frame, nullptr, before.left, before.top, before.right - before.left,
                   before.bottom - before.top, SWP_NOZORDER | SWP_NOACTIVATE);
    Close(program);
}

}  // namespace
