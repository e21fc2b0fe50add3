// The main window's stored placement, the card side of the addressee view,
// and address books dropped on the frame or named on its command line.
#include <windows.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunningProgram.h"
#include "card/ShownCard.h"
#include "addressbook/Adl.h"
#include "services/panes/CardSideSwitch.h"
#include "app/frame/FramePlacement.h"
#include "app/frame/FrameStatusBar.h"
#include "services/panes/ScreenManager.h"
#include "services/panes/SheetTabSwitch.h"
#include "commands/CommandIds.h"
#include "common/TestSupport.h"
#include "framework/FwFrameWnd.h"

namespace {

// Stored placement values.

WINDOWPLACEMENT Placement(UINT show, RECT normal) {
    // Only the show command and the normal rectangle differ from zero. Windows wants length filled
    // in before a WINDOWPLACEMENT is used, so the helper sets it as a real caller would.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    placement.showCmd = show;
    placement.rcNormalPosition = normal;
    return placement;
}

// Minimised is stored as normal, and the window at -32000 leaves no trace in the stored values.
// The saved rectangle counts in the normal state: it is shifted by the normal top minus the window
// top, 20 - 50 = -30, so its top 400 is stored as 370, while its size becomes 900 - 500 = 400 by
// 700 - 400 = 300. A maximised frame ignores it and stores its normal position.
TEST(FramePlacementValues, StoredFromTheNormalPositionOrTheSavedRectangle) {
    const RECT saved{500, 400, 900, 700};
    struct Row {
        const char* label;
        UINT show;
        RECT window;
        const RECT* saved;
        FramePlacementValues expected;
    };
    // The normal position lies 30 px above the window rectangle (a work
    // area that starts below a bar at the top of the screen).
    const Row rows[] = {
        {"normal", SW_SHOWNORMAL, {10, 50, 810, 650}, nullptr, {SW_SHOWNORMAL, 10, 20, 800, 600}},
        {"minimised_is_stored_normal", SW_SHOWMINIMIZED, {-32000, -32000, -31840, -31970}, nullptr,
         {SW_SHOWNORMAL, 10, 20, 800, 600}},
        {"maximised_keeps_its_normal_rectangle", SW_SHOWMAXIMIZED, {-4, -4, 1284, 1004}, &saved,
         {SW_SHOWMAXIMIZED, 10, 20, 800, 600}},
        {"saved_rectangle_moves_with_the_offset", SW_SHOWNORMAL, {10, 50, 810, 650}, &saved,
         {SW_SHOWNORMAL, 500, 370, 400, 300}},
    };
    for (const Row& row : rows) {
        // Each row passes the same normal position, left 10, top 20, 800 by 600, so differences in
        // the results come from the show command, the window rectangle and the saved rectangle
        // alone.
        const FramePlacementValues v =
            PlacementToStore(Placement(row.show, {10, 20, 810, 620}), row.window, row.saved);
        EXPECT_EQ(v.showCmd, row.expected.showCmd) << row.label;
        EXPECT_EQ(v.left, row.expected.left) << row.label;
        EXPECT_EQ(v.top, row.expected.top) << row.label;
        EXPECT_EQ(v.width, row.expected.width) << row.label;
        EXPECT_EQ(v.height, row.expected.height) << row.label;
    }
}

// Three rules in order of strength: a position on the command line gives a normal window;
// otherwise an app command other than SW_SHOWNORMAL wins over what is stored; otherwise the stored
// command is taken if it is normal or maximised. Any other stored number in the table, such as 77
// or INT_MIN, gives a maximised window.
TEST(FramePlacementValues, FirstShowCommand) {
    struct Row {
        int app;
        int stored;
        bool commandLine;
        int expected;
    };
    const Row rows[] = {
        {SW_SHOWNORMAL, SW_SHOWNORMAL, false, SW_SHOWNORMAL},
        {SW_SHOWNORMAL, SW_SHOWMAXIMIZED, false, SW_SHOWMAXIMIZED},
        {SW_SHOWNORMAL, INT_MIN, false, SW_SHOWMAXIMIZED},          // nothing stored
        {SW_SHOWNORMAL, SW_HIDE, false, SW_SHOWMAXIMIZED},          // would never be seen
        {SW_SHOWNORMAL, SW_SHOWMINIMIZED, false, SW_SHOWMAXIMIZED}, // damaged
        {SW_SHOWNORMAL, 77, false, SW_SHOWMAXIMIZED},
        {SW_SHOWMINNOACTIVE, SW_SHOWMAXIMIZED, false, SW_SHOWMINNOACTIVE},  // the starter's wish
        {SW_SHOWDEFAULT, SW_SHOWMAXIMIZED, false, SW_SHOWDEFAULT},
        {SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED, true, SW_SHOWNORMAL},  // a position on the command line
    };
    for (const Row& row : rows)
        EXPECT_EQ(FirstShowCommand(row.app, row.stored, row.commandLine), row.expected)
            << row.app << " " << row.stored << " " << row.commandLine;
}

// Each axis is fitted by itself, size first. The largest size is the work area plus a border on
// both sides, 1280 + 16 = 1296 by 1000 + 16 = 1016, which is what a maximised window covers. A
// window too far out is then moved to the nearest edge: left 9000 with width 1030 becomes 1280 -
// 1030 = 250.
TEST(FramePlacementValues, DamagedAndOffScreenValuesComeBackOntoTheWorkArea) {
    const RECT work{0, 0, 1280, 1000};
    const int border = 8;
    struct Row {
        const char* label;
        int left, top, width, height;
        bool placed;
        RECT expected;
    };
    // Hanging over the right edge is allowed while enough can be reached: at left 900, 380 pixels
    // show and the window stays, at left 1200 only 80 show and it moves. A top above the work area
    // is pulled down, since the caption is needed to drag the window. In the last row even the cut
    // width overflows an int when added to INT_MAX, so the row also tests the arithmetic.
    const Row rows[] = {
        {"inside_unchanged", 100, 50, 1030, 600, true, {100, 50, 1130, 650}},
        {"partly_off_but_reachable_stays", 900, 100, 1030, 600, true, {900, 100, 1930, 700}},
        {"zero_width_only_shows", 100, 50, 0, 600, false, {}},
        {"negative_height_only_shows", 100, 50, 1030, -600, false, {}},
        {"far_left_and_above", -5000, -4000, 1030, 600, true, {0, 0, 1030, 600}},
        {"caption_above_the_screen", 100, -300, 1030, 600, true, {100, 0, 1130, 600}},
        {"far_right_and_below", 9000, 7000, 1030, 600, true, {250, 400, 1280, 1000}},
        {"only_a_sliver_shows", 1200, 100, 1030, 600, true, {250, 100, 1280, 700}},
        {"as_large_as_maximised_stays", -8, -8, 1296, 1016, true, {-8, -8, 1288, 1008}},
        {"larger_is_cut", 20, 20, 5000, 4000, true, {20, 20, 1316, 1036}},
        {"int_limits", INT_MAX, INT_MIN, INT_MAX, INT_MAX, true, {-8, -8, 1288, 1008}},
    };
    for (const Row& row : rows) {
        const std::optional<RECT> rect = FitOntoWorkArea(row.left, row.top, row.width, row.height, work, border);
        // Must stop the test on a mismatch: the checks below dereference the optional, and a row
        // that expects no rectangle has nothing more to compare.
        ASSERT_EQ(rect.has_value(), row.placed) << row.label;
        if (!rect)
            continue;
        EXPECT_EQ(rect->left, row.expected.left) << row.label;
        EXPECT_EQ(rect->top, row.expected.top) << row.label;
        EXPECT_EQ(rect->right, row.expected.right) << row.label;
        EXPECT_EQ(rect->bottom, row.expected.bottom) << row.label;
    }
    // A work area right of the primary screen's origin.
    const std::optional<RECT> shifted = FitOntoWorkArea(-300, 10, 500, 400, RECT{1280, 0, 2560, 1024}, border);
    // The window would end at -300 + 500 = 200, left of a work area that begins at 1280, so it
    // moves to 1280 and ends at 1780. Clamping to zero instead of the work area's own left edge
    // would pass the rows above and fail here.
    ASSERT_TRUE(shifted.has_value());
    EXPECT_EQ(shifted->left, 1280);
    EXPECT_EQ(shifted->right, 1780);
    // An empty work area offers no place to fit into, so the answer is no rectangle, the same as
    // for a zero or negative size.
    EXPECT_FALSE(FitOntoWorkArea(0, 0, 100, 100, RECT{0, 0, 0, 0}, border).has_value());
}

// The card side switch.

class FakeCardDocument : public ICardSideDocument {
public:
    // Side 0 is the front and 1 the back. The flags decide whether a call succeeds, and a failed
    // call leaves side as it was, so the tests can tell a refused switch from a completed one.
    int side = 0;
    bool hasFront = true;
    bool hasBack = true;
    bool canOpen = true;
    std::vector<std::string> log;

