// Static splitters (column and row info, pane swaps, an overridden tracker)
// and the rectangle tracker (hit codes, handle mask, a driven drag loop).
#include <gtest/gtest.h>

#include <vector>

#include "FrameTestSupport.h"
#include "TestSupport.h"
#include "framework/FwRectTracker.h"
#include "framework/FwSplitterWnd.h"
#include "framework/FwView.h"

namespace {

using namespace fwtest;

// Needs run-time creation, because CreateView is given only the class and makes the pane itself.
class PaneView : public CFwView {
    FW_DECLARE_DYNCREATE(PaneView)
};
FW_IMPLEMENT_DYNCREATE(PaneView, CFwView)

// Like the program's card-window splitter: its tracker snaps 10 pixels right.
class ShiftingSplitter : public CFwSplitterWnd {
public:
    int shift = 0;
    int draws = 0;
    void DrawTracker(const CFwRect& rect) override {
        ++draws;
        // During a drag the flag is still set and the tracker stays where the mouse put it. On the
        // final draw the flag is already clear, and moving the rectangle here changes where the
        // column ends up.
        if (!m_bTracking) {
            m_rectTracker.OffsetRect(shift, 0);  // the last draw ends the drag
        }
        CFwSplitterWnd::DrawTracker(rect);
    }
};

class SplitFrame : public CFwFrameWnd {
public:
    ShiftingSplitter splitter;
    // The splitter must exist before its panes, and the && chain stops at the first failure, so no
    // view is created in a splitter that could not be made.
    BOOL OnCreateClient(CREATESTRUCTA*, CFwCreateContext* context) override {
        return splitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, FW_IDW_PANE_FIRST) &&
               splitter.CreateView(0, 0, FW_RUNTIME_CLASS(PaneView), CFwSize(400, 200), context) &&
               splitter.CreateView(0, 1, FW_RUNTIME_CLASS(PaneView), CFwSize(0, 0), context);
    }
};

class SplitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new SplitFrame;
        ASSERT_TRUE(frame->LoadFrame(108, WS_OVERLAPPEDWINDOW));
        // A fixed size makes the widths in the tests predictable; client is measured after it for
        // the same reason.
        frame->SetWindowPos(static_cast<HWND>(nullptr), 0, 0, 900, 500, SWP_NOZORDER | SWP_NOACTIVATE);
        frame->splitter.GetClientRect(&client);
    }
    void TearDown() override {
        if (frame && ::IsWindow(frame->m_hWnd)) {
            frame->DestroyWindow();
        }
    }
    // Measures the real window and not the stored column info, so a test can see whether
    // RecalcLayout actually moved the pane.
    int PaneWidth(int col) {
        CFwRect r;
        frame->splitter.GetPane(0, col)->GetWindowRect(&r);
        return r.Width();
    }
    TestApp app;
    SplitFrame* frame = nullptr;
    CFwRect client;
};

TEST_F(SplitterTest, ColumnWidthFollowsSetColumnInfo) {
    CFwSplitterWnd& s = frame->splitter;
    EXPECT_EQ(s.GetDlgCtrlID(), static_cast<int>(FW_IDW_PANE_FIRST));
    EXPECT_EQ(s.GetPane(0, 1)->GetDlgCtrlID(), static_cast<int>(CFwSplitterWnd::PaneId(0, 1)));
    const int width = client.Width();
    // Keeps width - 450, used as the first column's width, above zero.
    ASSERT_GT(width, 450);
    s.SetColumnInfo(0, width - 450, 0);
    s.RecalcLayout();
    int cur = 0, minSize = -1;
    s.GetColumnInfo(0, cur, minSize);
    EXPECT_EQ(cur, width - 450);
    EXPECT_EQ(minSize, 0);
    EXPECT_EQ(PaneWidth(0), width - 450);
    // The last column gets what is left: width - (width - 450) - bar = 450 - bar.
    EXPECT_EQ(PaneWidth(1), 450 - s.m_cxSplitter);
    // One row: its height is the pane's.
    s.GetRowInfo(0, cur, minSize);
    EXPECT_EQ(cur, client.Height());
    // An ideal below the minimum folds the column away.
    s.SetColumnInfo(0, 10, 50);
    s.RecalcLayout();
    s.GetColumnInfo(0, cur, minSize);
    EXPECT_EQ(cur, 0);
}

