// The window table's bookkeeping and notification, and the running program's
// screen modes: the panes and menu bar of each mode and the mode kept for
// the next start.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "RunningProgram.h"
#include "services/panes/PaneRefresh.h"
#include "services/panes/ScreenManager.h"
#include "commands/CommandIds.h"

namespace {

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
        for (int id = 0; id < 4; ++id)
            ASSERT_TRUE(table.SetPane(id, &panes[id]));
    }
    CScreenManager table;
    CountingPane panes[4];
};

TEST_F(WindowTable, NotifyReachesEveryPaneOnScreenButTheSender) {
    table.SetColumns(0, 1, 2);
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
    EXPECT_EQ(table.NotifyAll(nullptr, 1, 0), 1);
    EXPECT_EQ(panes[2].told, 1);
}

TEST_F(WindowTable, ColumnsEndAtTheFirstMissingPaneAndRememberTheirLastPane) {
    table.SetColumns(1, -1, 2);
    EXPECT_EQ(table.GetColumnCount(), 1);
    EXPECT_FALSE(table.IsPaneShown(2));
    table.SetColumns(0, 3);
    EXPECT_EQ(table.GetColumnCount(), 2);
    EXPECT_EQ(table.GetColumnPane(1), 3);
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
    EXPECT_EQ(table.GetColumnCount(), 1);
    EXPECT_EQ(table.NotifyAll(nullptr, 1, 0), 1);
    EXPECT_EQ(panes[1].told, 0);
    EXPECT_EQ(table.FindPane(&panes[1]), -1);
    EXPECT_EQ(table.FindPane(&panes[0]), 0);
    EXPECT_FALSE(table.SetPane(14, &panes[0]));
    EXPECT_FALSE(table.SetPane(-1, &panes[0]));
}

// A record move and a sender change reach the panes on screen and the card
// window's pane also while it is hidden (it must show the change once shown),
// each pane once.
TEST_F(WindowTable, RefreshesReachTheHiddenCardPaneOnce) {
    struct Case {
        bool cardShown;
        void (*refresh)(CScreenManager&);
        int event;
    } const cases[] = {
        {false, [](CScreenManager& t) { RefreshAllPanes(t, nullptr, 5); }, kRecordMovedEvent},
        {true, [](CScreenManager& t) { RefreshAllPanes(t, nullptr, 5); }, kRecordMovedEvent},
        {false, [](CScreenManager& t) { RefreshSenderPanes(t); }, kSenderChangedEvent},
        {true, [](CScreenManager& t) { RefreshSenderPanes(t); }, kSenderChangedEvent},
    };
    for (const Case& c : cases) {
        for (CountingPane& pane : panes)
            pane = CountingPane{};
        if (c.cardShown)
            table.SetColumns(CScreenManager::kListPane, CScreenManager::kCardPane);
        else
            table.SetColumns(CScreenManager::kListPane);
        c.refresh(table);
        EXPECT_EQ(panes[CScreenManager::kListPane].told, 1) << c.event;
        EXPECT_EQ(panes[CScreenManager::kCardPane].told, 1) << c.event << " shown " << c.cardShown;
        EXPECT_EQ(panes[CScreenManager::kCardPane].lastEvent, c.event);
        EXPECT_EQ(panes[3].told, 0);
    }
}

// The running program.

using running::Close;
using running::Program;
using running::Start;

// True when the window lies in the child frame on top of the MDI client:
// panes of the frame behind it are not on screen.
bool InTopChildFrame(HWND hwnd) {
    HWND child = hwnd;
    while (child && ::GetParent(child) && !(::GetWindowLongPtrA(child, GWL_EXSTYLE) & WS_EX_MDICHILD))
        child = ::GetParent(child);
    return child && ::GetWindow(::GetParent(child), GW_CHILD) == child;
}

