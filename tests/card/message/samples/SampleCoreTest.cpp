// The sample tree's items carry their depth and index; the path read back
// from an item and its parents names the same place in the library. The
// auto review's steps through the thumbnails.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "card/message/samples/core/CatalogCode.h"
#include "card/message/samples/core/SampleExport.h"
#include "card/message/samples/core/SampleReview.h"
#include "misc/core/Cp932.h"
#include "card/core/SampleTreePath.h"

namespace {

// Checks the sample browser's logic that needs no window: packing a tree item's place into a
// number and reading it back, stepping through an auto review, planning an export from its
// setting, and turning booklet codes into file name patterns. Most tests walk a table and name the
// failing row in the message. They share no state; the one object that remembers anything between
// calls, SampleReview, is made afresh for each run.
struct Case {
    const char* what;
    // The item itself comes first and its parents follow upwards, while the path runs from the top
    // down: depth 3 index 1 under depth 2 index 4 reads back as 0, 4, 1.
    std::vector<std::intptr_t> itemAndParents;
    std::vector<std::int32_t> expected;  // entries before the first -1
};

TEST(SampleTreePath, IsReadBackFromAnItemAndItsParents) {
    // An index lands one entry before its depth number, so depth 2 fills entry 1. In the row with
    // depths 4 and 2 nothing fills entry 2, and the path ends after 0, 5 although a deeper index
    // was given.
    const Case cases[] = {
        {"a category at the top", {SampleTreeItemData(2, 3)}, {0, 3}},
        {"the first category at the top", {SampleTreeItemData(2, 0)}, {0, 0}},
        {"a category in a folder", {SampleTreeItemData(3, 1), SampleTreeItemData(2, 4)}, {0, 4, 1}},
        {"three levels, large indexes",
         {SampleTreeItemData(4, 1000), SampleTreeItemData(3, 17), SampleTreeItemData(2, 2)},
         {0, 2, 17, 1000}},
        {"a folder's placeholder is no place", {kSampleTreeDummy, SampleTreeItemData(2, 5)}, {0, 5}},
        {"a missing level ends the path", {SampleTreeItemData(4, 1), SampleTreeItemData(2, 5)}, {0, 5}},
        {"nothing: the library's top", {}, {0}},
    };
    for (const Case& c : cases) {
        const SampleTreePath path = SampleTreePathOf(c.itemAndParents);
        const int length = SampleTreePathLength(path);
        // The loop below indexes the expected entries up to this length, so a mismatch has to stop
        // the test here.
        ASSERT_EQ(length, static_cast<int>(c.expected.size())) << c.what;
        for (int i = 0; i < length; ++i)
            EXPECT_EQ(path[static_cast<std::size_t>(i)], c.expected[static_cast<std::size_t>(i)]) << c.what << " entry " << i;
    }
}

TEST(SampleTreePath, ItemDataKeepsDepthAndIndexApart) {
    // Different places never share a value, so no item stands for another.
    std::vector<std::intptr_t> seen;
    // The indexes 15, 16, 17 and 255 lie around the limits of four and eight bits, where too
    // narrow a packing would let the index spill into the depth.
    for (int depth = 2; depth < kSampleTreeDepth; ++depth)
        for (int index : {0, 1, 15, 16, 17, 255})
            seen.push_back(SampleTreeItemData(depth, index));
    // Sorting puts equal values side by side, so adjacent_find reaching the end means that no
    // value occurs twice.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
    EXPECT_GE(*std::min_element(seen.begin(), seen.end()), 0) << "below 0 is the placeholder's";
}

TEST(SampleTreePath, AFullPathHasNoEnd) {
    SampleTreePath path;
    // With no -1 in the array the length has to stop at the array's size and not read past it.
    path.fill(2);
    EXPECT_EQ(SampleTreePathLength(path), kSampleTreeDepth);
}

}  // namespace

