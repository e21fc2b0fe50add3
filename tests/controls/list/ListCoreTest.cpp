// The list controls' portable core: item store, grid arithmetic, sorting,
// text searches on Japanese rows, picture detection, thumbnail boxes,
// thumbnails of plain bitmaps and the packs that hold them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/list/core/ListBoxItem.h"
#include "controls/list/core/ListGrid.h"
#include "controls/list/core/ListItems.h"
#include "controls/list/core/ListSearch.h"
#include "controls/list/core/PictureFormat.h"
#include "controls/list/core/PlainBitmap.h"
#include "controls/list/core/ThumbnailPack.h"

namespace {

// Appends the texts in the order given. Each new item is handed over by unique_ptr, so the list
// owns it, and the same list comes back to allow chaining.
CQxListItems& Fill(CQxListItems& items, const std::vector<std::u16string>& texts) {
    for (const auto& text : texts)
        items.Add(std::make_unique<CQxListBoxItem>(text));
    return items;
}

// Reads the labels in position order. The static_cast holds only because the tests here put
// nothing but CQxListBoxItem objects into the list; another item class would make it undefined
// behaviour.
std::vector<std::u16string> Labels(const CQxListItems& items) {
    std::vector<std::u16string> labels;
    for (int i = 0; i < items.Count(); ++i)
        labels.emplace_back(static_cast<CQxListBoxItem*>(items.ItemAt(i))->Label());
    return labels;
}

TEST(ListItems, PositionsAndIndicesFollowInsertionsAndRemovals) {
    CQxListItems items;
    Fill(items, {u"佐藤", u"鈴木", u"高橋"});
    // Insert hands back a raw pointer to the item it now owns. The test keeps that pointer across
    // a later removal of another item, so items must stay at their address while positions shift
    // around them.
    CqxListItem* tanaka = items.Insert(1, 1, std::make_unique<CQxListBoxItem>(u"田中"));
    EXPECT_EQ(Labels(items), (std::vector<std::u16string>{u"佐藤", u"田中", u"鈴木", u"高橋"}));
    EXPECT_EQ(items.IndexOf(tanaka), 1);
    EXPECT_EQ(items.ItemAt(3)->m_index, 3);  // moved up by the insertion
    EXPECT_EQ(items.IndexOf(items.ItemAt(3)), 3);
    // Removing position 0 must renumber what follows: 田中 goes from 1 to 0 and 高橋 from 3 to 2.
    // Position 3 is then out of range, and ItemAt answers nullptr there, just as it does for -1.
    items.Remove(items.ItemAt(0));
    EXPECT_EQ(items.IndexOf(tanaka), 0);
    EXPECT_EQ(tanaka->m_index, 0);
    EXPECT_EQ(items.ItemAt(2)->m_index, 2);
    EXPECT_EQ(items.ItemAt(3), nullptr);
    EXPECT_EQ(items.ItemAt(-1), nullptr);
    EXPECT_EQ(items.IndexOf(nullptr), -1);
    // This item was never handed to the list, so the lookup has to answer -1 whatever index the
    // item itself carries.
    CQxListBoxItem stranger(u"他人");
    EXPECT_EQ(items.IndexOf(&stranger), -1);
}

// The grid functions work on item indices, not pixels. A top is the index of the first item shown,
// and it has to be a multiple of the column count.
TEST(ListGrid, PagesAndTops) {
    struct Case {
        int count, columns, cells, lastTop;
    } cases[] = {
        {5, 2, 6, 0},  // 5 items in 3 rows × 2 columns fit on one page
        {7, 2, 6, 2},
        {0, 2, 6, 0},
        {10, 3, 9, 3},
    };
    // For 7 items in 2 columns there are 4 rows, and 6 cells show 3 of them, so the last page
    // starts at row 1, which is item 2. For 10 items in 3 columns with 9 cells it starts at item 3
    // in the same way.
    for (const Case& c : cases)
        EXPECT_EQ(LastPageTop(c.count, c.columns, c.cells), c.lastTop) << c.count << " items";
    // One row down from the top of 7 items in 3 × 2 shows items 2-6.
    EXPECT_EQ(TopFor(2, 7, 2, 6), 2);
    EXPECT_EQ(TopFor(5, 7, 2, 6), 2);  // never past the last page
    EXPECT_EQ(TopFor(3, 7, 2, 6), 2);  // row-aligned
    // The range covers whole rows: 10 items in 3 columns take 4 rows, so the last cell has index 4
    // × 3 − 1 = 11, although the last item is 9.
    EXPECT_EQ(ScrollRangeMax(10, 3), 11);
    // Showing an item below the page makes its row the last one.
    EXPECT_EQ(TopShowing(9, 0, 20, 1, 4), 6);
    // An item above the page becomes the new top, and one already visible leaves the top alone:
    // with top 5 and 4 rows, item 6 lies within 5 to 8. In the case before, item 9 as the last of
    // 4 rows gives 9 − 3 = 6.
    EXPECT_EQ(TopShowing(2, 5, 20, 1, 4), 2);
    EXPECT_EQ(TopShowing(6, 5, 20, 1, 4), 5);
    // A page is rows − 1 rows; up from the first page: the same column of row one.
    EXPECT_EQ(PageTarget(10, 20, 5, 1, true), 14);
    // A step is 4 rows of 1 column, so 18 would lead to 22, and the target stops at the last item,
    // 19.
    EXPECT_EQ(PageTarget(18, 20, 5, 1, true), 19);
    // With 2 columns a step is 4 × 2 = 8. From 3 that would be −5, so the target falls back to the
    // first row and keeps column 3 % 2 = 1. The next case has room: 12 − 2 × 2 = 8.
    EXPECT_EQ(PageTarget(3, 20, 5, 2, false), 1);
    EXPECT_EQ(PageTarget(12, 20, 3, 2, false), 8);
}

// The arguments are width, height, text height, wanted rows, columns and whether the wanted rows
// count. When the flag is false, the rows come from the height alone: 100 / 16 gives 6, and the 4
// pixels left over are not shared out.
TEST(ListGrid, ListBoxGridFromTheTextHeight) {
    // Rows of the text height; none when not one line fits.
    ListGridSize grid = ListBoxGrid(200, 100, 16, 1, 1, false);
    EXPECT_EQ(grid.rows, 6);
    EXPECT_EQ(grid.rowHeight, 16);
    // A height of 10 is below one text line of 16, so there are no cells, even when 3 rows are
    // asked for. Callers therefore have to cope with a grid of zero cells.
    EXPECT_EQ(ListBoxGrid(200, 10, 16, 3, 1, true).Cells(), 0);
    EXPECT_EQ(ListBoxGrid(200, 10, 16, 1, 1, false).Cells(), 0);
    // Wanted rows have priority while each is at least one line high.
    grid = ListBoxGrid(200, 100, 16, 4, 2, true);
    EXPECT_EQ(grid.rows, 4);
    EXPECT_EQ(grid.rowHeight, 25);
    EXPECT_EQ(grid.columns, 2);
    // Ten rows in 100 pixels would be 10 high, less than the text height of 16, so the wish is
    // dropped and the grid falls back to 6 rows of 16. Four rows above were 25 high and could
    // stay.
    grid = ListBoxGrid(200, 100, 16, 10, 1, true);
    EXPECT_EQ(grid.rows, 6);
    EXPECT_EQ(grid.rowHeight, 16);
    // Bitmap cells of 32 px in 70 × 70 leave a 6-px strip; an exact 3 × 4
    // grid in 300 × 200 has cells of 75 × 66.
    grid = FixedCellGrid(70, 70, 32, 32);
    EXPECT_EQ(grid.rows * grid.rowHeight, 64);
    EXPECT_EQ(grid.columns, 2);
    // Both sizes are divided as integers: 300 / 4 = 75 and 200 / 3 = 66, which leaves 2 pixels of
    // the height unused.
    grid = ExactGrid(300, 200, 3, 4);
    EXPECT_EQ(grid.columnWidth, 75);
    EXPECT_EQ(grid.rowHeight, 66);
}

TEST(ListGrid, AspectFittingAndThumbnailBox) {
    // The tighter side decides and the other is rounded down. For 400 × 300 the width of 86 binds
    // and the height is 64.5, cut to 64; for 300 × 400 the height of 70 binds and the width is
    // 52.5, cut to 52.
    EXPECT_EQ(FitAspect(400, 300, 86, 70).width, 86);
    EXPECT_EQ(FitAspect(400, 300, 86, 70).height, 64);
    EXPECT_EQ(FitAspect(300, 400, 86, 70).width, 52);
    EXPECT_EQ(FitAspect(10000, 1, 50, 50).height, 1);  // never 0
    // The margin of 5 comes off on both sides, so 96 becomes 86. With the fifth argument true the
    // height loses a further 16.
    ListSize box = ThumbnailBox(96, 96, 5, 12, true, false);
    EXPECT_EQ(box.width, 86);
    EXPECT_EQ(box.height, 70);
    // With the last argument true the box is square and takes the smaller side, so the width drops
    // from 86 to 70.
    box = ThumbnailBox(96, 96, 5, 12, true, true);
    EXPECT_EQ(box.width, 70);
    EXPECT_EQ(box.height, 70);
    // Two margins of 5 exceed a cell of 6; the width must stop at 0 and not become −4.
    box = ThumbnailBox(6, 6, 5, 12, false, true);
    EXPECT_EQ(box.width, 0);
}

TEST(ListSort, CodeUnitOrderAndSortedInserts) {
    CQxListItems items;
    Fill(items, {u"b", u"B", u"あいざわ", u"a", u"アイザワ"});
    // Reorder moves positions but leaves m_index as it was at insertion. The last step of this
    // test relies on that to undo both the sort and the reversal.
    items.Reorder([](const CqxListItem& x, const CqxListItem& y) { return ListBoxLess(x, y, 1); });
    // Case-sensitive, by UTF-16 code units: capitals first, hiragana before katakana.
    EXPECT_EQ(Labels(items), (std::vector<std::u16string>{u"B", u"a", u"b", u"あいざわ", u"アイザワ"}));
    // The third argument names the order: 1 for ascending, 2 for descending. It has to match the
    // order the items are in at the time, otherwise the position found means nothing.
    EXPECT_EQ(SortedInsertPosition(items, u"a", 1), 1);  // an equal text goes first
    EXPECT_EQ(SortedInsertPosition(items, u"ン", 1), 5);
    items.Reverse();
    EXPECT_EQ(Labels(items).front(), u"アイザワ");
    // After the reversal the order is アイザワ, あいざわ, b, a, B. The new b goes before the equal one at
    // position 2, so the rule for equal texts is the same in both directions.
    EXPECT_EQ(SortedInsertPosition(items, u"b", 2), 2);
    // Back to the unsorted order by index.
    items.Reorder([](const CqxListItem& x, const CqxListItem& y) { return x.m_index < y.m_index; });
    EXPECT_EQ(Labels(items), (std::vector<std::u16string>{u"b", u"B", u"あいざわ", u"a", u"アイザワ"}));
}

TEST(ListSearch, FoldingKeepsKanaAndVoicing) {
    CQxListItems items;
    Fill(items, {u"かとう", u"がっこう", u"カトウ", u"Kato", u"ｋａｔｏ", u"加藤"});
    // When exact is false, the text need only match part of a label, as か finds かとう. A found of -1
    // means no match.
    struct Case {
        const char16_t* text;
        bool exact, caseSensitive;
        int start, found;
    } cases[] = {
        {u"が", false, false, 0, 1},       // voicing is not folded away
        {u"か", false, false, 1, 0},       // nor does か find が (cyclic from 1)
        {u"カ", false, false, 0, 2},       // katakana is not hiragana
        {u"kato", true, false, 0, 3},      // ASCII folds
        {u"ＫＡＴＯ", false, false, 0, 4},  // full-width Latin folds within its own width
        {u"Kato", true, true, 4, 3},
        {u"kato", true, true, 0, -1},
        {u"加藤", true, false, 0, 5},
        {u"加藤さん", false, false, 0, -1},  // longer than every text
    };
    // The message shows only the first two bytes, which is one UTF-16 code unit. That stays within
    // bounds because no text in the table is empty.
    for (const Case& c : cases)
        EXPECT_EQ(FindListText(items, c.start, c.text, c.exact, c.caseSensitive), c.found)
            << std::string(reinterpret_cast<const char*>(c.text), 2);
    // A list without items has no valid start position, yet a search from 0 must end with -1.
    CQxListItems empty;
    EXPECT_EQ(FindListText(empty, 0, u"a", false, false), -1);
    EXPECT_TRUE(IsTypeAheadChar('a'));
    EXPECT_TRUE(IsTypeAheadChar('-'));
    EXPECT_FALSE(IsTypeAheadChar(' '));
    EXPECT_FALSE(IsTypeAheadChar(0xB1));  // a half-width kana byte
}

TEST(PictureFormat, ByContentThenByName) {
    // Pads the given start with zeros to 20 bytes, so that only the signature or the name can
    // decide the format. The start must not be longer than that, because the copy does not check
    // it.
    auto head = [](std::initializer_list<unsigned char> start) {
        std::vector<std::uint8_t> bytes(20, 0);
        std::copy(start.begin(), start.end(), bytes.begin());
        return bytes;
    };
    // The JFIF case has its letters at offset 6 with no other JPEG signature before them. The
    // metafile cases are recognised by name only: .EMF counts in capitals and with .bak behind it.
    // A name ending in .jpg does not help when the content is not a JPEG.
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char16_t* path;
        PictureFormat format;
    } cases[] = {
        {head({0x89, 'P', 'N', 'G'}), u"写真.bmp", PictureFormat::Png},  // content wins over the name
        {head({'B', 'M'}), u"a.png", PictureFormat::Bmp},
        {head({'G', 'I', 'F', '8'}), u"a", PictureFormat::Gif},
        {head({0xFF, 0xD8, 0xFF}), u"a", PictureFormat::Jpeg},
        {head({0, 0, 0, 0, 0, 0, 'J', 'F', 'I', 'F'}), u"a", PictureFormat::Jpeg},
        {head({1, 2, 3}), u"C:\\年賀\\絵.EMF.bak", PictureFormat::Metafile},
        {head({1, 2, 3}), u"絵.wmf", PictureFormat::Metafile},
        {head({1, 2, 3}), u"壊れた.jpg", PictureFormat::Unknown},
        {std::vector<std::uint8_t>{'B', 'M', 0}, u"短い.bmp", PictureFormat::Unknown},  // under 20 bytes
    };
    for (const Case& c : cases)
        EXPECT_EQ(SniffPictureFormat(c.bytes.data(), c.bytes.size(), c.path), c.format);
}