BOOL CALLBACK CollectPane(HWND hwnd, LPARAM param) {
    char cls[64] = {};
    ::GetClassNameA(hwnd, cls, sizeof cls);
    if (IsPaneClass(cls) && ::IsWindowVisible(hwnd) && InTopChildFrame(hwnd)) {
        wchar_t text[64] = {};
        ::GetWindowTextW(hwnd, text, 64);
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
    pctest::WaitUntil([&] { return !(labels = VisiblePanes(frame)).empty(); }, 10000);
    return labels;
}

struct ModeCase {
    UINT command;
    std::set<std::wstring> panes;
    bool addressMenu;  // 238 rather than 108
};

// Panes by their window names: the list, the address card, the card's side
// view and the samples of each side.
const ModeCase kModes[] = {
    {ID_住所録編集, {L"AddressList", L"CardView"}, true},
    {ID_おもて編集, {L"PostAtenaView", L"PostOmoteSelView"}, false},
    {ID_うら編集, {L"PostAtenaView", L"PostUraSelView"}, false},
    {ID_住所録編集, {L"AddressList", L"CardView"}, true},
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
        EXPECT_EQ(VisiblePanes(program.frame), mode.panes) << "command " << mode.command;
        HMENU bar = ::GetMenu(program.frame);
        ASSERT_NE(bar, nullptr);
        HMENU& expected = menus[mode.addressMenu ? 1 : 0];
        if (!expected)
            expected = bar;
        EXPECT_EQ(bar, expected) << "command " << mode.command;
    }
    EXPECT_NE(menus[0], menus[1]);
    ::SendMessageA(program.frame, WM_COMMAND, ID_うら編集, 0);
    Close(program);

    // The next start comes up in the back design mode.
    program = Start();
    ASSERT_NE(program.frame, nullptr);
    EXPECT_EQ(WaitForPanes(program.frame), (std::set<std::wstring>{L"PostAtenaView", L"PostUraSelView"}));
    // Leave the front design mode for whoever starts next.
    ::SendMessageA(program.frame, WM_COMMAND, ID_おもて編集, 0);
    Close(program);
}

