// The floating address card comes back where it was left, in each mode
// apart, also after the program was started again.
#include <gtest/gtest.h>

#include "SettingsTestRoot.h"
#include "address/assist/FloatingCardPlacement.h"

namespace {

HWND MakeFloatingWindow() {
    return ::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"card", WS_POPUP | WS_CAPTION, 10, 10, 300, 200, nullptr,
                             nullptr, nullptr, nullptr);
}

POINT Corner(HWND window) {
    RECT rc{};
    ::GetWindowRect(window, &rc);
    return {rc.left, rc.top};
}

TEST(FloatingCardPlacement, EachModeComesBackWhereItWasLeft) {
    SettingsTestRoot root;
    HWND first = MakeFloatingWindow();
    ASSERT_TRUE(first);
    EXPECT_FALSE(CFloatingCardPlacement::RestoreWindow(first, true)) << "nothing stored yet";
    ::SetWindowPos(first, nullptr, 420, 260, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CFloatingCardPlacement::RememberWindow(first, true);
    ::DestroyWindow(first);

    // As after a restart: new objects read what was saved.
    EXPECT_EQ(CFloatingCardPlacement().StoredPosition(false), std::nullopt) << "the other modes keep their own";
    HWND again = MakeFloatingWindow();
    ASSERT_TRUE(CFloatingCardPlacement::RestoreWindow(again, true));
    EXPECT_EQ(Corner(again).x, 420);
    EXPECT_EQ(Corner(again).y, 260);
    EXPECT_FALSE(CFloatingCardPlacement::RestoreWindow(again, false));

    CFloatingCardPlacement().Remember(false, POINT{-50, 30});
    const CFloatingCardPlacement read;
    ASSERT_TRUE(read.StoredPosition(false));
    EXPECT_EQ(read.StoredPosition(false)->x, -50) << "a corner on a monitor left of the main one";
    EXPECT_EQ(read.StoredPosition(true)->x, 420);

    // Left on a screen that is gone: the window stays where the mouse reaches it.
    CFloatingCardPlacement().Remember(true, POINT{-6000, -4000});
    EXPECT_FALSE(CFloatingCardPlacement::RestoreWindow(again, true));
    EXPECT_EQ(Corner(again).x, 420);
    EXPECT_EQ(Corner(again).y, 260);
    ::DestroyWindow(again);
}

}  // namespace
