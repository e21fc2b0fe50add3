#include "card/decoration/core/LetterPaperRows.h"

#include <gtest/gtest.h>

using namespace decoration;

namespace {

CFrameDecorationState TextFrame(std::int32_t charSize, std::int32_t lineSpacing, std::int32_t width = 0,
                                std::int32_t position = 0) {
    CFrameDecorationState state;
    state.Area().areaType = 6;
    state.Area().charSize = charSize;
    state.Area().lineSpacing = lineSpacing;
    state.letterPaper.type = CLetterPaperData::Picture;
    state.letterPaper.width = width;
    state.letterPaper.position = position;
    return state;
}

// Frames of a New Year card: a greeting in 10 mm characters, a message in
// 5 mm with half a line between, a small address note in 2.5 mm, and a
// footnote too small for a 1 mm line.
TEST(LetterPaperRows, TheRangesFollowTheFramesCharactersAndLineSpacing) {
    struct Case {
        const char* frame;
        std::int32_t charSize, lineSpacing, maxLineSpace;
        LengthRow thickness, gap, shift;
    };
    const Case cases[] = {
        {"謹賀新年 10 mm, no gap", 1000, 0, 100, {40, 100, 1000}, {0, 0, 1000}, {-30, -1000, 1000}},
        {"本年もよろしく 5 mm, 50 %", 500, 50, 200, {40, 100, 750}, {250, 0, 1000}, {-30, -750, 750}},
        {"住所の添え書き 2.5 mm, 20 %", 250, 20, 300, {40, 100, 300}, {50, 0, 750}, {-30, -300, 300}},
        {"注記 0.5 mm, 20 %", 50, 20, 100, {40, 100, 100}, {10, 0, 50}, {-30, -100, 100}},
    };
    for (const Case& c : cases) {
        const CFrameDecorationState state = TextFrame(c.charSize, c.lineSpacing, 40, -30);
        const LengthRow thickness = ThicknessRow(state), gap = LineGapRow(state, c.maxLineSpace), shift = ShiftRow(state);
        EXPECT_EQ(thickness.value, c.thickness.value) << c.frame;
        EXPECT_EQ(thickness.minimum, c.thickness.minimum) << c.frame;
        EXPECT_EQ(thickness.maximum, c.thickness.maximum) << c.frame;
        EXPECT_EQ(gap.value, c.gap.value) << c.frame;
        EXPECT_EQ(gap.minimum, c.gap.minimum) << c.frame;
        EXPECT_EQ(gap.maximum, c.gap.maximum) << c.frame;
        EXPECT_EQ(shift.value, c.shift.value) << c.frame;
        EXPECT_EQ(shift.minimum, c.shift.minimum) << c.frame;
        EXPECT_EQ(shift.maximum, c.shift.maximum) << c.frame;
    }
}

TEST(LetterPaperRows, ATypedGapBecomesTheNearestWholePercentOfTheCharacters) {
    struct Case {
        std::int32_t charSize, gap, spacing;
    };
    const Case cases[] = {
        {500, 250, 50}, {500, 333, 67}, {500, 0, 0}, {350, 100, 29}, {350, 175, 50}, {1000, 1000, 100}, {250, 1, 0},
        {250, 2, 1},
    };
    for (const Case& c : cases) {
        CFrameDecorationState state = TextFrame(c.charSize, 10);
        ASSERT_TRUE(TakeLineGap(state.Area(), c.gap)) << c.charSize << " " << c.gap;
        EXPECT_EQ(state.Area().lineSpacing, c.spacing) << c.charSize << " " << c.gap;
    }
    // Without a character size there is nothing to take a percentage of.
    for (std::int32_t size : {0, -500}) {
        CFrameDecorationState state = TextFrame(size, 25);
        EXPECT_FALSE(TakeLineGap(state.Area(), 300));
        EXPECT_EQ(state.Area().lineSpacing, 25);
    }
}

}  // namespace
