// The list print's settings: sizes in tenths, fills, stored item lists and
// how they meet the address book's current columns, the page-break markers
// of the width list.
#include <gtest/gtest.h>

#include <map>

#include "print/core/ListPrintSettings.h"

namespace {

// Point sizes become whole tenths by cutting, not rounding, once a thousandth of a point is added.
// So 10.45 becomes 10.451 and gives 104, while 10.49999 becomes 10.50099 and gives 105.
TEST(ListPrintSettings, PointsToTenths)
{
    struct Case {
        double points;
        int tenths;
    } cases[] = {
        {9.9999, 100}, {10.45, 104}, {10.49999, 105}, {10.5, 105}, {10.0, 100},
        {3.0, 30}, {500.0, 5000}, {7.3, 73},
        // The added thousandth reaches the next tenth only from .x99 on.
        {11.99, 119}, {11.999, 120},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointsToTenths(c.points), c.tenths) << c.points;
}

// Fills 8 to 17 come back as pattern 17 with the colour mixed into white in steps of ten percent:
// 8 is 10 %, 12 is 50 % and 17 is the full colour. Fills 0 to 7 keep both pattern and colour.
TEST(ListPrintSettings, FillsAboveSevenAreTints)
{
    const std::uint32_t blue = 0xFF0000;  // 0x00BBGGRR
    EXPECT_EQ(JobFill(17, blue).pattern, 17);
    EXPECT_EQ(JobFill(17, blue).color, blue) << "100 % is the colour itself";
    // Blue stays at FF because white has it full too. Green and red fall by a tenth of 255 to
    // 229.5, which is rounded up to 230, or E6.
    const ListPrintFill light = JobFill(8, blue);
    EXPECT_EQ(light.pattern, 17);
    EXPECT_EQ(light.color, 0xFFE6E6u) << "10 % of blue in white";
    // Half of black in white is 127.5 per channel, rounded up to 128, or 80 in hex.
    const ListPrintFill half = JobFill(12, 0x000000);
    EXPECT_EQ(half.color, 0x808080u);
    for (int hatch = 0; hatch <= 7; ++hatch) {
        EXPECT_EQ(JobFill(hatch, 0x123456).pattern, hatch);
        EXPECT_EQ(JobFill(hatch, 0x123456).color, 0x123456u);
    }
}

TEST(ListPrintSettings, SimpleRecordAndStripes)
{
    CListPrintSettings simple = CListPrintSettings::Simple();
    EXPECT_EQ(simple.shrinkToWidth, 1);
    EXPECT_EQ(simple.rowFill[kItemNameRow], 17);
    EXPECT_EQ(simple.rowFill[kOddRow], 0);
    EXPECT_EQ(simple.rowFill[kEvenRow], 17);
    EXPECT_EQ(simple.rowShadowColor[kOddRow], 0u);
    EXPECT_EQ(simple.rowFillColor[kOddRow], 0u);
    // Turning the stripes off clears the fill of the item name row as well as that of the even
    // rows, but leaves the colours alone, so that turning them on again needs no colour choice.
    simple.SetStripes(false);
    EXPECT_EQ(simple.rowFill[kItemNameRow], 0);
    EXPECT_EQ(simple.rowFill[kEvenRow], 0);
    EXPECT_EQ(simple.rowFillColor[kEvenRow], 0xFEF8F5u) << "the colour waits for stripes again";
    const CListPrintSettings tabbed;
    EXPECT_EQ(tabbed.rowShadowColor[kEvenRow], 0xAAAAAAu);
    EXPECT_EQ(tabbed.rowFillColor[kOddRow], 0xFFFFFFu);
}

// The three calls share one list and one settings object, so their order matters: each call prunes
// the list in place and the next starts from what is left.
TEST(ListPrintSettings, PruneAndCheck)
{
    CListPrintSettings settings;
    settings.fitChars = 22;
    CListPrintItemArray printed = {{-20, 5, u"No."}, {3, 0, u"氏名"}, {4, 30, u"住所1"}};
    EXPECT_EQ(PruneAndCheckItems(printed, settings), 0u);
    ASSERT_EQ(printed.size(), 2u) << "a width of 0 leaves the print";
    // Two characters of the line are not available to a column, so a width of 30 with 22 fitting
    // characters is cut to 22 - 2 = 20.
    EXPECT_EQ(EffectiveColumnWidth(printed[1].width, settings.fitChars), 20);

    settings.rangeMode = 2;
    settings.rangeFrom = 10;
    settings.rangeTo = 9;
    EXPECT_EQ(PruneAndCheckItems(printed, settings), kReversedRange);

    // With 2 fitting characters every effective width is 0 and the list is emptied. The range is
    // still 10 to 9 here, so this also fixes that an empty list is reported ahead of a reversed
    // range.
    settings.fitChars = 2;  // nothing fits
    EXPECT_EQ(PruneAndCheckItems(printed, settings), kNoPrintedItem);
    EXPECT_TRUE(printed.empty());
}

// Mode 1 counts the displayed records, mode 2 the range with both ends included (10 to 20 is 11),
// and mode 3 the selected records. Mode 0 is turned into mode 1. The end of the range is changed
// only in mode 2, when it lies before the start.
TEST(ListPrintSettings, RangeRadios)
{
    struct Case {
        int mode, from, to;
        int rangeMode, rangeTo, printCount;
    } cases[] = {
        {1, 1, 300, 1, 300, 300},
        {2, 10, 20, 2, 20, 11},
        {2, 10, 5, 2, 10, 1},  // the end follows the start up
        {2, 300, 300, 2, 300, 1},
        {3, 1, 300, 3, 300, 12},
        {0, 10, 20, 1, 20, 300},
    };
    for (const Case& c : cases) {
        CListPrintSettings s;
        s.displayedCount = 300;
        s.selectedCount = 12;
        s.rangeFrom = c.from;
        s.rangeTo = c.to;
        UpdateListPrintRange(s, c.mode);
        EXPECT_EQ(s.rangeMode, c.rangeMode) << c.mode << " " << c.from << "-" << c.to;
        EXPECT_EQ(s.rangeTo, c.rangeTo) << c.mode << " " << c.from << "-" << c.to;
        EXPECT_EQ(s.printCount, c.printCount) << c.mode << " " << c.from << "-" << c.to;
    }
}

TEST(ListPrintSettings, CopyLimits)
{
    EXPECT_EQ(ListPrintMaxCopies(0), 999) << "nothing told";
    EXPECT_EQ(ListPrintMaxCopies(1), 999);
    EXPECT_EQ(ListPrintMaxCopies(5), 5);
    EXPECT_EQ(ListPrintMaxCopies(999), 999);
    // 70000 - 65536 = 4464. The 999 stands in only for a reported 0 or 1 and is not an upper bound
    // on the result.
    EXPECT_EQ(ListPrintMaxCopies(70000), 4464) << "kept in 16 bits";
}

TEST(ListPrintSettings, TypedSizesAndTheCharactersThatFit)
{
    CListPrintSettings s;
    EXPECT_TRUE(SetListPrintFontSizeMm(s, 5.0));
    // 5 mm is 5 × 72 / 25.4 points.
    EXPECT_NEAR(s.fontSize, 14.173, 0.001);
    EXPECT_FALSE(SetListPrintFontSizeMm(s, 5.0)) << "the same size again changes nothing";

    // The answer and count are what the measuring callback gives back; the remaining fields are
    // what must come of them. A count of 2 brings a message even though the callback answered 0,
    // as two characters leave a column no width.
    struct Case {
        double points;
        std::uint32_t answer;
        int count;
        int askedTenths, fitChars;
        std::uint32_t message;
    } cases[] = {
        {10.5, 0, 80, 105, 80, 0},
        {10.56, 0, 80, 105, 80, 0},  // the fraction dropped, not rounded
        {72.0, 0, 2, 720, 2, 0x0F8010C2},
        {200.0, 0x0F8010C2, 0, 2000, 0, 0x0F8010C2},
        {10.0, 0x0F8010BD, 0, 100, 55, 0x0F8010BD},  // fitChars as it was
    };
    for (const Case& c : cases) {
        CListPrintSettings settings;
        settings.fontSize = c.points;
        settings.fitChars = 55;
        // Stays -1 if the callback is never called, so the check on the tenths also proves that
        // the measuring took place.
        int asked = -1;
        const std::uint32_t message = RecountFitChars(settings, [&](int tenths, int& count) {
            asked = tenths;
            count = c.count;
            return c.answer;
        });
        EXPECT_EQ(asked, c.askedTenths) << c.points;
        EXPECT_EQ(settings.fitChars, c.fitChars) << c.points;
        EXPECT_EQ(message, c.message) << c.points;
    }
}

// The blob holds parallel arrays with room for 240 entries: 16-bit ids from byte 0, one-byte
// printed flags from 480, 16-bit widths from 720, and the 16-bit entry count at 1200, low bytes
// first. Since this is the stored form, moving an offset would make lists already saved
// unreadable.
TEST(ListPrintSettings, BlobLayoutOnDisk)
{
    const std::vector<ListPrintBlobEntry> entries = {{-20, true, 5}, {3, true, 16}, {0x1234, false, 300}};
    std::uint8_t blob[kListPrintBlobSize];
    ASSERT_TRUE(EncodeListPrintBlob(entries, blob));
    EXPECT_EQ(blob[0], 0xEC);  // -20 little-endian
    EXPECT_EQ(blob[1], 0xFF);
    EXPECT_EQ(blob[4], 0x34);
    EXPECT_EQ(blob[5], 0x12);
    EXPECT_EQ(blob[480], 1);
    EXPECT_EQ(blob[482], 0);
    // The third entry's width sits 2 × 2 bytes into the widths. 300 needs both bytes, 2C and 01,
    // which shows that widths are not cut to 8 bits.
    EXPECT_EQ(blob[720 + 4], 300 & 0xFF);
    EXPECT_EQ(blob[720 + 5], 300 >> 8);
    EXPECT_EQ(blob[1200], 3);
    EXPECT_EQ(blob[1201], 0);
    const auto back = DecodeListPrintBlob(blob);
    ASSERT_EQ(back.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back[i].id, entries[i].id);
        EXPECT_EQ(back[i].printed, entries[i].printed);
        EXPECT_EQ(back[i].width, entries[i].width);
    }
    EXPECT_FALSE(EncodeListPrintBlob({}, blob)) << "nothing is written for an empty list";
    // The high byte is still 0, so the count reads as 255 and has to be held to 240 to keep the
    // reading inside the arrays.
    blob[1200] = 0xFF;  // a count beyond 240 reads 240 entries
    EXPECT_EQ(DecodeListPrintBlob(blob).size(), 240u);
}

