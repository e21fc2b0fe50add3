// Frame backgrounds and letter paper as display-list items, and the gradient
// renderer's description of a gradation.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "layout/text/FrameBackdrop.h"

using namespace qn::pcx;
using namespace qn::pcx::text;

namespace {

// A 24-bit BMP of w x h pixels without a resolution (so 96 dpi): 96 pixels
// are one inch, 2540 units.
std::shared_ptr<const Picture> Bmp(int w, int h)
{
    // BMP rows are padded to a multiple of four bytes. A row of 96 pixels has 288 bytes and needs
    // no padding, while one of 5 pixels would go from 15 to 16.
    const int stride = (w * 3 + 3) / 4 * 4;
    // The 54 bytes are the file header of 14 and the info header of 40. The fill value makes the
    // pixels a middle grey.
    std::vector<std::uint8_t> b(54 + static_cast<std::size_t>(stride) * h, 0x80);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        // BMP stores numbers with the low byte first; shifting the value out does this on a
        // machine of either byte order.
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    // Clears the fill value from the header, so the fields not written below are zero, the
    // resolution among them. It has to come before those writes.
    std::memset(b.data(), 0, 54);
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<std::uint32_t>(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(w));
    put32(22, static_cast<std::uint32_t>(h));
    // Planes and bits per pixel are two-byte fields whose values fit in the low byte; the high
    // bytes are already zero.
    b[26] = 1;
    b[28] = 24;
    auto p = std::make_shared<Picture>();
    p->bytes = std::move(b);
    return p;
}

// Zeroing the record leaves the decoration off, so a background gets no clip unless a test sets a
// shape. The margins are distances from the four edges, although they share the rectangle type.
// Clearing with memset requires the record to stay a plain data type.
PcxAreaRecord Frame(PcxRect rect, PcxRect margins = {0, 0, 0, 0})
{
    PcxAreaRecord r;
    std::memset(&r, 0, sizeof r);
    r.areaType = 6;
    r.rect = rect;
    r.margins = margins;
    return r;
}

// The frame is 4000 by 2000 units. The four margins differ, so a margin applied to the wrong edge
// changes the result.
constexpr PcxRect kFrame{1000, 1000, 5000, 3000};
constexpr PcxRect kMargins{100, 200, 300, 400};

TEST(FrameBackground, ColourFillsTheFrameOrTheInsideOfItsMargins)
{
    for (const bool insideMargins : {false, true}) {
        FrameBackground b;
        b.type = FrameBackground::Colour;
        b.color = 0x00336699;
        b.borderIsMargin = insideMargins;
        DisplayList list;
        AddFrameBackground(Frame(kFrame, kMargins), b, 4, list);
        ASSERT_EQ(list.boxes.size(), 1u);
        const BoxItem& box = list.boxes[0];
        EXPECT_EQ(box.role, BoxRole::Background);
        EXPECT_TRUE(box.filled);
        EXPECT_EQ(box.fillColor, 0x00336699u);
        // The box is a fill only; a width other than zero would be an outline in the background.
        EXPECT_EQ(box.lineWidth, 0);
        // The margins move the edges inward: 1000 + 100, 1000 + 200, 5000 - 300 and 3000 - 400.
        const PcxRect expected = insideMargins ? PcxRect{1100, 1200, 4700, 2600} : kFrame;
        EXPECT_TRUE(box.rect == expected) << "inside margins " << insideMargins;
    }
}

// The centre colour becomes the stop at 0 and the border colour the stop at 100, with the given
// stops between them. The angle is brought into the range of a full turn, -90 + 360 = 270, and the
// vertical centre of 140 is limited to 100.
TEST(FrameBackground, GradationRunsFromTheStartColourThroughItsStopsToTheEndColour)
{
    FrameBackground b;
    b.type = FrameBackground::Gradation;
    b.gradType = 2;
    b.angle = -90;
    b.centerX = 30;
    b.centerY = 140;
    b.centerColor = 0x0000FF;
    b.borderColor = 0xFF0000;
    b.gradColorPos = {40, 70};
    b.gradColorVal = {0x00FF00, 0x00FFFF};
    DisplayList list;
    AddFrameBackground(Frame(kFrame), b, 0, list);
    ASSERT_EQ(list.gradients.size(), 1u);
    const GradientItem& g = list.gradients[0];
    EXPECT_TRUE(g.rect == kFrame);
    EXPECT_EQ(g.type, 2);
    EXPECT_EQ(g.angle, 270);
    EXPECT_EQ(g.centerX, 30);
    EXPECT_EQ(g.centerY, 100) << "the centre stays on the frame";
    const std::vector<GradientStopItem> stops = {{0, 0x0000FF}, {40, 0x00FF00}, {70, 0x00FFFF}, {100, 0xFF0000}};
    EXPECT_EQ(g.stops, stops);
}

// The expected tile size is in layout units. Zero for both sides means that the picture is
// stretched once over the frame instead of repeated.
struct PictureCase {
    const char* label;
    bool fitPaper;
    std::int32_t tileRatio;
    std::int32_t tileWidth, tileHeight;
};
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.label; }

class FrameBackgroundPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(FrameBackgroundPicture, IsStretchedOrTiledAtItsRatio)
{
    const PictureCase& c = GetParam();
    FrameBackground b;
    b.type = FrameBackground::PictureFile;
    b.picture = Bmp(96, 48);
    b.fitPaper = c.fitPaper;
    b.tileRatio = c.tileRatio;
    DisplayList list;
    AddFrameBackground(Frame(kFrame), b, 7, list);
    ASSERT_EQ(list.images.size(), 1u);
    const ImageItem& image = list.images[0];
    EXPECT_EQ(image.source, ImageSource::FrameBackground);
    EXPECT_EQ(image.areaIndex, 7);
    EXPECT_TRUE(image.dest == kFrame);
    // The viewport is the whole picture in its own size, 2540 by 1270 for 96 by 48 pixels, and
    // does not change with the tile ratio.
    EXPECT_EQ(image.viewport[2], 2540);
    EXPECT_EQ(image.viewport[3], 1270);
    EXPECT_EQ(image.tileWidth, c.tileWidth);
    EXPECT_EQ(image.tileHeight, c.tileHeight);
}

// The ratio is a percentage of the picture's own size: 50 turns 2540 by 1270 into 1270 by 635. A
// ratio of 1 is raised to 10, which gives 254 by 127. When the picture is stretched the ratio has
// no effect.
INSTANTIATE_TEST_SUITE_P(Table, FrameBackgroundPicture,
                         ::testing::Values(PictureCase{"stretched", true, 100, 0, 0},
                                           PictureCase{"tiled_own_size", false, 100, 2540, 1270},
                                           PictureCase{"tiled_half", false, 50, 1270, 635},
                                           PictureCase{"ratio_below_range", false, 1, 254, 127}),
                         [](const auto& info) { return std::string(info.param.label); });

// Three backgrounds with nothing to draw: no type set, a picture type with a null picture, and a
// picture whose three bytes are too short for an image header. Comparing with a fresh list shows
// that no item of another kind is added in their place.
TEST(FrameBackground, NothingWithoutAUsablePicture)
{
    FrameBackground none;
    FrameBackground missing;
    missing.type = FrameBackground::PictureSample;
    FrameBackground broken = missing;
    auto junk = std::make_shared<Picture>();
    junk->bytes = std::vector<std::uint8_t>{1, 2, 3};
    broken.picture = junk;
    for (const FrameBackground* b : {&none, &missing, &broken}) {
        DisplayList list;
        AddFrameBackground(Frame(kFrame), *b, 0, list);
        EXPECT_TRUE(list == DisplayList{});
    }
}

// Bases of the ruling lines across the lines (y of rows, x of columns).
std::vector<std::int32_t> RulingBases(const DisplayList& list, bool vertical)
{
    // Takes the coordinate that stays the same along a line and keeps the order of the list, so a
    // comparison also checks the order in which the lines were added.
    std::vector<std::int32_t> out;
    for (const LineItem& l : list.lines) {
        EXPECT_TRUE(l.ruling);
        out.push_back(vertical ? l.x1 : l.y1);
    }
    return out;
}

struct RulingCase {
    const char* label;
    bool vertical;
    bool topLine;
    std::int32_t position;
    std::vector<std::int32_t> bases;
};
void PrintTo(const RulingCase& c, std::ostream* os) { *os << c.label; }

class LetterPaperLines : public ::testing::TestWithParam<RulingCase> {};

