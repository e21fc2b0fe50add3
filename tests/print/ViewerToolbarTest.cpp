// The picture pages' toolbar: its four buttons with the pictures of the
// program's bitmaps, list and details as one group, each sort order from
// the drop-down giving the browser's code and putting its picture and name
// on the sort button.
#include "card/design/ViewerToolbar.h"

#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "WindowTestKit.h"

namespace {

// Puts a real toolbar on a real page window and reads back what a user would see: the buttons,
// their pictures and tips, the bar's place and the pressed mode. The sort menu holds the test
// inside DropSortMenu until something is chosen, so a timer started just before the call finds the
// open menu and posts the key held in g_sortMenuKey. The command that comes back goes through
// OrderOf to ShowOrder, and the sort button is then checked by its tip and by ButtonImage.
int ButtonImage(HWND toolbar, int command)
{
    TBBUTTONINFOW info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_IMAGE;
    SendMessageW(toolbar, TB_GETBUTTONINFOW, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&info));
    return info.iImage;
}

// #32768 is the window class Windows gives its popup menus. FALSE ends the enumeration at the
// first visible one; if there is none, the caller's handle stays null.
BOOL CALLBACK FindSortMenu(HWND window, LPARAM param)
{
    wchar_t cls[16] = {};
    GetClassNameW(window, cls, 16);
    if (IsWindowVisible(window) && std::wstring(cls) == L"#32768") {
        *reinterpret_cast<HWND*>(param) = window;
        return FALSE;
    }
    return TRUE;
}

// A timer callback takes no data from its caller, so the key is passed here and must be set before
// the timer starts.
wchar_t g_sortMenuKey = 0;

// Ticks until the menu is up: a tick that finds none leaves the timer running for the next. The
// timer is killed before the key is posted, so each menu gets one key. Its id comes from the
// argument, as SetTimer without a window picks the id itself.
void CALLBACK ChooseFromSortMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND menu = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindSortMenu, reinterpret_cast<LPARAM>(&menu));
    if (!menu)
        return;
    KillTimer(nullptr, timer);
    PostMessageW(menu, WM_CHAR, g_sortMenuKey, 0);
}

TEST(ViewerToolbar, SortOrdersGiveTheBrowsersCodeAndNameTheButton)
{
    HWND page = CreateWindowExW(0, L"STATIC", L"分類箱の一覧", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 200, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(page, nullptr);
    CViewerToolbar toolbar;
    ASSERT_TRUE(toolbar.Create(page));
    HWND bar = toolbar.Window();
    EXPECT_EQ(GetDlgCtrlID(bar), 504);
    ASSERT_EQ(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), 4) << "list, details, a separator, sort";
    const HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageW(bar, TB_GETIMAGELIST, 0, 0));
    EXPECT_EQ(ImageList_GetImageCount(images), 6) << "bitmaps 589-594 all found";
    EXPECT_EQ(toolbar.TipOf(CViewerToolbar::kList), L"一覧");
    EXPECT_EQ(toolbar.TipOf(CViewerToolbar::kDetails), L"詳細");
    EXPECT_EQ(toolbar.TipOf(CViewerToolbar::kSort), L"名前順") << "a page starts sorted by name";
    const int nameImage = ButtonImage(bar, CViewerToolbar::kSort);
    // Beside a button at 300: all four in one row, ending 6 to its left.
    HWND anchor = CreateWindowExW(0, L"BUTTON", L"写真を登録...", WS_CHILD | WS_VISIBLE, 300, 10, 80, 24, page, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    toolbar.PlaceBeside(anchor, 6);
    RECT placed{}, sortRect{};
    GetWindowRect(bar, &placed);
    // From screen to page coordinates, so that the right edge compares with the anchor's left: 300
    // - 6 = 294.
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.right, 294);
    // Index 3, as the separator takes index 2.
    SendMessageW(bar, TB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&sortRect));
    EXPECT_EQ(sortRect.top, 0) << "the sort button on the first row";
    EXPECT_LE(sortRect.right, placed.right - placed.left) << "and inside the bar";

    toolbar.PressMode(2);
    EXPECT_TRUE(toolbar.DetailsPressed());
    toolbar.PressMode(1);
    EXPECT_FALSE(toolbar.DetailsPressed()) << "one group: list releases details";

    // Name comes last because the page starts with it: each step then changes the picture, and the
    // last must bring back nameImage.
    const struct {
        wchar_t key;  // its mnemonic in the sort menu
        int command;
        int viewerCode;
        const wchar_t* tip;
    } orders[] = {
        {L'd', CViewerToolbar::kByDate, 2, L"日付順"},
        {L'y', CViewerToolbar::kByKind, 3, L"種類順"},
        {L's', CViewerToolbar::kBySize, 4, L"サイズ順"},
        {L'n', CViewerToolbar::kByName, 1, L"名前順"},
    };
    int previousImage = nameImage;
    for (const auto& o : orders) {
        g_sortMenuKey = o.key;
        SetTimer(nullptr, 0, 50, ChooseFromSortMenu);
        const int chosen = toolbar.DropSortMenu();
        ASSERT_EQ(chosen, o.command) << static_cast<char>(o.key);
        const CViewerToolbar::SortOrder* order = CViewerToolbar::OrderOf(chosen);
        ASSERT_NE(order, nullptr);
        EXPECT_EQ(order->viewerCode, o.viewerCode) << static_cast<char>(o.key);
        toolbar.ShowOrder(*order);
        EXPECT_EQ(toolbar.TipOf(CViewerToolbar::kSort), o.tip);
        const int image = ButtonImage(bar, CViewerToolbar::kSort);
        EXPECT_NE(image, previousImage) << "the button shows the order's own picture";
        previousImage = image;
    }
    EXPECT_EQ(previousImage, nameImage) << "back to name, back to its picture";
    EXPECT_EQ(CViewerToolbar::OrderOf(CViewerToolbar::kSort), nullptr);
    DestroyWindow(page);
}

}  // namespace
