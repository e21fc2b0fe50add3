// Controls hosted on a bar's window items: the description that travels with
// a dragged item (a table of damaged ones refused), controls that cannot be
// made leave no item, and a combo box dragged by the mouse from one bar to
// another is made again there with its style, id and size.
#include <windows.h>
#include <ole2.h>

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/WindowTestKit.h"
#include "framework/FwFrameWnd.h"
#include "misc/core/ByteStream.h"
#include "uilib/bars/QxToolBar.h"
#include "uilib/bars/QxToolBars.h"
#include "uilib/bars/QxToolControlRecord.h"

namespace {

// Describes one combo box and follows it through the two ways a hosted control can change its
// place. The record tests turn this description into bytes, damage them and read them back. The
// bar tests then work with real windows: a combo is dragged from one bar to another, and a bar
// turned to a vertical side may swap its combo for a button. The window tests rely on each bar
// having one plain button at index 0, so an added control stands at index 1.
ToolControlRecord ComboRecord() {
    ToolControlRecord record;
    record.followsDocking = 0;
    record.vertical = 1;
    record.index = 3;
    record.childId = 4021;
    record.style = WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL;
    record.exStyle = WS_EX_CLIENTEDGE;
    record.width = 120;
    record.height = 150;
    record.className = L"ComboBox";
    return record;
}

TEST(ToolControlRecordTest, WrittenAndReadBack) {
    // The bytes are a 12 byte header followed by the record, 28 fixed bytes and 16 for the name,
    // 56 together.
    const std::vector<std::uint8_t> bytes = WriteToolControlRecord(ComboRecord());
    EXPECT_EQ(bytes.size(), 12u + 44u) << "28 + 2 x 8 name units, a multiple of 4";
    ToolControlRecord back;
    ASSERT_TRUE(ReadToolControlRecord(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back.className, L"ComboBox");
    EXPECT_EQ(back.childId, 4021u);
    EXPECT_EQ(back.style, ComboRecord().style);
    EXPECT_EQ(back.exStyle, static_cast<DWORD>(WS_EX_CLIENTEDGE));
    EXPECT_EQ(back.width, 120);
    EXPECT_EQ(back.height, 150);
    EXPECT_EQ(back.index, 3);
    EXPECT_EQ(back.vertical, 1u);
}

TEST(ToolControlRecordTest, DamagedDescriptionsAreRefused) {
    const std::vector<std::uint8_t> good = WriteToolControlRecord(ComboRecord());
    struct Damage {
        const char* what;
        // Counted from the start of all the bytes, so a place inside the record is written as 12
        // plus its offset there. The name's length is at offset 26 and the name itself starts at
        // 28.
        size_t at;       // byte to change, or cut the bytes to this length when value < 0
        int value;
    };
    const Damage cases[] = {
        {"another tag", 12 + 4, 0x49},
        {"a header of another length", 0, 16},
        {"a name longer than the record", 12 + 26, 40},
        {"no name", 12 + 26, 0},
        {"cut inside the name", 12 + 30, -1},
        {"cut inside the header", 8, -1},
    };
    // Each case damages a fresh copy in one way, so a refusal can be put down to that change
    // alone. Cutting at 12 + 30, for example, leaves 2 of the 16 name bytes.
    for (const Damage& d : cases) {
        std::vector<std::uint8_t> bytes = good;
        if (d.value < 0)
            bytes.resize(d.at);
        else
            bytes[d.at] = static_cast<std::uint8_t>(d.value);
        ToolControlRecord out;
        EXPECT_FALSE(ReadToolControlRecord(bytes.data(), bytes.size(), out)) << d.what;
    }
}

// A bar whose combo stands only while the bar lies horizontal: vertical, a
// button for the same command takes the combo's place.
class TurningBar : public CQxToolBar {
    // Gives the class the run-time information by which AddToolBar can create it.
    FW_DECLARE_DYNCREATE(TurningBar)
public:
    // Counts the calls of ReplaceControlItem, so a test can tell a bar that was not asked from one
    // that declined.
    int asked = 0;

protected:
    // Inserts the other form of the item at the old one's position and answers the new item's id,
    // or 0 when nothing was replaced. The old item is not removed here; that is left to the
    // caller.
    std::uint32_t ReplaceControlItem(const CQxToolControl& control, BOOL vertical) override {
        ++asked;
        const int at = IndexOfItem(control.itemId);
        std::uint8_t bytes[kButtonInfoSize] = {};
        SendToolbarMessage(TWM_GETITEMINFO, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(bytes));
        ToolItemInfo info = UnpackToolItemInfo(bytes, kItemInfoSize);
        // A window item is right while horizontal and a button while vertical. A window item asked
        // about vertical gives true on both sides and goes on; asked about horizontal it gives
        // true and false and returns.
        if ((info.kind == kItemKindWindow) != (vertical != FALSE))
            return 0;  // already in the form this orientation wants
        // Just kind, style and state are rewritten, so the command stays as it was and the button
        // acts for the same command as the combo.
        info.kind = vertical ? kItemKindButton : kItemKindWindow;
        info.buttonStyle = kButtonText;
        info.state = kButtonEnabled;
        PackToolItemInfo(info, bytes, sizeof bytes);
        const int made = static_cast<int>(SendToolbarMessage(vertical ? TWM_INSERTBUTTON : TWM_INSERTITEM,
                                                             static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(bytes)));
        if (made < 0)
            return 0;
        // The id is read back from the inserted item, because info still holds the one of the item
        // being replaced.
        SendToolbarMessage(TWM_GETITEMINFO, static_cast<WPARAM>(made), reinterpret_cast<LPARAM>(bytes));
        return UnpackToolItemInfo(bytes, kItemInfoSize).itemId;
    }
};

FW_IMPLEMENT_DYNCREATE(TurningBar, CQxToolBar)

class ToolBarControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Dragging items between bars goes through OLE, which has to be initialised on this thread
        // before the bars are made. TearDown undoes it after the frame and its windows are gone.
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        frame = new CFwFrameWnd;
        ASSERT_TRUE(frame->CreateFrame(nullptr, "bars", WS_POPUP | WS_VISIBLE, CFwRect(100, 100, 600, 300), nullptr,
                                       nullptr, 0, nullptr));
        ASSERT_TRUE(bars.Create(frame, L"ＭＳ Ｐゴシック", 9));
        first = MakeBar(0xE850);
        second = MakeBar(0xE851);
        ::SetForegroundWindow(frame->m_hWnd);
    }
    void TearDown() override {
        frame->DestroyWindow();
        ::OleUninitialize();
    }
    CQxToolBar* MakeBar(UINT id) {
        CQxToolBar* bar = bars.AddToolBar(id);
        EXPECT_TRUE(bar->Create(WS_CHILD | WS_VISIBLE, 0x2838));
        // Takes index 0, which is why the tests expect an added control at 1.
        bar->InsertButton(0x8004, 0, kButtonText, kButtonEnabled);
        // Both bars let items out and take them in, and both get drag family 3 below, so either
        // can be the source or the target.
        bar->SendToolbarMessage(TWM_SETSTYLE, 0, kToolStyleFlat | kToolStyleDragOut | kToolStyleDropIn);
        bar->SendToolbarMessage(TWM_SETDRAGFAMILY, 0, 3);
        return bar;
    }

