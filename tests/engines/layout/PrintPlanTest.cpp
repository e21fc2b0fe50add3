// Where the cards of a print run land: the print values as the program
// fills them, and labels of a sheet from the tack-seal start in each order.
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "layout/core/PrintPlan.h"

using qn::pcx::CardPlace;
using qn::pcx::PrintSheet;
using qn::pcx::PrintValues;

namespace {

PcxDocumentData Postcard()
{
    PcxDocumentData r{};
    r.paperRect = {0, 0, 10000, 14800};
    return r;
}

// A 2 x 5 sheet (two columns, five rows) of 86 x 50 mm labels.
PcxDocumentData LabelSheet()
{
    PcxDocumentData r{};
    r.paperRect = {0, 0, 21000, 29700};
    r.labelCounts[0] = 5;
    r.labelCounts[1] = 2;
    r.labelMargins[0] = 1400;
    r.labelMargins[1] = 2100;
    r.labelSize[0] = 8600;
    r.labelSize[1] = 5000;
    r.labelGaps[0] = 1000;
    r.labelGaps[1] = 200;
    return r;
}

PrintValues Values(int firstLabel, int order0 = 0, int order1 = 0)
{
    PcxCardPrintParams p{};
    p.values[2] = 1;
    p.values[7] = firstLabel;
    p.values[8] = order0;
    p.values[9] = order1;
    return PrintValues::From(p);
}

TEST(PrintValues, ReadsTheProgramsTenValues)
{
    // Copies, offsets, the tack-seal start and the order pair (16-bit,
    // sign-extended); out-of-range copies and starts are pulled in.
    PcxCardPrintParams p{{1, 1, 3, 0, -150, 220, 0, 4, 0x10001, -1}};
    const PrintValues v = PrintValues::From(p);
    EXPECT_EQ(v.copies, 3);
    EXPECT_EQ(v.offsetX, -150);
    EXPECT_EQ(v.offsetY, 220);
    EXPECT_EQ(v.firstLabel, 4);
    EXPECT_EQ(v.order[0], 1);
    EXPECT_EQ(v.order[1], -1);
    p.values[2] = 0;
    p.values[7] = 0;
    EXPECT_EQ(PrintValues::From(p).copies, 1);
    EXPECT_EQ(PrintValues::From(p).firstLabel, 1);
}

TEST(PrintSheet, APostcardIsOneCardAPage)
{
    const PrintSheet sheet(Postcard());
    EXPECT_FALSE(sheet.IsLabelSheet());
    EXPECT_EQ(sheet.CardWidth(), 10000);
    EXPECT_EQ(sheet.CardHeight(), 14800);
    for (int n : {0, 1, 7}) {
        const CardPlace place = sheet.Place(n, Values(5));  // a start means nothing here
        EXPECT_EQ(place.page, n);
        EXPECT_EQ(place.x, 0);
        EXPECT_EQ(place.y, 0);
        EXPECT_TRUE(place.opensPage && place.closesPage);
    }
    PcxDocumentData turned = Postcard();
    turned.paperOrientation = 1;
    EXPECT_EQ(PrintSheet(turned).PageWidth(), 14800);
}

struct LabelCase {
    const char* name;
    int firstLabel, order0, order1;
    int n;  // the card of the run
    int page, x, y;
    bool opens, closes;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class LabelPlaces : public testing::TestWithParam<LabelCase> {};

TEST_P(LabelPlaces, FollowTheStartAndTheOrder)
{
    const LabelCase& c = GetParam();
    const PrintSheet sheet(LabelSheet());
    ASSERT_TRUE(sheet.IsLabelSheet());
    EXPECT_EQ(sheet.LabelsPerPage(), 10);
    const CardPlace place = sheet.Place(c.n, Values(c.firstLabel, c.order0, c.order1));
    EXPECT_EQ(place.page, c.page);
    EXPECT_EQ(place.x, c.x);
    EXPECT_EQ(place.y, c.y);
    EXPECT_EQ(place.opensPage, c.opens);
    EXPECT_EQ(place.closesPage, c.closes);
}

// Columns at 14, 110 mm; rows at 21, 73, 125, 177, 229 mm.
INSTANTIATE_TEST_SUITE_P(
    TwoByFive, LabelPlaces,
    testing::Values(LabelCase{"FirstLabel", 1, 0, 0, 0, 0, 1400, 2100, true, false},
                    LabelCase{"StartThreeIsSecondRowLeft", 3, 0, 0, 0, 0, 1400, 7300, true, false},
                    LabelCase{"StartThreeNextCard", 3, 0, 0, 1, 0, 11000, 7300, false, false},
                    LabelCase{"LastLabelClosesThePage", 3, 0, 0, 7, 0, 11000, 22900, false, true},
                    LabelCase{"ThenANewSheetFromTheTop", 3, 0, 0, 8, 1, 1400, 2100, true, false},
                    LabelCase{"StartPastTheSheetBeginsAtOne", 11, 0, 0, 0, 0, 1400, 2100, true, false},
                    LabelCase{"ColumnsFirst", 1, 2, 0, 1, 0, 1400, 7300, false, false},
                    LabelCase{"ColumnsFirstSixthIsRightTop", 1, 2, 0, 5, 0, 11000, 2100, false, false},
                    LabelCase{"FromTheRight", 1, 1, 1, 0, 0, 11000, 2100, true, false}));

}  // namespace
