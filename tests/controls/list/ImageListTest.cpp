// The image list: selection state and its events, the proxies' accessors,
// the grid, and thumbnails decoded off the window's thread, where a broken
// picture becomes a crossed placeholder and the rest of the list goes on.
#include <string>

#include "ListTestSupport.h"
#include "WindowTestKit.h"
#include "controls/list/QNImageList.h"
#include "uilib/controls/QxControlProxy.h"

namespace {

class ImageListTest : public ListWindowTest {
protected:
    void SetUp() override {
        ListWindowTest::SetUp();
        hwnd = Create("QNImageList10", 400, 0, 0, 300, 200);
        ASSERT_NE(hwnd, nullptr);
        list = dynamic_cast<CQNImageList*>(CQxCustomControl::FromHandle(hwnd));
        ASSERT_NE(list, nullptr);
        proxy.m_hWnd = hwnd;
    }
    void TearDown() override {
        proxy.m_hWnd = nullptr;
        ListWindowTest::TearDown();
    }
    void AddFive() {
        for (const wchar_t* name : {L"年賀1.png", L"年賀2.png", L"年賀3.png", L"暑中.png", L"寒中.png"})
            list->AddItem(std::wstring(L"C:\\素材\\") + name);
    }
    bool AllLoaded() {
        return pctest::PumpUntil(
            [&] {
                for (int i = 0; i < list->Engine().Count(); ++i)
                    if (list->Engine().ImageAt(i)->Pending())
                        return false;
                return true;
            },
            10000);
    }