// Printed items go first, so a list that is too long loses entries from the end of the not printed
// ones. The marker with id -10 takes up no place: two printed entries leave 238 for the others,
// and the last is 100 + 237.
TEST(ListPrintSettings, BlobOfArraysSkipsMarkersAndStopsAt240)
{
    CListPrintItemArray printed = {{-20, 5, u"No."}, {-10, 1, u""}, {3, 16, u"氏名"}};
    CListPrintItemArray notPrinted;
    for (int i = 0; i < 300; ++i)
        notPrinted.push_back({static_cast<std::int16_t>(100 + i), 10, u"項目"});
    const auto entries = ListPrintBlobOf(printed, notPrinted);
    ASSERT_EQ(entries.size(), 240u);
    EXPECT_EQ(entries[0].id, -20);
    EXPECT_EQ(entries[1].id, 3);
    EXPECT_TRUE(entries[1].printed);
    EXPECT_FALSE(entries[2].printed);
    EXPECT_EQ(entries[239].id, 100 + 237);
}

// A small address book: columns with their shown flag, width and name.
struct BookColumns {
    std::map<std::int16_t, ListPrintColumnInfo> columns;
    // The map sorts by id, so the book's own column order is kept apart. Loading appends new
    // columns in this order.
    std::vector<std::int16_t> order;
    void Add(std::int16_t id, int shown, int width, std::u16string name)
    {
        columns[id] = {shown, width, std::move(name)};
        order.push_back(id);
    }
    ListPrintColumnLookup Lookup() const
    {
        // The lookup holds a pointer to this book, not a copy, so the book must outlive it. For an
        // unknown id it returns false and leaves info untouched.
        return [this](std::int16_t id, ListPrintColumnInfo& info) {
            const auto it = columns.find(id);
            if (it == columns.end())
                return false;
            info = it->second;
            return true;
        };
    }
};