// The shown windows of the frame that still wait for their paint, by class.
std::vector<std::string> UnpaintedWindows(HWND frame) {
    std::vector<std::string> found;
    ::EnumChildWindows(
        frame,
        [](HWND hwnd, LPARAM param) {
            if (::IsWindowVisible(hwnd) && ::GetUpdateRect(hwnd, nullptr, FALSE)) {
                char cls[64] = {};
                ::GetClassNameA(hwnd, cls, sizeof cls);
                reinterpret_cast<std::vector<std::string>*>(param)->push_back(cls);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// A switch between modes is painted before its command returns: each mode
// shown for the first time and again, from the front start on.
TEST(FrameModes, ASwitchIsPaintedWhenItsCommandReturns) {
    running::ForgetLastMode();
    Program program = Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_FALSE(WaitForPanes(program.frame).empty());
    for (const ModeCase& mode : kModes) {
        ::SendMessageA(program.frame, WM_COMMAND, mode.command, 0);
        const std::vector<std::string> left = UnpaintedWindows(program.frame);
        EXPECT_TRUE(left.empty()) << "command " << mode.command << ": " << left.size() << " windows unpainted, first "
                                  << (left.empty() ? "" : left[0]);
    }
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "mode-switch-painted-addressbook"));
    ::SendMessageA(program.frame, WM_COMMAND, ID_おもて編集, 0);
    Close(program);
}

TEST(FrameKeys, AFunctionKeyOfTheModesKeySetSwitchesTheRunningProgramsMode) {
    Program program = Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_FALSE(WaitForPanes(program.frame).empty());
    ::SendMessageA(program.frame, WM_COMMAND, ID_おもて編集, 0);
    // F3 of the front design's key set runs the back design, F4 of the back
    // design's the address book; the key goes through the message loop.
    const std::set<std::wstring> back{L"PostAtenaView", L"PostUraSelView"};
    const std::set<std::wstring> address{L"AddressList", L"CardView"};
    for (const auto& [key, panes] : {std::pair{VK_F3, back}, std::pair{VK_F4, address}}) {
        ::PostMessageA(program.frame, WM_KEYDOWN, key, 1);
        std::set<std::wstring> shown;
        pctest::WaitUntil([&] { return (shown = VisiblePanes(program.frame)) == panes; }, 5000);
        EXPECT_EQ(shown, panes) << "key " << key;
    }
    ::SendMessageA(program.frame, WM_COMMAND, ID_おもて編集, 0);
    Close(program);
}

// The placeholder panes on screen, by window name.
struct ShownPane {
    HWND hwnd;
    HWND parent;
    int id;
};

BOOL CALLBACK CollectShownPane(HWND hwnd, LPARAM param) {
    char cls[64] = {};
    ::GetClassNameA(hwnd, cls, sizeof cls);
    if (IsPaneClass(cls) && ::IsWindowVisible(hwnd) && InTopChildFrame(hwnd)) {
        wchar_t text[64] = {};
        ::GetWindowTextW(hwnd, text, 64);
        (*reinterpret_cast<std::map<std::wstring, ShownPane>*>(param))[text] =
            ShownPane{hwnd, ::GetParent(hwnd), ::GetDlgCtrlID(hwnd)};
    }
    return TRUE;
}

std::map<std::wstring, ShownPane> ShownPanes(HWND frame) {
    std::map<std::wstring, ShownPane> panes;
    ::EnumChildWindows(frame, &CollectShownPane, reinterpret_cast<LPARAM>(&panes));
    return panes;
}

HWND MdiClient(HWND frame) { return ::FindWindowExA(frame, nullptr, "MDICLIENT", nullptr); }

TEST(FrameDocuments, PanesAreSwappedIntoTheCardWindowUnderItsPaneIds) {
    Program program = Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_FALSE(WaitForPanes(program.frame).empty());
    struct Step {
        UINT command;
        const wchar_t* column0;
        const wchar_t* column1;
    };
    const Step steps[] = {
        {ID_おもて編集, L"PostAtenaView", L"PostOmoteSelView"},
        {ID_住所録編集, L"AddressList", L"CardView"},
        {ID_うら編集, L"PostAtenaView", L"PostUraSelView"},
    };
    HWND splitter = nullptr;
    for (const Step& step : steps) {
        ::SendMessageA(program.frame, WM_COMMAND, step.command, 0);
        auto panes = ShownPanes(program.frame);
        ASSERT_EQ(panes.size(), 2u) << step.command;
        const ShownPane& left = panes[step.column0];
        const ShownPane& right = panes[step.column1];
        EXPECT_EQ(left.id, 0xE900) << step.command;
        EXPECT_EQ(right.id, 0xE901) << step.command;
        EXPECT_EQ(left.parent, right.parent) << step.command;
        if (!splitter)
            splitter = left.parent;
        EXPECT_EQ(left.parent, splitter) << step.command;  // the one card window
        EXPECT_EQ(::GetWindowLongPtrA(left.hwnd, GWL_STYLE) & WS_BORDER, 0) << step.command;
    }
    // Both child frames, without a system menu; the one on top maximised.
    HWND client = MdiClient(program.frame);
    ASSERT_NE(client, nullptr);
    int frames = 0;
    for (HWND child = ::GetWindow(client, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        ++frames;
        EXPECT_EQ(::GetWindowLongPtrA(child, GWL_STYLE) & WS_SYSMENU, 0);
    }
    EXPECT_EQ(frames, 2);
    EXPECT_TRUE(::IsZoomed(::GetWindow(client, GW_CHILD)));
    ::SendMessageA(program.frame, WM_COMMAND, ID_おもて編集, 0);
    Close(program);
}

TEST(FrameDocuments, CardColumnKeepsItsMinimumWidthOnlyInTheCardModes) {
    Program program = Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_FALSE(WaitForPanes(program.frame).empty());
    struct Row {
        UINT command;
        const wchar_t* column0;
        int dragTo;
        int expected;
    };
    const Row rows[] = {
        {ID_おもて編集, L"PostAtenaView", 150, 194},
        {ID_住所録編集, L"AddressList", 150, 150},
        {ID_うら編集, L"PostAtenaView", 150, 194},
        {ID_おもて編集, L"PostAtenaView", 300, 300},
    };
    for (const Row& row : rows) {
        ::SendMessageA(program.frame, WM_COMMAND, row.command, 0);
        auto panes = ShownPanes(program.frame);
        ASSERT_EQ(panes.count(row.column0), 1u) << row.command;
        const ShownPane& left = panes[row.column0];
        RECT rect{};
        ::GetWindowRect(left.hwnd, &rect);
        const int width = rect.right - rect.left;
        // Press on the bar beside the left column, drag its left edge to dragTo.
        ::SendMessageA(left.parent, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(width + 2, 10));
        ::SendMessageA(left.parent, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(row.dragTo + 2, 10));
        ::SendMessageA(left.parent, WM_LBUTTONUP, 0, MAKELPARAM(row.dragTo + 2, 10));
        ::GetWindowRect(left.hwnd, &rect);
        EXPECT_EQ(rect.right - rect.left, row.expected) << row.command << " to " << row.dragTo;
    }
    ::SendMessageA(program.frame, WM_COMMAND, ID_おもて編集, 0);
    Close(program);
}

// Width of the pane shown in the card window's column 0 in that mode.
int CardColumnWidth(HWND frame, UINT command, const wchar_t* column0, HWND* splitter = nullptr) {
    ::SendMessageA(frame, WM_COMMAND, command, 0);
    auto panes = ShownPanes(frame);
    if (!panes.count(column0))
        return -1;
    if (splitter)
        *splitter = panes[column0].parent;
    RECT rect{};
    ::GetWindowRect(panes[column0].hwnd, &rect);
    return rect.right - rect.left;
}

// Drags the bar right of column 0 so that the column is `width` wide. The
// program may still be laying the window out after its first show, which can
// undo a drag made too early: drag again until the width holds.
void DragCardColumn(HWND frame, UINT command, const wchar_t* column0, int width) {
    HWND splitter = nullptr;
    ASSERT_GT(CardColumnWidth(frame, command, column0, &splitter), 0) << command;
    const HWND pane = ShownPanes(frame)[column0].hwnd;
    for (int attempt = 0; attempt < 5; ++attempt) {
        RECT rect{};
        ::GetWindowRect(pane, &rect);
        const int now = rect.right - rect.left;
        if (now == width)
            return;
        ::SendMessageA(splitter, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(now + 2, 10));
        ::SendMessageA(splitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(width + 2, 10));
        ::SendMessageA(splitter, WM_LBUTTONUP, 0, MAKELPARAM(width + 2, 10));
        ::Sleep(100);
    }
}

// The key under HKEY_CURRENT_USER\Software\Corvanta that holds the value, "" if none.
std::wstring FindSettingKey(const std::wstring& path, const wchar_t* value) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    std::wstring found;
    if (::RegQueryValueExW(key, value, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS)
        found = path;
    wchar_t name[256];
    for (DWORD i = 0; found.empty(); ++i) {
        DWORD length = 256;
        if (::RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        found = FindSettingKey(path + L"\\" + name, value);
    }
    ::RegCloseKey(key);
    return found;
}

void WriteSetting(const std::wstring& path, const wchar_t* value, DWORD data) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    ::RegSetValueExW(key, value, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
    ::RegCloseKey(key);
}

struct ColumnCase {
    UINT command;
    const wchar_t* column0;
    const wchar_t* setting;
    int width;
};

// Each mode its own width, none of them the card window's first width.
const ColumnCase kColumnCases[] = {
    {ID_おもて編集, L"PostAtenaView", L"ColumnWidth0", 301},
    {ID_住所録編集, L"AddressList", L"ColumnWidth2", 263},
    {ID_うら編集, L"PostAtenaView", L"ColumnWidth1", 342},
};

TEST(FrameColumns, EachModeKeepsItsCardColumnWidthAcrossARestart) {
    Program program = Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_FALSE(WaitForPanes(program.frame).empty());
    for (const ColumnCase& row : kColumnCases)
        DragCardColumn(program.frame, row.command, row.column0, row.width);
    // Switching back gives each mode the width it had, not the last one set.
    for (const ColumnCase& row : kColumnCases)
        EXPECT_EQ(CardColumnWidth(program.frame, row.command, row.column0), row.width) << row.command;
    Close(program);

    program = Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_FALSE(WaitForPanes(program.frame).empty());
    for (const ColumnCase& row : kColumnCases)
        EXPECT_EQ(CardColumnWidth(program.frame, row.command, row.column0), row.width) << row.command;
    ::SendMessageA(program.frame, WM_COMMAND, ID_おもて編集, 0);
    Close(program);
}

TEST(FrameColumns, DamagedStoredWidthsStayInsideTheWindow) {
    // A first run that stores widths, so that the settings key exists.
    Program program = Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_FALSE(WaitForPanes(program.frame).empty());
    for (const ColumnCase& row : kColumnCases)
        DragCardColumn(program.frame, row.command, row.column0, row.width);
    ::SendMessageA(program.frame, WM_COMMAND, ID_おもて編集, 0);
    Close(program);
    const std::wstring key = FindSettingKey(L"Software\\Corvanta", L"ColumnWidth0");
    ASSERT_FALSE(key.empty());
    struct Damage {
        UINT command;
        const wchar_t* column0;
        const wchar_t* setting;
        DWORD stored;
    };
    const Damage damages[] = {
        {ID_おもて編集, L"PostAtenaView", L"ColumnWidth0", 99999},
        {ID_住所録編集, L"AddressList", L"ColumnWidth2", static_cast<DWORD>(-5)},
        {ID_うら編集, L"PostAtenaView", L"ColumnWidth1", 0x7FFFFFFF},
    };
    for (const Damage& damage : damages)
        WriteSetting(key, damage.setting, damage.stored);

    program = Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_FALSE(WaitForPanes(program.frame).empty());
    for (const Damage& damage : damages) {
        HWND splitter = nullptr;
        const int width = CardColumnWidth(program.frame, damage.command, damage.column0, &splitter);
        RECT client{};
        ::GetClientRect(splitter, &client);
        EXPECT_GT(width, 0) << damage.command;
        EXPECT_LE(width, client.right) << damage.command;
    }
    // Leave sound widths for whoever starts next.
    for (const ColumnCase& row : kColumnCases)
        DragCardColumn(program.frame, row.command, row.column0, row.width);
    ::SendMessageA(program.frame, WM_COMMAND, ID_おもて編集, 0);
    Close(program);
}

TEST(FramePlacement, TheWindowComesBackWhereItWasClosed) {
    Program program = Start();
    ASSERT_NE(program.frame, nullptr);
    RECT before{};
    ::GetWindowRect(program.frame, &before);
    // The frame cannot be narrower than 1024 or lower than 560 on this screen.
    const int width = 1030, height = 600;
    const RECT moved{before.left + 37, before.top + 23, before.left + 37 + width, before.top + 23 + height};
    ::SetWindowPos(program.frame, nullptr, moved.left, moved.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    Close(program);

    program = Start();
    ASSERT_NE(program.frame, nullptr);
    RECT after{};
    ::GetWindowRect(program.frame, &after);
    EXPECT_EQ(after.left, moved.left);
    EXPECT_EQ(after.top, moved.top);
    EXPECT_EQ(after.right - after.left, width);
    EXPECT_EQ(after.bottom - after.top, height);
    // Put it back for whoever starts next.
    ::SetWindowPos(program.frame, nullptr, before.left, before.top, before.right - before.left,
                   before.bottom - before.top, SWP_NOZORDER | SWP_NOACTIVATE);
    Close(program);
}

// The setting screen's corner buttons and the entry card's title strip in
// the running program, clicked as a user clicks them.

constexpr int kCornerBarId = 6006;
constexpr int kTitleCloseButton = 16440;

// A click on the n-th button of the corner bar (14 pixels each).
void ClickCornerButton(HWND bar, int index) {
    const LPARAM at = MAKELPARAM(7 + 14 * index, 10);
    ::PostMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageW(bar, WM_LBUTTONUP, 0, at);
}

std::set<std::wstring> PanesAfter(HWND frame, const std::set<std::wstring>& expected) {
    std::set<std::wstring> shown;
    pctest::WaitUntil([&] { return (shown = VisiblePanes(frame)) == expected; }, 5000);
    return shown;
}

int CardColumnWidth(HWND frame) {
    auto panes = ShownPanes(frame);
    RECT card{};
    if (!panes.count(L"PostAtenaView") || !::GetWindowRect(panes[L"PostAtenaView"].hwnd, &card))
        return -1;
    return card.right - card.left;
}

TEST(FrameScreens, TheCornerButtonsCloseReopenAndWidenTheSettingScreen) {
    Program program = Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_FALSE(WaitForPanes(program.frame).empty());
    ::SendMessageW(program.frame, WM_COMMAND, ID_おもて編集, 0);
    ::SendMessageW(program.frame, WM_COMMAND, ID_背景設定を表示, 0);
    const std::set<std::wstring> open{L"PostAtenaView", L"PostBmHaikei"};
    ASSERT_EQ(PanesAfter(program.frame, open), open);
    HWND bar = pctest::FindDescendantById(program.frame, kCornerBarId);
    ASSERT_NE(bar, nullptr) << "no corner bar on the card window";
    EXPECT_TRUE(::IsWindowVisible(bar));
    EXPECT_EQ(::SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), 3);
    const int normal = CardColumnWidth(program.frame);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "screens-corner-open");

    ClickCornerButton(bar, 2);  // 設定画面を閉じる
    const std::set<std::wstring> alone{L"PostAtenaView"};
    EXPECT_EQ(PanesAfter(program.frame, alone), alone);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "screens-corner-closed");

    ClickCornerButton(bar, 1);  // 直前の設定画面を表示
    EXPECT_EQ(PanesAfter(program.frame, open), open) << "the background screen comes back";
    EXPECT_EQ(CardColumnWidth(program.frame), normal);

    ClickCornerButton(bar, 0);  // 設定画面を最大表示
    pctest::WaitUntil([&] { return CardColumnWidth(program.frame) < normal; }, 5000);
    EXPECT_LE(CardColumnWidth(program.frame), 200) << "the card keeps 190 pixels";
    EXPECT_EQ(VisiblePanes(program.frame), open);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "screens-corner-wide");

    ClickCornerButton(bar, 1);
    pctest::WaitUntil([&] { return CardColumnWidth(program.frame) == normal; }, 5000);
    EXPECT_EQ(CardColumnWidth(program.frame), normal) << "the width from before comes back";
    Close(program);
}

// A pane shown in one mode's second column (the list under the print panel
// or the greeting panel) goes to another column in the next mode: each
// mode still shows its own panes, in the order of its columns.
TEST(FrameScreens, EachModeShowsItsOwnPanesAfterTheListStoodBesideTheCard) {
    Program program = Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_FALSE(WaitForPanes(program.frame).empty());
    struct Step {
        UINT command;
        const wchar_t* column0;
        const wchar_t* column1;
    };
    const Step roads[][4] = {
        {{ID_うら編集, L"PostAtenaView", L"PostUraSelView"},
         {ID_印刷確認を表示, L"PostAtenaView", L"AddressList"},
         {ID_住所録編集, L"AddressList", L"CardView"},
         {ID_おもて編集, L"PostAtenaView", L"PostOmoteSelView"}},
        {{ID_おもて編集, L"PostAtenaView", L"PostOmoteSelView"},
         {ID_ひと言入力を表示, L"PostAtenaView", L"AddressList"},
         {ID_うら編集, L"PostAtenaView", L"PostUraSelView"},
         {ID_住所録編集, L"AddressList", L"CardView"}},
        // Back to the side whose panel showed the list: it shows it again.
        {{ID_うら編集, L"PostAtenaView", L"PostUraSelView"},
         {ID_印刷確認を表示, L"PostAtenaView", L"AddressList"},
         {ID_住所録編集, L"AddressList", L"CardView"},
         {ID_うら編集, L"PostAtenaView", L"AddressList"}},
    };
    for (const auto& road : roads) {
        for (const Step& step : road) {
            ::SendMessageW(program.frame, WM_COMMAND, step.command, 0);
            const std::set<std::wstring> expected{step.column0, step.column1};
            EXPECT_EQ(PanesAfter(program.frame, expected), expected) << "command " << step.command;
            auto panes = ShownPanes(program.frame);
            if (panes.count(step.column0) && panes.count(step.column1)) {
                RECT left{}, right{};
                ::GetWindowRect(panes[step.column0].hwnd, &left);
                ::GetWindowRect(panes[step.column1].hwnd, &right);
                EXPECT_LT(left.left, right.left) << "command " << step.command;
                EXPECT_EQ(panes[step.column0].parent, panes[step.column1].parent) << "command " << step.command;
            }
        }
        // Each road starts from the side's own settings screen.
        ::SendMessageW(program.frame, WM_COMMAND, ID_おもて編集, 0);
        ::SendMessageW(program.frame, WM_COMMAND, ID_おもてレイアウト設定を表示, 0);
        ::SendMessageW(program.frame, WM_COMMAND, ID_うら編集, 0);
        ::SendMessageW(program.frame, WM_COMMAND, ID_うらレイアウト設定を表示, 0);
    }
    ::SendMessageW(program.frame, WM_COMMAND, ID_おもて編集, 0);
    Close(program);
}

TEST(FrameScreens, TheEntryCardsTitleCloseButtonClosesItInEachMode) {
    Program program = Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_FALSE(WaitForPanes(program.frame).empty());
    ::SendMessageW(program.frame, WM_COMMAND, ID_おもて編集, 0);
    ::SendMessageW(program.frame, WM_COMMAND, ID_宛先設定を表示, 0);
    const std::set<std::wstring> entry{L"PostAtenaView", L"CardView"};
    ASSERT_EQ(PanesAfter(program.frame, entry), entry);
    HWND close = pctest::FindDescendantById(program.frame, kTitleCloseButton);
    ASSERT_NE(close, nullptr) << "no title strip on the entry card";
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "screens-title-front");

    // Card mode: the entry card closes and the card stands alone.
    ::PostMessageW(close, BM_CLICK, 0, 0);
    const std::set<std::wstring> alone{L"PostAtenaView"};
    EXPECT_EQ(PanesAfter(program.frame, alone), alone);

    // Address book: the same button leaves the list alone; the menu's
    // card command brings the entry card back.
    ::SendMessageW(program.frame, WM_COMMAND, ID_住所録編集, 0);
    const std::set<std::wstring> book{L"AddressList", L"CardView"};
    ASSERT_EQ(PanesAfter(program.frame, book), book);
    close = pctest::FindDescendantById(program.frame, kTitleCloseButton);
    ASSERT_NE(close, nullptr);
    ::PostMessageW(close, BM_CLICK, 0, 0);
    const std::set<std::wstring> list{L"AddressList"};
    EXPECT_EQ(PanesAfter(program.frame, list), list);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "screens-title-list-alone");
    ::SendMessageW(program.frame, WM_COMMAND, ID_住所録カードを表示, 0);
    EXPECT_EQ(PanesAfter(program.frame, book), book);

    Close(program);
}