    int GetCurrentSide() const override { return side; }
    bool SwitchToSide(int to) override {
        // Logged before the outcome is known, so refused attempts count too. A back side without a
        // sheet therefore shows up as "switch1" followed by "new1".
        log.push_back("switch" + std::to_string(to));
        if (!(to == 0 ? hasFront : hasBack))
            return false;
        side = to;
        return true;
    }
    bool OpenNewSheet(int to) override {
        log.push_back("new" + std::to_string(to));
        if (!canOpen)
            return false;
        side = to;
        return true;
    }
};

// The switch asks the document for the side's sheet first and for a new sheet only when that
// fails. If both fail it returns kNoSheetMessage and keeps the old side. Going to the side it
// already has is skipped once it is set up, but the very first switch calls the document even when
// that side is current.
TEST(CardSide, SwitchSelectsTheSidesSheetOrOpensOne) {
    struct Row {
        const char* label;
        bool setUpOnFront;  // a first switch to the front happened before
        bool hasBack;
        bool canOpen;
        int to;
        std::vector<std::string> calls;
        int side;
        DWORD message;
    };
    const Row rows[] = {
        {"first_switch_selects_even_the_current_side", false, true, true, 0, {"switch0"}, 0, 0},
        {"set_up_on_that_side_does_nothing", true, true, true, 0, {}, 0, 0},
        {"other_side_with_a_sheet", true, true, true, 1, {"switch1"}, 1, 0},
        {"other_side_without_a_sheet_gets_a_new_one", true, false, true, 1, {"switch1", "new1"}, 1, 0},
        {"no_sheet_and_none_opens_keeps_the_old", true, false, false, 1, {"switch1", "new1"}, 0,
         CCardSideSwitch::kNoSheetMessage},
    };
    for (const Row& row : rows) {
        FakeCardDocument document;
        CCardSideSwitch sideSwitch;
        if (row.setUpOnFront) {
            ASSERT_EQ(sideSwitch.Switch(&document, 0), 0u);
        }
        // The preparing switch has logged "switch0" by now; without clearing, it would be counted
        // among the calls of the switch under test.
        document.log.clear();
        document.hasBack = row.hasBack;
        document.canOpen = row.canOpen;
        EXPECT_EQ(sideSwitch.Switch(&document, row.to), row.message) << row.label;
        EXPECT_EQ(document.log, row.calls) << row.label;
        // In the last row this is 0 although 1 was asked for: the switch takes on the new side
        // after the document has followed, so the two can't disagree.
        EXPECT_EQ(sideSwitch.GetSide(), row.side) << row.label;
        EXPECT_TRUE(sideSwitch.IsSetUp()) << row.label;
    }
}

// With no document there is nothing to fail, so the wanted side is simply remembered, starting
// from -1 for not yet chosen. The loop ends on 1, which is why the refused side 2 must leave 1
// behind; the refusal itself also returns 0, so callers can't tell it from success.
TEST(CardSide, WithoutACardDocumentTheSideIsKept) {
    CCardSideSwitch sideSwitch;
    EXPECT_EQ(sideSwitch.GetSide(), -1);
    EXPECT_FALSE(sideSwitch.IsSetUp());
    for (int side : {1, 0, 1}) {
        EXPECT_EQ(sideSwitch.Switch(nullptr, side), 0u);
        EXPECT_EQ(sideSwitch.GetSide(), side);
    }
    EXPECT_EQ(sideSwitch.Switch(nullptr, 2), 0u);  // no such side
    EXPECT_EQ(sideSwitch.GetSide(), 1);
}

// Sheet tabs of the card window.

struct FakeTabs : ISheetTabHost {
    int count = 0;
    int current = -1;
    std::uint32_t error = 0;
    std::vector<int> selected;
    int GetSheetTabCount() const override { return count; }
    int GetCurrentSheetTab() const override { return current; }
    std::uint32_t SelectSheetTab(int index) override {
        // Records the index but leaves current alone, so each test sees the outcome of a single
        // step from the position it set.
        selected.push_back(index);
        return error;
    }
};

// The step wraps at both ends: from tab 2 of 3, one forward gives 0, and from tab 0, one back
// gives 2. When the target is the current tab, as in a row of one, or there are no tabs, nothing
// is selected. With no current tab, forward starts at the first and back at the last: plain
// arithmetic on -1 would give 2 of 4 for a step back, where 3 is expected.
TEST(SheetTabs, NextAndPreviousWrapAroundTheRow) {
    struct Row {
        int count, current, step;
        std::vector<int> selected;
    };
    const Row rows[] = {
        {3, 0, 1, {1}},  {3, 2, 1, {0}},  {3, 0, -1, {2}}, {3, 1, -1, {0}},
        {2, 1, 1, {0}},  {1, 0, 1, {}},   {1, 0, -1, {}},  {0, -1, 1, {}},
        {4, -1, 1, {0}}, {4, -1, -1, {3}},  // no tab selected
    };
    for (const Row& row : rows) {
        FakeTabs tabs;
        tabs.count = row.count;
        tabs.current = row.current;
        EXPECT_EQ(SwitchSheetTab(&tabs, row.step), 0u);
        EXPECT_EQ(tabs.selected, row.selected) << row.count << " " << row.current << " " << row.step;
    }
    FakeTabs failing;
    failing.count = 2;
    failing.current = 0;
    // An arbitrary nonzero code: the host's error must come back unchanged, while a missing host
    // counts as nothing to do and gives 0.
    failing.error = 0x01010884;
    EXPECT_EQ(SwitchSheetTab(&failing, 1), 0x01010884u);
    EXPECT_EQ(SwitchSheetTab(nullptr, 1), 0u);
}

// The running program.

using running::kStateKey;
using running::ReadState;
using running::WriteState;

// The order pairs each name with its slot in the fixture's saved array, so SetUp and TearDown must
// both go through this list.
constexpr const wchar_t* kPlacementNames[] = {L"Left", L"Top", L"Width", L"Height", L"ShowCmd"};

// The stored placement of the test's start, put back when the test ends.
class FrameAcrossStarts : public ::testing::Test {
protected:
    // The programs these tests launch write to the same per-user values a real run uses. A value
    // that doesn't exist is kept as an empty optional and handed back as such, so absent stays
    // distinct from zero.
    void SetUp() override {
        for (size_t i = 0; i < std::size(kPlacementNames); ++i)
            saved[i] = ReadState(kPlacementNames[i]);
        savedMode = ReadState(L"Mode");
    }
    // Runs even when an ASSERT has ended the test body early, so a failed test doesn't pass its
    // placement or mode on to the next one.
    void TearDown() override {
        for (size_t i = 0; i < std::size(kPlacementNames); ++i)
            WriteState(kPlacementNames[i], saved[i]);
        WriteState(L"Mode", savedMode);
    }

