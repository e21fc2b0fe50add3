// The crop tracker's drawing and cursors: drawn twice by exclusive or it
// leaves the picture as it was; the inside shows the hand, the corners and
// sides their resize arrows.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "card/TrimTracker.h"

namespace {

std::vector<COLORREF> Pixels(HDC dc, int w, int h) {
    std::vector<COLORREF> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.push_back(::GetPixel(dc, x, y));
    return out;
}

TEST(TrimTracker, DrawnTwiceItLeavesNothing) {
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 60, 40);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    const RECT all{0, 0, 60, 40};
    HBRUSH sky = ::CreateSolidBrush(RGB(120, 180, 240));
    ::FillRect(dc, &all, sky);
    ::DeleteObject(sky);
    const std::vector<COLORREF> before = Pixels(dc, 60, 40);

    CTrimTracker tracker;
    tracker.m_rect = RECT{10, 8, 50, 32};
    tracker.DrawTracker(dc);
    const std::vector<COLORREF> drawn = Pixels(dc, 60, 40);
    EXPECT_NE(drawn, before);
    EXPECT_NE(::GetPixel(dc, 9, 20), RGB(120, 180, 240)) << "the outline one pixel outside";
    EXPECT_NE(::GetPixel(dc, 11, 10), RGB(120, 180, 240)) << "the top-left handle inside";
    EXPECT_EQ(::GetPixel(dc, 30, 20), RGB(120, 180, 240)) << "the middle left alone";
    tracker.DrawTracker(dc);
    EXPECT_EQ(Pixels(dc, 60, 40), before);

    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
}

TEST(TrimTracker, CursorsByPart) {
    const HCURSOR diagonalDown = ::LoadCursorA(nullptr, IDC_SIZENWSE);
    const HCURSOR diagonalUp = ::LoadCursorA(nullptr, IDC_SIZENESW);
    EXPECT_EQ(CTrimTracker::CursorFor(0), diagonalDown);
    EXPECT_EQ(CTrimTracker::CursorFor(2), diagonalDown);
    EXPECT_EQ(CTrimTracker::CursorFor(1), diagonalUp);
    EXPECT_EQ(CTrimTracker::CursorFor(3), diagonalUp);
    EXPECT_EQ(CTrimTracker::CursorFor(4), ::LoadCursorA(nullptr, IDC_SIZENS));
    EXPECT_EQ(CTrimTracker::CursorFor(5), ::LoadCursorA(nullptr, IDC_SIZEWE));
    // The open hand to move it: neither an arrow nor the four-way move cursor.
    const HCURSOR hand = CTrimTracker::CursorFor(8);
    EXPECT_NE(hand, nullptr);
    EXPECT_NE(hand, ::LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_NE(hand, CTrimTracker::CursorFor(9));
    EXPECT_NE(hand, diagonalDown);
    EXPECT_EQ(CTrimTracker::CursorFor(-1), nullptr);
}

}  // namespace
