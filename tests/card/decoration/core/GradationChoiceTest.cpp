/*
 * Checks how a gradation pattern and a list of colours become a frame's background, and how they
 * are read back for the page. PutGradation stores the first colour as the centre colour, the last
 * as the border colour and those between as inner stops with positions in percent.
 * GradationColours joins them into one list again, and FindGradationPattern looks up the table
 * cell that matches the stored type, centre and angle.
 */
#include "card/decoration/core/GradationChoice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace decoration;
using qn::color::CQxTransitionColorTable;
using qn::color::CxqnGradation;
using qn::color::CxqnGradationTable;

namespace {

// Colours of a New Year card's backgrounds: 桜色, 山吹, 若草, 空色, 藤色.
constexpr std::uint32_t kSakura = 0xD8C0FE, kYamabuki = 0x00A5F8, kWakakusa = 0x55D6B5, kSora = 0xEBCEA0,
                        kFuji = 0xD89EBB;

// The page's pattern grid draws its cells in this course.
CFrameBackgroundData Chosen(const CxqnGradation& pattern, const std::vector<std::uint32_t>& colours,
                            CFrameBackgroundData b = {}) {
    // The background comes in by value, so a test can pass one with old content and compare the
    // result without its own copy changing underneath.
    CQxTransitionColorTable course;
    qn::color::SetEvenCourse(course, colours);
    PutGradation(pattern, course, b);
    return b;
}

TEST(GradationChoice, ThePatternAndTheEvenlySpreadColoursBecomeTheBackground) {
    struct Case {
        std::vector<std::uint32_t> colours;
        std::vector<std::int32_t> positions;
    };
    // The ends have no position of their own, so n colours give n - 2 inner stops. Four colours
    // divide the way into thirds, 33 and 67; five into quarters.
    const Case cases[] = {
        {{kSakura, kFuji}, {}},
        {{kSakura, kYamabuki, kFuji}, {50}},
        {{kSakura, kYamabuki, kWakakusa, kFuji}, {33, 67}},
        {{kSakura, kYamabuki, kWakakusa, kSora, kFuji}, {25, 50, 75}},
        {{kSakura, kYamabuki, kWakakusa, kSora, kFuji, kSakura}, {20, 40, 60, 80}},
    };
    // A centre of 30 and 70 would show up if the two coordinates were exchanged.
    const CxqnGradation radial(CxqnGradation::kRadial, 30, 70, 0);
    for (const Case& c : cases) {
        CFrameBackgroundData b;
        b.type = CFrameBackgroundData::Colour;
        // What an earlier, longer gradation left must not stay behind.
        b.gradColorCount = 6;
        // Junk in the whole of both arrays, so that the check for zeros after the last stop proves
        // they were cleared.
        b.gradColorVal.fill(0x123456);
        b.gradColorPos.fill(7);
        b = Chosen(radial, c.colours, b);
        SCOPED_TRACE(c.colours.size());
        EXPECT_EQ(b.type, CFrameBackgroundData::Gradation);
        EXPECT_EQ(b.gradType, CxqnGradation::kRadial);
        EXPECT_EQ(b.centerX, 30);
        EXPECT_EQ(b.centerY, 70);
        EXPECT_EQ(b.centerColor, c.colours.front());
        EXPECT_EQ(b.borderColor, c.colours.back());
        // Stops this test on a wrong count, since the loops below rely on it to tell used entries
        // from unused ones.
        ASSERT_EQ(b.gradColorCount, static_cast<std::int32_t>(c.positions.size()));
        for (std::size_t i = 0; i < c.positions.size(); ++i) {
            EXPECT_EQ(b.gradColorPos[i], c.positions[i]) << i;
            // Shifted by one, because colour 0 went to the centre colour.
            EXPECT_EQ(b.gradColorVal[i], c.colours[i + 1]) << i;
        }
        // Eight entries reach past the six that the earlier gradation claimed to use.
        for (std::size_t i = c.positions.size(); i < 8; ++i) {
            EXPECT_EQ(b.gradColorVal[i], 0u) << i;
            EXPECT_EQ(b.gradColorPos[i], 0) << i;
        }
    }
}

// The steps are 100 / 31 wide. The first stop, 3.2, is stored as 3 and the last, 96.8, as 96,
// whereas 66.7 in the four-colour case is stored as 67. Neither plain rounding nor plain cutting
// gives both, so a change to the arithmetic has to be checked against the two tests.
TEST(GradationChoice, ThirtyTwoColoursGiveThirtyInnerStopsFromThreeToNinetySix) {
    std::vector<std::uint32_t> colours;
    for (int i = 0; i < 32; ++i)
        colours.push_back(static_cast<std::uint32_t>(0x010101 * (i * 8)));
    const CFrameBackgroundData b = Chosen(CxqnGradation(CxqnGradation::kLinear, 50, 50, 90), colours);
    ASSERT_EQ(b.gradColorCount, 30);
    EXPECT_EQ(b.gradColorPos[0], 3);
    EXPECT_EQ(b.gradColorPos[29], 96);
    EXPECT_EQ(b.angle, 90);
    // Thirty inner stops and the two ends just fill the room of 32, so nothing is dropped.
    EXPECT_EQ(GradationColours(b, 32), colours) << "the page lists what it stored";
}

TEST(GradationChoice, ThePageListsTheStartTheInnerColoursAndTheEnd) {
    struct Case {
        const char* what;
        std::int32_t count;
        int room;
        std::size_t listed;
    };
    // Two places are kept for the ends, so at most room - 2 inner colours are listed: a count of
    // 100 gives 30 + 2 = 32. A negative count is taken as no inner colours, and 5000 must not lead
    // to reading past the array.
    const Case cases[] = {
        {"two colours", 0, 32, 2},
        {"one inner colour", 1, 32, 3},
        {"three inner colours", 3, 32, 5},
        {"a damaged negative count", -4, 32, 2},
        {"a card's 100 stops, more than the list holds", 100, 32, 32},
        {"a damaged count past the record", 5000, 32, 32},
    };
    CFrameBackgroundData b;
    b.type = CFrameBackgroundData::Gradation;
    b.centerColor = kSakura;
    b.borderColor = kFuji;
    // Filled to the end, not just to the count, as the cases raise the count later. Even entries
    // hold kWakakusa, so the first inner colour is known.
    for (std::size_t i = 0; i < b.gradColorVal.size(); ++i)
        b.gradColorVal[i] = i % 2 ? kYamabuki : kWakakusa;
    for (const Case& c : cases) {
        b.gradColorCount = c.count;
        const std::vector<std::uint32_t> colours = GradationColours(b, c.room);
        ASSERT_EQ(colours.size(), c.listed) << c.what;
        EXPECT_EQ(colours.front(), kSakura) << c.what;
        // The border colour stays last even when the list is cut; it is inner colours that give
        // way.
        EXPECT_EQ(colours.back(), kFuji) << c.what;
        if (c.listed > 2) {
            EXPECT_EQ(colours[1], kWakakusa) << c.what;
        }
    }
}

TEST(GradationChoice, TheFramesPatternIsFoundInTheTableOrNotAtAll) {
    CxqnGradationTable table;
    // Cells are numbered in the order they are added, from 0. The last one repeats cell 1, to show
    // that the first match wins.
    table.Add(CxqnGradation::kLinear, 50, 50, 0);
    table.Add(CxqnGradation::kLinear, 50, 50, 90);
    table.Add(CxqnGradation::kRadial, 30, 70, 0);
    table.Add(CxqnGradation::kRectangle, 50, 50, 0);
    table.Add(CxqnGradation::kLinear, 50, 50, 90);
    struct Case {
        const char* what;
        std::int32_t type, gradType, x, y, angle;
        int found;
    };
    // The plain colour and the empty background carry the values of cell 0 and still give -1, so
    // the background's type has to be looked at before the pattern.
    const Case cases[] = {
        {"the first of two equal patterns", CFrameBackgroundData::Gradation, CxqnGradation::kLinear, 50, 50, 90, 1},
        {"a radial one by its centre", CFrameBackgroundData::Gradation, CxqnGradation::kRadial, 30, 70, 0, 2},
        {"the first cell", CFrameBackgroundData::Gradation, CxqnGradation::kLinear, 50, 50, 0, 0},
        {"an angle the table lacks", CFrameBackgroundData::Gradation, CxqnGradation::kLinear, 50, 50, 45, -1},
        {"a centre the table lacks", CFrameBackgroundData::Gradation, CxqnGradation::kRadial, 50, 50, 0, -1},
        {"a plain colour", CFrameBackgroundData::Colour, CxqnGradation::kLinear, 50, 50, 0, -1},
        {"no background", CFrameBackgroundData::None, CxqnGradation::kLinear, 50, 50, 0, -1},
    };
    for (const Case& c : cases) {
        CFrameBackgroundData b;
        b.type = c.type;
        b.gradType = c.gradType;
        b.centerX = c.x;
        b.centerY = c.y;
        b.angle = c.angle;
        EXPECT_EQ(FindGradationPattern(table, b), c.found) << c.what;
    }
}

}  // namespace