// A bitmap file of rows given from the top, each pixel {blue, green, red}.
using Pixel = std::array<std::uint8_t, 3>;
struct BitmapShape {
    int bits = 24;
    bool topDown = false;
    // Goes into the header only; the pixels are still written uncompressed. A non-zero value thus
    // differs from a good file in that one field.
    std::uint32_t compression = 0;
    std::int64_t cut = 0;  // bytes taken off the end
};
// Builds the file in memory with a 14-byte file header, a 40-byte info header and the pixels from
// byte 54. There must be at least one row, and all rows must be as long as the first, because the
// width is taken from it.
std::vector<std::uint8_t> BitmapFile(const std::vector<std::vector<Pixel>>& rows, BitmapShape shape = {}) {
    const int width = static_cast<int>(rows.front().size()), height = static_cast<int>(rows.size());
    // Stored rows are padded to whole groups of 32 bits. Four pixels of 24 bits are 96 bits and
    // stay at 12 bytes; five are 120 bits and become 16 bytes.
    const std::size_t stride = (static_cast<std::size_t>(width) * shape.bits + 31) / 32 * 4;
    // The zero fill also supplies the row padding, the fourth byte of 32-bit pixels and the header
    // fields that are not set below.
    std::vector<std::uint8_t> bytes(54 + stride * static_cast<std::size_t>(height), 0);
    // Writes the lowest count bytes of value, lowest byte first, as the format requires: 54 in
    // four bytes becomes 36 00 00 00 in hexadecimal.
    const auto put = [&](std::size_t at, std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, static_cast<std::uint32_t>(bytes.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(width), 4);
    // A negative height marks rows stored from the top. The cast keeps its two's complement bits,
    // so −4 is written as 0xFFFFFFFC.
    put(22, static_cast<std::uint32_t>(shape.topDown ? -height : height), 4);
    put(26, 1, 2);
    put(28, static_cast<std::uint32_t>(shape.bits), 2);
    put(30, shape.compression, 4);
    for (int y = 0; y < height; ++y) {
        // The default storage starts with the bottom row: with 4 rows, the top row 0 goes to
        // stored row 3.
        const int stored = shape.topDown ? y : height - 1 - y;
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                bytes[54 + static_cast<std::size_t>(stored) * stride + static_cast<std::size_t>(x * shape.bits / 8 + c)] =
                    rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)][static_cast<std::size_t>(c)];
    }
    // The cut comes last, after the full length has been written at byte 2, so the header still
    // claims the bytes that are gone.
    bytes.resize(bytes.size() - static_cast<std::size_t>(shape.cut));
    return bytes;
}

