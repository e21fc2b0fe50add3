// The open address book as the list print's rows: item names, record texts
// in the list's order, a range of display numbers, the number column, and
// stored item lists met with the book's own columns.
#include "print/ListPrintBookSource.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engines/addressbook/SampleBook.h"
#include "TestText.h"
#include "addressbook/Adl.h"
#include "uilib/text/WideString.h"

namespace {

// The column id of the name in the book. It serves both as an item id in the printed list and as a
// key for LookUpColumn.
constexpr std::int16_t kName = 14;

class ListPrintBookSourceTest : public testing::Test {
protected:
    // The source takes no book as an argument and reads the one opened here, so the book must be
    // filled before a test builds a source. A failed ASSERT skips the test body, but TearDown
    // still runs.
    void SetUp() override
    {
        ASSERT_EQ(ADL_AppInit(), 0);
        ASSERT_EQ(adltest::FillSampleBook(6), 6);
        settings_.fitChars = 100;
        // Column 0 of the source is the number column and column 1 the name, with widths in
        // characters. Both are well inside the 100 characters of fitChars.
        printed_ = {{CListPrintItem::kNumberColumn, 5, u"No."}, {kName, 16, u"氏名"}};
    }
    void TearDown() override { ADL_AppTerm(); }
    std::string Cell(CListPrintBookSource& source, int row, int column, bool* number = nullptr)
    {
        bool isNumber = false;
        std::wstring text;
        // Even a row past the range is expected to return 0 with an empty text, so this check
        // holds for those calls as well.
        EXPECT_EQ(source.GetCellText(row, column, isNumber, text), 0);
        if (number)
            *number = isNumber;
        return pctest::Utf8(U16Of(text));
    }

    CListPrintSettings settings_;
    CListPrintItemArray printed_;
};

TEST_F(ListPrintBookSourceTest, RowsFollowTheListsOrder)
{
    CListPrintBookSource source(printed_, settings_);
    // Row 0 carries the item names; records start at row 1.
    EXPECT_EQ(Cell(source, 0, 0), "No.");
    EXPECT_EQ(Cell(source, 0, 1), "氏名");
    bool number = false;
    EXPECT_EQ(Cell(source, 3, 0, &number), "");
    // The text of a number cell stays empty and the flag tells the caller to put the row number
    // there.
    EXPECT_TRUE(number) << "the number column asks for the row number";
    const char* names[] = {"佐藤　太郎", "鈴木　健太", "高橋　翔", "田中　浩二", "伊藤　花子"};
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(Cell(source, row, 1), names[row - 1]) << "row " << row;

    // A deleted record: the rows close up instead of printing a gap.
    ASSERT_EQ(ADL_DelRecord(source.RecordOfRow(2)), 0);
    // The same source object is asked again after the deletion: row 2 now gives the former third
    // record and row 4 the former fifth, so rows are not fixed when the source is built.
    EXPECT_EQ(Cell(source, 2, 1), "高橋　翔");
    EXPECT_EQ(Cell(source, 4, 1), "伊藤　花子");
}

TEST_F(ListPrintBookSourceTest, ARangeOfDisplayNumbers)
{
    // Mode 2 limits the rows to the display numbers from 3 to 4, both included. They are counted
    // from row 1 again, so number 3 is row 1 and number 4 is row 2.
    settings_.rangeMode = 2;
    settings_.rangeFrom = 3;
    settings_.rangeTo = 4;
    CListPrintBookSource source(printed_, settings_);
    EXPECT_EQ(Cell(source, 1, 1), "高橋　翔");
    EXPECT_EQ(Cell(source, 2, 1), "田中　浩二");
    EXPECT_EQ(source.RecordOfRow(3), -1) << "past the range";
    EXPECT_EQ(Cell(source, 3, 1), "");
    // The item-name row has no record behind it and gives -1, just like a row past the range.
    EXPECT_EQ(source.RecordOfRow(0), -1);
}

TEST_F(ListPrintBookSourceTest, WidthsAreCutToTheLine)
{
    printed_[1].width = 120;
    settings_.fitChars = 40;
    CListPrintBookSource source(printed_, settings_);
    int width = 0;
    EXPECT_EQ(source.GetColumnWidth(1, width), 0);
    // Two characters of the line are kept back, so 120 is cut to 40 - 2 = 38, while the width of 5
    // already fits and is left alone.
    EXPECT_EQ(width, 38);
    EXPECT_EQ(source.GetColumnWidth(0, width), 0);
    EXPECT_EQ(width, 5);
}

TEST_F(ListPrintBookSourceTest, StoredListsMeetTheBooksColumns)
{
    std::vector<std::int16_t> columns;
    ASSERT_TRUE(CListPrintBookSource::ReadBookColumns(columns));
    ASSERT_FALSE(columns.empty());
    EXPECT_NE(std::find(columns.begin(), columns.end(), kName), columns.end()) << "the name can be printed";
    ListPrintColumnInfo name;
    ASSERT_TRUE(CListPrintBookSource::LookUpColumn(kName, name));
    EXPECT_FALSE(name.name.empty());
    EXPECT_TRUE(name.shown == 0 || name.shown == 1);
    EXPECT_GT(name.width, 0);

    // A list stored with an item since removed from the book.
    const std::vector<ListPrintBlobEntry> stored = {{CListPrintItem::kNumberColumn, true, 5}, {kName, true, 20},
                                                    {30000, true, 10}};
    CListPrintItemArray printed, notPrinted;
    // The id 30000 is not among the book's columns, so it must land in neither list. The two
    // others stay in their stored order, which puts the name at index 1.
    LoadListPrintItems(stored, columns, &CListPrintBookSource::LookUpColumn, false, printed, notPrinted);
    ASSERT_EQ(printed.size(), 2u);
    // The name is taken from the book but the width from the stored entry, here 20.
    EXPECT_EQ(printed[1].name, name.name);
    EXPECT_EQ(printed[1].width, 20);
    EXPECT_FALSE(notPrinted.empty()) << "the book's other columns are offered, not printed";
    for (const CListPrintItem& item : notPrinted)
        EXPECT_NE(item.id, 30000);
}

}  // namespace