    HWND hwnd = nullptr;
    CQNImageList* list = nullptr;
    CQxControlProxy proxy;
};

TEST_F(ImageListTest, FirstClickSelectsAndLaterClicksOnItFireNothing) {
    proxy.SetLongProp1(2);
    proxy.SetLongProp2(3);
    AddFive();
    ::UpdateWindow(hwnd);
    RECT second = list->Engine().Layout().CellRect(1);
    pctest::SendClick(hwnd, second.left + 10, second.top + 10);
    pctest::SendClick(hwnd, second.left + 10, second.top + 10);
    pctest::SendClick(hwnd, second.left + 10, second.top + 10, true);
    std::vector<ListEvent> expected = {
        {400, CQNImageList::kEventSelect, {2}, L"C:\\素材\\年賀2.png"},
        {400, CQNImageList::kEventChoose, {2}, L"C:\\素材\\年賀2.png"},
    };
    EXPECT_EQ(parent.m_events, expected);
    EXPECT_EQ(parent.m_commands, (std::vector<std::pair<int, int>>{{400, LBN_DBLCLK}}));
}

TEST_F(ImageListTest, ProxyAccessorsFollowTheSelectionState) {
    AddFive();
    proxy.SetListCurSel(0);  // selection off: nothing
    EXPECT_TRUE(parent.m_events.empty());
    EXPECT_EQ(proxy.GetListCurSel(), 0);
    proxy.SetListCurSel(3);  // switches selection on at the third item
    proxy.SetListCurSel(3);  // the same again: nothing
    proxy.SetListCurSel(9);  // beyond the count: nothing
    proxy.SetListCurSel(4);
    proxy.SetListCurSel(0);  // off again: index 0 with the current path
    std::vector<ListEvent> expected = {
        {400, CQNImageList::kEventSelect, {3}, L"C:\\素材\\年賀3.png"},
        {400, CQNImageList::kEventSelect, {4}, L"C:\\素材\\暑中.png"},
        {400, CQNImageList::kEventSelect, {0}, L"C:\\素材\\暑中.png"},
    };
    EXPECT_EQ(parent.m_events, expected);
    EXPECT_EQ(proxy.GetListCurSel(), 0);
    EXPECT_EQ(list->FindPath(L"c:\\素材\\暑中.PNG"), 4);
    EXPECT_EQ(list->FindPath(L"C:\\素材\\無い.png"), 0);
}

TEST_F(ImageListTest, GridLinesColumnsAndTopIndex) {
    ::SetWindowPos(hwnd, nullptr, 0, 0, 300 + ::GetSystemMetrics(SM_CXVSCROLL) + 4, 204, SWP_NOZORDER);
    proxy.SetLongProp1(3);
    proxy.SetLongProp2(4);
    EXPECT_EQ(proxy.GetLongProp1(), 3);
    const CQxListLayout& layout = list->Engine().Layout();
    EXPECT_EQ(layout.ColumnWidth(), 75);
    EXPECT_EQ(layout.RowHeight(), 66);
    proxy.SetLongProp1(0);  // 0 keeps the rows
    EXPECT_EQ(proxy.GetLongProp1(), 3);
    proxy.SetLongProp1(3);
    proxy.SetLongProp2(3);
    for (int i = 0; i < 10; ++i)
        list->AddItem(L"C:\\素材\\" + std::to_wstring(i) + L".png");
    HWND bar = ::FindWindowExA(hwnd, nullptr, "ScrollBar", nullptr);
    ASSERT_NE(bar, nullptr);
    SCROLLINFO info = {sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(bar, SB_CTL, &info);
    EXPECT_EQ(info.nMax, 11);
    EXPECT_EQ(info.nPage, 9u);
    proxy.SetListTopIndex(11);  // beyond the count: nothing
    EXPECT_EQ(proxy.GetListTopIndex(), 1);
    proxy.SetListTopIndex(10);  // the last page shows items 4..10
    EXPECT_EQ(proxy.GetListTopIndex(), 4);
}

TEST_F(ImageListTest, BrokenPicturesShowThePlaceholderAndTheListGoesOn) {
    std::string png = MakePng(40, 30, RGB(200, 40, 40));
    std::string broken = png.substr(0, 60) + std::string(200, '\x5A');
    std::wstring files[] = {
        WriteTestFile(L"list_good.png", png),
        WriteTestFile(L"list_broken.png", broken),          // a PNG signature, then rubbish
        WriteTestFile(L"list_text.jpg", std::string(64, 'a')),  // not a picture at all
        L"Z:\\no\\such\\folder\\missing.png",
        WriteTestFile(L"list_png_named.bmp", png),          // a PNG whatever its name
        WriteTestFile(L"list_empty.gif", ""),
    };
    for (const std::wstring& file : files)
        list->AddItem(file);
    proxy.SetLongProp2(3);
    proxy.SetLongProp1(2);
    ::InvalidateRect(hwnd, nullptr, FALSE);
    ::UpdateWindow(hwnd);
    // The window answers while the thread decodes.
    EXPECT_EQ(list->GetCount(), 6);
    ASSERT_TRUE(AllLoaded());
    ::UpdateWindow(hwnd);
    struct Expect {
        bool image, broken;
        int format;
    } expect[] = {
        {true, false, 5}, {false, true, 255}, {false, true, 0}, {false, true, 0}, {true, false, 5}, {false, true, 0},
    };
    for (int i = 0; i < 6; ++i) {
        CQxImageListItem* item = list->Engine().ImageAt(i);
        EXPECT_EQ(item->Image() != nullptr, expect[i].image) << i;
        EXPECT_EQ(item->Broken(), expect[i].broken) << i;
        EXPECT_EQ(item->Format(), expect[i].format) << i;
    }
    // A broken picture is not decoded again on every paint.
    ::InvalidateRect(hwnd, nullptr, FALSE);
    ::UpdateWindow(hwnd);
    EXPECT_FALSE(list->Engine().ImageAt(1)->Pending());
    // The thumbnail keeps the picture's aspect inside its box.
    SIZE size = list->Engine().ImageAt(0)->ImageSize();
    EXPECT_NEAR(size.cx * 3, size.cy * 4, 4);
}

}  // namespace