// The thumbnail of bytes at width x height, rows from the top; empty when
// the file is not a plain bitmap.
std::vector<std::vector<Pixel>> Thumbnail(const std::vector<std::uint8_t>& bytes, int width, int height) {
    // The picture refers to pixels held elsewhere, so bytes has to stay alive until the scaling is
    // done.
    const std::optional<PlainBitmap> picture = ReadPlainBitmap(bytes.data(), bytes.size());
    if (!picture)
        return {};
    // Output rows are padded to 4 bytes as well: 2 pixels take 6 bytes and get a stride of 8.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    // The fill value 0xEE occurs in none of the expected colours, so a pixel the scaler fails to
    // write shows up as a mismatch.
    std::vector<std::uint8_t> out(stride * static_cast<std::size_t>(height), 0xEE);
    ScalePlainBitmap(*picture, width, height, out.data(), stride);
    std::vector<std::vector<Pixel>> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = &out[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 3];
            rows[static_cast<std::size_t>(y)].push_back({p[0], p[1], p[2]});
        }
    return rows;
}

// The components are in file order, blue first, so kVermilion has 230 as its red.
constexpr Pixel kWhite{255, 255, 255}, kBlack{0, 0, 0}, kVermilion{30, 60, 230}, kIndigo{110, 40, 20};

