// The scrolling view base in a window: bars only where the content does not
// fit, the bar codes moving the content drawn in content coordinates, a
// mapping mode's total in pixels, and the content stretched over the window.
#include <windows.h>

#include <gtest/gtest.h>

#include "WindowTestKit.h"
#include "card/ImageScrollView.h"

namespace {

constexpr COLORREF kRed = RGB(220, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 220);

// Red over the whole total, a blue stripe 10 units wide at stripeX.
class StripedView : public CImageScrollView {
public:
    int stripeX = 900;
    void DrawContent(HDC dc) override {
        const SIZE total = GetTotalSize();
        HBRUSH red = ::CreateSolidBrush(kRed), blue = ::CreateSolidBrush(kBlue);
        const RECT all{0, 0, total.cx, total.cy}, stripe{stripeX, 0, stripeX + 10, total.cy};
        ::FillRect(dc, &all, red);
        ::FillRect(dc, &stripe, blue);
        ::DeleteObject(red);
        ::DeleteObject(blue);
    }
    void PostNcDestroy() override {}
};

class ImageScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 40, 40, 300, 200, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(host, nullptr);
        ASSERT_TRUE(view.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, host, nullptr));
    }
    void TearDown() override {
        view.DestroyWindow();
        ::DestroyWindow(host);
    }
    bool Has(DWORD bar) const { return (::GetWindowLongW(view.m_hWnd, GWL_STYLE) & bar) != 0; }
    SCROLLINFO Info(int bar) const {
        SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
        ::GetScrollInfo(view.m_hWnd, bar, &info);
        return info;
    }
    // The columns of the view's client area where the blue stripe shows.
    RECT Stripe() {
        ::RedrawWindow(view.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const pctest::Capture shown = pctest::CaptureClient(host);
        RECT client{};
        ::GetClientRect(view.m_hWnd, &client);
        return shown.Find(client, kBlue);
    }

    HWND host = nullptr;
    StripedView view;
};

TEST_F(ImageScrollViewTest, BarsComeOnlyWhereTheContentDoesNotFit) {
    view.SetScrollMetrics(MM_TEXT, {200, 100});
    EXPECT_FALSE(Has(WS_HSCROLL));
    EXPECT_FALSE(Has(WS_VSCROLL));
    EXPECT_EQ(view.GetDeviceScrollPos().x, 0);

    // Wider only: the horizontal bar over the whole width, no vertical bar.
    view.SetScrollMetrics(MM_TEXT, {1000, 150});
    ASSERT_TRUE(Has(WS_HSCROLL));
    EXPECT_FALSE(Has(WS_VSCROLL));
    const SCROLLINFO across = Info(SB_HORZ);
    EXPECT_EQ(across.nMax, 999);
    EXPECT_EQ(static_cast<int>(across.nPage), 300);

    // The window made too small for any bar hides them.
    ::SetWindowPos(view.m_hWnd, nullptr, 0, 0, 10, 10, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_FALSE(Has(WS_HSCROLL));
    EXPECT_FALSE(Has(WS_VSCROLL));
    // Made wide enough again for the whole content: still none, at the start.
    ::SetWindowPos(view.m_hWnd, nullptr, 0, 0, 1100, 200, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_FALSE(Has(WS_HSCROLL));
    EXPECT_EQ(view.GetDeviceScrollPos().x, 0);
}

TEST_F(ImageScrollViewTest, BarCodesMoveTheContentWithinItsLimit) {
    view.SetScrollMetrics(MM_TEXT, {1000, 150});
    ASSERT_TRUE(Has(WS_HSCROLL));
    EXPECT_EQ(Stripe().right, 0) << "the stripe at 900 is out of sight";

    ::SendMessageW(view.m_hWnd, WM_HSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(view.GetDeviceScrollPos().x, 700) << "the end: 1000 - 300";
    EXPECT_EQ(Stripe().left, 200) << "drawn at 900 - 700";
    ::SendMessageW(view.m_hWnd, WM_HSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(view.GetDeviceScrollPos().x, 700) << "not beyond";
    ::SendMessageW(view.m_hWnd, WM_HSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(view.GetDeviceScrollPos().x, 690) << "a line: a tenth of the page, a tenth of the total";
    ::SendMessageW(view.m_hWnd, WM_HSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(view.GetDeviceScrollPos().x, 590);
    EXPECT_EQ(Stripe().right, 0) << "900 - 590 is out of sight again";
    ::SendMessageW(view.m_hWnd, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(view.GetDeviceScrollPos().y, 0) << "no vertical bar: that axis stays";
    ::SendMessageW(view.m_hWnd, WM_HSCROLL, SB_TOP, 0);
    EXPECT_EQ(view.GetDeviceScrollPos().x, 0);

    view.ScrollToLogical({5000, 5000});
    EXPECT_EQ(view.GetDeviceScrollPos().x, 700) << "clamped to the limit";
    EXPECT_EQ(view.GetDeviceScrollPos().y, 0);
}

TEST_F(ImageScrollViewTest, AMappingModesTotalIsCountedInPixels) {
    // 254 mm square in tenths of a millimetre: ten inches on the screen.
    view.SetScrollMetrics(MM_LOMETRIC, {2540, 2540});
    int mode = 0;
    SIZE total{}, page{}, line{};
    view.GetDeviceScrollMetrics(mode, total, page, line);
    EXPECT_EQ(mode, MM_LOMETRIC);
    EXPECT_GT(total.cx, 500);
    EXPECT_NEAR(total.cy, total.cx, 1) << "the upward axis counted positive";
    EXPECT_EQ(page.cx, total.cx / 10);
    EXPECT_EQ(line.cy, page.cy / 10);
    EXPECT_TRUE(Has(WS_HSCROLL));
    EXPECT_TRUE(Has(WS_VSCROLL));
    EXPECT_EQ(view.GetTotalSize().cx, 2540) << "the logical size kept";
}

TEST_F(ImageScrollViewTest, ScaleToFitStretchesTheContentOverTheWindow) {
    view.SetScrollMetrics(MM_TEXT, {1000, 1000});
    ::SendMessageW(view.m_hWnd, WM_HSCROLL, SB_BOTTOM, 0);
    view.stripeX = 45;
    view.SetScaleToFit({100, 100});
    EXPECT_EQ(view.GetMappingMode(), CImageScrollView::kScaleToFit);
    EXPECT_FALSE(Has(WS_HSCROLL));
    EXPECT_FALSE(Has(WS_VSCROLL));
    EXPECT_EQ(view.GetDeviceScrollPos().x, 0);
    EXPECT_EQ(view.GetLogicalScrollPos().x, 0);
    // The stripe at 45..55 of 100 lands at 135..165 of 300 pixels.
    const RECT stripe = Stripe();
    EXPECT_NEAR(stripe.left, 135, 2);
    EXPECT_NEAR(stripe.right, 165, 2);
    // Still stretched after the window changes size.
    ::SetWindowPos(view.m_hWnd, nullptr, 0, 0, 200, 200, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_NEAR(Stripe().left, 90, 2);
    EXPECT_FALSE(Has(WS_HSCROLL));
}

}  // namespace
