#pragma once
// The address-list print's settings: the record both list-print panels edit,
// their item lists and the 1,202-byte form a named item list is stored in.
// Colours are 0x00BBGGRR; widths are half-width characters.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct CListPrintItem {
    static constexpr std::int16_t kNumberColumn = -20;  // "No."
    static constexpr std::int16_t kPageBreak = -10;     // width list only, never stored
    std::int16_t id = 0;
    std::uint16_t width = 0;
    std::u16string name;
};
using CListPrintItemArray = std::vector<CListPrintItem>;

// Row kinds of the decoration arrays.
enum ListPrintRow { kItemNameRow = 0, kOddRow = 1, kEvenRow = 2 };

struct CListPrintSettings {
    int shrinkToWidth = 0;
    int keepHeaderUnwrapped = 1;
    std::u16string fontName = u"ＭＳ ゴシック";
    double fontSize = 10.0;
    int bold = 0;
    int italic = 0;
    int lineSpacing = 20;
    int borderStyle = 1;
    std::uint32_t borderColor = 0;
    std::uint32_t rowTextColor[3] = {0, 0, 0};
    std::uint32_t rowShadowColor[3] = {0xAAAAAA, 0xAAAAAA, 0xAAAAAA};
    int rowShadow[3] = {0, 0, 0};
    int rowFill[3] = {17, 0, 17};
    std::uint32_t rowFillColor[3] = {0xE0E0E0, 0xFFFFFF, 0xFEF8F5};
    int titleAlign = 0;
    std::u16string titleText;
    std::u16string titleFontName = u"ＭＳ ゴシック";
    double titleFontSize = 10.0;
    int titleBold = 0;
    int titleItalic = 0;
    std::uint32_t titleColor = 0;
    std::uint32_t titleShadowColor = 0xAAAAAA;
    int titleShadow = 0;
    int titleFill = 0;
    std::uint32_t titleFillColor = 0xFFFFFF;
    int titleFirstPageOnly = 0;
    int pageNumberPos = 0;
    int headerPos = 0;
    int footerPos = 0;
    std::u16string headerText;
    std::u16string footerText;
    int copies = 1;
    int rangeMode = 1;
    int printCount = 0;
    int rangeFrom = 1;
    int rangeTo = 0;
    int displayedCount = 0;
    int selectedCount = 0;
    std::int16_t fitChars = 0;
    std::int16_t maxCopies = 999;
    int filtered = 0;
    // The simple panel's stripes (item-name and even rows filled).
    int stripes = 1;

    // The simple panel's record: no shadows, black border, stripes on.
    static CListPrintSettings Simple();
    // Stripes switch the item-name and the even rows' fill.
    void SetStripes(bool on);
};

// Sizes are stored in tenths of a point: the size in thousandths, one more
// when its hundredths digit is 9, then cut to tenths (9.9999 → 100).
int PointsToTenths(double points);
// A stored fill value as the job's pattern and colour: 8 to 17 become the
// solid pattern 17 in a 10 % to 100 % tint of the colour.
struct ListPrintFill {
    int pattern = 0;
    std::uint32_t color = 0;
};
ListPrintFill JobFill(int fill, std::uint32_t color);
std::uint32_t TintTowardsWhite(std::uint32_t color, int percent);

// The stored width cut to what fits a line (fitChars - 2), never below 0.
int EffectiveColumnWidth(int width, int fitChars);

// Before a print or refresh: printed items that fit no line leave the
// printed array; 0 or the message code that stops the print.
constexpr std::uint32_t kNoPrintedItem = 0x0F80113B;
constexpr std::uint32_t kReversedRange = 0x0F8010CD;
std::uint32_t PruneAndCheckItems(CListPrintItemArray& printed, const CListPrintSettings& settings);

// The range radios: 2 a range of display numbers (the end raised to the
// start when below it), 3 the selected records, anything else all shown.
void UpdateListPrintRange(CListPrintSettings& settings, int mode);
// The printer's copy limit as the panels keep it: 999 when the printer
// tells nothing or 1.
std::int16_t ListPrintMaxCopies(int reported);

// A size typed in millimetres; false when it is the size already set.
bool SetListPrintFontSizeMm(CListPrintSettings& settings, double millimetres);
// Counts fitChars again for the stored size (its tenths, the fraction
// dropped); the message to show, 0 for none. ask answers the half-width
// characters of a height in 0.1 pt on the printer's paper, or a code.
using ListPrintCharsPerLine = std::function<std::uint32_t(int tenths, int& count)>;
std::uint32_t RecountFitChars(CListPrintSettings& settings, const ListPrintCharsPerLine& ask);

// One entry of a stored item list.
struct ListPrintBlobEntry {
    std::int16_t id = 0;
    bool printed = false;
    std::uint16_t width = 0;
};
constexpr std::size_t kListPrintBlobSize = 1202;
constexpr std::size_t kListPrintBlobEntries = 240;
// Entries beyond 240 are not written; false when there are none.
bool EncodeListPrintBlob(const std::vector<ListPrintBlobEntry>& entries, std::uint8_t* blob);
// A count above 240 is read as 240.
std::vector<ListPrintBlobEntry> DecodeListPrintBlob(const std::uint8_t* blob);
// The printed items (markers skipped), then the others, at most 240.
std::vector<ListPrintBlobEntry> ListPrintBlobOf(const CListPrintItemArray& printed,
                                                const CListPrintItemArray& notPrinted);

// What the address book says of one of its columns.
struct ListPrintColumnInfo {
    int shown = 0;  // 1 shown in the list window, 0 hidden, else not offered
    int width = 0;
    std::u16string name;
};
using ListPrintColumnLookup = std::function<bool(std::int16_t id, ListPrintColumnInfo& info)>;
// A stored list into the two arrays: columns the list does not name are
// added as not printed (while it has room), entries naming no current
// column are dropped; resetWidths takes the columns' default widths.
void LoadListPrintItems(std::vector<ListPrintBlobEntry> entries, const std::vector<std::int16_t>& columns,
                        const ListPrintColumnLookup& lookup, bool resetWidths, CListPrintItemArray& printed,
                        CListPrintItemArray& notPrinted);

// The width list: printed items with a page-break marker (width = its
// number) before each item that starts a new page across.
CListPrintItemArray LayOutPageBreaks(const CListPrintItemArray& printed, int fitChars);

// Moves item index of from into to before the item before (at the end
// when before is not an item of to); the index it has there.
int MoveListPrintItemAcross(CListPrintItemArray& from, int index, CListPrintItemArray& to, int before);

// The item moves of the panels' two lists. The selections are list lines
// (the printed array's items, then one empty line); after a move they are
// the moved item's lines. 0, or kNoPrintedItem when the last printed item
// was to leave; moved tells whether the arrays changed.
enum class ListPrintMove { kTop, kUp, kDown, kOut, kIn };
struct ListPrintSelection {
    int printed = 0;
    int notPrinted = 0;
};
std::uint32_t MoveListPrintItem(ListPrintMove move, CListPrintItemArray& printed, CListPrintItemArray& notPrinted,
                                ListPrintSelection& selection, bool& moved);
// Which move buttons are enabled for the selections (lines from 0).
struct ListPrintMoveStates {
    bool top = false, up = false, down = false, out = false, in = false;
};
ListPrintMoveStates ListPrintMoveStatesOf(int printedCount, int notPrintedCount, const ListPrintSelection& selection);