BookColumns AddressBook()
{
    BookColumns book;
    book.Add(1, 1, 16, u"氏名");
    book.Add(2, 1, 16, u"フリガナ");
    book.Add(5, 1, 8, u"〒");
    book.Add(6, 1, 40, u"住所1");
    book.Add(7, 0, 40, u"住所2");
    book.Add(9, 1, 14, u"電話");
    book.Add(12, 2, 10, u"内部");  // not offered for printing
    return book;
}

std::vector<std::int16_t> Ids(const CListPrintItemArray& items)
{
    std::vector<std::int16_t> ids;
    for (const auto& item : items)
        ids.push_back(item.id);
    return ids;
}

// Stored order and printed flags win over the book, deleted columns drop out, and columns the book
// has gained are added to the end of the not printed list. Column 9 lands there although its shown
// flag is 1; column 12, with flag 2, is left out. The number column -20 is kept although the book
// does not know it.
TEST(ListPrintSettings, LoadingMeetsTheCurrentColumns)
{
    const BookColumns book = AddressBook();
    // Stored when the book still had column 4 (since deleted) and no 9 yet.
    const std::vector<ListPrintBlobEntry> stored = {
        {-20, true, 4}, {1, true, 20}, {4, true, 30}, {6, true, 36}, {2, false, 12}, {7, false, 40}, {5, false, 8}};
    CListPrintItemArray printed, notPrinted;
    LoadListPrintItems(stored, book.order, book.Lookup(), false, printed, notPrinted);
    EXPECT_EQ(Ids(printed), (std::vector<std::int16_t>{-20, 1, 6}));
    EXPECT_EQ(Ids(notPrinted), (std::vector<std::int16_t>{2, 7, 5, 9})) << "the new column comes last, not printed";
    EXPECT_EQ(printed[0].name, u"No.");
    EXPECT_EQ(printed[1].name, u"氏名");
    EXPECT_EQ(printed[1].width, 20) << "stored widths stay";
    EXPECT_EQ(notPrinted[3].width, 14) << "a new column takes its default width";

    // The same arrays are passed again, still filled from the first load. The width of 5 at index
    // 0 also shows that loading replaces their contents instead of appending.
    LoadListPrintItems(stored, book.order, book.Lookup(), true, printed, notPrinted);
    EXPECT_EQ(printed[0].width, 5) << "reset: the number column is 5 wide";
    EXPECT_EQ(printed[1].width, 16);
    EXPECT_EQ(printed[2].width, 40);
}