// A New Year card's thumbnail in small: a white sky over a vermilion sun on
// the left and indigo on the right, black ground below.
const std::vector<std::vector<Pixel>> kCard = {
    {kWhite, kWhite, kWhite, kWhite},
    {kVermilion, kVermilion, kIndigo, kIndigo},
    {kBlack, kBlack, kBlack, kBlack},
    {kBlack, kBlack, kBlack, kBlack},
};

TEST(PlainBitmap, ThumbnailsAverageThePixelsTheyCoverWhicheverWayTheRowsAreStored) {
    // At half size each output pixel covers a block of 2 × 2, here two white and two vermilion
    // pixels, which is the mean of the two colours. The added 1 rounds halves up: blue is (255 +
    // 30 + 1) / 2 = 143.
    const Pixel skyAndSun{static_cast<std::uint8_t>((255 + 30 + 1) / 2), static_cast<std::uint8_t>((255 + 60 + 1) / 2),
                          static_cast<std::uint8_t>((255 + 230 + 1) / 2)};
    const Pixel skyAndIndigo{static_cast<std::uint8_t>((255 + 110 + 1) / 2), static_cast<std::uint8_t>((255 + 40 + 1) / 2),
                             static_cast<std::uint8_t>((255 + 20 + 1) / 2)};
    struct Case {
        const char* what;
        BitmapShape shape;
        int width, height;
        std::vector<std::vector<Pixel>> expected;
    } cases[] = {
        {"the same size, stored from the bottom", {}, 4, 4, kCard},
        {"the same size, stored from the top", {24, true}, 4, 4, kCard},
        {"32-bit pixels", {32}, 4, 4, kCard},
        {"half size", {}, 2, 2, {{skyAndSun, skyAndIndigo}, {kBlack, kBlack}}},
        {"half size from the top", {24, true}, 2, 2, {{skyAndSun, skyAndIndigo}, {kBlack, kBlack}}},
        {"one column of each half", {}, 2, 4, {{kWhite, kWhite}, {kVermilion, kIndigo}, {kBlack, kBlack}, {kBlack, kBlack}}},
        {"doubled", {}, 8, 8, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::vector<Pixel>> made = Thumbnail(BitmapFile(kCard, c.shape), c.width, c.height);
        // An empty expectation marks the enlarged case, which is worked out from kCard below.
        if (!c.expected.empty()) {
            EXPECT_EQ(made, c.expected);
            continue;
        }
        // Enlarged: each picture pixel becomes a block of two by two.
        ASSERT_EQ(made.size(), 8u);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(made[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)],
                          kCard[static_cast<std::size_t>(y / 2)][static_cast<std::size_t>(x / 2)]);
    }
}

