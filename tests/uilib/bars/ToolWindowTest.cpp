// The toolbar window: derived sizes and layout, its messages' limits, clicks
// and what reaches the notify window, and the control bar that sets button
// states from the frame's command handlers.
#include <windows.h>

#include <vector>

#include <gtest/gtest.h>

#include "common/WindowTestKit.h"
#include "framework/FwFrameWnd.h"
#include "uilib/bars/QxToolBar.h"
#include "uilib/bars/QxToolBars.h"
#include "uilib/bars/QxToolLayout.h"
#include "uilib/bars/QxToolMessages.h"

namespace {

// Each row pairs a button size with the sizes ToolMetrics must work out when nothing but the
// button is set.
struct MetricsCase {
    SIZE button;
    SIZE gap, spacing;
    int arrow, mark;
};

// The 7 by 7 row is a size the toolbar still accepts (SizeAndInsertionLimits refuses a width of
// 6), and in the 32 by 20 row the sides differ, so swapping width and height would show.
const MetricsCase kMetrics[] = {
    {{24, 24}, {9, 4}, {4, 2}, 13, 4},
    {{7, 7}, {2, 2}, {1, 1}, 5, 2},
    {{32, 20}, {12, 4}, {6, 2}, 17, 3},
};

TEST(ToolLayout, SizesFollowTheButtonSize) {
    for (const MetricsCase& c : kMetrics) {
        ToolMetrics m;
        m.button = c.button;
        // The streamed width names the failing row, which works because the widths 24, 7 and 32
        // all differ.
        EXPECT_EQ(m.EffectiveGroupGap().cx, c.gap.cx) << c.button.cx;
        EXPECT_EQ(m.EffectiveGroupGap().cy, c.gap.cy) << c.button.cx;
        EXPECT_EQ(m.EffectiveSpacing().cx, c.spacing.cx) << c.button.cx;
        EXPECT_EQ(m.EffectiveSpacing().cy, c.spacing.cy) << c.button.cx;
        EXPECT_EQ(m.EffectiveArrowWidth(false), c.arrow) << c.button.cx;
        EXPECT_EQ(m.EffectiveMarkSize(), c.mark) << c.button.cx;
    }
}

TEST(ToolLayout, RowsCentreItemsAndTheFirstItemHasNoGap) {
    ToolMetrics m;
    // A group start on the first item is ignored; the third item starts a group.
    const std::vector<ToolLayoutItem> items{
        {{24, 24}, kItemGroupStart}, {{40, 30}, 0}, {{24, 24}, kItemGroupStart}};
    // The row is as high as its tallest item, 30, so a 24 high button starts at (30 - 24) / 2 = 3.
    // The trailing 0 is the wrap length, which matters to the wrap tests below.
    const ToolLayoutResult row = LayOutToolItems(items, m, kLayoutRow, 0);
    EXPECT_EQ(row.rects[0].left, 0);
    EXPECT_EQ(row.rects[0].top, 3);
    EXPECT_EQ(row.rects[1].left, 24);
    // 9 is the horizontal group gap of a 24 by 24 button, as in the first row of kMetrics.
    EXPECT_EQ(row.rects[2].left, 24 + 40 + 9);
    EXPECT_EQ(row.size.cx, 24 + 40 + 9 + 24);
    EXPECT_EQ(row.size.cy, 30);
    const ToolLayoutResult column = LayOutToolItems(items, m, kLayoutColumn, 0);
    // Unlike the row, a column does not centre: this item is 24 wide beside one of 40 and still
    // starts at 0.
    EXPECT_EQ(column.rects[0].left, 0);
    // In a column the group gap runs downwards, so the 4 of the button's vertical gap applies and
    // not the 9.
    EXPECT_EQ(column.rects[2].top, 24 + 30 + 4);
    EXPECT_FALSE(column.horizontal);
}

TEST(ToolLayout, WrapKeepsGroupsTogetherAndRaisesAShortLength) {
    ToolMetrics m;
    const std::vector<ToolLayoutItem> items{
        {{24, 24}, 0}, {{24, 24}, 0}, {{24, 24}, kItemGroupStart}, {{24, 24}, 0}, {{60, 24}, kItemGroupStart}};
    // 48 + 9 + 48 = 105 fits the first two groups in 110; the third wraps.
    ToolLayoutResult r = LayOutToolItems(items, m, kLayoutWrap, 110);
    EXPECT_EQ(r.rects[2].top, 0);
    EXPECT_EQ(r.rects[4].left, 0);
    // The new line starts below the 24 high first line plus the vertical group gap of 4.
    EXPECT_EQ(r.rects[4].top, 24 + 4);
    // The width reported is that of the longest line, 105 against 60, and not the 110 asked for.
    EXPECT_EQ(r.size.cx, 105);
    // Shorter than the widest item: the length becomes that item's, and the
    // groups that do not fit are broken between items.
    r = LayOutToolItems(items, m, kLayoutWrap, 10);
    EXPECT_EQ(r.size.cx, 60);
    // Within 60 the first two buttons share a line (48), but the third would need 48 + 9 + 24 = 81
    // and goes to the next one.
    EXPECT_EQ(r.rects[1].left, 24);
    EXPECT_EQ(r.rects[2].left, 0);
    EXPECT_GT(r.rects[2].top, r.rects[1].top);
}

// A toolbar window of its own with a notify window that records commands.
class ToolWindowTest : public ::testing::Test {
protected:
    // A window procedure has no object to work on, so the commands go to a static vector. The low
    // word of wParam is the command id.
    static LRESULT CALLBACK NotifyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_COMMAND)
            s_commands.push_back(LOWORD(wParam));
        return ::DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    void SetUp() override {
        HINSTANCE instance = ::GetModuleHandleA(nullptr);
        // SetUp runs before each test in the same process and nothing unregisters the class, so
        // this must also succeed when the class already exists.
        ASSERT_TRUE(RegisterToolWindowClass(instance));
        // This class also outlives the test. Registering it again fails, and the result is ignored
        // because the first registration still serves.
        WNDCLASSA wc{};
        wc.lpfnWndProc = &NotifyProc;
        wc.hInstance = instance;
        wc.lpszClassName = "ToolWindowTestParent";
        ::RegisterClassA(&wc);
        // The vector is static, so commands of an earlier test would otherwise still be in it.
        s_commands.clear();
        // No notify window is set in SetUp; the click tests rely on the toolbar sending its
        // commands to this parent.
        parent = ::CreateWindowExA(0, "ToolWindowTestParent", "", WS_OVERLAPPEDWINDOW, 0, 0, 400, 200, nullptr, nullptr,
                                   instance, nullptr);
        toolbar = ::CreateWindowExA(0, kToolWindowClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 40, parent, nullptr,
                                    instance, nullptr);
        // A WS_CHILD window cannot be created without a parent, so this covers a failed parent
        // too.
        ASSERT_NE(toolbar, nullptr);
    }
    // Destroying the parent destroys the toolbar with it. The check covers a SetUp that stopped
    // before the parent was made.
    void TearDown() override {
        if (::IsWindow(parent))
            ::DestroyWindow(parent);
    }
    // Returns the new button's index, or -1 when the toolbar refuses it. The default index of -1
    // appends. The message takes the packed byte form of the item, not the struct itself.
    int Insert(UINT command, std::uint16_t style, std::uint16_t state, int index = -1) {
        ToolItemInfo info;
        info.command = command;
        info.buttonStyle = style;
        info.state = state;
        std::uint8_t bytes[kButtonInfoSize];
        PackToolItemInfo(info, bytes, sizeof bytes);
        return static_cast<int>(::SendMessageA(toolbar, TWM_INSERTBUTTON, static_cast<WPARAM>(index),
                                               reinterpret_cast<LPARAM>(bytes)));
    }
    // The buffer starts zeroed, so a message that writes nothing leaves zeros to unpack and not
    // stack contents.
    ToolItemInfo Info(int index) {
        std::uint8_t bytes[kButtonInfoSize] = {};
        ::SendMessageA(toolbar, TWM_GETBUTTONINFO, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(bytes));
        return UnpackToolItemInfo(bytes, sizeof bytes);
    }
    // Presses in the middle of the item and releases there or releaseOffset away. The messages are
    // sent, not posted, so states and commands can be checked as soon as it returns. It needs the
    // item's rectangle, so call Commit after the last Insert.
    void Click(int index, POINT releaseOffset = {0, 0}) {
        RECT r{};
        ::SendMessageA(toolbar, TWM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        ::SendMessageA(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        ::SendMessageA(toolbar, WM_LBUTTONUP, 0, MAKELPARAM(x + releaseOffset.x, y + releaseOffset.y));
    }
    // Runs a row layout with kLayoutCommit, so that Click finds the items at their places.
    void Commit() {
        ToolLayoutRequest request{kLayoutRow | kLayoutCommit, 0, 0, 0};
        ::SendMessageA(toolbar, TWM_CALCLAYOUT, 0, reinterpret_cast<LPARAM>(&request));
    }
    HWND parent = nullptr;
    HWND toolbar = nullptr;
    static inline std::vector<UINT> s_commands;
};

TEST_F(ToolWindowTest, SizeAndInsertionLimits) {
    // The first size fails on its width alone, since its height of 24 is ample; 7 by 7 is
    // accepted.
    SIZE small{6, 24}, enough{7, 7};
    EXPECT_EQ(::SendMessageA(toolbar, TWM_SETBUTTONSIZE, 0, reinterpret_cast<LPARAM>(&small)), 0);
    EXPECT_EQ(::SendMessageA(toolbar, TWM_SETBUTTONSIZE, 0, reinterpret_cast<LPARAM>(&enough)), 1);
    // The width of 24 read back further down depends on this size being set again.
    SIZE normal{24, 24};
    ::SendMessageA(toolbar, TWM_SETBUTTONSIZE, 0, reinterpret_cast<LPARAM>(&normal));
    EXPECT_EQ(Insert(100, kButtonImage, kButtonEnabled), 0);
    EXPECT_EQ(Insert(101, kButtonImage, kButtonEnabled, 1), 1);  // at the count: appended
    EXPECT_EQ(Insert(102, kButtonImage, kButtonEnabled, 3), -1);  // past it: refused
    // The refused insertion must leave the count as it was.
    EXPECT_EQ(::SendMessageA(toolbar, TWM_GETITEMCOUNT, 0, 0), 2);
    // {-1, 30} fixes only the height; 6 is too small.
    SIZE height{-1, 30}, tooSmall{6, 30}, got{};
    EXPECT_EQ(::SendMessageA(toolbar, TWM_SETITEMSIZE, 0, reinterpret_cast<LPARAM>(&height)), 1);
    ::SendMessageA(toolbar, TWM_GETITEMSIZE, 0, reinterpret_cast<LPARAM>(&got));
    EXPECT_EQ(got.cx, 24);
    EXPECT_EQ(got.cy, 30);
    // The -1 leaves the width free, so only the height flag may be set.
    EXPECT_EQ(Info(0).layoutFlags & (kItemFixedWidth | kItemFixedHeight), kItemFixedHeight);
    EXPECT_EQ(::SendMessageA(toolbar, TWM_SETITEMSIZE, 0, reinterpret_cast<LPARAM>(&tooSmall)), 0);
    // Ids stay unique and are never 0.
    EXPECT_NE(Info(0).itemId, 0u);
    EXPECT_NE(Info(0).itemId, Info(1).itemId);
}

TEST_F(ToolWindowTest, ClicksSendTheCommandOnlyWhenReleasedOnAnEnabledButton) {
    Insert(200, kButtonImage, kButtonEnabled);
    Insert(201, kButtonImage, 0);
    Insert(202, kButtonImage | kButtonCheck, kButtonEnabled | kButtonIndeterminate);
    Commit();
    Click(0);
    Click(0, {100, 0});  // released beside the button
    Click(1);            // disabled
    Click(2);
    // Comparing the whole vector also proves that the second click on button 0 and the click on
    // the disabled 201 sent nothing, and that the order was kept.
    EXPECT_EQ(s_commands, (std::vector<UINT>{200, 202}));
    // Indeterminate becomes checked, checked becomes clear.
    EXPECT_EQ(Info(2).state & (kButtonChecked | kButtonIndeterminate), kButtonChecked);
    Click(2);
    EXPECT_EQ(Info(2).state & (kButtonChecked | kButtonIndeterminate), 0);
    // Button 0 was once released outside its rectangle, and that must clear the pressed state as
    // well.
    EXPECT_EQ(Info(0).state & kButtonPressed, 0);
}

TEST_F(ToolWindowTest, AfterTheNotifyWindowIsGoneClicksChangeStatesButSendNothing) {
    Insert(300, kButtonImage | kButtonCheck, kButtonEnabled);
    Commit();
    // A popup without an owner, so destroying it leaves the toolbar and its parent alive. It
    // shares the parent's class, and NotifyProc would record a command sent to either window.
    HWND other = ::CreateWindowExA(0, "ToolWindowTestParent", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                   ::GetModuleHandleA(nullptr), nullptr);
    ::SendMessageA(toolbar, TWM_SETNOTIFYWINDOW, reinterpret_cast<WPARAM>(other), 0);
    ::DestroyWindow(other);
    Click(0);
    // Empty also means that the toolbar does not fall back to its parent, which is still there and
    // would have recorded the command.
    EXPECT_TRUE(s_commands.empty());
    // The check state is kept by the toolbar itself and changes without anyone to notify.
    EXPECT_EQ(Info(0).state & kButtonChecked, kButtonChecked);
}

TEST_F(ToolWindowTest, ImagesComeFromBitmapsOfFourOrEightBits) {
    Insert(400, kButtonImage, kButtonEnabled);
    LPCSTR good = "TB24HELP", missing = "NO_SUCH_PICTURE";
    // The count comes first, then a pointer to that many names.
    ToolImageNames names{1, &good};
    EXPECT_EQ(::SendMessageA(toolbar, TWM_SETBUTTONIMAGES, 0, reinterpret_cast<LPARAM>(&names)), 1);
    names.names = &missing;
    EXPECT_EQ(::SendMessageA(toolbar, TWM_SETBUTTONIMAGES, 0, reinterpret_cast<LPARAM>(&names)), 0);
    // One name per image set, no more.
    names = {2, &good};
    // Only one name stands behind the pointer, so the count has to be compared with the image sets
    // before a second name is read.
    EXPECT_EQ(::SendMessageA(toolbar, TWM_SETBUTTONIMAGES, 0, reinterpret_cast<LPARAM>(&names)), 0);
}

// A frame whose handler answers for one command from a flag, as the program's
// frame answers from its command status.
class FlagFrame : public CFwFrameWnd {
public:
    // Setting this does not touch the button; the handler reads it at the next idle pass.
    bool available = false;

protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnUpdateSave(CFwCmdUI* ui) { ui->Enable(available ? TRUE : FALSE); }
};

// 0x8004 is also the command of the button inserted in the test below, which is what ties the
// button to this handler.
FW_BEGIN_MESSAGE_MAP(FlagFrame, CFwFrameWnd)
    FW_ON_UPDATE_COMMAND_UI(0x8004, OnUpdateSave)
FW_END_MESSAGE_MAP()

TEST(ToolBarInFrame, AButtonFollowsItsCommandsHandlerAtEveryIdlePass) {
    auto* frame = new FlagFrame;
    ASSERT_TRUE(frame->CreateFrame(nullptr, "bars", WS_OVERLAPPEDWINDOW, CFwRect(0, 0, 500, 300), nullptr, nullptr, 0, nullptr));
    CQxToolBars bars;
    ASSERT_TRUE(bars.Create(frame, L"ＭＳ Ｐゴシック", 9));
    CQxToolBar* bar = bars.AddToolBar(0xE850);
    ASSERT_NE(bar, nullptr);
    // An id belongs to one bar at a time, so a second request for it gets a null pointer and no
    // shared bar.
    EXPECT_EQ(bars.AddToolBar(0xE850), nullptr);  // in use
    EXPECT_EQ(bars.AddToolBar(0xE800), nullptr);  // outside the range
    ASSERT_TRUE(bar->Create(WS_CHILD | WS_VISIBLE, 0x2838));
    // Inserted enabled, so the first check below can fail only if the handler did not switch the
    // button off.
    ASSERT_EQ(bar->InsertButton(0x8004, 0, kButtonImage, kButtonEnabled), 0);
    // Plays one idle pass by sending the bar the message itself, then reads the button's state
    // back from the toolbar window.
    auto enabled = [&] {
        bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        std::uint8_t bytes[kButtonInfoSize] = {};
        bar->SendToolbarMessage(TWM_GETBUTTONINFO, 0, reinterpret_cast<LPARAM>(bytes));
        return (UnpackToolItemInfo(bytes, sizeof bytes).state & kButtonEnabled) != 0;
    };
    EXPECT_FALSE(enabled());
    // Going off, on and off again shows that the handler's answer is applied in both directions.
    frame->available = true;
    EXPECT_TRUE(enabled());
    frame->available = false;
    EXPECT_FALSE(enabled());
    // A docked flat bar takes a gripper's width on its left.
    bar->SetFlat(TRUE);
    EXPECT_TRUE(bar->IsGripperShown());
    EXPECT_EQ(bar->m_cxLeftBorder, CQxToolBar::kGripperWidth);
    // The windows go first here; the local bars object is destroyed only when the test returns.
    frame->DestroyWindow();
}

}  // namespace
