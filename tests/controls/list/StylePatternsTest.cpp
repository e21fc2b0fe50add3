// The decoration item array and the patterns the style lists draw: growth,
// typed appends and copies of the array; dash lists from line-style records;
// ruled lines as tall as their width codes.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "controls/list/core/ItemDataArray.h"
#include "controls/list/core/LinePatterns.h"

namespace {

// Checks the list controls' item array and pattern helpers through plain calls, with no window or
// drawing surface. The first three tests fill arrays by append, by index and by copy, then read
// back sizes, capacities and entries; the last two turn pattern numbers into dashes, strokes and
// bitmap rows. Each test builds its own objects, so no state passes between them. The expected
// numbers spell out the growth steps, the accepted ranges and the bit order, so a change to those
// rules has to be made here too.
TEST(ItemDataArray, GrowsByAnEighthWithinFourToAThousand) {
    CItemDataArray items;
    EXPECT_EQ(items.GetUpperBound(), -1);
    std::vector<int> capacities;
    for (int i = 0; i < 10; ++i) {
        items.AddText(u"なし");
        if (capacities.empty() || capacities.back() != items.GetCapacity())
            capacities.push_back(items.GetCapacity());
    }
    // The first append allocates just one entry. After that an eighth of the size is 0 or 1, below
    // the floor of 4, so each growth adds 4.
    EXPECT_EQ(capacities, (std::vector<int>{1, 5, 9, 13}));
    EXPECT_EQ(items.GetSize(), 10);

    CItemDataArray large;
    large.SetSize(80);
    large.AddShading(1);
    EXPECT_EQ(large.GetCapacity(), 90);  // 80 / 8 = 10 more
    large.SetSize(20000, 0);
    // 20000 / 8 = 2500 is past the cap, so the capacity goes from 20000 to 20000 + 1024.
    large.SetSize(20001);
    EXPECT_EQ(large.GetCapacity(), 21024);  // the step stops at 1024
    CItemDataArray fixed;
    fixed.SetSize(1, 3);
    fixed.AddRuledLine(1);
    EXPECT_EQ(fixed.GetCapacity(), 4);  // a chosen step wins
}

TEST(ItemDataArray, TypedAppendsCheckTheirNumbers) {
    struct Case {
        const char* name;
        // A pointer to member lets one loop drive the three appends; low and high are the
        // inclusive ends of the accepted range.
        int (CItemDataArray::*add)(int);
        int low, high;
        int kind;
    } cases[] = {
        {"ruled line", &CItemDataArray::AddRuledLine, 1, 15, ItemDataEntry::kRuledLine},
        {"margin line", &CItemDataArray::AddMarginLine, 1, 7, ItemDataEntry::kMarginLine},
        {"shading", &CItemDataArray::AddShading, 1, 7, ItemDataEntry::kShading},
    };
    for (const Case& c : cases) {
        CItemDataArray items;
        EXPECT_EQ((items.*c.add)(c.low - 1), 0) << c.name;
        EXPECT_EQ((items.*c.add)(c.high + 1), 0) << c.name;
        // An append answers the new size. A refused number that still left an entry behind would
        // make this 2.
        EXPECT_EQ((items.*c.add)(c.low), 1) << c.name;
        EXPECT_EQ((items.*c.add)(c.high), 2) << c.name;
        EXPECT_EQ(items.GetAt(1), (ItemDataEntry{c.kind, c.high, {}})) << c.name;
    }
    CItemDataArray texts;
    EXPECT_EQ(texts.AddText(u"網掛けなし"), 1);
    EXPECT_EQ(texts.GetAt(0), (ItemDataEntry{ItemDataEntry::kText, -1, u"網掛けなし"}));
}

TEST(ItemDataArray, SizingCopyingAndPlacing) {
    // A dialog's array: "なし", then shading and percentages placed by index.
    CItemDataArray dialog;
    dialog.SetSize(18);
    dialog.SetAt(0, {ItemDataEntry::kText, -1, u"なし"});
    for (int n = 1; n <= 7; ++n)
        dialog.SetAt(n, {ItemDataEntry::kShading, n, {}});
    const char16_t* percents[] = {u"10%", u"20%", u"30%", u"40%", u"50%", u"60%", u"70%", u"80%", u"90%", u"100%"};
    for (int p = 0; p < 10; ++p)
        dialog.SetAt(8 + p, {ItemDataEntry::kText, -1, percents[p]});
    EXPECT_EQ(dialog.GetAt(17).text, u"100%");
    // Index 10 is 8 + 2, the third percentage.
    EXPECT_EQ(dialog.GetAt(10).text, u"30%");

    CItemDataArray copy(dialog);
    EXPECT_EQ(copy.GetSize(), 18);
    dialog.SetAt(0, {ItemDataEntry::kText, -1, u"標準"});
    EXPECT_EQ(copy.GetAt(0).text, u"なし");  // a copy keeps its own entries

    copy.SetSize(3);
    copy.SetSize(5);
    EXPECT_EQ(copy.GetAt(3), ItemDataEntry{});  // shrinking dropped the old texts
    EXPECT_EQ(copy.GetAt(4), ItemDataEntry{});

    CItemDataArray empty;
    copy.Copy(empty);
    EXPECT_EQ(copy.GetSize(), 0);
    EXPECT_EQ(copy.GetCapacity(), 0);

    CItemDataArray grown;
    // Index 4 in an empty array makes five entries; the four skipped ones are default entries.
    grown.SetAtGrow(4, {ItemDataEntry::kRuledLine, 3, {}});
    EXPECT_EQ(grown.GetSize(), 5);
    EXPECT_EQ(grown.GetAt(0), ItemDataEntry{});
    grown.RemoveAll();
    EXPECT_EQ(grown.GetUpperBound(), -1);
}

TEST(LinePatterns, DashListsFromRecords) {
    struct Case {
        const char* name;
        // Bits are taken lowest byte first, top bit first: 0x00A0FFFF over 20 bits is FF, FF,
        // 1010, so 17 on, 1 off, 1 on, 1 off.
        std::uint32_t length, pattern;
        // Runs alternate on and off, starting with on; a pattern that begins with a gap gets a
        // leading 0.
        DashList dashes;
    } cases[] = {
        {"solid", 1, 0x80, {1}},
        {"1 on 1 off", 2, 0x80, {1, 1}},
        {"2 on 2 off", 4, 0xC0, {2, 2}},
        {"stock 3", 20, 0x00A0FFFF, {17, 1, 1, 1}},
        {"stock 4", 20, 0x00A0FEFF, {15, 1, 1, 1, 1, 1}},
        {"gap first: 001101", 6, 0x34, {0, 2, 2, 1, 1}},
        {"empty", 0, 0xFF, {}},
        {"all clear", 3, 0, {0, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DashListOfPattern(c.length, c.pattern), c.dashes) << c.name;
    // The stock records draw exactly their predefined styles.
    for (int i = 0; i < kStockLineStyles; ++i) {
        LineStyleRecord stock = StockLineStyle(i);
        DashList fromRecord = DashListOfPattern(stock.length, stock.pattern);
        DashList predefined = PredefinedLineStyle(i);
        if (i == 0)
            EXPECT_EQ(fromRecord, DashList{1});
        else
            EXPECT_EQ(fromRecord, predefined) << "stock " << i;
    }
    EXPECT_EQ(CaptionLineStyle().text, u"なし");
    EXPECT_EQ(CreateNewLineStyle().text, u"新規作成");
}

TEST(LinePatterns, RuledLinesAsTallAsTheirWidthCodes) {
    for (int n = 1; n <= 15; ++n) {
        std::vector<RuledStroke> strokes = RuledLineStrokes(n);
        ASSERT_FALSE(strokes.empty()) << n;
        int bottom = 0;
        // The lowest edge of all strokes is taken, so their order does not matter.
        for (const RuledStroke& s : strokes)
            bottom = std::max(bottom, s.offset + s.thickness);
        EXPECT_EQ(bottom, RuledLineWidthCode(n)) << "ruled line " << n;
    }
    EXPECT_EQ(RuledLineWidthCode(14), 6);
    EXPECT_TRUE(RuledLineStrokes(0).empty());
    EXPECT_TRUE(RuledLineStrokes(16).empty());

    std::array<std::uint8_t, 8> rows{};
    EXPECT_TRUE(ShadingPattern(16, rows));
    EXPECT_EQ(rows[3], 0xFF);
    EXPECT_FALSE(ShadingPattern(8, rows));
    // Every shading pattern of the lists is its own.
    std::vector<std::array<std::uint8_t, 8>> seen;
    // These numbers start at 0, while the array's shading entries run from 1 to 7.
    for (int n = 0; n < 7; ++n) {
        ASSERT_TRUE(ShadingPattern(n, rows));
        for (const auto& other : seen)
            EXPECT_NE(rows, other) << "pattern " << n;
        seen.push_back(rows);
    }
}

}  // namespace
