#include "layout/core/FrameDrag.h"

#include <gtest/gtest.h>

#include "layout/core/DisplayList.h"

namespace qn::pcx {
namespace {

constexpr PcxRect kDraggedFrame{1000, 2000, 5000, 4000};  // 40 x 20 mm

TEST(FrameDrag, DraggedRectFollowsTheShiftAndCtrlRules)
{
    struct Case {
        const char* name;
        DragPart part;
        int dx, dy;
        DragKeys keys;
        int resizeType;
        PcxRect expected;
    };
    const Case cases[] = {
        {"move", DragPart::Move, 300, -200, {}, 2, {1300, 1800, 5300, 3800}},
        {"move_shift_horizontal", DragPart::Move, 300, -200, {true, false}, 2, {1300, 2000, 5300, 4000}},
        {"move_shift_vertical", DragPart::Move, 100, -200, {true, false}, 2, {1000, 1800, 5000, 3800}},
        {"corner_keeps_proportions", DragPart::BottomRight, 400, 0, {}, 2, {1000, 2000, 5400, 4200}},
        {"corner_ctrl_free", DragPart::BottomRight, 400, 0, {false, true}, 2, {1000, 2000, 5400, 4000}},
        {"corner_shift_about_centre", DragPart::BottomRight, 400, 0, {true, false}, 2, {600, 1800, 5400, 4200}},
        {"top_left_corner", DragPart::TopLeft, -400, 0, {}, 2, {600, 1800, 5000, 4000}},
        {"side_free", DragPart::Right, 400, 100, {}, 2, {1000, 2000, 5400, 4000}},
        {"side_shift_about_centre", DragPart::Right, 400, 0, {true, false}, 2, {600, 2000, 5400, 4000}},
        {"side_proportional_type", DragPart::Bottom, 0, 400, {}, 1, {600, 2000, 5400, 4400}},
        {"side_proportional_ctrl_free", DragPart::Bottom, 0, 400, {false, true}, 1, {1000, 2000, 5000, 4400}},
        {"never_below_a_millimetre", DragPart::Right, -9000, 0, {false, true}, 2, {1000, 2000, 1100, 4000}},
    };
    for (const Case& c : cases) {
        const PcxRect r = DraggedRect(kDraggedFrame, c.part, c.dx, c.dy, c.keys, c.resizeType);
        EXPECT_TRUE(r == c.expected) << c.name << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST(FrameDrag, HandlesWinOverTheInsideAndHintsNameTheDrag)
{
    EXPECT_EQ(HitFrame(kDraggedFrame, 1010, 2010, 50), DragPart::TopLeft);
    EXPECT_EQ(HitFrame(kDraggedFrame, 3000, 4040, 50), DragPart::Bottom);
    EXPECT_EQ(HitFrame(kDraggedFrame, 5000, 3000, 50), DragPart::Right);
    EXPECT_EQ(HitFrame(kDraggedFrame, 3000, 3000, 50), DragPart::Move);
    EXPECT_EQ(HitFrame(kDraggedFrame, 6000, 3000, 50), DragPart::None);
    EXPECT_EQ(DragHint(DragPart::Move, 2), 24);
    EXPECT_EQ(DragHint(DragPart::TopRight, 2), 3);
    EXPECT_EQ(DragHint(DragPart::Left, 1), 4);
    EXPECT_EQ(DragHint(DragPart::Left, 2), 5);
}

}  // namespace
}  // namespace qn::pcx
