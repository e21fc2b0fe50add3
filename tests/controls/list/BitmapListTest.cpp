// The bitmap list: pictures added by a range of bitmap resources, its grid,
// the current item by keys, mouse and property, and its events.
#include "ListTestSupport.h"
#include "WindowTestKit.h"
#include "controls/list/QNBitmapList.h"

namespace {

// Runs the bitmap list as a real child window and checks it from outside. Pictures go in through a
// window message that carries two resource ids; the results are read back from the engine, its
// grid layout and the dispatch properties. Events collect in the parent, and the last test
// compares that whole record in order, so its steps depend on one another and can't be rearranged.
class BitmapListTest : public ListWindowTest {
protected:
    CQNBitmapList* Make(int id, int x, int y, int width, int height) {
        HWND hwnd = ::CreateWindowExA(0, "QNBitmapList10", "", WS_CHILD | WS_VISIBLE, x, y, width, height,
                                      parent.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                      ::GetModuleHandleA(nullptr), nullptr);
        // The cast gives null when the window carries some other control, so callers assert on the
        // result before using it.
        return hwnd ? dynamic_cast<CQNBitmapList*>(CQxCustomControl::FromHandle(hwnd)) : nullptr;
    }
    static long Get(CQNBitmapList* list, DISPID id) {
        // -99 matches no value the tests expect, so a read that stores nothing shows up as a
        // failed comparison.
        long value = -99;
        list->Dispatch().CallGetProperty(id, VT_I4, &value);
        return value;
    }
};

TEST_F(BitmapListTest, ResourceRangeInEitherOrder) {
    CQNBitmapList* up = Make(300, 0, 0, 120, 120);
    CQNBitmapList* down = Make(301, 130, 0, 120, 120);
    ASSERT_TRUE(up && down);
    EXPECT_EQ(::SendMessageA(up->m_hWnd, CQNBitmapList::kMsgAddBitmaps, 401, 406), TRUE);
    EXPECT_EQ(::SendMessageA(down->m_hWnd, CQNBitmapList::kMsgAddBitmaps, 406, 401), TRUE);
    ASSERT_EQ(up->Engine().Count(), 6);
    ASSERT_EQ(down->Engine().Count(), 6);
    // Comparing index by index shows that 406 to 401 ends up in the same order as 401 to 406, not
    // reversed.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(static_cast<CqxBitmapListItem*>(up->Engine().At(i))->Dib(),
                  static_cast<CqxBitmapListItem*>(down->Engine().At(i))->Dib());
    // A missing id fails the range but the others are still added.
    EXPECT_EQ(::SendMessageA(up->m_hWnd, CQNBitmapList::kMsgAddBitmaps, 405, 409), FALSE);
    // 405 and 406 load a second time, giving 6 + 2 = 8; pictures already in the list are not
    // filtered out.
    EXPECT_EQ(up->Engine().Count(), 8);
    EXPECT_EQ(Get(up, CQNBitmapList::kDispCount), 8);
}

TEST_F(BitmapListTest, GridOfFixedCellsLeavesTheRestAsBackground) {
    CQNBitmapList* list = Make(300, 0, 0, 70, 70);
    ASSERT_NE(list, nullptr);
    // A scroll bar would take width from the 70 pixels the grid is worked out from.
    list->Engine().SetVScrollBar(false);
    const CQxListLayout& layout = list->Engine().Layout();
    // Two cells take 64 pixels, so 32 each; the 6 left over are too few for a third.
    EXPECT_EQ(layout.Rows(), 2);
    EXPECT_EQ(layout.Columns(), 2);
    EXPECT_EQ(layout.CellsEnd().x, 64);
    EXPECT_EQ(layout.CellsEnd().y, 64);
}

TEST_F(BitmapListTest, CurrentItemAndEvents) {
    CQNBitmapList* list = Make(300, 0, 0, 110, 110);
    ASSERT_NE(list, nullptr);
    HWND hwnd = list->m_hWnd;
    ::SendMessageA(hwnd, CQNBitmapList::kMsgAddBitmaps, 401, 406);
    EXPECT_EQ(Get(list, CQNBitmapList::kDispCurSel), 1);  // the first picture is current
    parent.m_events.clear();
    ::SendMessageA(hwnd, WM_KEYDOWN, VK_RIGHT, 0);
    // Read from the layout because the number depends on the client width. Right moved from 1 to
    // 2, and Down then adds one full row.
    int columns = list->Engine().Layout().Columns();
    ::SendMessageA(hwnd, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Get(list, CQNBitmapList::kDispCurSel), 2 + columns);
    list->Dispatch().CallPutProperty(CQNBitmapList::kDispCurSel, VT_I4, 99L);  // beyond the count: ignored
    EXPECT_EQ(Get(list, CQNBitmapList::kDispCurSel), 2 + columns);
    // 0 is accepted and leaves no current item, as the property counts from 1. Neither this nor
    // the 99 appears among the expected events.
    list->Dispatch().CallPutProperty(CQNBitmapList::kDispCurSel, VT_I4, 0L);
    EXPECT_EQ(Get(list, CQNBitmapList::kDispCurSel), 0);
    RECT cell = list->Engine().Layout().CellRect(0);
    pctest::SendClick(hwnd, cell.left + 5, cell.top + 5, true);
    // Return is handed straight to PreTranslateMessage, since no message loop runs here to do it.
    MSG enter = {hwnd, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    list->PreTranslateMessage(&enter);
    // The click on cell 0 gives both a change to 1 and a choice of 1; Return adds the second
    // choice without another change.
    std::vector<ListEvent> expected = {
        {300, CQNBitmapList::kEventChange, {2}, L""},
        {300, CQNBitmapList::kEventChange, {2 + columns}, L""},
        {300, CQNBitmapList::kEventChange, {1}, L""},
        {300, CQNBitmapList::kEventChoose, {1}, L""},
        {300, CQNBitmapList::kEventChoose, {1}, L""},
    };
    EXPECT_EQ(parent.m_events, expected);
    EXPECT_EQ(parent.m_commands, (std::vector<std::pair<int, int>>{{300, 2}}));
}

}  // namespace