// Dialogs open centred on the main window, not at its top-left corner: the
// address book switch and a dialog that previews its settings on the card.
struct OpenedDialog {
    const char* label;
    UINT mode;
    UINT command;
};

const OpenedDialog kOpenedDialogs[] = {
    {"switch_address_book", ID_住所録編集, ID_住所録ファイル切替},
    {"sender_layout_preview", ID_おもて編集, ID_差出人のレイアウト},
};

TEST(FrameDialogs, ADialogOpensCentredOnTheMainWindow) {
    // 差出人のレイアウト keeps the place it was closed at (profile 16): an
    // earlier case may have left one; a new user's dialog has none.
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\16");
    Program program = Start();
    ASSERT_NE(program.frame, nullptr);
    for (const OpenedDialog& opened : kOpenedDialogs) {
        ::SendMessageW(program.frame, WM_COMMAND, opened.mode, 0);
        pctest::PumpFor(300);
        ::PostMessageW(program.frame, WM_COMMAND, opened.command, 0);
        HWND dialog = nullptr;
        ASSERT_TRUE(pctest::WaitUntil(
            [&] {
                dialog = running::ShownWindowOfClass(program, L"#32770");
                return dialog != nullptr;
            },
            10000))
            << opened.label;
        pctest::PumpFor(300);
        RECT frame{}, box{};
        ::GetWindowRect(program.frame, &frame);
        ::GetWindowRect(dialog, &box);
        EXPECT_NEAR((box.left + box.right) / 2, (frame.left + frame.right) / 2, 2) << opened.label;
        EXPECT_NEAR((box.top + box.bottom) / 2, (frame.top + frame.bottom) / 2, 2) << opened.label;
        pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}),
                               std::string("dialog-centred-") + opened.label);
        ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); }, 10000))
            << opened.label;
    }
    ::SendMessageW(program.frame, WM_COMMAND, ID_おもて編集, 0);
    Close(program);
}

// The モード menu as a user opens it (Alt+M), with the window list the
// frame keeps there: its items name the card and the address book (the
// other process's menu cannot be read from here; the screenshot shows it,
// and WindowMenuNamesTest checks the naming).
TEST(FrameModes, TheModeMenuOpensWithItsWindowList) {
    Program program = Start();
    ASSERT_NE(program.frame, nullptr);
    ::SendMessageW(program.frame, WM_COMMAND, ID_住所録編集, 0);
    ::SendMessageW(program.frame, WM_COMMAND, ID_おもて編集, 0);
    pctest::PumpFor(300);
    ::PostMessageW(program.frame, WM_SYSCOMMAND, SC_KEYMENU, L'm');
    HWND menu = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (menu = running::ShownWindowOfClass(program, L"#32768")) != nullptr; },
                                  10000));
    pctest::PumpFor(300);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {menu}), "mode-menu-windows"));
    for (int i = 0; i < 2; ++i)
        ::PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindowVisible(menu); }, 10000));
    Close(program);
}

}  // namespace
