// The drop-down select base and its select popup, through a colour select
// of 40 cells: grid navigation, keys, mouse, focus loss, the wheel,
// placement and the accessible objects.
#include <oleacc.h>

#include <string>
#include <utility>
#include <vector>

#include "DropDownTestSupport.h"
#include "tests/common/WindowTestKit.h"
#include "uilib/accessibility/QxAccessibleBase.h"

namespace {

using Changes = std::vector<std::pair<int, int>>;
using Closes = std::vector<std::pair<int, bool>>;

// Holds the select under test and, beside it, a drop-down list that only serves as a place for the
// focus to go. There is no SetUp: each test calls Create itself, because the position and the item
// count differ, and most then call Reset to start from a known selection with empty call records.
class DropDownSelectTest : public ::testing::Test {
protected:
    void Create(int x = 20, int y = 20, int count = 40) {
        ::CoInitialize(nullptr);
        ASSERT_TRUE(CreateDropParent(parent, x, y, 300, 50));
        InstallColourSelect();
        window = CreateDropControl(parent.m_hWnd, "QNDropDownColorSelect10", 400, 10, 10, 120, 22);
        other = CreateDropControl(parent.m_hWnd, "QNDropDownList10", 401, 150, 10, 120, 22);
        select = ControlOf<ColourSelect>(window);
        ASSERT_NE(select, nullptr);
        // GetCount returns m_count, so the count can still be set once the control exists. With 37
        // items in rows of eight, four rows are full and the fifth holds five.
        select->m_count = count;
        ::SetFocus(window);
    }
    void TearDown() override {
        // A test may end with the popup still open and holding the mouse, as the wheel test does,
        // so the capture is given up before the windows go.
        if (::GetCapture())
            ::ReleaseCapture();
        parent.DestroyWindow();
        ::CoUninitialize();
    }
    HWND Popup() { return select->Popup().Window(); }
    // The point is in the popup's client area. To send it to the field instead, map it first, as
    // the drag in the mouse test does.
    POINT CellPoint(int index) {
        RECT rc{};
        select->Popup().GetCellRect(index, rc);
        return Centre(rc);
    }
    // The records are cleared last because closing a popup left open by the previous case itself
    // calls OnCloseUp, and that entry would otherwise show up in the next case's results.
    void Reset(int current) {
        if (select->IsPopupOpen())
            select->ClosePopup(select->GetCurSel(), false);
        select->SetCurSel(current, false);
        select->changes.clear();
        select->closes.clear();
    }

