/*
 * Checks how large a margin may become, what a margin field shows and what is stored when the user
 * types a value. FrameMarginLimits derives the largest values from the frame's size, its
 * characters and the opposite margin. TakeMargin adds the room of the letter paper's top line on
 * the side where the lines start, and ShowMargin subtracts it again, so both must agree with
 * TopLineAllowance. The frames are built in memory without a card, with lengths in hundredths of a
 * millimetre.
 */
#include "card/decoration/core/FrameMargins.h"

#include <gtest/gtest.h>

using namespace decoration;

namespace {

// Direction 2 is horizontal writing, where the lines start at the top; 1 is vertical, where they
// start at the right.
CFrameDecorationState Frame(int type, std::int32_t widthMm100, std::int32_t heightMm100, std::int32_t charSize,
                            int direction = 2) {
    CFrameDecorationState s;
    PcxAreaRecord& a = s.Area();
    a.areaType = type;
    // The corner lies away from zero, so a limit computed from the right or bottom edge instead of
    // the width or height would come out wrong.
    a.rect = {1000, 2000, 1000 + widthMm100, 2000 + heightMm100};
    a.charSize = charSize;
    a.writingDirection = direction;
    a.lineSpacing = 50;
    return s;
}

}  // namespace

TEST(FrameMargins, EachMarginMayGrowUntilOneCharacterIsLeft) {
    struct Case {
        const char* frame;
        int type;
        std::int32_t width, height, charSize;
        PcxRect margins;
        std::int32_t left, top, right, bottom;
    };
    // A side's limit is the frame's length less the opposite margin and the room kept for text.
    // With all four set, left is 3000 - 400 - 500 = 2100 and top is 2000 - 100 - 500 = 1400. The
    // room is one character but at least 200; sender frames, and frames whose character size is
    // -1, keep a third, as in 3000 - 1000 = 2000. The result isn't held at zero: 300 - 500 gives
    // -200.
    const Case cases[] = {
        {"30 x 20 mm, 5 mm characters", 6, 3000, 2000, 500, {0, 0, 0, 0}, 2500, 1500, 2500, 1500},
        {"3 mm on the left", 6, 3000, 2000, 500, {300, 0, 0, 0}, 2500, 1500, 2200, 1500},
        {"all four set", 9, 3000, 2000, 500, {300, 200, 400, 100}, 2100, 1400, 2200, 1300},
        {"1 mm characters keep 2 mm", 10, 3000, 2000, 100, {0, 0, 0, 0}, 2800, 1800, 2800, 1800},
        {"sender frame keeps a third", 3, 3000, 2100, 500, {0, 0, 0, 0}, 2000, 1400, 2000, 1400},
        {"size not known yet", 6, 3000, 2100, -1, {0, 0, 0, 0}, 2000, 1400, 2000, 1400},
        {"narrower than a character", 6, 300, 2000, 500, {0, 0, 0, 0}, -200, 1500, -200, 1500},
    };
    for (const Case& c : cases) {
        CFrameDecorationState s = Frame(c.type, c.width, c.height, c.charSize);
        s.Area().margins = c.margins;
        const MarginLimits limits = FrameMarginLimits(s.Area());
        EXPECT_EQ(limits.largest[kMarginLeft], c.left) << c.frame;
        EXPECT_EQ(limits.largest[kMarginTop], c.top) << c.frame;
        EXPECT_EQ(limits.largest[kMarginRight], c.right) << c.frame;
        EXPECT_EQ(limits.largest[kMarginBottom], c.bottom) << c.frame;
    }
}

TEST(FrameMargins, FieldsShowTheMarginWithinItsRange) {
    CFrameDecorationState s = Frame(6, 3000, 2000, 500);
    s.Area().margins = {300, 1800, 0, 0};
    const ShownMargin left = ShowMargin(s, kMarginLeft);
    EXPECT_EQ(left.value, 300);
    EXPECT_EQ(left.minimum, 0);
    // The field's own 300 doesn't lower its maximum; only the opposite margin would, and that is 0
    // here.
    EXPECT_EQ(left.maximum, 2500);
    // Larger than the frame allows: shown at the largest.
    const ShownMargin top = ShowMargin(s, kMarginTop);
    EXPECT_EQ(top.value, 1500);
    EXPECT_EQ(top.maximum, 1500);
    // No room at all: the field shows the shortfall as its only value.
    CFrameDecorationState narrow = Frame(6, 300, 2000, 500);
    const ShownMargin none = ShowMargin(narrow, kMarginRight);
    EXPECT_EQ(none.value, -200);
    EXPECT_EQ(none.minimum, -200);
    EXPECT_EQ(none.maximum, -200);
}

