// A test dialog with an open drop-down list and an open colour select,
// saved for a person to look at.
#include "DropDownTestSupport.h"
#include "controls/dialog/dropdown/QNDropDownList.h"
#include "tests/common/WindowTestKit.h"

namespace {

TEST(DropDownScreenshotTest, AnOpenListAndAnOpenSelect) {
    DropEventParent parent;
    ASSERT_TRUE(CreateDropParent(parent, 40, 40, 360, 240));
    InstallColourSelect();
    HWND listWindow = CreateDropControl(parent.m_hWnd, "QNDropDownList10", 300, 10, 10, 160, 22);
    HWND selectWindow = CreateDropControl(parent.m_hWnd, "QNDropDownColorSelect10", 301, 200, 10, 120, 22);
    auto* list = ControlOf<CQNDropDownList>(listWindow);
    auto* select = ControlOf<ColourSelect>(selectWindow);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(select, nullptr);
    for (const wchar_t* text : {L"北海道", L"青森県", L"岩手県", L"宮城県", L"秋田県", L"山形県", L"福島県",
                                L"茨城県", L"栃木県", L"群馬県"})
        list->AddString(text);
    select->SetCurSel(12, false);
    ::SetFocus(listWindow);
    PressKey(listWindow, VK_F4);
    PressKey(listWindow, VK_DOWN);
    PressKey(listWindow, VK_DOWN);
    ASSERT_TRUE(select->OpenPopup());  // opened without taking the focus from the list
    ASSERT_TRUE(list->IsOpen());
    pctest::PumpFor(300);

    RECT listPopup{}, selectPopup{};
    ::GetWindowRect(list->PopupWindow(), &listPopup);
    ::GetWindowRect(select->Popup().Window(), &selectPopup);
    ::MapWindowPoints(nullptr, parent.m_hWnd, reinterpret_cast<POINT*>(&listPopup), 2);
    ::MapWindowPoints(nullptr, parent.m_hWnd, reinterpret_cast<POINT*>(&selectPopup), 2);
    pctest::Capture shot = pctest::CaptureWithPopups(parent.m_hWnd, {list->PopupWindow(), select->Popup().Window()});
    ASSERT_GT(shot.width, 0);
    // The highlighted row (third) of the list and a cell of the grid show on screen.
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    RECT rows = shot.Find(listPopup, highlight);
    EXPECT_FALSE(::IsRectEmpty(&rows));
    const int rowHeight = list->Engine().RowHeight();
    EXPECT_NEAR(rows.top, listPopup.top + 1 + 2 * rowHeight, 1);
    RECT cell{};
    select->Popup().GetCellRect(5, cell);
    ::MapWindowPoints(select->Popup().Window(), parent.m_hWnd, reinterpret_cast<POINT*>(&cell), 2);
    EXPECT_EQ(shot.At((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2), ColourSelect::Colour(5));
    EXPECT_TRUE(pctest::SaveScreenshot(shot, "controls-dropdowns"));
    parent.DestroyWindow();
}

}  // namespace