TEST_F(SplitterTest, SwappedPaneIdsAreLaidOutByTheirNewPlace) {
    CFwSplitterWnd& s = frame->splitter;
    auto* spare = new PaneView;
    // Created as a child of the splitter but under an id that is no pane's, so the layout leaves
    // it alone until the ids are exchanged.
    ASSERT_TRUE(spare->Create(nullptr, nullptr, 0, CFwRect(0, 0, 1, 1), &s, 0xEA00));
    CFwWnd* old = s.GetPane(0, 1);
    // The program's column swap: exchange ids, hide the old pane.
    old->SetDlgCtrlID(0xEA00);
    spare->SetDlgCtrlID(static_cast<int>(CFwSplitterWnd::PaneId(0, 1)));
    old->ShowWindow(SW_HIDE);
    s.SetColumnInfo(0, 300, 0);
    s.RecalcLayout();
    EXPECT_EQ(s.GetPane(0, 1)->m_hWnd, spare->m_hWnd);
    // IsWindowVisible is also false when a parent is hidden, so the check is waived if the frame
    // itself is not shown.
    EXPECT_TRUE(spare->IsWindowVisible() || !frame->IsWindowVisible());
    CFwRect r;
    spare->GetWindowRect(&r);
    s.ScreenToClient(&r);
    EXPECT_EQ(r.left, 300 + s.m_cxSplitter);
    EXPECT_EQ(r.Width(), client.Width() - 300 - s.m_cxSplitter);
}

TEST_F(SplitterTest, DraggingTheBarTakesTheTrackersFinalPlace) {
    ShiftingSplitter& s = frame->splitter;
    s.SetColumnInfo(0, 300, 0);
    s.RecalcLayout();
    const int y = client.Height() / 2;
    struct Case {
        const char* name;
        int shift;
        int moveTo;
        bool cancel;
        int expected;
    } cases[] = {
        {"plain drag", 0, 402, false, 400},
        {"tracker moved by the override", 10, 252, false, 260},
        {"cancelled", 0, 500, true, 260},
    };
    // The cases run on one splitter and build on each other: the third expects 260 because the
    // second left the column there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.shift = c.shift;
        int cur = 0, minSize = 0;
        s.GetColumnInfo(0, cur, minSize);
        // Presses two pixels into the bar, and that offset is kept while dragging: a move to 402
        // gives 400, and 252 gives 250, which the override shifts by 10 to 260.
        s.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cur + 2, y));
        EXPECT_TRUE(s.m_bTracking);
        s.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.moveTo, y));
        if (c.cancel) {
            s.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        } else {
            s.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.moveTo, y));
        }
        EXPECT_FALSE(s.m_bTracking);
        s.GetColumnInfo(0, cur, minSize);
        EXPECT_EQ(cur, c.expected);
        EXPECT_EQ(PaneWidth(0), c.expected);
    }
    EXPECT_EQ(s.HitTest(CFwPoint(10, y)), 0);
}

// ---------------------------------------------------------------------------

TEST(RectTracker, HitCodes) {
    // Corners are 0 to 3 clockwise from the top left, edges 4 to 7 clockwise from the top, 8 is
    // the inside and -1 a miss.
    CFwRectTracker t(CFwRect(100, 100, 200, 180), CFwRectTracker::solidLine | CFwRectTracker::resizeInside);
    struct Case {
        POINT at;
        int hit;
    } cases[] = {
        {{101, 101}, 0}, {{198, 101}, 1}, {{198, 178}, 2}, {{101, 178}, 3},
        {{150, 101}, 4}, {{198, 140}, 5}, {{150, 178}, 6}, {{101, 140}, 7},
        {{150, 140}, 8}, {{50, 50}, -1},  {{200, 140}, 8},  // the outline pixel still belongs
        {{201, 140}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.HitTest(c.at), c.hit) << c.at.x << "," << c.at.y;
    }
    // A small rectangle keeps only its corner handles.
    CFwRectTracker small(CFwRect(10, 10, 24, 24), CFwRectTracker::resizeInside);
    // The low four mask bits are the corners and the next four the edges. At 14 by 14 pixels only
    // the corners remain, so the middle of the top edge counts as the inside.
    EXPECT_EQ(small.GetHandleMask(), 0x0Fu);
    EXPECT_EQ(t.GetHandleMask(), 0xFFu);
    EXPECT_EQ(small.HitTest(CFwPoint(17, 11)), 8);  // no top handle to hit
    // Handles outside and a hatched border.
    CFwRectTracker outside(CFwRect(100, 100, 200, 180), CFwRectTracker::resizeOutside | CFwRectTracker::hatchedBorder);
    EXPECT_EQ(outside.HitTest(CFwPoint(97, 97)), 0);
    EXPECT_EQ(outside.HitTest(CFwPoint(140, 97)), 9);  // on the border, between handles
}

