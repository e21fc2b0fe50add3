#include <gtest/gtest.h>

#include <windows.h>

#include "WindowTestKit.h"
#include "framework/FwWnd.h"
#include "uilib/base/OwnedWindowOrder.h"

namespace {

bool StandsAbove(HWND window, HWND other) {
    for (HWND above = ::GetWindow(other, GW_HWNDPREV); above; above = ::GetWindow(above, GW_HWNDPREV))
        if (above == window)
            return true;
    return false;
}

// A window and two tool windows it owns, one owned through the other.
class OwnedWindowOrderTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(KeepOwnedWindowsAbove());
        owner = Make("owner", WS_OVERLAPPEDWINDOW, nullptr, 0, 0, 500, 400);
        tool = Make("tool", WS_POPUP | WS_CAPTION, owner, 40, 40, 150, 100);
        palette = Make("palette", WS_POPUP | WS_CAPTION, tool, 220, 40, 150, 100);
        pctest::PumpFor(100);
    }
    void TearDown() override {
        for (HWND w : {palette, tool, owner})
            if (w)
                ::DestroyWindow(w);
        StopKeepingOwnedWindowsAbove();
    }
    static HWND Make(const char* title, DWORD style, HWND ownerWindow, int x, int y, int cx, int cy) {
        HWND w = ::CreateWindowExA(0, FwDefaultWindowClass(), title, style | WS_VISIBLE, x, y, cx, cy, ownerWindow,
                                   nullptr, nullptr, nullptr);
        EXPECT_NE(w, nullptr) << title;
        return w;
    }
    // Both tool windows stand above the owner, the palette above its own
    // owner too, for a while on end.
    bool StayAbove() const {
        DWORD since = ::GetTickCount();
        return pctest::PumpUntil(
            [&] {
                if (!StandsAbove(tool, owner) || !StandsAbove(palette, owner) || !StandsAbove(palette, tool))
                    since = ::GetTickCount();
                return ::GetTickCount() - since >= 400;
            },
            3000);
    }
    HWND owner = nullptr, tool = nullptr, palette = nullptr;
};

// The user clicks the owner beside its tool windows (the main window's list
// beside 文字置換): they stay above it, in their order.
TEST_F(OwnedWindowOrderTest, ActivatingTheOwnerKeepsItsToolWindowsAbove) {
    ::SetActiveWindow(tool);
    ASSERT_TRUE(StayAbove());
    ::SetActiveWindow(owner);
    EXPECT_EQ(::GetActiveWindow(), owner);
    EXPECT_TRUE(StayAbove());
    ::SetActiveWindow(palette);
    ::SetActiveWindow(owner);
    EXPECT_TRUE(StayAbove());
}

}  // namespace
