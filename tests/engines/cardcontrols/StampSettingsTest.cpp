// The address-and-name stamp's rules, worked by hand: the paddings around
// each text slot for a sender's stamp (住所, the address, the name), the
// style's corner and lines, and the text scaled with a resized frame.
#include <gtest/gtest.h>

#include "cardcontrols/core/ScaledValue.h"
#include "cardcontrols/core/StampSettings.h"

using namespace qn::ctl;

namespace {

// Slots in order (0,0) (1,0) (1,1) (2,0) (2,1) (3,0) (3,1).
StampSettings SenderStamp(int direction) {
    // Three of the seven slots get text: row 0, the first column of row 1 and the second column of
    // row 3. Slots 2 to 5 keep their defaults and count as empty, so the padding cases cover
    // filled, half-filled and empty rows at once.
    StampSettings s;
    s.direction = direction;
    s.lineWidth = 30;
    s.slots[0] = {u"住所", u"ＭＳ 明朝", false, false, 300, 1, 0};
    s.slots[1] = {u"三重県津市広明町13番地", u"ＭＳ 明朝", false, false, 400, 0, 0};
    s.slots[6] = {u"髙橋 一郎", u"ＭＳ 明朝", true, false, 600, 3, 20};
    return s;
}

TEST(StampPaddings, WorkedByHand) {
    using Sides = std::array<std::int32_t, 4>;
    struct Case {
        const char* label;
        StampSettings settings;
        SlotPaddings expected;
    };
    // Filling slot 5 puts text in both columns of row 3, which takes the near gap of slot 6 from
    // 90 to 0 and leaves its other three sides alone.
    StampSettings withHonorificColumn = SenderStamp(0);
    withHonorificColumn.slots[5] = {u"様方", u"ＭＳ 明朝", false, false, 600, 0, 0};
    StampSettings sidewaysSpread = SenderStamp(1);
    sidewaysSpread.slots[3] = {u"電話 059-224-0000", u"ＭＳ 明朝", false, false, 500, 3, 0};
    // The expected sides follow from the line width 30 and the row's text size: near places are 30
    // plus a tenth of the size, far places 30 plus three tenths. Row 1 with size 400 gives 70 and
    // 150, and its empty second column uses the same size. Row 2 without text falls back to the
    // bare 30. Direction 1 swaps near and far, so the closed gap moves from the third side to the
    // second.
    const Case cases[] = {
        // Row 2 empty, rows 1 and 3 with text: row 3's second column keeps
        // the near gap because its first column is empty.
        {"UprightRowTwoEmpty", SenderStamp(0),
         {Sides{60, 60, 60, 60}, Sides{70, 150, 70, 150}, Sides{70, 150, 0, 150}, Sides{30, 30, 30, 30},
          Sides{30, 30, 30, 30}, Sides{90, 210, 90, 210}, Sides{90, 210, 90, 210}}},
        {"FirstColumnWithTextClosesTheGap", withHonorificColumn,
         {Sides{60, 60, 60, 60}, Sides{70, 150, 70, 150}, Sides{70, 150, 0, 150}, Sides{30, 30, 30, 30},
          Sides{30, 30, 30, 30}, Sides{90, 210, 90, 210}, Sides{90, 210, 0, 210}}},
        // Row 2 spread: its text size takes the far places.
        {"SidewaysSpreadRow", sidewaysSpread,
         {Sides{120, 60, 120, 60}, Sides{150, 70, 150, 70}, Sides{150, 0, 150, 70}, Sides{500, 80, 500, 80},
          Sides{180, 0, 180, 80}, Sides{210, 90, 210, 90}, Sides{210, 90, 210, 90}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const SlotPaddings got = StampPaddings(c.settings);
        for (std::size_t i = 0; i < kStampSlots; ++i) {
            EXPECT_EQ(got[i], c.expected[i]) << "slot " << i;
        }
    }
}

TEST(StampStyles, CornerAndLinesBothWays) {
    struct Case {
        std::int32_t corner;
        bool lines;
        std::int32_t style;
    };
    // Styles 1 to 3 have inner lines and 4 to 6 have none, so the style is corner + 1, plus 3
    // without lines: corner 2 without lines gives 6. A corner outside 0 to 2 counts as 0, which is
    // why 7 gives 1 and -1 gives 4.
    const Case cases[] = {{0, true, 1}, {1, true, 2}, {2, true, 3}, {0, false, 4}, {1, false, 5}, {2, false, 6},
                          {7, true, 1}, {-1, false, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.corner << " " << c.lines);
        EXPECT_EQ(StampStyleOf(c.corner, c.lines), c.style);
        EXPECT_EQ(StampStyleHasInnerLines(c.style), c.lines);
        // An out-of-range corner cannot come back from its style, since it was stored as corner 0.
        if (c.corner >= 0 && c.corner <= 2) {
            EXPECT_EQ(CornerOfStampStyle(c.style), c.corner);
        }
    }
}

TEST(StampScaling, ResizedFrameScalesTheText) {
    // Twice as wide and 1.5 times as high: the larger factor, 2000, wins.
    EXPECT_EQ(StampScaleFactor(4000, 4500, 2000, 3000), 2000);
    // The factor is in thousandths of the old size. Here the width is unchanged (1000) and the
    // height doubles (2000).
    EXPECT_EQ(StampScaleFactor(2000, 6000, 2000, 3000), 2000);
    // Shrinking also takes the larger factor: the width gives 500, the height 2000 / 3000 = 667
    // after rounding.
    EXPECT_EQ(StampScaleFactor(1000, 2000, 2000, 3000), 667);
    EXPECT_EQ(StampScaleFactor(-5000, 3000, 2000, 3000), -2500) << "the magnitude decides";
    StampSettings s = SenderStamp(0);
    ScaleStampText(s, 2000);
    EXPECT_EQ(s.slots[0].charSize, 600);
    EXPECT_EQ(s.slots[1].charSize, 800);
    EXPECT_EQ(s.slots[6].charSize, 1200);
    EXPECT_EQ(s.slots[6].charSpace, 40);
    // Scaling works in place on the sizes left by the previous call, so this starts from 600 and
    // not from the 300 first set.
    ScaleStampText(s, 667);
    EXPECT_EQ(s.slots[0].charSize, 400) << "rounded as MulDiv: 600 * 667 / 1000 = 400.2";
}

TEST(StampChoices, LineWidthsBothWays) {
    for (int choice = 1; choice <= 5; ++choice)
        EXPECT_EQ(StampChoiceOfLineWidth(StampLineWidthOfChoice(choice)), choice);
    // Choices outside 1 to 5 fall back to width 10, which belongs to none of the five. Widths
    // without a choice, such as 10 and 45, map to 0.
    EXPECT_EQ(StampLineWidthOfChoice(0), 10);
    EXPECT_EQ(StampLineWidthOfChoice(9), 10);
    EXPECT_EQ(StampChoiceOfLineWidth(10), 0);
    EXPECT_EQ(StampChoiceOfLineWidth(45), 0);
}

TEST(ScaledValueRounding, AsMulDiv) {
    struct Case {
        std::int32_t value, numerator, denominator, expected;
    };
    // Halves round away from zero, so 2.5 becomes 3 and -2.5 becomes -3. A zero denominator and a
    // result beyond 32 bits both return -1, which a caller cannot tell from a real -1.
    const Case cases[] = {{8600, 115, 100, 9890}, {5, 1, 2, 3},   {-5, 1, 2, -3},
                          {7, 3, 0, -1},          {INT32_MAX, 2, 1, -1}, {360, 95, 100, 342}};
    for (const Case& c : cases)
        EXPECT_EQ(ScaledValue(c.value, c.numerator, c.denominator), c.expected) << c.value << "*" << c.numerator;
}

}  // namespace