// A photo-sized picture averaged into very few pixels: blocks past the
// multiplying table, and sums past 32 bits.
TEST(PlainBitmap, LargePicturesAverageIntoFewPixels) {
    constexpr int kSide = 4200;  // 17.6 million pixels: a white one sums past 2^32 in one pixel
    PlainBitmap picture;
    picture.width = picture.height = kSide;
    picture.bytesPerPixel = 3;
    // 4200 × 3 = 12600 is already a multiple of 4, so the rows need no padding.
    picture.stride = kSide * 3;
    std::vector<std::uint8_t> pixels(picture.stride * kSide, 0xFF);
    // The bottom half (stored first) pale grey.
    std::fill(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(picture.stride * kSide / 2), 0xC8);
    // The picture only borrows the buffer, which must outlive the scaling calls below.
    picture.pixels = pixels.data();
    struct Case {
        int width, height;
        std::vector<std::uint8_t> expected;  // blue of each pixel, rows from the top
    } cases[] = {
        {1, 1, {0xE4}},  // (255 + 200) / 2, rounded
        {1, 2, {0xFF, 0xC8}},
        {2, 2, {0xFF, 0xFF, 0xC8, 0xC8}},
    };
    for (const Case& c : cases) {
        // Eight bytes a row hold up to two pixels of 3 bytes plus padding, enough for the widest
        // case.
        std::vector<std::uint8_t> out(static_cast<std::size_t>(c.height) * 8, 0);
        ScalePlainBitmap(picture, c.width, c.height, out.data(), 8);
        // The source is grey throughout, so blue alone stands for the other two components.
        std::vector<std::uint8_t> blues;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                blues.push_back(out[static_cast<std::size_t>(y) * 8 + static_cast<std::size_t>(x) * 3]);
        EXPECT_EQ(blues, c.expected) << c.width << " x " << c.height;
    }
}