namespace {

// The thumbnails an auto review shows after its first, from where it started.
std::vector<int> Steps(int start, int count) {
    // The review keeps state between calls: started on 5 of 5, Next gives 1 when first asked from
    // 5, but 0 when the round comes back to 5. A run therefore needs its own object and one Start.
    SampleReview review;
    review.Start(start);
    std::vector<int> shown;
    // Next returns 0 when the review is over. The limit of 20 ends a review that would go round
    // for ever; the longest run expected below is five.
    for (int current = start, next = 0; (next = review.Next(current, count)) != 0 && shown.size() < 20; current = next)
        shown.push_back(next);
    return shown;
}

TEST(SampleReview, GoesToTheEndAndRoundOnceWhenStartedOnTheLast) {
    struct Case {
        int start, count;
        // The thumbnail the review starts on is not listed, unless the round comes back to it.
        std::vector<int> shown;
    };
    // Started on 3 of 5 the review shows 4 and 5 and stops, so 1 and 2 are never reached; going
    // round is for a start on the last one. With a count of 0 the first Next already returns 0.
    const Case cases[] = {
        {1, 5, {2, 3, 4, 5}},
        {3, 5, {4, 5}},
        {5, 5, {1, 2, 3, 4, 5}},  // round to the first, then to the end
        {1, 1, {1}},              // the only one is also the last
        {2, 3, {3}},
        {1, 0, {}},               // nothing to show
    };
    for (const Case& c : cases)
        EXPECT_EQ(Steps(c.start, c.count), c.shown) << c.start << " of " << c.count;
}

}  // namespace