// With a letter paper's line before the first line, the margin at the start
// of the lines holds the room of that line; the field shows only what the
// user added, and the margins flag says whether anything was added.
TEST(FrameMargins, TheTopLinesRoomIsHiddenInTheStartMargin) {
    struct Case {
        const char* what;
        int direction;
        CLetterPaperData::Type type;
        bool topLine;
        MarginSide side;
        std::int32_t allowance;
    };
    // The 250 is the line spacing of 50 percent of a 500 character. Ruled lines add 20, half their
    // width of 40; a picture line adds nothing. Without a top line or without letter paper there
    // is no allowance.
    const Case cases[] = {
        {"横書き・罫線", 2, CLetterPaperData::Lines, true, kMarginTop, 250 + 20},
        {"縦書き・罫線", 1, CLetterPaperData::Lines, true, kMarginRight, 250 + 20},
        {"横書き・絵の罫線", 2, CLetterPaperData::Picture, true, kMarginTop, 250},
        {"先頭行の線なし", 2, CLetterPaperData::Lines, false, kMarginTop, 0},
        {"便せんなし", 2, CLetterPaperData::None, true, kMarginTop, 0},
    };
    for (const Case& c : cases) {
        CFrameDecorationState s = Frame(6, 3000, 2000, 500, c.direction);
        s.letterPaper.type = c.type;
        s.letterPaper.topLine = c.topLine;
        s.letterPaper.width = 40;
        EXPECT_EQ(TopLineAllowance(s.Area(), s.letterPaper), c.allowance) << c.what;

        TakeMargin(s, c.side, 150);
        // For horizontal ruled lines, 150 typed is stored as 150 + 270 = 420, while the field goes
        // on showing 150.
        EXPECT_EQ(c.side == kMarginTop ? s.Area().margins.top : s.Area().margins.right, 150 + c.allowance) << c.what;
        EXPECT_EQ(ShowMargin(s, c.side).value, 150) << c.what;
        // The limit before the allowance: 2000 - 500 at the top, 3000 - 500 at the right. With 270
        // taken off, the top field ends at 1230.
        const std::int32_t full = c.side == kMarginTop ? 1500 : 2500;
        EXPECT_EQ(ShowMargin(s, c.side).maximum, full - c.allowance) << c.what;
        // The flag depends on the allowance too: 150 typed where there is none is stored, but
        // leaves the flag clear.
        EXPECT_EQ((s.Area().flags & kMarginsFlag) != 0, c.allowance > 0) << c.what;

        // Typing 0 must clear the flag again, even though the top line still needs its room.
        TakeMargin(s, c.side, 0);
        EXPECT_EQ(s.Area().flags & kMarginsFlag, 0u) << c.what;
        EXPECT_EQ(ShowMargin(s, c.side).value, 0) << c.what;
    }
}

TEST(FrameMargins, OtherSidesAreStoredAsTyped) {
    CFrameDecorationState s = Frame(6, 3000, 2000, 500, 2);
    s.letterPaper.type = CLetterPaperData::Lines;
    s.letterPaper.topLine = true;
    // The writing is horizontal, so only the top carries the allowance. These sides get exactly
    // 420 and don't set the flag, although a top line is on.
    for (const MarginSide side : {kMarginLeft, kMarginRight, kMarginBottom})
        TakeMargin(s, side, 420);
    EXPECT_EQ(s.Area().margins.left, 420);
    EXPECT_EQ(s.Area().margins.right, 420);
    EXPECT_EQ(s.Area().margins.bottom, 420);
    EXPECT_EQ(s.Area().flags & kMarginsFlag, 0u);
}

TEST(FrameMargins, AVeryLargeLineSpacingIsHeldToTheMarginsLargest) {
    CFrameDecorationState s = Frame(6, 3000, 2000, 500, 2);
    // Ten times the character size would ask for 5000, far beyond the 1500 that the frame's height
    // leaves at the top.
    s.Area().lineSpacing = 1000;
    s.letterPaper.type = CLetterPaperData::Picture;
    s.letterPaper.topLine = true;
    EXPECT_EQ(TopLineAllowance(s.Area(), s.letterPaper), 1500);
}