// A rectangle dragged past its opposite side has left and right or top and bottom exchanged, and
// the code must name the handle as it is seen. With left and right exchanged, 0 becomes 1 and 5
// becomes 7; with both exchanged, 0 becomes 2. Codes 8 and -1 do not depend on direction.
TEST(RectTracker, InvertedRectanglesNormalizeTheirHandles) {
    struct Case {
        CFwRect rect;
        int in;
        int out;
    } cases[] = {
        {CFwRect(0, 0, 10, 10), 0, 0},   {CFwRect(10, 0, 0, 10), 0, 1}, {CFwRect(10, 0, 0, 10), 5, 7},
        {CFwRect(0, 10, 10, 0), 0, 3},   {CFwRect(0, 10, 10, 0), 4, 6}, {CFwRect(10, 10, 0, 0), 0, 2},
        {CFwRect(10, 10, 0, 0), 8, 8},   {CFwRect(10, 10, 0, 0), -1, -1},
    };
    for (const Case& c : cases) {
        CFwRectTracker t(c.rect, CFwRectTracker::resizeInside);
        EXPECT_EQ(t.NormalizeHitCode(c.in), c.out);
    }
}

class CountingTracker : public CFwRectTracker {
public:
    using CFwRectTracker::CFwRectTracker;
    std::vector<int> adjusts;
    void OnAdjustRect(int handle, RECT* rect) override {
        adjusts.push_back(handle);
        // Enforces a height of at least 50 by moving the bottom edge. In the correction case,
        // dragging from 178 to 110 puts the bottom at 180 - 68 = 112, and this raises it to 150.
        rect->bottom = std::max(rect->bottom, rect->top + 50);  // the program's own correction
    }
};

TEST(RectTracker, TrackFollowsPostedMouseMessages) {
    TestApp app;
    CFwWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, FwDefaultWindowClass(), "track", WS_POPUP, CFwRect(0, 0, 400, 300), nullptr, 0));
    struct Case {
        const char* name;
        POINT press;
        std::vector<POINT> moves;
        bool escape;
        BOOL result;
        CFwRect after;
        size_t adjusts;
    } cases[] = {
        {"resize bottom-right", {198, 178}, {{220, 190}, {250, 200}}, false, TRUE, CFwRect(100, 100, 252, 202), 3},
        {"move", {150, 140}, {{160, 150}}, false, TRUE, CFwRect(110, 110, 210, 190), 2},
        {"corrected by the program", {150, 178}, {{150, 110}}, false, TRUE, CFwRect(100, 100, 200, 150), 2},
        {"escape restores", {198, 178}, {{300, 250}}, true, FALSE, CFwRect(100, 100, 200, 180), 1},
        {"outside", {10, 10}, {}, false, FALSE, CFwRect(100, 100, 200, 180), 0},
    };
    // Track runs its own message loop until the button is released or Escape is pressed, so the
    // whole drag is posted beforehand. The end message must always be among them, or the loop
    // would wait for ever.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingTracker t(CFwRect(100, 100, 200, 180), CFwRectTracker::solidLine | CFwRectTracker::resizeInside);
        for (const POINT& p : c.moves) {
            wnd.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, PointParam(p));
        }
        const POINT last = c.moves.empty() ? c.press : c.moves.back();
        if (c.escape) {
            wnd.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        } else {
            wnd.PostMessage(WM_LBUTTONUP, 0, PointParam(last));
        }
        EXPECT_EQ(t.Track(&wnd, c.press), c.result);
        // The rectangle moves by the distance from the press, not to the mouse position: from
        // 198,178 to 250,200 is 52 and 22, so the corner goes from 200,180 to 252,202.
        EXPECT_EQ(t.m_rect, c.after);
        // One adjustment for each move and one for the release; Escape adds none, and a press
        // outside starts no drag at all.
        EXPECT_EQ(t.adjusts.size(), c.adjusts);
        // Removes messages a case left unread, such as the release after a press outside, so they
        // cannot end a later drag.
        PumpPending();
    }
    wnd.DestroyWindow();
}

TEST(RectTracker, CursorsExistForEveryHitCode) {
    // Covers the eight handles, the inside (8) and the border (9).
    for (int hit = 0; hit <= 9; ++hit) {
        EXPECT_NE(CFwRectTracker::CursorForHit(hit), nullptr) << hit;
    }
    EXPECT_EQ(CFwRectTracker::CursorForHit(-1), nullptr);
}

}  // namespace