namespace {

// The machine's export setting: three digits of scale, then the folder.
TEST(SampleExport, TheSettingGivesScaleAndFile) {
    struct Case {
        const char16_t* setting;
        const char16_t* sample;
        SampleExport::Result result;
        int scale;
        const char16_t* file;
    };
    // An empty setting means no export and is not an error. The scale may run from 25 to 200, so
    // 024 and 201 are refused just outside. It takes exactly three ASCII digits: in "10C:\\out"
    // the third character is a letter. A scale with no folder after it is refused as well. In the
    // file name the last extension alone gives way to .png, so nenga.v2.pco becomes nenga.v2.png,
    // and a folder that already ends in a backslash gets no second one.
    const Case cases[] = {
        {u"", u"Z:\\SAMPLES\\Template\\nenga-01.pco", SampleExport::kNone, 0, u""},
        {u"100C:\\out", u"Z:\\SAMPLES\\Template\\nenga-01.pco", SampleExport::kExport, 100, u"C:\\out\\nenga-01.png"},
        {u"050D:\\見本\\", u"Z:\\SAMPLES\\Template\\nenga-01.pco", SampleExport::kExport, 50, u"D:\\見本\\nenga-01.png"},
        {u"025C:\\o", u"nenga.v2.pco", SampleExport::kExport, 25, u"C:\\o\\nenga.v2.png"},
        {u"200C:\\o", u"Z:/SAMPLES/Template/mochu-01.pco", SampleExport::kExport, 200, u"C:\\o\\mochu-01.png"},
        {u"024C:\\out", u"a.pco", SampleExport::kBadScale, 0, u""},
        {u"201C:\\out", u"a.pco", SampleExport::kBadScale, 0, u""},
        {u"10C:\\out", u"a.pco", SampleExport::kBadScale, 0, u""},
        {u"１００C:\\out", u"a.pco", SampleExport::kBadScale, 0, u""},
        {u"100", u"a.pco", SampleExport::kBadScale, 0, u""},
    };
    for (const Case& c : cases) {
        const SampleExport plan = PlanSampleExport(c.setting, c.sample);
        const std::string what = qn::misc::Utf16ToUtf8(c.setting);
        EXPECT_EQ(plan.result, c.result) << what;
        // For the other results the table's 0 and empty name are mere fillers and are not
        // compared.
        if (c.result == SampleExport::kExport) {
            EXPECT_EQ(plan.scale, c.scale) << what;
            EXPECT_EQ(plan.file, c.file) << what;
        }
    }
}

// Booklet codes as users type them, with and without separators, and the
// file names they stand for.
TEST(CatalogCode, CodesAreReadIntoTheFileNamesOfTheirLibrary) {
    // The digits are regrouped and padded with zeros to fit the file names. T123 splits into 1 and
    // 23 and gives 10-23; L12345 splits into 123 and 45 and gives 123_045; BP1234 gives 12_034 and
    // HB55501 gives 555_001. The series codes LC, LT and LY carry five digits, so LC41123 gives
    // RIC41_123 with nothing to pad.
    const struct {
        const char16_t* typed;
        bool found;
        // True for codes with a leading H, whose file names begin with HT, HI or HB in place of
        // RT, RI or RBP.
        bool allSeason;
        CatalogKind kind;
        // A question mark stands for what the code does not tell: one character after the prefix
        // of a design, or the three of a picture's extension.
        const char16_t* pattern;
    } cases[] = {
        {u"T-12_3", true, false, CatalogKind::kDesign, u"RT?10-23.jyt"},
        {u"t123", true, false, CatalogKind::kDesign, u"RT?10-23.jyt"},
        {u"ht1234", true, true, CatalogKind::kDesign, u"HT?12-34.jyt"},
        {u"HT-98-76", true, true, CatalogKind::kDesign, u"HT?98-76.jyt"},
        {u"L12345", true, false, CatalogKind::kIllustration, u"RI123_045.???"},
        {u"L-123-45", true, false, CatalogKind::kIllustration, u"RI123_045.???"},
        {u"HL12345", true, true, CatalogKind::kIllustration, u"HI123_045.???"},
        {u"LC41123", true, false, CatalogKind::kIllustration, u"RIC41_123.???"},
        {u"lt05199", true, false, CatalogKind::kIllustration, u"RIT05_199.???"},
        {u"LY02101", true, false, CatalogKind::kIllustration, u"RIY02_101.???"},
        {u"BP1234", true, false, CatalogKind::kBackground, u"RBP12_034.???"},
        {u"HB55501", true, true, CatalogKind::kBackground, u"HB555_001.???"},
        // refused
        {u"T12", false, false, CatalogKind::kDesign, u""},        // three characters or fewer
        {u"T--1", false, false, CatalogKind::kDesign, u""},       // too short without the separators
        {u"T1234", false, false, CatalogKind::kDesign, u""},      // a New Year design has four
        {u"HT123", false, false, CatalogKind::kDesign, u""},
        {u"LA41123", false, false, CatalogKind::kIllustration, u""},  // seven only for three series
        {u"HL123456", false, false, CatalogKind::kIllustration, u""},
        {u"B1234", false, false, CatalogKind::kBackground, u""},
        {u"hb-555-01", false, false, CatalogKind::kBackground, u""},  // the ninth character is not read: too short
        {u"L12?45", false, false, CatalogKind::kIllustration, u""},
        {u"T1*3", false, false, CatalogKind::kDesign, u""},
        {u"X12345", false, false, CatalogKind::kDesign, u""},     // no such kind
        {u"H-12345", false, false, CatalogKind::kDesign, u""},
        {u"ｔ１２３", false, false, CatalogKind::kDesign, u""},  // full-width letters are not the code's
        {u"HHHH", false, false, CatalogKind::kDesign, u""},
    };
    for (const auto& c : cases) {
        const std::optional<CatalogQuery> query = ReadCatalogCode(c.typed);
        // The query is read below, so a wrong answer here ends the test before an empty optional
        // can be used.
        ASSERT_EQ(query.has_value(), c.found) << qn::misc::Utf16ToUtf8(c.typed);
        // Refused codes have nothing more to compare; their kind and pattern in the table are
        // fillers.
        if (!query)
            continue;
        EXPECT_EQ(query->allSeason, c.allSeason) << qn::misc::Utf16ToUtf8(c.typed);
        EXPECT_EQ(query->kind, c.kind) << qn::misc::Utf16ToUtf8(c.typed);
        EXPECT_EQ(query->pattern, c.pattern) << qn::misc::Utf16ToUtf8(c.typed);
    }
}

TEST(CatalogCode, NamesMatchThePatternWholeAndWithoutCase) {
    // A question mark takes exactly one character, so both .pn and .jpeg fail against three of
    // them. XRT110-23.jyt contains a matching name from its second character on, and still fails
    // because the match has to begin at the first.
    const struct {
        const char16_t* name;
        const char16_t* pattern;
        bool matches;
    } cases[] = {
        {u"RTa10-23.jyt", u"RT?10-23.jyt", true},
        {u"rtZ10-23.JYT", u"RT?10-23.jyt", true},
        {u"RI123_045.png", u"RI123_045.???", true},
        {u"RI123_045.PNG", u"RI123_045.???", true},
        {u"RI123_045.jpeg", u"RI123_045.???", false},  // longer than the pattern
        {u"RI123_045.pn", u"RI123_045.???", false},
        {u"RI123_046.png", u"RI123_045.???", false},
        {u"XRT110-23.jyt", u"RT?10-23.jyt", false},
        {u"RT年10-23.jyt", u"RT?10-23.jyt", true},      // "?" takes any character
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesCatalogPattern(c.name, c.pattern), c.matches) << qn::misc::Utf16ToUtf8(c.name);
    // These are file names, not patterns with question marks: the check goes by how the name
    // begins, in either case. RBG is no prefix of the booklet's, and RB alone is too short to be
    // one.
    EXPECT_TRUE(IsCatalogPattern(u"RBP12_034.png"));
    EXPECT_TRUE(IsCatalogPattern(u"rbp12_034.png"));
    EXPECT_FALSE(IsCatalogPattern(u"RBG12_034.png"));
    EXPECT_FALSE(IsCatalogPattern(u"RB"));
}

}  // namespace