TEST(PlainBitmap, FilesThatAreNotPlainBitmapsAreLeftToTheDecoder) {
    const std::vector<std::uint8_t> good = BitmapFile(kCard);
    // The unchanged file has to be accepted first; otherwise the refusals below would prove
    // nothing about the one field each case alters.
    ASSERT_TRUE(ReadPlainBitmap(good.data(), good.size()));
    // Returns a copy of the good file with count bytes overwritten at the given offset, lowest
    // byte first.
    const auto with = [&](std::size_t at, std::uint32_t value, int count) {
        std::vector<std::uint8_t> bytes = good;
        for (int i = 0; i < count; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
        return bytes;
    };
    // Offset 40 for the pixels falls inside the 54 bytes of headers. Offset 0xFFFFFFF0 tests the
    // arithmetic: adding the 48 bytes of pixels in 32 bits would wrap to 32, which looks like a
    // place inside the 102-byte file.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"no signature", with(0, 'P', 1)},
        {"a palette of 256 colours", with(28, 8, 2)},
        {"run-length compressed", BitmapFile(kCard, {24, false, 1})},
        {"colour masks", BitmapFile(kCard, {32, false, 3})},
        {"one byte of pixels missing", BitmapFile(kCard, {24, false, 0, 1})},
        {"no width", with(18, 0, 4)},
        {"no height", with(22, 0, 4)},
        {"a negative width", with(18, 0xFFFFFFFC, 4)},
        {"a width past the limit", with(18, 20001, 4)},
        {"a height past the limit from the top", with(22, static_cast<std::uint32_t>(-20001), 4)},
        {"pixels inside the header", with(10, 40, 4)},
        {"pixels past the end", with(10, 0xFFFFFFF0, 4)},
        {"a header too short", with(14, 12, 4)},
        {"two planes", with(26, 2, 2)},
        {"only the headers", std::vector<std::uint8_t>(good.begin(), good.begin() + 54)},
        {"shorter than the headers", std::vector<std::uint8_t>(good.begin(), good.begin() + 40)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ReadPlainBitmap(c.bytes.data(), c.bytes.size())) << c.what;
}

TEST(PlainBitmap, AWrittenFileIsReadBackPixelForPixel) {
    // Five pixels a row: each stored row is padded to 16 bytes.
    const std::vector<std::vector<Pixel>> card = {
        {kWhite, kVermilion, kVermilion, kWhite, kIndigo},
        {kBlack, kWhite, kIndigo, kVermilion, kWhite},
        {kIndigo, kIndigo, kBlack, kBlack, kVermilion},
    };
    // The rows go in tightly packed, 15 bytes each, and that is the stride passed on; the writer
    // adds the padding byte itself.
    std::vector<std::uint8_t> rows;
    for (const auto& row : card)
        for (const Pixel& p : row)
            rows.insert(rows.end(), p.begin(), p.end());
    const std::vector<std::uint8_t> file = PlainBitmapFile(5, 3, rows.data(), 15);
    EXPECT_EQ(file.size(), 54u + 16u * 3u);
    // At the original size each output pixel covers exactly one source pixel, so the averaging
    // changes nothing and the comparison can be exact.
    EXPECT_EQ(Thumbnail(file, 5, 3), card);
}

// A pack of a New Year library's thumbnails, each entry a few bytes of its own.
struct PackCase {
    std::u16string name;
    int entry;  // -1: not in the pack
};

TEST(ThumbnailPack, EntriesAreFoundByTheirFileNamesWhateverTheCaseOfTheirLetters) {
    const std::vector<std::pair<std::u16string, std::vector<std::uint8_t>>> entries = {
        {u"nenga-01.bmp", {1, 2, 3}}, {u"暑中見舞い-02.bmp", {4, 5}}, {u"HIKKOSHI-03.BMP", {6}}};
    const std::vector<std::uint8_t> pack = WriteThumbnailPack(112, entries);
    // Reading takes two steps: the fixed header tells how long the header and directory are
    // together, and then only that much is needed to build the index.
    const std::size_t head = ThumbnailPackIndex::HeadSize(std::span(pack).first(ThumbnailPackIndex::kHeaderSize));
    ASSERT_GT(head, ThumbnailPackIndex::kHeaderSize);
    // The size of the whole pack is passed separately, because the head alone cannot show whether
    // the entries lie within the file.
    const std::optional<ThumbnailPackIndex> index = ThumbnailPackIndex::Read(std::span(pack).first(head), pack.size());
    ASSERT_TRUE(index);
    EXPECT_EQ(index->Side(), 112);
    const PackCase cases[] = {
        {u"nenga-01.bmp", 0},  {u"NENGA-01.BMP", 0},       {u"暑中見舞い-02.bmp", 1}, {u"暑中見舞い-02.BMP", 1},
        {u"hikkoshi-03.bmp", 2}, {u"nenga-01.bm", -1},     {u"nenga-01.bmpx", -1},  {u"", -1},
        {u"ｎenga-01.bmp", -1},  // a full-width letter is another name
        {u"nenga-02.bmp", -1},
    };
    for (const PackCase& c : cases) {
        const ThumbnailPackIndex::Entry* found = index->Find(c.name);
        if (c.entry < 0) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        const std::vector<std::uint8_t>& expected = entries[static_cast<std::size_t>(c.entry)].second;
        // The offset is widened before the addition so that the sum cannot wrap in 32 bits. The
        // assertion also guards the iterators built from it on the following line.
        ASSERT_LE(std::size_t{found->offset} + found->size, pack.size());
        EXPECT_EQ(std::vector<std::uint8_t>(pack.begin() + found->offset, pack.begin() + found->offset + found->size),
                  expected);
    }
    // The head alone is enough: the entries are read later, one by one.
    EXPECT_FALSE(ThumbnailPackIndex::Read(std::span(pack).first(head - 1), pack.size()));
}

TEST(ThumbnailPack, DamagedPacksAreRefused) {
    const std::vector<std::uint8_t> good = WriteThumbnailPack(112, {{u"nenga-01.bmp", {1, 2, 3, 4}}});
    // One directory entry is 36 bytes: a 4-byte name length, the 12 UTF-16 units of the name in 24
    // bytes, then 4 bytes each for offset and size.
    const std::size_t directory = 4 + 12 * 2 + 8;
    ASSERT_EQ(good.size(), ThumbnailPackIndex::kHeaderSize + directory + 4);
    const auto with = [&](std::size_t at, std::uint32_t value) {
        std::vector<std::uint8_t> bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
        return bytes;
    };
    // Places of the fields to damage: the name length opens the directory, and the offset follows
    // the length and the 24 bytes of the name.
    const std::size_t name = ThumbnailPackIndex::kHeaderSize, offset = name + 4 + 24, size = offset + 4;
    // A name of 13 units takes 26 bytes and leaves 6 of the 8 needed for offset and size. A size
    // of 5 reaches one byte past the 4 stored. Offset 0xFFFFFFFE plus 4 would wrap to 2 in 32
    // bits. The file size is a field of its own, so a cut file can be described without cutting
    // its bytes.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::uint64_t fileSize;
    } cases[] = {
        {"empty", {}, 0},
        {"another signature", [&] { auto b = good; b[7] = '2'; return b; }(), good.size()},
        {"no side", with(8, 0), good.size()},
        {"a side past any grid", with(8, 5000), good.size()},
        {"more entries than the directory holds", with(12, 2), good.size()},
        {"a count that would take gigabytes", with(12, 0x7FFFFFFF), good.size()},
        {"a directory past any pack", with(16, 0x7FFFFFFF), good.size()},
        {"a name with no letters", with(name, 0), good.size()},
        {"a name longer than any path", with(name, 261), good.size()},
        {"a name past the directory", with(name, 13), good.size()},
        {"an entry inside the directory", with(offset, 4), good.size()},
        {"an entry past the end", with(size, 5), good.size()},
        {"an entry whose end wraps round", with(offset, 0xFFFFFFFE), good.size()},
        {"a file cut inside its entry", good, good.size() - 1},
        {"a file cut inside its directory", good, ThumbnailPackIndex::kHeaderSize + 3},
    };
    for (const Case& c : cases) {
        // A pack may be refused here, with 0, or later by Read. The length also has to be compared
        // with the bytes at hand, because taking more from a span than it holds is undefined.
        const std::size_t head = ThumbnailPackIndex::HeadSize(c.bytes);
        EXPECT_FALSE(head != 0 && head <= c.bytes.size() &&
                     ThumbnailPackIndex::Read(std::span(c.bytes).first(head), c.fileSize))
            << c.what;
    }
    // The undamaged pack is accepted, here with the entries included in the span and not only the
    // head.
    EXPECT_TRUE(ThumbnailPackIndex::Read(good, good.size()));
}

}  // namespace
