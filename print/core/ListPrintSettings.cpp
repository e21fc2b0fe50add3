/*
 * Holds the rules behind the list print's settings record and its two item arrays, printed and not
 * printed. A stored blob is decoded into entries, LoadListPrintItems merges them with the book's
 * current columns into the arrays, the moves edit these, and ListPrintBlobOf with
 * EncodeListPrintBlob turns them back into bytes. fitChars, the half-width characters on a line,
 * links the rest: RecountFitChars sets it from the font size, and the pruning and page-break
 * layout measure columns against it. Nothing recounts it by itself, so a size change has to be
 * followed by RecountFitChars before widths are judged.
 */
#include "print/core/ListPrintSettings.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "print/core/ListPrintTexts.h"

CListPrintSettings CListPrintSettings::Simple()
{
    CListPrintSettings s;
    s.shrinkToWidth = 1;
    for (int row = 0; row < 3; ++row)
        s.rowShadowColor[row] = 0;
    s.rowFillColor[kOddRow] = 0;
    s.SetStripes(true);
    return s;
}

void CListPrintSettings::SetStripes(bool on)
{
    stripes = on ? 1 : 0;
    rowFill[kItemNameRow] = rowFill[kEvenRow] = on ? 17 : 0;
}

// 9.9999 becomes 9999 thousandths, is raised to 10000 and gives 100. The extra thousandth carries
// only when the thousandths digit is 9 too: 9.99 becomes 9991 and still gives 99.
int PointsToTenths(double points)
{
    auto thousandths = static_cast<long long>(std::floor(points * 1000.0));
    if (thousandths / 10 % 10 == 9)
        ++thousandths;
    return static_cast<int>(thousandths / 100);
}

// Mixes each of the three colour bytes with 255; percent is the share of the colour kept and must
// lie in 0 to 100. The 50 rounds to nearest: black at 10 % gives (0 + 22950 + 50) / 100 = 230 per
// channel. The top byte comes out 0.
std::uint32_t TintTowardsWhite(std::uint32_t color, int percent)
{
    std::uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int channel = static_cast<int>((color >> shift) & 0xFF);
        const int mixed = (channel * percent + 255 * (100 - percent) + 50) / 100;
        result |= static_cast<std::uint32_t>(mixed) << shift;
    }
    return result;
}

ListPrintFill JobFill(int fill, std::uint32_t color)
{
    // Fill 8 gives 10 %, 12 gives 50 % and 17 gives 100 %; larger values are held at 17 so the
    // percentage cannot pass 100.
    if (fill > 7)
        return {17, TintTowardsWhite(color, (std::min(fill, 17) - 7) * 10)};
    return {fill, color};
}

int EffectiveColumnWidth(int width, int fitChars)
{
    return std::max(0, std::min(width, fitChars - 2));
}

// Changes the printed array even when it returns a code. With fitChars at 2 or less every width
// becomes 0, so the array is emptied and kNoPrintedItem is returned before the range is looked at.
std::uint32_t PruneAndCheckItems(CListPrintItemArray& printed, const CListPrintSettings& settings)
{
    std::erase_if(printed, [&](const CListPrintItem& item) {
        return EffectiveColumnWidth(item.width, settings.fitChars) <= 0;
    });
    if (printed.empty())
        return kNoPrintedItem;
    if (settings.rangeMode == 2 && settings.rangeTo < settings.rangeFrom)
        return kReversedRange;
    return 0;
}

void UpdateListPrintRange(CListPrintSettings& s, int mode)
{
    if (mode == 2) {
        s.rangeMode = 2;
        // The end is raised before counting, so the count is at least 1: from 5 to 3 becomes 5 to
        // 5, one record.
        s.rangeTo = std::max(s.rangeTo, s.rangeFrom);
        s.printCount = s.rangeTo - s.rangeFrom + 1;
    } else if (mode == 3) {
        s.rangeMode = 3;
        s.printCount = s.selectedCount;
    } else {
        s.rangeMode = 1;
        s.printCount = s.displayedCount;
    }
}

std::int16_t ListPrintMaxCopies(int reported)
{
    const auto copies = static_cast<std::int16_t>(reported);
    return copies == 1 || reported <= 0 ? std::int16_t{999} : copies;
}

// The factor is 72 / 25.4, points per millimetre. The comparison is exact, and a true result means
// fitChars no longer belongs to the size.
bool SetListPrintFontSizeMm(CListPrintSettings& s, double millimetres)
{
    const double points = millimetres * 2.8346456692913384;
    if (points == s.fontSize)
        return false;
    s.fontSize = points;
    return true;
}