    std::optional<DWORD> saved[std::size(kPlacementNames)];
    std::optional<DWORD> savedMode;
};

RECT WorkArea() {
    // The primary monitor's area without the task bar, in screen coordinates. Its origin needn't
    // be 0,0, which is why the tests below subtract it from window rectangles before comparing.
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// The frame is at least 1024 wide, as wide as a small test screen: the
// sizes stay inside the work area and the positions show the fitting.
TEST_F(FrameAcrossStarts, PlacementIsStoredAsValuesAndComesBackOnTheScreen) {
    const RECT work = WorkArea();
    const LONG workWidth = work.right - work.left, workHeight = work.bottom - work.top;
    const int width = std::min<int>(1024, workWidth), height = 610;
    // The start may show the frame maximised, depending on what is stored, so it is restored
    // before it is moved; otherwise the close wouldn't store a plain normal state with this
    // rectangle.
    running::Program program = running::Launch(L"");
    ASSERT_NE(program.frame, nullptr);
    ::ShowWindow(program.frame, SW_RESTORE);
    ::SetWindowPos(program.frame, nullptr, work.left, work.top + 27, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    running::Close(program);
    // The window was put at the work area's left edge and 27 below its top, yet 0 and 27 are
    // stored: WINDOWPLACEMENT counts from the work area's origin, not the screen's.
    EXPECT_EQ(ReadState(L"Left"), 0u);
    EXPECT_EQ(ReadState(L"Top"), 27u);
    EXPECT_EQ(ReadState(L"Width"), static_cast<DWORD>(width));
    EXPECT_EQ(ReadState(L"Height"), static_cast<DWORD>(height));
    EXPECT_EQ(ReadState(L"ShowCmd"), static_cast<DWORD>(SW_SHOWNORMAL));

    struct Row {
        const char* label;
        int left, top, width, height;
        RECT expected;  // relative to the work area
    };
    // The far positions are pulled to the nearest corner with their size unchanged. On a work area
    // just 1024 wide the right-hand position is 0 too, so there the vertical values carry the
    // check.
    const Row rows[] = {
        {"as_stored", 0, 33, width, height, {0, 33, width, 33 + height}},
        {"far_above_left", -5000, -4000, width, height, {0, 0, width, height}},
        {"far_below_right", 30000, 20000, width, height,
         {workWidth - width, workHeight - height, workWidth, workHeight}},
    };
    for (const Row& row : rows) {
        // Registry numbers are unsigned, so -5000 is stored as 4294962296 and has to be read back
        // as signed to end at the left edge. All four values are written for each row because the
        // close of the previous run stored its fitted ones; the show command stays as the first
        // run left it.
        WriteState(L"Left", static_cast<DWORD>(row.left));
        WriteState(L"Top", static_cast<DWORD>(row.top));
        WriteState(L"Width", static_cast<DWORD>(row.width));
        WriteState(L"Height", static_cast<DWORD>(row.height));
        program = running::Launch(L"");
        ASSERT_NE(program.frame, nullptr) << row.label;
        RECT rect{};
        ::GetWindowRect(program.frame, &rect);
        EXPECT_EQ(rect.left - work.left, row.expected.left) << row.label;
        EXPECT_EQ(rect.top - work.top, row.expected.top) << row.label;
        EXPECT_EQ(rect.right - work.left, row.expected.right) << row.label;
        EXPECT_EQ(rect.bottom - work.top, row.expected.bottom) << row.label;
        running::Close(program);
    }
}

TEST_F(FrameAcrossStarts, BinaryPlacementOfAnEarlierStartIsStillRead) {
    // The separate values must be gone, or they could be taken instead of the binary placement
    // written below.
    for (const wchar_t* name : {L"Left", L"Top", L"Width", L"Height"})
        WriteState(name, std::nullopt);
    const RECT work = WorkArea();
    const int width = std::min<int>(1024, work.right - work.left);
    WINDOWPLACEMENT old{};
    old.length = sizeof old;
    old.showCmd = SW_SHOWNORMAL;
    // Top 71 and height 611 differ from the figures the other placement test uses, so a leftover
    // of that test can't make this one pass. The bottom is 71 + 611 = 682.
    old.rcNormalPosition = {0, 71, width, 71 + 611};
    HKEY key = nullptr;
    // Opening doesn't create the key, so the test needs a state key that already exists. Write
    // access is enough for setting the value here and deleting it at the end.
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, kStateKey, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    ::RegSetValueExW(key, L"Placement", 0, REG_BINARY, reinterpret_cast<const BYTE*>(&old), sizeof old);
    ::RegCloseKey(key);

    running::Program program = running::Launch(L"");
    ASSERT_NE(program.frame, nullptr);
    RECT rect{};
    ::GetWindowRect(program.frame, &rect);
    EXPECT_EQ(rect.top - work.top, 71);
    EXPECT_EQ(rect.bottom - rect.top, 611);
    running::Close(program);
    // From now on the values are stored.
    EXPECT_EQ(ReadState(L"Height"), 611u);
    // The fixture puts back the separate values and the mode but not this one, so the test removes
    // it itself; left behind, it could feed later starts.
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, kStateKey, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    ::RegDeleteValueW(key, L"Placement");
    ::RegCloseKey(key);
}

TEST_F(FrameAcrossStarts, MinimisedFrameIsStoredShownAndTheStoredStateIsShownAgain) {
    // The card column's widths as a run shown normally leaves them.
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    running::Close(program);
    const wchar_t* const widths[] = {L"ColumnWidth0", L"ColumnWidth1", L"ColumnWidth2"};
    std::vector<std::optional<DWORD>> before;
    for (const wchar_t* name : widths)
        before.push_back(ReadState(name));

    // The second run differs from the first only in being minimised before the close, so a changed
    // width can come from nothing but that.
    program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ::ShowWindow(program.frame, SW_MINIMIZE);
    running::Close(program);
    EXPECT_EQ(ReadState(L"ShowCmd"), static_cast<DWORD>(SW_SHOWNORMAL));
    // Closed while minimised, the columns keep the user's widths, not the
    // ones squeezed into the minimised window.
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(ReadState(widths[i]), before[i]) << running::Utf8(widths[i]);

    // Started as a user starts it (show command 1), a stored maximised frame
    // comes back maximised; a position on the command line shows it normal.
    struct Row {
        const wchar_t* arguments;
        bool zoomed;
    };
    const Row rows[] = {{L"", true}, {L"/X/20 /Y/30", false}};
    for (const Row& row : rows) {
        // Written before each start because the close of the previous run stores the frame's state
        // again. The second row thus shows that the position on the command line overrides a
        // stored maximised state, not that the state was lost.
        WriteState(L"ShowCmd", SW_SHOWMAXIMIZED);
        program = running::Launch(row.arguments, SW_SHOWNORMAL);
        ASSERT_NE(program.frame, nullptr);
        EXPECT_EQ(::IsZoomed(program.frame) != FALSE, row.zoomed) << row.zoomed;
        running::Close(program);
    }
}

// The card window's columns as a new user first meets them: the setting
// screen takes 450 pixels at the right and the card the rest, in the front
// and in the back mode; the next start shows each mode's widths as they
// were left.
TEST_F(FrameAcrossStarts, AFreshStartLeavesTheSettingScreen450PixelsAndTheNextStartKeepsTheWidths) {
    // The card's column and the whole card window's width, once the mode shows.
    const auto columns = [](HWND frame, UINT mode, int& card, int& window) {
        ::SendMessageW(frame, WM_COMMAND, mode, 0);
        HWND view = nullptr;
        // The view may appear some time after the mode command returns, so it is looked up again
        // until it is there or ten seconds have passed. The assignment inside the condition leaves
        // the found window in view for the steps below.
        if (!pctest::WaitUntil([&] { return (view = shown::ShownCardView(frame)) != nullptr; }, 10000))
            return false;
        HWND pane = ::GetParent(view);
        HWND splitter = pane ? ::GetParent(pane) : nullptr;
        RECT paneRect{}, client{};
        // The conditions run left to right, so a missing pane or splitter ends the measuring
        // before its rectangle is asked for. A client rectangle starts at 0, which makes its right
        // edge the width.
        if (!splitter || !::GetWindowRect(pane, &paneRect) || !::GetClientRect(splitter, &client))
            return false;
        card = paneRect.right - paneRect.left;
        window = client.right;
        return true;
    };
    constexpr UINT kModes[] = {ID_おもて編集, ID_うら編集};
    // Both must be forgotten before the start: stored widths would hide the first-time layout, and
    // a stored mode would decide which columns are laid out first.
    running::ForgetColumnWidths();
    running::ForgetLastMode();
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    int firstCard[2] = {}, firstWindow[2] = {};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(columns(program.frame, kModes[i], firstCard[i], firstWindow[i])) << i;
        // The card gets what the setting column leaves: with 450 reserved, a card window 1000 wide
        // gives the card 550. Measuring the window each time keeps the check independent of the
        // screen size.
        EXPECT_EQ(firstCard[i], firstWindow[i] - CScreenManager::kSettingColumnReserve) << i;
    }
    running::Close(program);
    // The front and back widths have separate values, 0 and 1, so changing one mode's columns
    // doesn't touch the other's.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(ReadState(i == 0 ? L"ColumnWidth0" : L"ColumnWidth1"), static_cast<DWORD>(firstCard[i])) << i;

    program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    for (int i = 0; i < 2; ++i) {
        int card = 0, window = 0;
        ASSERT_TRUE(columns(program.frame, kModes[i], card, window)) << i;
        EXPECT_EQ(card, firstCard[i]) << i;
        // If the whole window had another width at the second start, equal card widths would prove
        // nothing, so both are compared.
        EXPECT_EQ(window, firstWindow[i]) << i;
    }
    running::Close(program);
}

// The placeholder of the addressee view, shown or not.
BOOL CALLBACK FindAddresseeView(HWND hwnd, LPARAM param) {
    char cls[64] = {};
    wchar_t text[64] = {};
    ::GetClassNameA(hwnd, cls, sizeof cls);
    ::GetWindowTextW(hwnd, text, 64);
    // Both class and text must match, because panes of the same class can carry other texts.
    // Returning FALSE ends the enumeration at the first match, with the window handed back through
    // the pointer in param.
    if (IsPaneClass(cls) && std::wstring(text) == L"PostAtenaView") {
        *reinterpret_cast<HWND*>(param) = hwnd;
        return FALSE;
    }
    return TRUE;
}

// 0 front, 1 back; -1 while the view has no side. The view is made and
// given its side while the frame takes its first mode.
int AddresseeViewSide(HWND frame) {
    INT_PTR side = 0;
    pctest::WaitUntil(
        [&] {
            HWND view = nullptr;
            ::EnumChildWindows(frame, &FindAddresseeView, reinterpret_cast<LPARAM>(&view));
            // GetPropW gives null for a property that isn't there, so the side is stored one
            // higher: 1 for the front, 2 for the back. That leaves 0 for a view that is missing or
            // has no side yet, and the final subtraction turns it into -1, also when the wait runs
            // out.
            side = reinterpret_cast<INT_PTR>(view ? ::GetPropW(view, CScreenManager::kCardSideProperty) : nullptr);
            return side != 0;
        },
        10000);
    return static_cast<int>(side) - 1;
}

TEST_F(FrameAcrossStarts, AddresseeViewShowsTheSideOfTheCardMode) {
    WriteState(L"Mode", 0u);
    running::Program program = running::Launch(L"");
    ASSERT_NE(program.frame, nullptr);
    EXPECT_EQ(AddresseeViewSide(program.frame), 0);
    struct Row {
        UINT command;
        int side;
    };
    // The address-book mode leaves the side as it was.
    const Row rows[] = {{ID_うら編集, 1}, {ID_おもて編集, 0}, {ID_住所録編集, 0}, {ID_うら編集, 1}, {ID_住所録編集, 1}};
    for (const Row& row : rows) {
        ::SendMessageW(program.frame, WM_COMMAND, row.command, 0);
        // The wait ends at the first side it finds, old or new. It works here because SendMessage
        // returns after the frame has handled the command, so the new side must be in place by
        // then.
        EXPECT_EQ(AddresseeViewSide(program.frame), row.side) << row.command;
    }
    ::SendMessageW(program.frame, WM_COMMAND, ID_うら編集, 0);
    // The table ended in the address-book mode, so the back mode was chosen once more: the mode
    // stored at this close is the one the next start comes up in.
    running::Close(program);

    // Made at the next start in the back design mode, it shows the back.
    program = running::Launch(L"");
    ASSERT_NE(program.frame, nullptr);
    EXPECT_EQ(AddresseeViewSide(program.frame), 1);
    running::Close(program);
}

TEST_F(FrameAcrossStarts, AddressBookOnTheCommandLineOpensInTheAddressBookMode) {
    pctest::TempDir dir;
    const std::filesystem::path book = dir / "book.qnr";
    // The empty book is made with the engine inside the test, from the application's start through
    // the book's, and ended in reverse order before the program is launched on the file.
    ASSERT_EQ(ADL_AppInit(), 0);
    ASSERT_EQ(ADL_InitJyusyo(), 0);
    ASSERT_EQ(ADL_WriteJyusyo(book.wstring().c_str(), L"", 0, L"", L""), 0);
    ADL_TermJyusyo();
    ADL_AppTerm();
    // Starting from the front mode makes the result telling: the 2 read after the close can only
    // come from opening the book.
    WriteState(L"Mode", 0u);
    running::Program program = running::Launch(L"\"" + book.wstring() + L"\"");
    ASSERT_NE(program.frame, nullptr);
    running::Close(program);
    // The mode the frame was in at close.
    EXPECT_EQ(ReadState(L"Mode"), 2u);
}

using running::FrameTitle;
using running::OtherWindowTexts;

// A file given by a name relative to where the user started the program is
// found there, and its name stands in the caption.
TEST_F(FrameAcrossStarts, ARelativeFileOfTheCommandLineIsFoundInTheStartFolder) {
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"親戚 2027.qnr";
    ASSERT_EQ(ADL_AppInit(), 0);
    ASSERT_EQ(ADL_InitJyusyo(), 0);
    ASSERT_EQ(ADL_WriteJyusyo(book.wstring().c_str(), L"", 0, L"", L""), 0);
    ADL_TermJyusyo();
    ADL_AppTerm();
    // Only the bare name is passed, with the folder as the program's start directory. The quotes
    // keep the space in the name from splitting it into two arguments.
    running::Program program = running::Launch(L"\"親戚 2027.qnr\"", -1, dir.path().wstring());
    ASSERT_NE(program.frame, nullptr);
    std::wstring title;
    // The caption may be set some time after the frame exists, so it is polled for up to 100 times
    // 50 ms, five seconds, and checked once more below for a readable failure.
    for (int i = 0; i < 100 && title != L"ポルタカード - [親戚 2027.qnr]"; ++i) {
        ::Sleep(50);
        title = FrameTitle(program.frame);
    }
    EXPECT_EQ(title, L"ポルタカード - [親戚 2027.qnr]");
    // A book that was found raises no message, so no other window of the program may hold text.
    EXPECT_EQ(OtherWindowTexts(program), L"");
    running::Close(program);
}

struct UnopenableCase {
    const char* label;
    const wchar_t* name;
    const char* content;  // null: no such file
};

// A missing file or one that is not an address book is reported by name, and
// the program stays open with an empty book.
TEST_F(FrameAcrossStarts, AFileOfTheCommandLineThatCannotBeOpenedIsReportedAndTheProgramStays) {
    const UnopenableCase cases[] = {
        {"missing", L"ない住所録.qnr", nullptr},
        {"text file", L"メモ.txt", "名前,住所\r\n"},
        {"damaged book", L"壊れた.qnr", "QNRBOOK\0 not really a book"},
    };
    for (const UnopenableCase& c : cases) {
        pctest::TempDir dir;
        // With no content the file is left out altogether, which is the missing case; the folder
        // is new for each case, so no earlier file can stand in.
        if (c.content)
            std::ofstream(dir.path() / c.name, std::ios::binary) << c.content;
        running::Program program = running::Launch(L"\"" + std::wstring(c.name) + L"\"", -1, dir.path().wstring());
        ASSERT_NE(program.frame, nullptr) << c.label;
        HWND box = nullptr;
        std::wstring texts;
        // The message has up to ten seconds to appear. Its window is kept in box, since it has to
        // be dismissed before the program can go on to the empty book.
        for (int i = 0; i < 200 && texts.empty(); ++i) {
            ::Sleep(50);
            texts = OtherWindowTexts(program, &box);
        }
        EXPECT_NE(texts.find(c.name), std::wstring::npos) << c.label;
        ASSERT_NE(box, nullptr) << c.label;
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        // The OK was posted, not sent, so the test returns at once and has to wait here until the
        // box is gone before looking at the frame.
        for (int i = 0; i < 100 && ::IsWindow(box); ++i)
            ::Sleep(50);
        EXPECT_TRUE(::IsWindow(program.frame)) << c.label;
        std::wstring title;
        for (int i = 0; i < 100 && title.find(L"新規住所録") == std::wstring::npos; ++i) {
            ::Sleep(50);
            title = FrameTitle(program.frame);
        }
        EXPECT_NE(title.find(L"新規住所録"), std::wstring::npos) << c.label;
        running::Close(program);
    }
}

}  // namespace

namespace {

// The frame's status bar as the address-book engine drives it.
TEST(FrameStatusBar, EngineReportsShowTheCountAndTheFilterIndicators) {
    CFwFrameWnd* frame = new CFwFrameWnd;
    ASSERT_TRUE(frame->CreateFrame(nullptr, "status", WS_OVERLAPPEDWINDOW, CFwRect(0, 0, 900, 200), nullptr,
                                   nullptr, 0, nullptr));
    CQxStatusBar bar;
    ASSERT_TRUE(bar.Create(frame, 0x50008200, 59393));
    SetUpFrameStatusBar(bar);
    frame->RecalcLayout();
    // Reads the pane's style flag rather than its text, because a hidden pane keeps its text.
    const auto hidden = [&](int position) {
        DWORD state = 0, style = 0;
        bar.GetPaneStyle(0, position, &state, &style);
        return (style & kPaneHidden) != 0;
    };
    struct Step {
        int kind, value;
        const wchar_t* text;
        bool group, condition, kana;  // shown
        const wchar_t* kanaText;
        const wchar_t* count;
    };
    // The steps build on one another. Kinds 1, 2 and 3 show or hide the group, condition and kana
    // panes by their value, and kind 4 sets the count. Hiding the kana pane leaves its last text,
    // so さ is still expected after {3, 0}, and a count report leaves the three indicators alone.
    const Step steps[] = {
        {4, 0, L"3/50件", false, false, false, L"50音", L"3/50件"},
        {1, 1, nullptr, true, false, false, L"50音", L"3/50件"},
        {3, 1, L"さ", true, false, true, L"さ", L"3/50件"},
        {4, 0, L"新規/12件", true, false, true, L"さ", L"新規/12件"},
        {2, 1, nullptr, true, true, true, L"さ", L"新規/12件"},
        {1, 0, nullptr, false, true, true, L"さ", L"新規/12件"},
        {3, 0, nullptr, false, true, false, L"さ", L"新規/12件"},
        {4, 0, L"1234/10000件", false, true, false, L"さ", L"1234/10000件"},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(ShowEngineStatus(bar, s.kind, s.value, s.text), 0);
        EXPECT_EQ(!hidden(1), s.group) << s.kind << s.value;
        EXPECT_EQ(!hidden(2), s.condition) << s.kind << s.value;
        EXPECT_EQ(!hidden(3), s.kana) << s.kind << s.value;
        EXPECT_EQ(bar.GetPaneText(0, 3), s.kanaText);
        // The count pane is looked up by its id while the indicators are read at positions 1 to 3,
        // so this also shows the id still resolves after panes were hidden and shown.
        EXPECT_EQ(bar.GetPaneText(0, bar.FindPane(0, kRecordCountPaneId)), s.count);
    }
    // The count stays the last pane.
    EXPECT_EQ(bar.FindPane(0, kRecordCountPaneId), 4);
    // A kind the bar doesn't know is answered with 3 instead of the 0 of a handled report.
    EXPECT_EQ(ShowEngineStatus(bar, 7, 0, nullptr), 3);
    frame->DestroyWindow();
}

}  // namespace