    DropEventParent parent;
    HWND window = nullptr, other = nullptr;
    ColourSelect* select = nullptr;
};

TEST_F(DropDownSelectTest, GridNavigationWithAndWithoutALeadItem) {
    Create(20, 20, 37);
    // The cast holds because ColourSelect's constructor hands a CQNLeadItemSelectPopup to its
    // base.
    auto& popup = static_cast<CQNLeadItemSelectPopup&>(select->Popup());
    ASSERT_TRUE(popup.SetVisibleRows(3));
    // Zero columns are refused and the eight in use stay, which the expected values below depend
    // on.
    EXPECT_FALSE(popup.SetColumns(0));
    using P = CQNSelectPopup;
    // An expected -1 means there is nowhere to go. Up and Down move by eight items; a page moves
    // by one row less than the three visible, so 20 goes up to 20 - 16 = 4 and 3 goes down to 19.
    // Page Down from 30 would reach 46 and stops at the last item, 36. With a lead item, the whole
    // first row of cells leads up to item 0.
    struct Case {
        bool lead;
        int from;
        P::Direction direction;
        int expected;
    } cases[] = {
        {false, -1, P::kDown, 0},   {false, 0, P::kUp, -1},      {false, 9, P::kUp, 1},
        {false, 30, P::kDown, 36},  // no cell below: the last item, from a row above the last
        {false, 33, P::kDown, -1},  {false, 0, P::kLeft, -1},    {false, 36, P::kRight, -1},
        {false, 5, P::kRight, 6},   {false, 0, P::kPageUp, -1},  {false, 20, P::kPageUp, 4},
        {false, 3, P::kPageDown, 19}, {false, 36, P::kPageDown, -1}, {false, 30, P::kPageDown, 36},
        {true, 3, P::kUp, 0},       {true, 0, P::kDown, 1},      {true, 12, P::kUp, 4},
        {true, 0, P::kPageDown, 16}, {true, 0, P::kUp, -1},      {true, 8, P::kDown, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lead " << c.lead << " from " << c.from << " dir " << c.direction);
        popup.SetLeadItem(c.lead);
        EXPECT_EQ(popup.Navigate(c.from, c.direction), c.expected);
    }
    // The lead item has row 0 to itself and the others start at row 1, so item 9 is at row (9 - 1)
    // / 8 + 1 = 2, column 0. Items 1 to 36 then fill rows 1 to 5, one row more than without a
    // lead.
    popup.SetLeadItem(TRUE);
    EXPECT_EQ(popup.RowOf(0), 0);
    EXPECT_EQ(popup.RowOf(1), 1);
    EXPECT_EQ(popup.RowOf(9), 2);
    EXPECT_EQ(popup.ColumnOf(9), 0);
    EXPECT_EQ(popup.LastRow(), 5);
    popup.SetLeadItem(FALSE);
    EXPECT_EQ(popup.LastRow(), 4);
}

TEST_F(DropDownSelectTest, KeysOpenMoveAndClose) {
    Create();
    // While closed, Left and Right change the value and wrap round, unlike Navigate, which answers
    // -1 at the ends. Up, Down or F4 on a closed field only opens it, so the first recorded change
    // comes from the key after it. Each move in the open grid is reported at once: from 5, Right
    // gives 6 and Down gives 6 + 8 = 14, and Enter adds only the accepted close. Escape reports
    // one more change, back to the value held at opening.
    struct Case {
        const char* name;
        int current;
        std::vector<std::pair<UINT, bool>> keys;  // key, with Alt
        int expected;
        bool open;
        Changes changes;
        Closes closes;
    } cases[] = {
        {"Right with nothing chosen takes the first", -1, {{VK_RIGHT, false}}, 0, false, {{-1, 0}}, {}},
        {"Left on the first wraps", 0, {{VK_LEFT, false}}, 39, false, {{0, 39}}, {}},
        {"Right on the last wraps", 39, {{VK_RIGHT, false}}, 0, false, {{39, 0}}, {}},
        {"F4, Right, Down, Enter", 5, {{VK_F4, false}, {VK_RIGHT, false}, {VK_DOWN, false}, {VK_RETURN, false}}, 14,
         false, {{5, 6}, {6, 14}}, {{14, true}}},
        {"Escape puts the first back", 5, {{VK_DOWN, false}, {VK_RIGHT, false}, {VK_ESCAPE, false}}, 5, false,
         {{5, 6}, {6, 5}}, {{5, false}}},
        {"End while open", 5, {{VK_UP, false}, {VK_END, false}}, 39, true, {{5, 39}}, {}},
        {"Alt+Down opens, Alt+Up closes", 5, {{VK_DOWN, true}, {VK_HOME, false}, {VK_UP, true}}, 0, false, {{5, 0}},
         {{0, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset(c.current);
        for (const auto& [vk, alt] : c.keys) {
            if (alt)
                PressAltKey(window, vk);
            else
                PressKey(window, vk);
        }
        EXPECT_EQ(select->GetCurSel(), c.expected);
        EXPECT_EQ(select->IsPopupOpen(), c.open);
        if (c.open) {
            EXPECT_EQ(::GetCapture(), Popup());  // opened by a key: the popup has the mouse
        }
        EXPECT_EQ(select->changes, c.changes);
        EXPECT_EQ(select->closes, c.closes);
    }
}

TEST_F(DropDownSelectTest, TheMouseChoosesACell) {
    Create();
    Reset(2);
    const RECT button = select->ButtonRect();
    // The button only shows as pressed on the way down and opens the popup on release, whereas a
    // press in the field, further on, opens it at once.
    SendMouse(window, WM_LBUTTONDOWN, Centre(button), MK_LBUTTON);
    EXPECT_NE(select->State() & CQNDropDownSelectBase::kPressed, 0u);
    SendMouse(window, WM_LBUTTONUP, Centre(button));
    ASSERT_TRUE(select->IsPopupOpen());
    EXPECT_EQ(select->State() & CQNDropDownSelectBase::kPressed, 0u);
    EXPECT_EQ(::GetCapture(), Popup());
    SendMouse(Popup(), WM_MOUSEMOVE, CellPoint(17));
    // Hovering already moves the popup's selection; the release over the cell is what closes it as
    // accepted.
    EXPECT_EQ(select->Popup().GetCurSel(), 17);
    SendMouse(Popup(), WM_LBUTTONDOWN, CellPoint(17), MK_LBUTTON);
    SendMouse(Popup(), WM_LBUTTONUP, CellPoint(17));
    EXPECT_FALSE(select->IsPopupOpen());
    EXPECT_EQ(select->GetCurSel(), 17);
    EXPECT_EQ(select->closes, (Closes{{17, true}}));

    // Dragging from the field into the grid tracks the cells; the release takes one.
    Reset(2);
    SendMouse(window, WM_LBUTTONDOWN, {20, 10}, MK_LBUTTON);
    ASSERT_TRUE(select->IsPopupOpen());
    // The field still gets the mouse at this stage, so the cell's centre is mapped into its client
    // area. Once the pointer is over the grid, the capture passes to the popup, which then
    // receives the release.
    SendMouse(window, WM_MOUSEMOVE, MapPoint(Popup(), window, CellPoint(9)), MK_LBUTTON);
    pctest::PumpPending();
    EXPECT_EQ(::GetCapture(), Popup());
    SendMouse(Popup(), WM_LBUTTONUP, CellPoint(9));
    EXPECT_EQ(select->GetCurSel(), 9);
    EXPECT_EQ(select->closes, (Closes{{9, true}}));

    // A press outside the popup closes it without a choice.
    Reset(2);
    PressKey(window, VK_F4);
    // The popup holds the capture, so it is the window that hears of a press outside itself;
    // negative client coordinates lie above and to the left of it.
    SendMouse(Popup(), WM_LBUTTONDOWN, {-40, -40}, MK_LBUTTON);
    EXPECT_FALSE(select->IsPopupOpen());
    EXPECT_EQ(select->GetCurSel(), 2);
    EXPECT_EQ(select->closes, (Closes{{2, false}}));
}

TEST_F(DropDownSelectTest, LosingTheFocusCloses) {
    Create();
    Reset(4);
    PressKey(window, VK_F4);
    PressKey(window, VK_RIGHT);
    ASSERT_TRUE(select->IsPopupOpen());
    ::SetFocus(other);
    // SetFocus delivers the focus messages before it returns, so the popup must be closed here
    // without pumping.
    EXPECT_FALSE(select->IsPopupOpen());
    EXPECT_FALSE(::IsWindowVisible(Popup()));
    EXPECT_NE(::GetCapture(), Popup());
    EXPECT_EQ(select->GetCurSel(), 5);  // the value the keys reached stays
}

TEST_F(DropDownSelectTest, TheWheelScrollsTheOpenGrid) {
    Create();
    auto& popup = select->Popup();
    ASSERT_TRUE(popup.SetVisibleRows(2));  // 5 rows of 8: three can scroll by
    Reset(0);
    PressKey(window, VK_F4);
    ASSERT_TRUE(select->IsPopupOpen());
    EXPECT_TRUE(::GetWindowLongW(Popup(), GWL_STYLE) & WS_VSCROLL);
    UINT lines = 3;
    ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    ::SendMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    pctest::PumpPending();
    // The 40 items make five rows and two are visible, so the top row can be 3 at most. One notch
    // moves by the system's line count, for instance 1 or 3, and the page setting moves by one
    // row, the visible two less one. Scrolling leaves the selection alone.
    EXPECT_EQ(popup.TopRow(), lines == WHEEL_PAGESCROLL ? 1 : std::min(3, static_cast<int>(lines)));
    EXPECT_EQ(select->GetCurSel(), 0);
    ::SendMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    pctest::PumpPending();
    EXPECT_EQ(popup.TopRow(), 0);
}

TEST_F(DropDownSelectTest, ThePopupSitsUnderTheFieldOrAboveItNearTheBottom) {
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    // The second position leaves at most 18 pixels under the field (50 - 10 - 22), too few for a
    // popup with a client area 74 pixels high, so it has to open upwards.
    for (int y : {20, screenHeight - 50}) {
        SCOPED_TRACE(y);
        Create(20, y);
        Reset(0);
        PressKey(window, VK_F4);
        ASSERT_TRUE(select->IsPopupOpen());
        RECT control{}, popup{}, client{};
        ::GetWindowRect(window, &control);
        ::GetWindowRect(Popup(), &popup);
        ::GetClientRect(Popup(), &client);
        // 8 columns of 14 and 5 rows of 14, with the 2-pixel margin round them.
        EXPECT_EQ(client.right, 8 * 14 + 4);
        EXPECT_EQ(client.bottom, 5 * 14 + 4);
        EXPECT_EQ(popup.left, control.left);
        if (y == 20) {
            EXPECT_EQ(popup.top, control.bottom);
        } else {
            EXPECT_EQ(popup.bottom, control.top);
        }
        TearDown();
    }
}

TEST_F(DropDownSelectTest, AccessibleChildrenOfTheFieldAndTheGrid) {
    Create();
    ASSERT_TRUE(IsAccessibilityAvailable());
    Reset(10);
    IAccessible* field = nullptr;
    ASSERT_EQ(CallAccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                             reinterpret_cast<void**>(&field)),
              S_OK);
    BSTR name = nullptr;
    // Child 2 of the field is its button, and its default action opens the popup.
    ASSERT_EQ(field->get_accName(ChildIdVariant(2), &name), S_OK);
    EXPECT_EQ(std::wstring(name, ::SysStringLen(name)), L"開く");
    ::SysFreeString(name);
    ASSERT_EQ(field->accDoDefaultAction(ChildIdVariant(2)), S_OK);
    ASSERT_TRUE(select->IsPopupOpen());
    IAccessible* grid = nullptr;
    ASSERT_EQ(CallAccessibleObjectFromWindow(Popup(), static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                             reinterpret_cast<void**>(&grid)),
              S_OK);
    long count = 0;
    grid->get_accChildCount(&count);
    EXPECT_EQ(count, 40);
    VARIANT state;
    ::VariantInit(&state);
    // Child ids count from 1, so child 11 is item 10, the one Reset selected.
    grid->get_accState(ChildIdVariant(11), &state);
    EXPECT_NE(state.lVal & STATE_SYSTEM_SELECTED, 0);
    VARIANT right;
    ::VariantInit(&right);
    // Down from item 10 is item 18, which is child 19.
    EXPECT_EQ(grid->accNavigate(NAVDIR_DOWN, ChildIdVariant(11), &right), S_OK);
    EXPECT_EQ(right.lVal, 19);
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(grid->accLocation(&left, &top, &width, &height, ChildIdVariant(11)), S_OK);
    EXPECT_EQ(width, 14);
    EXPECT_EQ(height, 14);
    // The default action on a cell acts like a click: child 3 is item 2, which is chosen and
    // closes the popup as accepted.
    ASSERT_EQ(grid->accDoDefaultAction(ChildIdVariant(3)), S_OK);
    EXPECT_FALSE(select->IsPopupOpen());
    EXPECT_EQ(select->GetCurSel(), 2);
    EXPECT_EQ(select->closes, (Closes{{2, true}}));
    // Both references have to go before TearDown uninitialises COM.
    grid->Release();
    field->Release();
}

}  // namespace
