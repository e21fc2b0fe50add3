// The background screen's arithmetic: what the pattern-size field makes of
// what is typed, where the inner colours of a gradation sit, which palette
// colour a stored one comes back as, and which page shows a kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "card/message/background/BackgroundRules.h"

namespace {

using namespace background;

TEST(BackgroundRules, TypedPatternSizesAreReadAsTheirLeadingDigitsWithinTenToFourHundred) {
    const struct {
        const wchar_t* typed;
        int size;
    } cases[] = {
        {L"5", 10},     {L"10", 10},  {L"120", 120}, {L"399", 399}, {L"400", 400}, {L"999", 400},
        {L"", 10},      {L"0", 10},   {L"07", 10},   {L"12a", 12},  {L"abc", 10},  {L"99999999999", 400},
        {L"250", 250},  {L"011", 11},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PatternSizeFromText(c.typed), c.size) << std::wstring(c.typed).size() << " chars";
}

TEST(BackgroundRules, TheListOffersTenThenTwentyToFourHundredInTwenties) {
    const auto sizes = PatternSizeList();
    EXPECT_EQ(sizes.front(), 10);
    EXPECT_EQ(sizes[1], 20);
    EXPECT_EQ(sizes[5], 100);
    EXPECT_EQ(sizes.back(), 400);
    for (std::size_t i = 2; i < sizes.size(); ++i)
        EXPECT_EQ(sizes[i] - sizes[i - 1], 20);
}

TEST(BackgroundRules, OnlyARepeatedPictureTakesAPatternSize) {
    const struct {
        std::int32_t kind, single;
        bool applies;
    } cases[] = {
        {kNone, 0, false},          {kColour, 0, false},       {kGradation, 0, false},
        {kSamplePicture, 0, true},  {kPictureFile, 0, true},   {kSamplePicture, 1, false},
        {kPictureFile, 1, false},   {kPictureFile, 7, false},
    };
    for (const auto& c : cases) {
        PcxDocBackground record{};
        record.kind = c.kind;
        record.singlePicture = c.single;
        EXPECT_EQ(PatternSizeApplies(record), c.applies) << c.kind << " " << c.single;
    }
}

TEST(BackgroundRules, EachKindOpensItsPageAndNoBackgroundOpensThePicturePage) {
    EXPECT_EQ(PageOfKind(kNone), kPicturePage);
    EXPECT_EQ(PageOfKind(kColour), kColourPage);
    EXPECT_EQ(PageOfKind(kGradation), kGradationPage);
    EXPECT_EQ(PageOfKind(kSamplePicture), kPicturePage);
    EXPECT_EQ(PageOfKind(kPictureFile), kPicturePage);
    EXPECT_EQ(PageOfKind(-1), kPicturePage);
}

// The shipped backgrounds: gradations (category flags 0) cover the card as
// one picture, patterns and tiles (category flag 1, repeated) are laid
// across it; a sample that says its own placement (bit 1) overrides its
// category only when that is all it says.
TEST(BackgroundRules, ASampleIsOnePictureByItsOwnPlacementOrElseByItsCategory) {
    const struct {
        const char* sample;
        std::uint32_t flags, category;
        bool plain;
    } cases[] = {
        {"桜（縦） in グラデーション", 0x0, 0x0, true},
        {"水玉（紅） in 模様", 0x0, 0x1, false},
        {"タイル 3 in タイル", 0x0, 0x1, false},
        {"own placement, one picture, in 模様", 0x2, 0x1, true},
        {"own placement with tiling too", 0x3, 0x0, false},
        {"own placement with a sub-kind", 0x102, 0x0, false},
        {"own placement with a full data path", 0x40000002, 0x0, false},
        {"tile flag only, category plain", 0x1, 0x0, true},
        {"sub-kind only, category with a sub-kind", 0x100, 0x100, false},
        {"nothing said, category 0x2", 0x0, 0x2, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlainSample(c.flags, c.category), c.plain) << c.sample;
}

TEST(BackgroundRules, InnerColoursAreSpreadEvenlyInWholePercent) {
    const struct {
        int colours;
        std::vector<std::int32_t> positions;
    } cases[] = {
        {1, {}}, {2, {}}, {3, {50}}, {4, {33, 67}}, {5, {25, 50, 75}}, {6, {20, 40, 60, 80}},
        // The step is taken in whole tenths of a percent first: 166, so the
        // fifth colour of seven sits at 66.
        {7, {17, 33, 50, 66, 83}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InnerStopPositions(c.colours), c.positions) << c.colours << " colours";
    const std::vector<std::int32_t> many = InnerStopPositions(kMaxGradationColours);
    ASSERT_EQ(many.size(), 30u);
    EXPECT_EQ(many.front(), 3);
    EXPECT_EQ(many.back(), 96);
    for (std::size_t i = 1; i < many.size(); ++i)
        EXPECT_GT(many[i], many[i - 1]) << "the stops keep their order";
}

TEST(BackgroundRules, AStoredColourComesBackAsTheNearestPaletteColour) {
    // A few colours of a greeting-card palette: 桜色, 若草色, 空色, 山吹色, 白, 墨.
    const std::vector<std::uint32_t> palette = {0xE6E0FE, 0x6BD6C3, 0xEBCEA0, 0x0FA4F8, 0xFFFFFF, 0x2B2B2B};
    const struct {
        std::uint32_t colour;
        int index;
    } cases[] = {
        {0xE6E0FE, 1},  // in the palette: that entry
        {0x2B2B2B, 6},
        {0xFFAACC, 3},  // the first-opening start colour (a light violet): nearest 空色
        {0xFFFFFE, 5},  // one off white
        {0x000000, 6},  // black: nearest 墨
        {0x10A0F0, 4},
        {0x70D0C0, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NearestPaletteIndex(palette, c.colour), c.index) << std::hex << c.colour;
    EXPECT_EQ(NearestPaletteIndex({}, 0xFFAACC), 0);
    // Two at the same distance: the first wins.
    EXPECT_EQ(NearestPaletteIndex({0x000010, 0x000030}, 0x000020), 1);
}

}  // namespace
