#pragma once
// The address-list print's page geometry: columns split into parts across
// or shrunk to the paper's width, the bands of page number, header, title
// and footer, the lines per page; the breaking of cell texts into lines and
// the walk of records over pages (a record that does not fit goes on at
// its first undrawn line). Lengths in 0.01 mm, widths in half-width
// characters; nothing here holds more than one page.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ListPrintPageSetup {
    std::int32_t paperWidth = 0, paperHeight = 0;
    std::int32_t marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    int lineHeight = 0;   // body font
    int titleHeight = 0;  // title font
    int lineSpacing = 0;  // percent added to each line
    bool shrinkToWidth = false;
    bool titleEveryPage = true;
    bool title = false;  // a position and a text
    int pageNumberPos = 0;  // 1-3 bottom, 4-6 top
    int headerPos = 0;
    int footerPos = 0;
};

struct ListPrintColumn {
    int part = 1;
    int width = 0;
    int start = 0;
};

class CListPrintLayout {
public:
    // Columns, scale, bands and lines per page; 0 or a message code.
    std::uint32_t Prepare(const ListPrintPageSetup& setup, const std::vector<int>& widths);
    // The item-name row's height in lines; fails when no record line is left.
    std::uint32_t SetHeaderLines(int lines);

    int Scale() const { return scale_; }
    int Parts() const { return parts_; }
    const std::vector<ListPrintColumn>& Columns() const { return columns_; }
    std::vector<int> ColumnsOfPart(int part) const;
    int CharsPerLine() const { return charsPerLine_; }
    int LineHeight() const { return h_; }
    int TitleHeight() const { return titleHeight_; }
    int LineFactor() const { return factor_; }
    std::int32_t Left() const { return left_; }
    std::int32_t Width() const { return width_; }
    std::int32_t PaperWidth() const { return paperWidth_; }
    std::int32_t PaperHeight() const { return paperHeight_; }
    int HeaderLines() const { return headerLines_; }

    // Bands: the top of their text line, -1 when absent.
    int PageNumberY() const { return pageNumberY_; }
    int HeaderY() const { return headerY_; }
    int FooterY() const { return footerY_; }
    int TitleY() const { return titleY_; }
    bool TitleOnPage(int page) const { return titleY_ >= 0 && (page == 1 || titleEveryPage_); }

    // The table's top on a page: later pages take back the band of a title
    // printed on the first page only.
    int TableTop(int page) const;
    int LinesOnPage(int page) const;
    // The top of the text of table line n (0 the first item-name line).
    int LineTop(int page, int line) const;
    // The bottom of the space of table line n - 1, i.e. the top of line n.
    int LineEdge(int page, int line) const;
    // Horizontal: where a column's text starts, its left and right edges.
    int TextLeft(const ListPrintColumn& c) const { return c.start * h_ / 2 + left_; }
    int ColumnLeft(const ListPrintColumn& c) const { return TextLeft(c) - h_ / 4; }
    int ColumnRight(const ListPrintColumn& c) const { return (c.start + c.width) * h_ / 2 + left_ + h_ / 4; }
    int CellCapacity(const ListPrintColumn& c) const { return c.width * h_ / 2; }

private:
    std::vector<ListPrintColumn> columns_;
    int scale_ = 100, parts_ = 0, charsPerLine_ = 0;
    int h_ = 0, titleHeight_ = 0, factor_ = 100;
    std::int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::int32_t paperWidth_ = 0, paperHeight_ = 0;
    int pageNumberY_ = -1, headerY_ = -1, footerY_ = -1, titleY_ = -1;
    int tableTop_ = 0, tableTopLater_ = 0, tableBottom_ = 0;
    bool titleEveryPage_ = true;
    int headerLines_ = 0;
};

// One cell broken into lines: the text as drawn ("*" for a character wider
// than the column), its advances and each line's start and length.
struct CListPrintCell {
    std::u16string text;
    std::vector<int> advances;
    std::vector<std::pair<int, int>> lines;
};
// A character's advance in a fixed-pitch font of height h: half-width
// characters are half as wide as the others. Advances are per UTF-16 unit:
// the second half of a surrogate pair has none, so no line breaks inside it.
int FixedPitchAdvance(char16_t c, int h);
// The item-name row kept unwrapped: line ends become blanks. Apply before
// measuring.
std::u16string UnwrappedCellText(std::u16string text);
// Breaks a measured text at line ends and at the capacity; starWidth is the
// advance of "*".
void BreakCellText(CListPrintCell& cell, int capacity, int starWidth, bool keepUnwrapped);

// Where a page starts: the record (1-based) and its first undrawn line.
struct ListPrintState {
    int record = 1;
    int line = 0;
    bool operator==(const ListPrintState&) const = default;
};
// A record's lines on a page: from firstLine, count lines, at table line
// pageLine (after the item-name row).
struct ListPrintSlice {
    int record = 0;
    int firstLine = 0;
    int count = 0;
    int pageLine = 0;
};
struct ListPrintPageEnd {
    std::uint32_t code = 0;
    ListPrintState next;
    bool last = false;  // the page holds the last record
};
// Walks the records of one page. rowLines gives a record's line count (0 is
// taken as 1; negative is a code to stop with).
ListPrintPageEnd WalkListPrintPage(const CListPrintLayout& layout, int page, ListPrintState start, int printCount,
                                   const std::function<long long(int record)>& rowLines,
                                   const std::function<void(const ListPrintSlice&)>& slice);
