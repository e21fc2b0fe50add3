// The size grip a dialog's companion resource asks for: the corner sizes the
// dialog and shows the grip, and a maximised dialog shows none.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "WindowTestKit.h"
#include "uilib/dialog/QxDialog.h"

namespace {

constexpr UINT kGripTemplate = 215, kPlainTemplate = 216;

// Pixels of the 3D shadow colour in the 17 x 17 square whose bottom-right
// corner is (right, bottom): the grip's ridges are drawn in it, the plain
// face has none.
int ShadowPixels(const pctest::Capture& capture, int right, int bottom) {
    COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    int found = 0;
    for (int y = std::max(0, bottom - 17); y < bottom && y < capture.height; ++y)
        for (int x = std::max(0, right - 17); x < right && x < capture.width; ++x)
            if (capture.At(x, y) == shadow)
                ++found;
    return found;
}

int ShadowPixelsInCorner(HWND dialog) {
    pctest::Capture capture = pctest::CaptureClient(dialog);
    return ShadowPixels(capture, capture.width, capture.height);
}

LRESULT HitAtCorner(HWND dialog, int inset) {
    RECT rc;
    ::GetClientRect(dialog, &rc);
    POINT pt = {rc.right - inset, rc.bottom - inset};
    ::ClientToScreen(dialog, &pt);
    return ::SendMessageW(dialog, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
}

TEST(DialogSizeGripTest, TheCompanionsGripSizesFromTheCornerAndIsDrawnThere) {
    struct Case {
        UINT templateId;
        int show;
        bool grip;         // the dialog option
        bool drawn;        // the grip's ridges in the corner
        bool cornerSizes;  // the corner hit-tests as the bottom-right border
    } cases[] = {
        {kGripTemplate, SW_SHOWNORMAL, true, true, true},
        {kGripTemplate, SW_MAXIMIZE, true, false, true},
        {kPlainTemplate, SW_SHOWNORMAL, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.templateId << " show " << c.show);
        CQxDialog dialog(c.templateId);
        ASSERT_TRUE(dialog.Create(c.templateId));
        EXPECT_EQ((dialog.m_wDialogOptions & kDialogSizeGrip) != 0, c.grip);
        dialog.ShowWindow(c.show);
        ::UpdateWindow(dialog.m_hWnd);
        pctest::PumpFor(100);
        EXPECT_EQ(ShadowPixelsInCorner(dialog.m_hWnd) > 0, c.drawn);
        if (c.grip && c.show == SW_SHOWNORMAL)
            pctest::SaveScreenshot(pctest::CaptureClient(dialog.m_hWnd), "dialog-size-grip");
        EXPECT_EQ(HitAtCorner(dialog.m_hWnd, 2) == HTBOTTOMRIGHT, c.cornerSizes);
        // Just outside the grip's square the dialog is its client area.
        EXPECT_EQ(HitAtCorner(dialog.m_hWnd, 18), HTCLIENT);
        dialog.DestroyWindow();
    }
}

TEST(DialogSizeGripTest, AfterSizingTheGripFollowsTheCornerAndLeavesNoTrace) {
    CQxDialog dialog(kGripTemplate);
    ASSERT_TRUE(dialog.Create(kGripTemplate));
    dialog.ShowWindow(SW_SHOWNORMAL);
    pctest::PumpFor(100);
    RECT before;
    ::GetClientRect(dialog.m_hWnd, &before);
    RECT window;
    ::GetWindowRect(dialog.m_hWnd, &window);
    ::SetWindowPos(dialog.m_hWnd, nullptr, 0, 0, window.right - window.left + 60, window.bottom - window.top + 40,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::UpdateWindow(dialog.m_hWnd);
    pctest::PumpFor(100);
    EXPECT_GT(ShadowPixelsInCorner(dialog.m_hWnd), 0);
    // Where the grip stood before is plain face now.
    EXPECT_EQ(ShadowPixels(pctest::CaptureClient(dialog.m_hWnd), before.right, before.bottom), 0);
    dialog.DestroyWindow();
}

}  // namespace