    CFwFrameWnd* frame = nullptr;
    CQxToolBars bars;
    CQxToolBar* first = nullptr;
    CQxToolBar* second = nullptr;
};

TEST_F(ToolBarControlTest, AControlThatCannotBeMadeLeavesNoItem) {
    EXPECT_EQ(first->AddControl(L"NoSuchControlClass", WS_VISIBLE, 0, {-1, -1}, 4000, 0, 0), -1);
    // A width of 5 falls in the refused range, while the -1 beside it is allowed.
    EXPECT_EQ(first->AddControl(L"COMBOBOX", WS_VISIBLE, 0, {5, -1}, 4000, 0, 0), -1) << "a side of 1-6 pixels";
    // Neither failed call may leave an empty item behind; the next control must therefore get
    // index 1.
    EXPECT_EQ(first->GetItemCount(), 1);
    EXPECT_EQ(first->AddControl(L"COMBOBOX", WS_VISIBLE | CBS_DROPDOWNLIST, 0, {120, 150}, 4000, 0, 0), 1);
    EXPECT_NE(first->GetControl(1), nullptr);
    EXPECT_EQ(first->GetControl(0), nullptr) << "a button hosts nothing";
}

// The drag runs inside PreTranslateMessage, which does not return until it is over. The mouse is
// therefore worked by a second thread while this one handles the drag.
TEST_F(ToolBarControlTest, AComboDraggedToTheOtherBarIsMadeAgainThere) {
    const int index = first->AddControl(L"COMBOBOX", WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, 0, {120, 150}, 4021, 0, 0);
    ASSERT_EQ(index, 1);
    HWND combo = first->GetControl(index);
    ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"三重県四日市市"));
    frame->RecalcLayout();
    // Gives the bars time to settle, since the positions read next are used for the whole drag.
    pctest::PumpFor(150);
    RECT from{}, to{};
    ::GetWindowRect(combo, &from);
    ::GetWindowRect(second->m_hWnd, &to);
    const POINT start{(from.left + from.right) / 2, (from.top + from.bottom) / 2};
    // Near the right end of the second bar, past its one button, so the dropped combo becomes the
    // last item, index 1.
    const POINT end{to.right - 40, (to.top + to.bottom) / 2};
    // The press itself lands on the frame's empty space; the bar is handed it
    // as its message filter would see a press on the combo.
    RECT frameRect{};
    ::GetWindowRect(frame->m_hWnd, &frameRect);
    const POINT empty{frameRect.right - 20, frameRect.bottom - 20};
    // Starts one pixel off, so that the move to the chosen point is a real movement.
    pctest::MoveMouse({empty.x, empty.y + 1});
    pctest::PumpFor(150);
    pctest::MoveMouse(empty);
    pctest::PumpFor(250);
    // Set by this thread when the drag is over and read by the other, hence atomic. The lambda
    // takes it by reference and the points by copy.
    std::atomic<bool> back{false};
    std::thread hand([=, &back] {
        pctest::MouseButton(MOUSEEVENTF_LEFTDOWN);
        ::Sleep(300);
        for (int step = 1; step <= 8; ++step) {
            ::Sleep(40);
            // Multiplying before dividing makes step 4 the halfway point and step 8 exactly the
            // end.
            pctest::MoveMouse({start.x + (end.x - start.x) * step / 8, start.y + (end.y - start.y) * step / 8});
        }
        ::Sleep(150);
        // One pixel away and back again gives the target fresh mouse movement before the button is
        // let go.
        pctest::MoveMouse({end.x, end.y + 1});
        ::Sleep(150);
        pctest::MoveMouse(end);
        ::Sleep(250);
        pctest::MouseButton(MOUSEEVENTF_LEFTUP);
        // Goes on moving the mouse until the drag has returned.
        pctest::NudgeMouseUntil(back, end);
    });
    // A busy machine can hold the hand's thread back for a while.
    for (int i = 0; i < 1000 && !(::GetAsyncKeyState(VK_LBUTTON) & 0x8000); ++i)
        ::Sleep(10);
    // Built by hand with the combo as its window and the combo's middle as its screen point,
    // though the real press went to the frame. The wait above makes sure the button is really down
    // by now.
    MSG press{combo, WM_LBUTTONDOWN, MK_LBUTTON, 0, ::GetTickCount(), start};
    EXPECT_TRUE(first->PreTranslateMessage(&press)) << "the press is taken from the combo";
    // Has to come before the join: the other thread keeps nudging the mouse until it sees this
    // flag.
    back = true;
    hand.join();
    pctest::PumpFor(200);
    EXPECT_EQ(first->GetItemCount(), 1);
    EXPECT_FALSE(::IsWindow(combo)) << "the source's combo went with its item";
    ASSERT_EQ(second->GetItemCount(), 2);
    HWND made = second->GetControl(1);
    ASSERT_NE(made, nullptr);
    // The new combo must be a child of the second bar, not the old window moved or one left with
    // the frame.
    EXPECT_EQ(::GetParent(made), second->m_hWnd);
    EXPECT_EQ(::GetDlgCtrlID(made), 4021);
    EXPECT_TRUE(::GetWindowLongPtrW(made, GWL_STYLE) & CBS_DROPDOWNLIST);
    RECT dropped{};
    ::SendMessageW(made, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(dropped.right - dropped.left, 120);
    // It stands on its item.
    RECT item{}, window{};
    // The item's rectangle is in the bar's client coordinates, so the combo's screen rectangle is
    // mapped into them before comparing.
    second->SendToolbarMessage(TWM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    ::GetWindowRect(made, &window);
    ::MapWindowPoints(nullptr, second->m_hWnd, reinterpret_cast<POINT*>(&window), 2);
    EXPECT_EQ(window.left, item.left);
    EXPECT_EQ(window.top, item.top);
}

TEST_F(ToolBarControlTest, HostedControlsTurnWithTheDockingSideOnlyWhereTheBarReplacesThem) {
    // The library's own bar keeps its combo whatever the side.
    const int plain = first->AddControl(L"COMBOBOX", WS_VISIBLE | CBS_DROPDOWNLIST, 0, {120, 150}, 4030, 0x8010, 0);
    ASSERT_EQ(plain, 1);
    first->SetControlsFollowDocking(TRUE);
    first->CalcDynamicLayout(-1, LM_VERTDOCK | LM_COMMIT);
    // The bar does turn to vertical; it is the missing replacement that leaves the combo where it
    // was.
    EXPECT_TRUE(first->ControlsVertical());
    EXPECT_EQ(first->SendToolbarMessage(TWM_GETITEMKIND, 1), kItemKindWindow);
    EXPECT_TRUE(::IsWindowVisible(first->GetControl(1)));

    // The cast relies on the bar being made from the run-time class passed here; the check after
    // it catches a null result only.
    auto* turning = static_cast<TurningBar*>(bars.AddToolBar(0xE852, FW_RUNTIME_CLASS(TurningBar)));
    ASSERT_NE(turning, nullptr);
    ASSERT_TRUE(turning->Create(WS_CHILD | WS_VISIBLE, 0x2838));
    turning->InsertButton(0x8004, 0, kButtonText, kButtonEnabled);
    ASSERT_EQ(turning->AddControl(L"COMBOBOX", WS_VISIBLE | CBS_DROPDOWNLIST, 0, {120, 150}, 4031, 0x8011, 0), 1);
    HWND combo = turning->GetControl(1);
    ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"三重県四日市市"));
    ::SendMessageW(combo, CB_SETCURSEL, 0, 0);

    // Without the flag nothing turns.
    turning->CalcDynamicLayout(-1, LM_VERTDOCK | LM_COMMIT);
    // Not being asked at all is the point here: without the flag, the docking side alone must not
    // lead to a replacement.
    EXPECT_EQ(turning->asked, 0);
    EXPECT_FALSE(turning->ControlsVertical());

    // Docked on a side: a button for the combo's command stands in its place,
    // the combo is hidden but kept with what it holds.
    turning->SetControlsFollowDocking(TRUE);
    turning->CalcDynamicLayout(-1, LM_VERTDOCK | LM_COMMIT);
    EXPECT_TRUE(turning->ControlsVertical());
    // Still two items, so the button came in place of the window item and not beside it.
    ASSERT_EQ(turning->GetItemCount(), 2);
    EXPECT_EQ(turning->SendToolbarMessage(TWM_GETITEMKIND, 1), kItemKindButton);
    std::uint8_t bytes[kButtonInfoSize] = {};
    turning->SendToolbarMessage(TWM_GETBUTTONINFO, 1, reinterpret_cast<LPARAM>(bytes));
    // The button carries the command that was given to AddControl for the combo.
    EXPECT_EQ(UnpackToolItemInfo(bytes, sizeof bytes).command, 0x8011u);
    EXPECT_TRUE(::IsWindow(combo)) << "the replaced item's deletion must not destroy the control";
    EXPECT_FALSE(::IsWindowVisible(combo));
    // The hidden combo is still found through the button that replaced it, unlike an ordinary
    // button, for which GetControl gives null.
    EXPECT_EQ(turning->GetControl(1), combo);

    // Docked along the top again: the combo comes back on a window item, as it was.
    turning->CalcDynamicLayout(-1, LM_HORZDOCK | LM_HORZ | LM_COMMIT);
    EXPECT_FALSE(turning->ControlsVertical());
    ASSERT_EQ(turning->GetItemCount(), 2);
    EXPECT_EQ(turning->SendToolbarMessage(TWM_GETITEMKIND, 1), kItemKindWindow);
    EXPECT_EQ(turning->GetControl(1), combo);
    EXPECT_TRUE(::IsWindowVisible(combo));
    // The text added and selected before turning is still selected. A combo made anew would be
    // empty and answer CB_ERR, so this is the same window with its contents.
    EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
}

}  // namespace
