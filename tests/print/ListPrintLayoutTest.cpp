// The address-list print's geometry: parts across or shrinking, bands,
// lines per page, cell texts broken into lines and records walked over
// pages.
#include <gtest/gtest.h>

#include <string>

#include "TestText.h"
#include "print/core/ListPrintLayout.h"
#include "print/core/ListPrintTexts.h"

namespace {

// A4 with 5 mm margins at the sides: 200 mm of width; a line height of
// 4 mm gives 100 half-width characters.
ListPrintPageSetup A4(int lineHeight = 400)
{
    ListPrintPageSetup s;
    s.paperWidth = 21000;
    s.paperHeight = 29700;
    s.marginLeft = s.marginRight = 500;
    s.marginTop = s.marginBottom = 1000;
    s.lineHeight = lineHeight;
    s.titleHeight = 600;
    s.lineSpacing = 20;
    return s;
}

// Gives the number of columns in each part, so 4/4/2 means three parts. Parts count from 1.
std::string PartsOf(const CListPrintLayout& layout)
{
    std::string s;
    for (int part = 1; part <= layout.Parts(); ++part)
        s += std::to_string(layout.ColumnsOfPart(part).size()) + (part < layout.Parts() ? "/" : "");
    return s;
}

TEST(ListPrintLayout, ColumnsInPartsOrShrunk)
{
    // A column takes its width and one character more, and the line one at its start: four columns
    // need 1 + 4 * 21 = 85 characters, a fifth would need 106, so a part holds four.
    const std::vector<int> tenOf20(10, 20);
    CListPrintLayout layout;
    ASSERT_EQ(layout.Prepare(A4(), tenOf20), 0u);
    EXPECT_EQ(layout.CharsPerLine(), 100);
    EXPECT_EQ(layout.Scale(), 100);
    EXPECT_EQ(PartsOf(layout), "4/4/2");
    EXPECT_EQ(layout.Columns()[4].start, 1) << "each part starts at character 1";
    // The column before it starts at 1 and is 20 wide, followed by one character between them: 1 +
    // 20 + 1.
    EXPECT_EQ(layout.Columns()[5].start, 22);

    ListPrintPageSetup shrink = A4();
    shrink.shrinkToWidth = true;
    ASSERT_EQ(layout.Prepare(shrink, tenOf20), 0u);
    // Ten columns need 1 + 10 * 21 = 211 characters and the scale is rounded down to a whole
    // percent. Rounding up to 48 would leave 20000 / 0.48 / 200 = 208 characters, too few.
    EXPECT_EQ(layout.Scale(), 47) << "100 x 100 / 211";
    EXPECT_EQ(PartsOf(layout), "10");
    // The box is 20000 / 0.47 = 42553 wide, which holds 212 whole characters of 200, enough for
    // the 211 needed.
    EXPECT_EQ(layout.CharsPerLine(), 212);
    EXPECT_EQ(layout.Width(), 42553) << "the box grows as the drawing shrinks";
    EXPECT_EQ(layout.LineHeight(), 400) << "the body font keeps its height";

    // Columns that fit are not scaled up.
    ASSERT_EQ(layout.Prepare(shrink, {5, 16, 40}), 0u);
    EXPECT_EQ(layout.Scale(), 100);
}

TEST(ListPrintLayout, OverWideColumnIsCutToTheLine)
{
    CListPrintLayout layout;
    ASSERT_EQ(layout.Prepare(A4(), {5, 250, 10}), 0u);
    // One character on either side of a column is kept, so 100 leaves 98. Such a column fills the
    // line alone, which puts its neighbours in parts of their own.
    EXPECT_EQ(layout.Columns()[1].width, 98);
    EXPECT_EQ(PartsOf(layout), "1/1/1");
}

TEST(ListPrintLayout, Bands)
{
    // A band that is not printed has the position -1. Number, header and footer take 600 each, the
    // title 600 with 150 above and below. With all bands and the number on top, the table starts
    // at 1000 + 600 + 600 + 900 = 3100, and the 25000 left above the footer band hold 52 lines of
    // 480.
    struct Case {
        const char* name;
        int pageNumberPos, headerPos, footerPos;
        bool title, titleEveryPage;
        int pageNumberY, headerY, titleY, footerY, tableTop, linesPage1, linesPage2;
    } cases[] = {
        // 277 mm of height, lines of 4.8 mm.
        {"nothing", 0, 0, 0, false, true, -1, -1, -1, -1, 1000, 57, 57},
        {"all, number on top", 5, 2, 3, true, true, 1000, 1600, 2350, 28300, 3100, 52, 52},
        {"all, number below", 2, 1, 1, true, true, 28300, 1000, 1750, 27700, 2500, 52, 52},
        {"title on page 1 only", 0, 0, 0, true, false, -1, -1, 1150, -1, 1900, 55, 57},
    };
    for (const Case& c : cases) {
        ListPrintPageSetup s = A4();
        s.pageNumberPos = c.pageNumberPos;
        s.headerPos = c.headerPos;
        s.footerPos = c.footerPos;
        s.title = c.title;
        s.titleEveryPage = c.titleEveryPage;
        CListPrintLayout layout;
        ASSERT_EQ(layout.Prepare(s, {5, 20}), 0u) << c.name;
        EXPECT_EQ(layout.PageNumberY(), c.pageNumberY) << c.name;
        EXPECT_EQ(layout.HeaderY(), c.headerY) << c.name;
        EXPECT_EQ(layout.TitleY(), c.titleY) << c.name;
        EXPECT_EQ(layout.FooterY(), c.footerY) << c.name;
        EXPECT_EQ(layout.TableTop(1), c.tableTop) << c.name;
        EXPECT_EQ(layout.LinesOnPage(1), c.linesPage1) << c.name;
        // A title on page 1 only gives its 900 back to the table from page 2 on: 26800 / 480 is 55
        // lines, 27700 / 480 is 57.
        EXPECT_EQ(layout.LinesOnPage(2), c.linesPage2) << c.name;
        EXPECT_EQ(layout.TitleOnPage(2), c.title && c.titleEveryPage) << c.name;
    }
}

TEST(ListPrintLayout, TextSitsInTheMiddleOfItsLine)
{
    CListPrintLayout layout;
    ASSERT_EQ(layout.Prepare(A4(), {5, 20}), 0u);
    // Lines of 480 with a 400 high text: 40 above and below it.
    EXPECT_EQ(layout.LineTop(1, 0), 1040);
    EXPECT_EQ(layout.LineTop(1, 2), 1000 + 960 + 40);
    EXPECT_EQ(layout.LineEdge(1, 3), 1000 + 1440);
    const ListPrintColumn& name = layout.Columns()[1];
    // The first column is 5 wide and starts at character 1, so the name starts at 1 + 5 + 1 = 7.
    EXPECT_EQ(layout.TextLeft(name), 7 * 200 + 500);
    // The column's edges lie half a character, 100, outside its text, so neighbouring columns
    // share an edge in the middle of the character between them.
    EXPECT_EQ(layout.ColumnLeft(name), 7 * 200 + 500 - 100);
    EXPECT_EQ(layout.ColumnRight(name), 27 * 200 + 500 + 100);
    EXPECT_EQ(layout.CellCapacity(name), 4000);
}

TEST(ListPrintLayout, WhatDoesNotFitThePaper)
{
    // Traced: a width of 1500 less the margins leaves 500, two characters of 200; a height of 2500
    // leaves 500, one line of 480. Shrinking 502 characters into 4 gives 0 percent after rounding
    // down. The 7055 high font leaves two characters and one line on the postcard.
    struct Case {
        const char* name;
        std::int32_t paperWidth, paperHeight;
        int lineHeight;
        bool shrink;
        std::vector<int> widths;
        std::uint32_t code;
    } cases[] = {
        {"margins eat the width", 1000, 29700, 400, false, {5}, list_print::kTooLarge},
        {"two characters a line", 1500, 29700, 400, false, {5}, list_print::kTooLarge},
        {"one line a page", 21000, 2500, 400, false, {5}, list_print::kTooLarge},
        {"shrinking below 1 %", 1800, 29700, 400, true, {500}, list_print::kShrinkTooSmall},
        {"a column of no width", 21000, 29700, 400, true, {5, 0}, list_print::kInvalid},
        {"no columns", 21000, 29700, 400, false, {}, list_print::kInvalid},
        {"a font of 200 pt on a postcard", 10000, 14800, 7055, false, {5}, list_print::kTooLarge},
    };
    for (const Case& c : cases) {
        ListPrintPageSetup s = A4(c.lineHeight);
        s.paperWidth = c.paperWidth;
        s.paperHeight = c.paperHeight;
        s.shrinkToWidth = c.shrink;
        // A fresh layout for each case keeps the results of one case from reaching the next.
        CListPrintLayout layout;
        EXPECT_EQ(layout.Prepare(s, c.widths), c.code) << c.name;
    }
    // The item-name row must leave room for a record line.
    ListPrintPageSetup s = A4();
    // The margins take 2000, so exactly three lines remain. Two header lines leave one for a
    // record and are accepted; three leave none.
    s.paperHeight = 2000 + 3 * 480;
    CListPrintLayout layout;
    ASSERT_EQ(layout.Prepare(s, {5}), 0u);
    EXPECT_EQ(layout.LinesOnPage(1), 3);
    EXPECT_EQ(layout.SetHeaderLines(2), 0u);
    EXPECT_EQ(layout.SetHeaderLines(3), list_print::kTooLarge);
}

// A fixed-pitch font: half-width characters are half the line height wide.
CListPrintCell Measured(const std::u16string& text, int h = 400)
{
    // The advances run parallel to the UTF-16 units of the text, one entry each. A character
    // outside the basic plane therefore has two entries, and the break must keep both on one line.
    CListPrintCell cell;
    cell.text = text;
    for (char16_t c : text)
        cell.advances.push_back(FixedPitchAdvance(c, h));
    return cell;
}

std::string Lines(const CListPrintCell& cell)
{
    // A line is a start and a length into the cell's own text. The bar closes each line, so an
    // empty line shows as a bar alone and a cell without lines as an empty string.
    std::string s;
    for (const auto& [start, length] : cell.lines)
        s += pctest::Utf8(std::u16string_view(cell.text).substr(start, length)) + "|";
    return s;
}

// The item-name row kept unwrapped turns line ends into blanks and cuts.
TEST(ListPrintLayout, CellTextsBreakIntoLines)
{
    // 〒100-0001 measures 400 + 8 * 200 = 2000 and just fits; one more digit wraps. A line end at
    // the end of the text adds no line, one at its start does. A character wider than the whole
    // cell becomes a star. Unwrapped, CR and LF become one blank each, so at 1000 the cut leaves
    // 郵便 and a single blank.
    struct Case {
        const char16_t* text;
        int capacity;
        bool unwrapped;
        const char* lines;
    } cases[] = {
        {u"東京都千代田区千代田1-1", 2000, false, "東京都千代|田区千代田|1-1|"},
        {u"山田\r\n太郎", 2000, false, "山田|太郎|"},
        {u"山田\r太郎", 2000, false, "山田|太郎|"},
        {u"〒100-0001", 2000, false, "〒100-0001|"},
        {u"〒100-00012", 2000, false, "〒100-0001|2|"},
        {u"ｶﾌﾞｼｷｶﾞｲｼｬ", 1000, false, "ｶﾌﾞｼｷ|ｶﾞｲｼｬ|"},
        {u"", 2000, false, ""},
        {u"株式会社\r\n", 2000, false, "株式会社|"},
        {u"\r\n営業部", 2000, false, "|営業部|"},
        {u"マンション\r\n\r\n301号", 2000, false, "マンション||301号|"},
        {u"AB漢", 200, false, "A|B|*|"},
        {u"03-1234-5678", 1600, false, "03-1234-|5678|"},
        // A character outside the basic plane is one character, never two halves.
        {u"𠮷田恵子", 800, false, "𠮷田|恵子|"},
        {u"山𠮷田", 800, false, "山𠮷|田|"},
        {u"𩸽の塩焼き", 1200, false, "𩸽の塩|焼き|"},
        {u"𠮷", 200, false, "*|"},
        {u"𠮷田", 200, false, "*|*|"},
        {u"郵便\r\n番号", 2000, true, "郵便  番号|"},
        {u"郵便\r\n番号", 1000, true, "郵便 |"},
        {u"漢字", 200, true, "*|"},
        {u"No.", 1000, true, "No.|"},
        {u"", 1000, true, ""},
    };
    for (const Case& c : cases) {
        // The unwrapped text has to be made before measuring, because the advances must match the
        // text that is broken.
        CListPrintCell cell = Measured(c.unwrapped ? UnwrappedCellText(c.text) : std::u16string(c.text));
        // Stars are written into the cell's text itself, so Lines has to read the cell after this
        // call.
        BreakCellText(cell, c.capacity, 200, c.unwrapped);
        EXPECT_EQ(Lines(cell), c.lines) << pctest::Utf8(c.text) << " in " << c.capacity;
    }
}

// Lines break as a card's text frames break them: a house, phone or postal
// number, a full-width one too, an address's floor, an e-mail address and a
// Latin word stay whole where they fit a line; 〒 stays with its code.
TEST(ListPrintLayout, NumbersCodesAndWordsAreNotCutInTwo)
{
    // 721-1 would end at 3400 on a line of 3200 and moves down whole. The phone number is 2600
    // wide: it stays whole in 3000 but must break after a hyphen in 2400. The mail address, longer
    // than its line, breaks after a dot or the @ sign. （東 would still fit in 2800, but ） would
    // then start a line, so the bracket moves down with its contents.
    struct Case {
        const char16_t* text;
        int capacity;  // one full-width character is 400
        const char* lines;
    } cases[] = {
        {u"京都府京都市下京区東塩小路町721-1", 3200, "京都府京都市下京|区東塩小路町|721-1|"},
        {u"東京都港区芝公園4-10-20", 2000, "東京都港区|芝公園|4-10-20|"},
        {u"TEL 090-1234-5678", 3000, "TEL|090-1234-5678|"},
        {u"携帯090-1234-5678", 2400, "携帯090-|1234-5678|"},
        {u"住所〒606-8501", 2000, "住所|〒606-8501|"},
        {u"ハイツ桜橋Ｂ棟３Ｆ", 3200, "ハイツ桜橋Ｂ棟|３Ｆ|"},
        {u"下連雀３－１５－２", 2800, "下連雀|３－１５－２|"},
        {u"yamada.taro@example.co.jp", 2000, "yamada.|taro@|example.|co.jp|"},
        {u"Maison de Ville", 1600, "Maison|de Ville|"},
        // Nothing a line may not start with starts one.
        {u"桜橋２丁目（東）です。", 2800, "桜橋２丁目|（東）です。|"},
    };
    for (const Case& c : cases) {
        CListPrintCell cell = Measured(c.text);
        BreakCellText(cell, c.capacity, 200, false);
        // Blanks at a break are dropped from the line's length, so TEL and Maison show no blank
        // before the bar.
        EXPECT_EQ(Lines(cell), c.lines) << pctest::Utf8(c.text) << " in " << c.capacity;
    }
}

// A page of ten lines: one for the item names, nine for records.
CListPrintLayout TenLines()
{
    // Without spacing a line is 400 high, and 6000 less 2000 of margins gives exactly ten.
    ListPrintPageSetup s = A4();
    s.lineSpacing = 0;
    s.paperHeight = 6000;
    CListPrintLayout layout;
    EXPECT_EQ(layout.Prepare(s, {5, 20}), 0u);
    EXPECT_EQ(layout.LinesOnPage(1), 10);
    EXPECT_EQ(layout.SetHeaderLines(1), 0u);
    return layout;
}

struct Walk {
    std::string slices;
    // Holds the code, whether the list ended on this page, and the state from which the next page
    // goes on.
    ListPrintPageEnd end;
};

Walk WalkPage(const CListPrintLayout& layout, int page, ListPrintState start, const std::vector<int>& lines)
{
    Walk walk;
    // Records count from 1, the vector from 0, hence the record - 1 when the walk asks how many
    // lines a record has.
    walk.end = WalkListPrintPage(
        layout, page, start, static_cast<int>(lines.size()), [&](int record) { return lines[record - 1]; },
        [&](const ListPrintSlice& s) {
            walk.slices += "r" + std::to_string(s.record) + ":" + std::to_string(s.firstLine) + "+" +
                           std::to_string(s.count) + "@" + std::to_string(s.pageLine) + " ";
        });
    return walk;
}

TEST(ListPrintLayout, RecordsContinueOnTheNextPage)
{
    const CListPrintLayout layout = TenLines();
    // A record taller than a whole page (20 lines) spreads over three pages.
    const std::vector<int> lines = {2, 3, 5, 20, 1};
    // Records 1 and 2 use five of the nine lines, so record 3 gets four and its fifth line opens
    // page 2. Record 4 then takes 8, 9 and 3 lines, 20 in all, before record 5 follows.
    const char* expected[] = {
        "r1:0+2@1 r2:0+3@3 r3:0+4@6 ",
        "r3:4+1@1 r4:0+8@2 ",
        "r4:8+9@1 ",
        "r4:17+3@1 r5:0+1@4 ",
    };
    ListPrintState state;
    for (int page = 1; page <= 4; ++page) {
        const Walk walk = WalkPage(layout, page, state, lines);
        EXPECT_EQ(walk.slices, expected[page - 1]) << "page " << page;
        EXPECT_EQ(walk.end.code, 0u);
        EXPECT_EQ(walk.end.last, page == 4) << "page " << page;
        // The end of one page is the only link to the next, so pages have to be walked in order.
        state = walk.end.next;
    }
    EXPECT_EQ(state, (ListPrintState{6, 0}));
}

TEST(ListPrintLayout, AFullPageEndsExactly)
{
    const CListPrintLayout layout = TenLines();
    // Nine lines fill the page exactly; the end must be seen here, or an empty page would follow.
    const Walk nine = WalkPage(layout, 1, {}, std::vector<int>(9, 1));
    EXPECT_TRUE(nine.end.last) << "nine one-line records fill the page and end the list";
    const Walk ten = WalkPage(layout, 1, {}, std::vector<int>(10, 1));
    EXPECT_FALSE(ten.end.last);
    EXPECT_EQ(ten.end.next, (ListPrintState{10, 0}));
    const Walk rest = WalkPage(layout, 2, ten.end.next, std::vector<int>(10, 1));
    EXPECT_EQ(rest.slices, "r10:0+1@1 ");
    EXPECT_TRUE(rest.end.last);
    // Empty records take one line each.
    const Walk empty = WalkPage(layout, 1, {}, {0, 0, 2});
    // A record with no lines still prints one, which keeps its row in the table and moves the
    // following records down.
    EXPECT_EQ(empty.slices, "r1:0+1@1 r2:0+1@2 r3:0+2@3 ");
    // A continuation past the record's lines is a fault of the caller.
    const Walk past = WalkPage(layout, 2, {1, 5}, {3});
    EXPECT_EQ(past.end.code, list_print::kTooLarge);
}

}  // namespace
