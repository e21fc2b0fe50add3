// The panel dialog base's resize rule: right-edge controls follow the right
// edge only when the panel grows, the top strip stretches, the tab control
// and the page of its selected tab grow within their margins.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "WindowTestKit.h"
#include "services/panes/W2Dialog.h"
#include "framework/FwDialogTemplateBuilder.h"

namespace {

constexpr WORD kStatic = 0x0082, kButton = 0x0080;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr WORD kCorner = 101, kClose = 102, kStrip = 103, kPage0 = 104, kPage1 = 105;

class Panel : public CW2Dialog {
public:
    // The resize rule moves windows (the panels' bitmap buttons, tab control
    // and pages); the plain buttons and labels standing in for them here
    // must stay windows, which classic mode would draw in the dialog.
    Panel() { m_wDialogOptions |= kDialogNoWindowless; }
    BOOL Make(const CFwDialogTemplateBuilder& dialogTemplate) {
        return CreateFromTemplate(dialogTemplate.Get(), nullptr, ::GetModuleHandleW(nullptr));
    }
    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }
};

RECT PlaceIn(HWND parent, HWND child) {
    RECT r{};
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

class W2DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        CFwDialogTemplateBuilder panel(WS_POPUP | WS_VISIBLE, L"パネル", 200, 150, L"ＭＳ Ｐゴシック", 9);
        panel.Add(kButton, kChild, kCorner, L"設定", 150, 2, 20, 10)
            .Add(kButton, kChild, kClose, L"閉じる", 172, 2, 20, 10)
            .Add(kStatic, kChild, kStrip, L"", 0, 0, 140, 8);
        if (withTabs)
            panel.Add(kStatic, kChild, CW2Dialog::kTabControlId, L"", 5, 15, 190, 120);
        panel.Add(kStatic, kChild, kPage0, L"", 8, 30, 60, 20).Add(kStatic, kChild, kPage1, L"", 8, 30, 60, 20);
        ASSERT_TRUE(dialog.Make(panel));
        ::GetClientRect(dialog.m_hWnd, &created);
        corner = PlaceIn(dialog.m_hWnd, dialog.Item(kCorner));
        dialog.SetRightEdgeControls(dialog.Item(kCorner), dialog.Item(kClose));
        dialog.SetTopStrip(dialog.Item(kStrip));
        dialog.AddPage(dialog.Item(kPage0));
        dialog.AddPage(dialog.Item(kPage1));
    }
    void TearDown() override { dialog.DestroyWindow(); }
    void Resize(int cx, int cy) {
        ::SendMessageW(dialog.m_hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(cx, cy));
        pctest::PumpPending();
    }

    bool withTabs = true;
    Panel dialog;
    RECT created{};
    RECT corner{};
};

TEST_F(W2DialogTest, RightEdgeControlsFollowOnlyAGrowingPanel) {
    Resize(created.right + 70, created.bottom);
    RECT now = PlaceIn(dialog.m_hWnd, dialog.Item(kCorner));
    EXPECT_EQ(now.left, corner.left + 70);
    EXPECT_EQ(now.top, corner.top);
    EXPECT_EQ(now.right - now.left, corner.right - corner.left);
    EXPECT_EQ(PlaceIn(dialog.m_hWnd, dialog.Item(kStrip)).right, created.right + 70);
    EXPECT_TRUE(::IsWindowVisible(dialog.Item(kCorner)));

    Resize(created.right - 50, created.bottom);
    now = PlaceIn(dialog.m_hWnd, dialog.Item(kCorner));
    EXPECT_EQ(now.left, corner.left) << "a narrower panel keeps them where they were made";
}

TEST_F(W2DialogTest, TabControlAndItsPageGrowWithinTheirMargins) {
    const RECT tab = PlaceIn(dialog.m_hWnd, dialog.Item(CW2Dialog::kTabControlId));
    // Grown well past the tab's own size: it keeps its left margin on the right and below.
    Resize(created.right + 100, created.bottom + 80);
    RECT now = PlaceIn(dialog.m_hWnd, dialog.Item(CW2Dialog::kTabControlId));
    EXPECT_EQ(now.left, tab.left);
    EXPECT_EQ(now.top, tab.top);
    EXPECT_EQ(now.right, created.right + 100 - tab.left);
    EXPECT_EQ(now.bottom, created.bottom + 80 - tab.left);
    // The page of the selected tab (none selected: no page) ...
    dialog.SetCurrentPage(dialog.Item(kPage1), true);
    Resize(created.right + 100, created.bottom + 80);
    const RECT page = PlaceIn(dialog.m_hWnd, dialog.Item(kPage1));
    EXPECT_EQ(page.left, tab.left + 3);
    EXPECT_EQ(page.top, tab.top + 30);
    EXPECT_EQ(page.right - page.left, now.right - now.left - 6);
    EXPECT_EQ(page.bottom - page.top, now.bottom - now.top - 36);
    // Too small for its margins: the tab control keeps the size it was made with.
    Resize(tab.right, tab.bottom);
    now = PlaceIn(dialog.m_hWnd, dialog.Item(CW2Dialog::kTabControlId));
    EXPECT_EQ(now.right, tab.right);
    EXPECT_EQ(now.bottom, tab.bottom);
}

class W2DialogWithoutTabsTest : public W2DialogTest {
protected:
    void SetUp() override {
        withTabs = false;
        W2DialogTest::SetUp();
    }
};

TEST_F(W2DialogWithoutTabsTest, OnlyTheRightEdgeControlsMove) {
    const RECT page = PlaceIn(dialog.m_hWnd, dialog.Item(kPage0));
    Resize(created.right + 40, created.bottom + 40);
    EXPECT_EQ(PlaceIn(dialog.m_hWnd, dialog.Item(kCorner)).left, corner.left + 40);
    const RECT now = PlaceIn(dialog.m_hWnd, dialog.Item(kPage0));
    EXPECT_TRUE(::EqualRect(&now, &page));
}

}  // namespace
