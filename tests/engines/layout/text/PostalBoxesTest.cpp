/*
 * Checks where the postal code boxes lie on a card and how digits are set into them, in hundredths
 * of a millimetre. A PostalBoxFrame, either standard or read from nine words, is expanded by
 * PostalBoxRects into one rectangle per box. LayoutPostalDigits then adds a single glyph run to a
 * DisplayList, and the tests compare its glyphs with those same rectangles. The last test reaches
 * the digits through LayoutAddressSideArea, where the area's own corner sets the origin.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>

#include "TextTestSupport.h"
#include "layout/text/PostalBoxes.h"

using namespace qn::pcx;
using namespace qn::pcx::text;

namespace {

constexpr std::int32_t kTolerance = 10;  // 0.1 mm

// Japan Post's recipient boxes on a 100 x 148 mm card, mm from the left.
struct BoxCase {
    // Counted from 1, so the test subtracts 1 to index the rectangles.
    int box;
    double left, right;
};
// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter in
// its output.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << "box" << c.box; }

class AddresseeBoxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(AddresseeBoxes, MatchThePostalServiceLayout)
{
    const BoxCase& c = GetParam();
    const auto rects = PostalBoxRects(StandardAddresseeBoxes(10000), 7);
    // An assertion that ends the test here keeps the indexing below within the vector.
    ASSERT_EQ(rects.size(), 7u);
    const PcxRect& r = rects[static_cast<std::size_t>(c.box - 1)];
    // Adding 0.5 before the cast rounds to the nearest unit, as a product such as 44.3 * 100 may
    // fall just under the whole number.
    EXPECT_LE(std::abs(r.left - static_cast<std::int32_t>(c.left * 100 + 0.5)), kTolerance);
    EXPECT_LE(std::abs(r.right - static_cast<std::int32_t>(c.right * 100 + 0.5)), kTolerance);
    EXPECT_LE(std::abs(r.top - 1200), kTolerance);
    EXPECT_LE(std::abs(r.bottom - 2000), kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Table, AddresseeBoxes,
                         ::testing::Values(BoxCase{1, 44.3, 50.0}, BoxCase{2, 51.3, 57.0}, BoxCase{3, 58.3, 64.0},
                                           BoxCase{4, 65.9, 71.6}, BoxCase{5, 72.7, 78.4}, BoxCase{6, 79.5, 85.2},
                                           BoxCase{7, 86.3, 92.0}),
                         [](const auto& info) { return "box" + std::to_string(info.param.box); });

TEST(SenderBoxes, CentresOfTheNewYearCardLayout)
{
    // Millimetres from the left edge; the step is 4 within a group and 5 between the third and
    // fourth box.
    const double centres[] = {7.5, 11.5, 15.5, 20.5, 24.5, 28.5, 32.5};
    const auto rects = PostalBoxRects(StandardSenderBoxes(), 7);
    ASSERT_EQ(rects.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_LE(std::abs((rects[i].left + rects[i].right) / 2 - static_cast<std::int32_t>(centres[i] * 100)), kTolerance) << i;
        EXPECT_LE(std::abs((rects[i].top + rects[i].bottom) / 2 - 12600), kTolerance) << i;
        EXPECT_EQ(rects[i].right - rects[i].left, 400);
    }
}

TEST(PostalBoxRecord, DictionaryWordsAreReadInTheirOrder)
{
    // x, y, height, first gap, first width, group gap, second width, second gap, second height
    const std::int32_t words[9] = {4360, 1200, 800, 130, 570, 290, 540, 140, 780};
    const auto rects = PostalBoxRects(PostalBoxFrame::FromWords(words), 7);
    ASSERT_EQ(rects.size(), 7u);
    EXPECT_EQ(rects[1].left, 4360 + 570 + 130);
    // The first group is three boxes with two gaps, then the group gap: 4360 + 1710 + 260 + 290 =
    // 6620.
    EXPECT_EQ(rects[3].left, 4360 + 3 * 570 + 2 * 130 + 290);
    EXPECT_EQ(rects[3].right - rects[3].left, 540);
    // The second group has its own width and gap: 6620 + 4 * 540 + 3 * 140 = 9200.
    EXPECT_EQ(rects[6].right, rects[3].left + 4 * 540 + 3 * 140);
    EXPECT_EQ(rects[6].bottom - rects[6].top, 780);
    EXPECT_EQ(rects[0].bottom - rects[0].top, 800);
    // Five-digit codes: three boxes, then two.
    EXPECT_EQ(PostalBoxRects(PostalBoxFrame::FromWords(words), 5).size(), 5u);
}

struct DigitCase {
    const char* label;
    std::u16string_view code;
    int boxCount;
    // The digits expected in the run, in box order: ASCII, without the hyphen, and no more than
    // boxCount of them.
    std::u16string_view placed;
};
void PrintTo(const DigitCase& c, std::ostream* os) { *os << c.label; }

class PostalDigits : public ::testing::TestWithParam<DigitCase> {};

TEST_P(PostalDigits, OneDigitCentredInEachBox)
{
    const DigitCase& c = GetParam();
    const PostalBoxFrame frame = StandardAddresseeBoxes(10000);
    FixedPitchMetrics metrics;
    DisplayList list;
    LayoutPostalDigits(c.code, frame, c.boxCount, 0, 0, true, metrics, list);
    // One run is expected even for an empty code; it then holds no glyphs and the loop below does
    // nothing.
    ASSERT_EQ(list.runs.size(), 1u);
    EXPECT_EQ(texttest::Utf8(texttest::RunText(list.runs[0])), texttest::Utf8(std::u16string(c.placed)));
    const auto boxes = PostalBoxRects(frame, c.boxCount);
    // The boxes are listed for the whole boxCount, even when the code has fewer digits.
    ASSERT_EQ(list.boxes.size(), boxes.size());
    for (std::size_t i = 0; i < list.runs[0].glyphs.size(); ++i) {
        const Glyph& g = list.runs[0].glyphs[i];
        // Halving integers can lose half a unit on either side, so the centres may differ by 1.
        EXPECT_LE(std::abs(g.x + g.width / 2 - (boxes[i].left + boxes[i].right) / 2), 1) << i;
        EXPECT_LE(std::abs(g.y + g.height / 2 - (boxes[i].top + boxes[i].bottom) / 2), 1) << i;
        EXPECT_TRUE(texttest::Inside({g.x, g.y, g.x + g.width, g.y + g.height}, boxes[i])) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PostalDigits,
                         ::testing::Values(DigitCase{"seven", u"123-4567", 7, u"1234567"},
                                           DigitCase{"full_width", u"１００－０００１", 7, u"1000001"},
                                           DigitCase{"five_boxes", u"123-45", 5, u"12345"},
                                           DigitCase{"too_many_digits", u"1234-56789", 7, u"1234567"},
                                           DigitCase{"short", u"12", 7, u"12"},
                                           DigitCase{"empty", u"", 7, u""}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(PostalDigits, SizeIsCappedToTheBox)
{
    FixedPitchMetrics metrics;
    DisplayList list;
    // The requested size of 2000 is far larger than a box, so it must come down to at most 570,
    // the width of a standard first-group box. Passing false leaves the boxes out of the list.
    LayoutPostalDigits(u"1", StandardAddresseeBoxes(10000), 7, 2000, 0, false, metrics, list);
    ASSERT_EQ(list.runs.size(), 1u);
    EXPECT_LE(list.runs[0].size, 570);
    EXPECT_TRUE(list.boxes.empty());
}

TEST(PostalDigits, AddressSideFrameStartsTheBoxesAtItsCorner)
{
    PcxAreaRecord r = texttest::AddressRecord(0, {4500, 1300, 9300, 2100});
    // A size of 0 sets no character size of its own for the digits.
    r.charSize = 0;
    AddressElements el{{0, 0, u"1234567"}};
    FixedPitchMetrics metrics;
    DisplayList list;
    LayoutAddressSideArea(r, el, AddressContext{}, metrics, list);
    ASSERT_EQ(list.runs.size(), 1u);
    ASSERT_EQ(list.runs[0].glyphs.size(), 7u);
    const Glyph& g = list.runs[0].glyphs[0];
    // The first box starts at the area's corner, not at its standard place, so its centre is 4500
    // + 285 = 4785 across and 1300 + 400 = 1700 down.
    EXPECT_LE(std::abs(g.x + g.width / 2 - (4500 + 570 / 2)), 1);
    EXPECT_LE(std::abs(g.y + g.height / 2 - (1300 + 400)), 1);
}

}  // namespace