// The room is counted on the stored entries before the deleted columns are dropped. Only column 1
// survives here, yet the list counts as full with 1 + 239 entries.
TEST(ListPrintSettings, AFullListGainsNoColumns)
{
    const BookColumns book = AddressBook();
    std::vector<ListPrintBlobEntry> stored;
    stored.push_back({1, true, 10});
    for (int i = 1; i < 240; ++i)
        stored.push_back({static_cast<std::int16_t>(1000 + i), false, 10});  // long gone
    CListPrintItemArray printed, notPrinted;
    LoadListPrintItems(stored, book.order, book.Lookup(), false, printed, notPrinted);
    EXPECT_EQ(Ids(printed), (std::vector<std::int16_t>{1}));
    EXPECT_TRUE(notPrinted.empty()) << "240 entries leave no room for the book's other columns";
}

TEST(ListPrintSettings, PageBreakMarkers)
{
    // Ids run from 1 in list order, so the shapes below read as positions.
    auto items = [](std::initializer_list<int> widths) {
        CListPrintItemArray list;
        std::int16_t id = 1;
        for (int w : widths)
            list.push_back({id++, static_cast<std::uint16_t>(w), u"項目"});
        return list;
    };
    // Writes items as their id and a space, and markers as their width between bars. A marker's
    // width holds its running number, so "1 2 |1|3 " is a first page with columns 1 and 2 and a
    // second with column 3.
    auto shape = [](const CListPrintItemArray& list) {
        std::string s;
        for (const auto& item : list)
            s += item.id == CListPrintItem::kPageBreak ? "|" + std::to_string(item.width) + "|"
                                                       : std::to_string(item.id) + " ";
        return s;
    };
    // For 10, 15, 20 on 40 the first two make 25 and stay together, while the third would bring 45
    // and moves to the next page. The width of 90 is cut to 40 - 2 = 38 and fills its page alone,
    // with no marker in front of it.
    struct Case {
        const char* name;
        CListPrintItemArray printed;
        int fitChars;
        const char* expected;
    } cases[] = {
        {"10, 15, 20 on 40", items({10, 15, 20}), 40, "1 2 |1|3 "},
        {"widest column alone", items({38, 38, 5}), 40, "1 |1|2 |2|3 "},
        {"over-wide is cut first", items({90, 5}), 40, "1 |1|2 "},
        {"zero width costs one", items({0, 37}), 40, "1 2 "},
        {"all on one page", items({5, 5, 5}), 40, "1 2 3 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shape(LayOutPageBreaks(c.printed, c.fitChars)), c.expected) << c.name;
    // Laid out again from a list that has markers: the old ones go.
    const auto once = LayOutPageBreaks(items({10, 15, 20}), 40);
    // Without dropping the old markers first, each new layout would leave another set of them in
    // the list and count their widths as columns.
    EXPECT_EQ(shape(LayOutPageBreaks(once, 40)), "1 2 |1|3 ");
}

}  // namespace