// 5 mm lines with 100 % spacing: one ruling line every 10 mm, in the middle
// of the gap after each line of text, as far as the frame reaches.
TEST_P(LetterPaperLines, FollowTheLinePitch)
{
    const RulingCase& c = GetParam();
    const PcxRect frame = c.vertical ? PcxRect{0, 0, 3000, 10000} : PcxRect{0, 0, 10000, 3000};
    LetterPaper paper;
    paper.type = LetterPaper::Lines;
    paper.lineType = 4;
    paper.color = 0x00AA00;
    paper.topLine = c.topLine;
    paper.position = c.position;
    DisplayList list;
    // The braces give the direction, the thickness of a text line and the spacing in percent. Text
    // of 500 and a gap of 500 make the pitch of 1000.
    AddLetterPaper(Frame(frame), paper, {c.vertical, 500, 100}, 0, list);
    EXPECT_EQ(RulingBases(list, c.vertical), c.bases);
    for (const LineItem& l : list.lines) {
        EXPECT_EQ(l.style, 4);
        EXPECT_EQ(l.color, 0x00AA00u);
        EXPECT_EQ(c.vertical ? l.y2 - l.y1 : l.x2 - l.x1, 10000) << "edge to edge";
    }
}

// The first line lies at 500 + 500 / 2 = 750 and the others follow at steps of 1000; 3750 would be
// outside the 3000 of the frame. Columns count from the right edge, so they begin at 3000 - 750 =
// 2250. The top line is an additional one on the edge where the text starts. A position of 100
// moves the lines on in the direction of the text, down in rows and to the left in columns.
INSTANTIATE_TEST_SUITE_P(
    Table, LetterPaperLines,
    ::testing::Values(RulingCase{"rows", false, false, 0, {750, 1750, 2750}},
                      RulingCase{"rows_top_line", false, true, 0, {0, 750, 1750, 2750}},
                      RulingCase{"rows_shifted_down", false, false, 100, {850, 1850, 2850}},
                      RulingCase{"columns_from_the_right", true, false, 0, {2250, 1250, 250}},
                      RulingCase{"columns_top_line", true, true, 0, {3000, 2250, 1250, 250}},
                      RulingCase{"columns_shifted_on", true, false, 100, {2150, 1150, 150}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(LetterPaper, LinesEndAtTheMarginsWhenAsked)
{
    LetterPaper paper;
    paper.type = LetterPaper::Lines;
    paper.borderIsMargin = true;
    DisplayList list;
    AddLetterPaper(Frame({0, 0, 10000, 3000}, {200, 0, 300, 0}), paper, {false, 500, 100}, 0, list);
    ASSERT_FALSE(list.lines.empty());
    // Rows are ruled from left to right, so the side margins shorten the lines: they run from 200
    // to 10000 - 300 = 9700.
    EXPECT_EQ(list.lines[0].x1, 200);
    EXPECT_EQ(list.lines[0].x2, 9700);
}

// A band is centred in the gap after a text line: 200 wide around 750, it reaches from 650 to 850.
// The frame of 2000 has room for a second one around 1750. A tile is as high as the band and keeps
// the picture's proportion of 2 to 1, hence 400 by 200; a fitted band is stretched, which a tile
// size of zero expresses.
TEST(LetterPaper, PictureLinesAreBandsTiledInThePicturesProportions)
{
    LetterPaper paper;
    paper.type = LetterPaper::PictureLine;
    paper.picture = Bmp(96, 48);
    paper.width = 200;
    for (const bool fit : {false, true}) {
        paper.fitLine = fit;
        DisplayList list;
        AddLetterPaper(Frame({0, 0, 10000, 2000}), paper, {false, 500, 100}, 3, list);
        ASSERT_EQ(list.images.size(), 2u);
        const ImageItem& first = list.images[0];
        EXPECT_EQ(first.source, ImageSource::LetterPaper);
        EXPECT_EQ(first.areaIndex, 3);
        EXPECT_TRUE(first.dest == (PcxRect{0, 650, 10000, 850}));
        EXPECT_EQ(first.tileWidth, fit ? 0 : 400);
        EXPECT_EQ(first.tileHeight, fit ? 0 : 200);
    }
}

// The first paper has no type set and the second has a picture type but a null picture. Neither
// may leave ruling lines or images in the list.
TEST(LetterPaper, NothingWhenOffOrWithoutPicture)
{
    LetterPaper off;
    LetterPaper noPicture;
    noPicture.type = LetterPaper::PictureLine;
    for (const LetterPaper* p : {&off, &noPicture}) {
        DisplayList list;
        AddLetterPaper(Frame({0, 0, 10000, 3000}), *p, {false, 500, 100}, 0, list);
        EXPECT_TRUE(list == DisplayList{});
    }
}

// The stops go in as 100, 0, 50 and must come out in ascending order. Colours carry red in the low
// byte, so 0x0000FF at position 0 is red and 0xFF0000 at 100 is blue.
TEST(GradientDesc, SortsTheStopsAndRendersFromStartToEnd)
{
    GradientItem item;
    item.type = 1;
    item.angle = 0;
    item.stops = {{100, 0xFF0000}, {0, 0x0000FF}, {50, 0x00FF00}};
    const qn::misc::GradientDesc desc = GradientDescOf(item);
    // The description counts gradient types from 0 while the item counts from 1.
    EXPECT_EQ(desc.typeMinus1, 0);
    ASSERT_EQ(desc.count, 3);
    EXPECT_EQ(desc.stops[0].position, 0);
    EXPECT_EQ(desc.stops[1].position, 50);
    EXPECT_EQ(desc.stops[2].color, 0xFF0000u);
    // One row of nine pixels puts pixel 4 exactly in the middle, where the stop at 50 lies, with
    // pixels 0 and 8 at the ends. A pixel takes three bytes, so the byte index is the pixel times
    // 3 plus the channel.
    std::vector<std::uint8_t> pixels(qn::misc::GradientRowBytes(9));
    ASSERT_TRUE(qn::misc::RenderGradient(9, 1, desc, pixels.data()));
    // Pixels are blue, green, red.
    EXPECT_EQ(pixels[2], 0xFF) << "left: the start colour (red)";
    EXPECT_EQ(pixels[8 * 3 + 0], 0xFF) << "right: the end colour (blue)";
    EXPECT_EQ(pixels[4 * 3 + 1], 0xFF) << "middle: the stop at 50 (green)";
}


// The tail fields place the point of a triangle. Side 0 is the left, 1 the top and 3 the bottom;
// positions 0, 1 and 2 are the start, middle and end of that side. The cases of the other shapes
// leave both at 1.
struct ClipCase {
    const char* label;
    std::int32_t shape;
    std::int32_t tailSide, tailPosition;
    std::int32_t x, y;
    bool kept;
};
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.label; }

class ShapeClipContains : public ::testing::TestWithParam<ClipCase> {};

// Over a 4000 x 2000 rectangle at the origin.
TEST_P(ShapeClipContains, KeepsOnlyThePointsInsideTheShape)
{
    const ClipCase& c = GetParam();
    ShapeClip clip;
    clip.shape = c.shape;
    clip.rect = {0, 0, 4000, 2000};
    clip.tailSide = c.tailSide;
    clip.tailPosition = c.tailPosition;
    EXPECT_EQ(clip.Contains(c.x, c.y), c.kept);
}

// The circle's radius is half the shorter side, 1000 around (2000, 1000): an offset of 700 each
// way gives 980000, below 1000000, and 750 gives 1125000. The ellipse uses both half sides, so
// (3900, 1000) is inside. On the diamond, the horizontal offset over 2000 plus the vertical over
// 1000 may reach 1: (1000, 500) gives exactly 1 and is kept, (900, 500) gives 1.05. With its point
// at the top middle, the triangle at height 1900 spans 100 to 3900, edges included. The balloon
// keeps its rectangular body.
INSTANTIATE_TEST_SUITE_P(
    Table, ShapeClipContains,
    ::testing::Values(ClipCase{"none_keeps_everything", 0, 1, 1, 99999, -5, true},
                      ClipCase{"circle_centre", 1, 1, 1, 2000, 1000, true},
                      ClipCase{"circle_top_edge", 1, 1, 1, 2000, 0, true},
                      ClipCase{"circle_is_round_not_the_ellipse", 1, 1, 1, 3100, 1000, false},
                      ClipCase{"circle_diagonal_inside", 1, 1, 1, 2700, 1700, true},
                      ClipCase{"circle_diagonal_outside", 1, 1, 1, 2750, 1750, false},
                      ClipCase{"ellipse_wide_point", 2, 1, 1, 3900, 1000, true},
                      ClipCase{"ellipse_near_corner", 2, 1, 1, 3500, 1800, false},
                      ClipCase{"ellipse_corner", 2, 1, 1, 100, 100, false},
                      ClipCase{"diamond_centre", 3, 1, 1, 2000, 1000, true},
                      ClipCase{"diamond_on_edge", 3, 1, 1, 1000, 500, true},
                      ClipCase{"diamond_just_outside", 3, 1, 1, 900, 500, false},
                      ClipCase{"diamond_upper_right_inside", 3, 1, 1, 3000, 600, true},
                      ClipCase{"diamond_upper_right_outside", 3, 1, 1, 3000, 400, false},
                      ClipCase{"triangle_up_below_point", 4, 1, 1, 2000, 100, true},
                      ClipCase{"triangle_up_top_left", 4, 1, 1, 500, 500, false},
                      ClipCase{"triangle_up_base_left", 4, 1, 1, 500, 1900, true},
                      ClipCase{"triangle_up_on_slope", 4, 1, 1, 3900, 1900, true},
                      ClipCase{"triangle_up_past_slope", 4, 1, 1, 3950, 1900, false},
                      ClipCase{"triangle_left_start_inside", 4, 0, 0, 3000, 1000, true},
                      ClipCase{"triangle_left_start_below", 4, 0, 0, 3000, 1600, false},
                      ClipCase{"triangle_left_start_near_point", 4, 0, 0, 100, 1000, false},
                      ClipCase{"triangle_down_end_inside", 4, 3, 2, 3900, 1900, true},
                      ClipCase{"triangle_down_end_outside", 4, 3, 2, 1000, 1000, false},
                      ClipCase{"balloon_body_corner", 5, 1, 1, 10, 10, true},
                      ClipCase{"balloon_outside_body", 5, 1, 1, 4001, 10, false}),
    [](const auto& info) { return std::string(info.param.label); });

// The point tested is the centre of the empty rectangle. A circle of radius 0 would still contain
// it by distance alone, so the empty size needs its own check.
TEST(ShapeClip, AnEmptyShapeKeepsNothing)
{
    ShapeClip clip;
    clip.shape = 1;
    clip.rect = {0, 0, 0, 2000};
    EXPECT_FALSE(clip.Contains(0, 1000));
}

// An expected shape of 0 means that the background is not cut.
struct BackgroundClipCase {
    const char* label;
    std::int32_t decorationOn, shape;
    std::int32_t expectedShape;
};
void PrintTo(const BackgroundClipCase& c, std::ostream* os) { *os << c.label; }

class FrameBackgroundClip : public ::testing::TestWithParam<BackgroundClipCase> {};

// Every kind of background carries the cut, over the whole frame even when the
// background itself stops at the margins.
TEST_P(FrameBackgroundClip, FollowsTheShownDecorationShape)
{
    const BackgroundClipCase& c = GetParam();
    PcxAreaRecord r = Frame(kFrame, kMargins);
    r.decorationOn = c.decorationOn;
    r.decorationShape = c.shape;
    // Both tail values are out of range on purpose of the check below: side 9 is limited to 3 and
    // direction -1 to 0.
    r.balloonTailSide = 9;
    r.balloonTailDirection = -1;
    ShapeClip expected;
    // Without a shown shape the clip must equal an untouched ShapeClip, so the record's rectangle
    // and tail values must not be carried over either.
    if (c.expectedShape != 0) {
        expected.shape = c.expectedShape;
        expected.rect = kFrame;
        expected.tailSide = 3;
        expected.tailPosition = 0;
    }
    EXPECT_EQ(BackgroundClipOf(r), expected);

    FrameBackground colour;
    colour.type = FrameBackground::Colour;
    colour.borderIsMargin = true;
    FrameBackground gradation;
    gradation.type = FrameBackground::Gradation;
    FrameBackground picture;
    picture.type = FrameBackground::PictureFile;
    // The size plays no part in the clip, but the picture has to be readable: with an unusable one
    // no image would be added and the count below would fail.
    picture.picture = Bmp(8, 8);
    DisplayList list;
    for (const FrameBackground* b : {&colour, &gradation, &picture})
        AddFrameBackground(r, *b, 0, list);
    // The three backgrounds go into one list, and each adds an item to a different vector. The
    // counts make the reads at index 0 valid.
    ASSERT_EQ(list.boxes.size(), 1u);
    ASSERT_EQ(list.gradients.size(), 1u);
    ASSERT_EQ(list.images.size(), 1u);
    EXPECT_EQ(list.boxes[0].clip, expected);
    EXPECT_EQ(list.gradients[0].clip, expected);
    EXPECT_EQ(list.images[0].clip, expected);
}

// The square, shape 0, needs no cut because it is the frame itself. Shape 6 lies past the
// balloon's 5 and counts as no shape; it is not limited to 5 in the way the tail values are
// limited to their range.
INSTANTIATE_TEST_SUITE_P(Table, FrameBackgroundClip,
                         ::testing::Values(BackgroundClipCase{"decoration_off", 0, 1, 0},
                                           BackgroundClipCase{"square", 1, 0, 0},
                                           BackgroundClipCase{"circle", 1, 1, 1},
                                           BackgroundClipCase{"diamond", 1, 3, 3},
                                           BackgroundClipCase{"balloon", 1, 5, 5},
                                           BackgroundClipCase{"unknown_shape", 1, 6, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