std::uint32_t RecountFitChars(CListPrintSettings& s, const ListPrintCharsPerLine& ask)
{
    int count = 0;
    const std::uint32_t code = ask(static_cast<int>(s.fontSize * 10), count);
    // Zero makes every effective width 0, so a later PruneAndCheckItems stops the print. Any other
    // code leaves the former count standing.
    if (code == list_print::kTooLarge) {
        s.fitChars = 0;
        return code;
    }
    if (code)
        return code;
    s.fitChars = static_cast<std::int16_t>(count);
    // Two characters of each line are not available to a column, so a count of 2 or less leaves no
    // room for even one. The count is stored all the same.
    return count > 2 ? 0 : list_print::kTooLarge;
}

namespace {

// Offsets for 240 entries: ids take 2 bytes each (0 to 479), flags 1 byte (480 to 719), widths 2
// bytes (720 to 1199), then the 2-byte count, which makes 1202. They must change together with
// kListPrintBlobEntries and kListPrintBlobSize.
constexpr std::size_t kFlagsAt = 480, kWidthsAt = 720, kCountAt = 1200;

// The low byte goes first whatever the machine's byte order, which keeps the stored form fixed;
// Get16 must mirror it.
void Put16(std::uint8_t* at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t Get16(const std::uint8_t* at)
{
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

}  // namespace

bool EncodeListPrintBlob(const std::vector<ListPrintBlobEntry>& entries, std::uint8_t* blob)
{
    if (entries.empty())
        return false;
    // The caller's buffer must hold kListPrintBlobSize bytes. Clearing it first gives the unused
    // slots a defined value; with no entries the buffer is left untouched.
    std::fill(blob, blob + kListPrintBlobSize, std::uint8_t{0});
    const std::size_t count = std::min(entries.size(), kListPrintBlobEntries);
    for (std::size_t i = 0; i < count; ++i) {
        Put16(blob + 2 * i, static_cast<std::uint16_t>(entries[i].id));
        blob[kFlagsAt + i] = entries[i].printed ? 1 : 0;
        Put16(blob + kWidthsAt + 2 * i, entries[i].width);
    }
    Put16(blob + kCountAt, static_cast<std::uint16_t>(count));
    return true;
}

std::vector<ListPrintBlobEntry> DecodeListPrintBlob(const std::uint8_t* blob)
{
    const std::size_t count = std::min<std::size_t>(Get16(blob + kCountAt), kListPrintBlobEntries);
    std::vector<ListPrintBlobEntry> entries(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The cast back to signed restores negative ids: the number column -20 is stored as
        // 0xFFEC.
        entries[i].id = static_cast<std::int16_t>(Get16(blob + 2 * i));
        entries[i].printed = blob[kFlagsAt + i] == 1;
        entries[i].width = Get16(blob + kWidthsAt + 2 * i);
    }
    return entries;
}

std::vector<ListPrintBlobEntry> ListPrintBlobOf(const CListPrintItemArray& printed,
                                                const CListPrintItemArray& notPrinted)
{
    std::vector<ListPrintBlobEntry> entries;
    auto add = [&](const CListPrintItemArray& items, bool isPrinted) {
        for (const CListPrintItem& item : items) {
            if (item.id == CListPrintItem::kPageBreak || entries.size() >= kListPrintBlobEntries)
                continue;
            entries.push_back({item.id, isPrinted, item.width});
        }
    };
    // Printed items go in first, so when the 240 places run out it is the end of the not-printed
    // items that is lost.
    add(printed, true);
    add(notPrinted, false);
    return entries;
}

// Works in two passes: first the list is extended by columns it does not name, then every entry is
// checked, named and put into its array in list order. The entries are taken by value because they
// are extended here.
void LoadListPrintItems(std::vector<ListPrintBlobEntry> entries, const std::vector<std::int16_t>& columns,
                        const ListPrintColumnLookup& lookup, bool resetWidths, CListPrintItemArray& printed,
                        CListPrintItemArray& notPrinted)
{
    printed.clear();
    notPrinted.clear();
    std::unordered_set<std::int16_t> named;
    for (const ListPrintBlobEntry& entry : entries)
        named.insert(entry.id);
    ListPrintColumnInfo info;
    for (std::int16_t column : columns) {
        if (entries.size() >= kListPrintBlobEntries)
            break;
        if (named.count(column) || !lookup(column, info) || (info.shown != 0 && info.shown != 1))
            continue;
        entries.push_back({column, false, static_cast<std::uint16_t>(info.width)});
        // Recording the added column keeps a repeated id in columns from being added twice.
        named.insert(column);
    }
    const std::unordered_set<std::int16_t> current(columns.begin(), columns.end());
    for (const ListPrintBlobEntry& entry : entries) {
        CListPrintItem item{entry.id, entry.width, u"No."};
        if (entry.id == CListPrintItem::kNumberColumn) {
            if (resetWidths)
                item.width = 5;
        } else {
            // An entry must be among the current columns and also be known to the lookup. The
            // number column is exempt, being no column of the book, and keeps the preset name
            // "No.".
            if (!current.count(entry.id) || !lookup(entry.id, info))
                continue;
            item.name = info.name;
            if (resetWidths)
                item.width = static_cast<std::uint16_t>(info.width);
        }
        (entry.printed ? printed : notPrinted).push_back(std::move(item));
    }
}

// Old markers are skipped and numbering restarts at 1, so a list already laid out can be passed in
// again. Items keep their stored width; only the measuring uses the cut one.
CListPrintItemArray LayOutPageBreaks(const CListPrintItemArray& printed, int fitChars)
{
    CListPrintItemArray list;
    int used = 0, number = 1;
    for (const CListPrintItem& item : printed) {
        if (item.id == CListPrintItem::kPageBreak)
            continue;
        const int w = EffectiveColumnWidth(item.width, fitChars);
        // A column takes its width plus 1, and the line needs 1 more at its end. With fitChars 40
        // and two columns of 20, the first leaves used at 21, and 21 + 20 + 2 = 43 passes 40, so
        // the second starts a new page. As the width is cut to fitChars - 2, no marker comes
        // before the first item.
        if (w > 0 && used + w + 2 > fitChars && (w + 2 <= fitChars || used > 0)) {
            list.push_back({CListPrintItem::kPageBreak, static_cast<std::uint16_t>(number++), {}});
            used = 0;
        }
        used += w + 1;
        list.push_back(item);
    }
    return list;
}

// The two arrays must be different ones: the insertion comes before the erase, and within one
// array it would shift the index.
int MoveListPrintItemAcross(CListPrintItemArray& from, int index, CListPrintItemArray& to, int before)
{
    if (index < 0 || index >= static_cast<int>(from.size()))
        return -1;
    const int at = before >= 0 && before < static_cast<int>(to.size()) ? before : static_cast<int>(to.size());
    to.insert(to.begin() + at, std::move(from[static_cast<std::size_t>(index)]));
    from.erase(from.begin() + index);
    return at;
}

std::uint32_t MoveListPrintItem(ListPrintMove move, CListPrintItemArray& printed, CListPrintItemArray& notPrinted,
                                ListPrintSelection& selection, bool& moved)
{
    moved = false;
    const int a = selection.printed;
    const int b = selection.notPrinted;
    const int printedCount = static_cast<int>(printed.size());
    switch (move) {
    case ListPrintMove::kTop:
        if (a <= 0 || a >= printedCount)
            return 0;
        // Rotating brings item a to the front and shifts those before it down by one, keeping
        // their order; a swap would not.
        std::rotate(printed.begin(), printed.begin() + a, printed.begin() + a + 1);
        selection.printed = 0;
        break;
    case ListPrintMove::kUp:
    case ListPrintMove::kDown: {
        const int other = move == ListPrintMove::kUp ? a - 1 : a + 1;
        if (a < 0 || a >= printedCount || other < 0 || other >= printedCount)
            return 0;
        std::swap(printed[static_cast<std::size_t>(a)], printed[static_cast<std::size_t>(other)]);
        selection.printed = other;
        break;
    }
    case ListPrintMove::kOut:
        if (a < 0 || a >= printedCount)
            return 0;
        if (printedCount == 1)
            return kNoPrintedItem;
        // Only the receiving list's selection is set. The other keeps its line number, which now
        // means the following item or the empty line.
        selection.notPrinted = MoveListPrintItemAcross(printed, a, notPrinted, b);
        break;
    case ListPrintMove::kIn:
        if (b < 0 || b >= static_cast<int>(notPrinted.size()))
            return 0;
        selection.printed = MoveListPrintItemAcross(notPrinted, b, printed, a);
        break;
    }
    moved = true;
    return 0;
}

ListPrintMoveStates ListPrintMoveStatesOf(int printedCount, int notPrintedCount, const ListPrintSelection& selection)
{
    // Lines are counted from 1 here; the last line is the empty one.
    const int n = printedCount + 1;
    const int a = selection.printed + 1;
    const int m = notPrintedCount + 1;
    const int b = selection.notPrinted + 1;
    ListPrintMoveStates states;
    states.top = states.up = a != 1 && a != n;
    states.down = a < n - 1;
    states.out = a != n && n > 2;
    states.in = b != m;
    return states;
}
