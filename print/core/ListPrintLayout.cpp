/*
 * Turns paper, margins, fonts and column widths into positions for a printed table, then splits
 * cell texts into lines and records into pages. Prepare has to succeed first and SetHeaderLines
 * come next, because Prepare clears the header count and WalkListPrintPage subtracts it from
 * LinesOnPage. BreakCellText works on its own, on a cell whose text has been measured; the walk
 * gets each record's line count through a callback and hands back the state from which the next
 * page continues.
 */
#include "print/core/ListPrintLayout.h"

#include <algorithm>

#include "print/core/ListPrintTexts.h"
#include "layout/text/TextLayout.h"
#include "text/core/LineBreak.h"

using namespace list_print;

std::uint32_t CListPrintLayout::Prepare(const ListPrintPageSetup& setup, const std::vector<int>& widths)
{
    *this = CListPrintLayout{};
    h_ = setup.lineHeight;
    titleHeight_ = setup.titleHeight;
    factor_ = 100 + std::max(0, setup.lineSpacing);
    titleEveryPage_ = setup.titleEveryPage;
    if (h_ <= 0 || widths.empty())
        return kInvalid;
    paperWidth_ = setup.paperWidth;
    paperHeight_ = setup.paperHeight;
    left_ = setup.marginLeft;
    top_ = setup.marginTop;
    width_ = setup.paperWidth - setup.marginLeft - setup.marginRight;
    height_ = setup.paperHeight - setup.marginTop - setup.marginBottom;
    if (width_ <= 0 || height_ <= 0)
        return kTooLarge;
    // A half-width character is h_ / 2 wide, so a width_ of 18000 with h_ 400 holds 90 of them.
    charsPerLine_ = static_cast<int>(static_cast<long long>(width_) * 2 / h_);
    if (charsPerLine_ < 3)
        return kTooLarge;

    columns_.resize(widths.size());
    if (setup.shrinkToWidth) {
        int start = 1;
        for (std::size_t i = 0; i < widths.size(); ++i) {
            if (widths[i] < 1)
                return kInvalid;
            columns_[i] = {1, widths[i], start};
            start += widths[i] + 1;
        }
        const long long total = start;  // last start + last width + 1
        if (total > charsPerLine_) {
            scale_ = static_cast<int>(static_cast<long long>(charsPerLine_) * 100 / total);
            if (scale_ < 1)
                return kShrinkTooSmall;
        }
        parts_ = 1;
    } else {
        int part = 1, start = 1;
        for (std::size_t i = 0; i < widths.size(); ++i) {
            if (widths[i] < 1)
                return kInvalid;
            // The cap lets even the widest column fit alone: start 1, plus width, plus 1 is at
            // most charsPerLine_. With 90 per line, widths 50, 30 and 20 start at 1, at 52 and, as
            // 83 + 20 + 1 exceeds 90, at 1 of part 2.
            const int width = std::min(widths[i], charsPerLine_ - 2);
            if (i > 0 && start + width + 1 > charsPerLine_) {
                ++part;
                start = 1;
            }
            columns_[i] = {part, width, start};
            start += width + 1;
        }
        parts_ = part;
    }
    if (scale_ < 100) {
        // Body height and column starts stay as they are and the page grows instead: at 75 percent
        // a width of 18000 becomes 24000. The title height grows too, so the scale does not make
        // the title smaller.
        auto grow = [this](std::int32_t v) { return static_cast<std::int32_t>(static_cast<long long>(v) * 100 / scale_); };
        left_ = grow(left_);
        top_ = grow(top_);
        width_ = grow(width_);
        height_ = grow(height_);
        paperWidth_ = grow(paperWidth_);
        paperHeight_ = grow(paperHeight_);
        charsPerLine_ = grow(charsPerLine_);
        titleHeight_ = grow(titleHeight_);
    }

    // Each of these bands is one and a half body lines, taken from the outside in: the page number
    // first, then the header from the top and the footer from the bottom.
    const int band = h_ * 3 / 2;
    int top = top_, bottom = top_ + height_;
    if (setup.pageNumberPos >= 4 && setup.pageNumberPos <= 6) {
        pageNumberY_ = top;
        top += band;
    } else if (setup.pageNumberPos >= 1 && setup.pageNumberPos <= 3) {
        pageNumberY_ = bottom - h_;
        bottom -= band;
    }
    if (setup.headerPos >= 1 && setup.headerPos <= 3) {
        headerY_ = top;
        top += band;
    }
    int titleBand = 0;
    if (setup.title) {
        titleBand = titleHeight_ * 3 / 2;
        titleY_ = top + (titleBand - titleHeight_) / 2;
        top += titleBand;
    }
    if (setup.footerPos >= 1 && setup.footerPos <= 3) {
        footerY_ = bottom - h_;
        bottom -= band;
    }
    tableTop_ = top;
    // The title is the last band taken from the top, so giving its space back moves the table
    // alone and leaves the header where it is.
    tableTopLater_ = setup.title && !setup.titleEveryPage ? top - titleBand : top;
    tableBottom_ = bottom;
    // At least two lines are asked for, so that one item-name line still leaves room for a record.
    if (LinesOnPage(1) <= 1)
        return kTooLarge;
    return 0;
}

std::uint32_t CListPrintLayout::SetHeaderLines(int lines)
{
    headerLines_ = std::max(0, lines);
    // Page 1 is the tightest page, since later ones have the same table top or a higher one.
    return LinesOnPage(1) > headerLines_ ? 0 : kTooLarge;
}

std::vector<int> CListPrintLayout::ColumnsOfPart(int part) const
{
    std::vector<int> indices;
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].part == part)
            indices.push_back(static_cast<int>(i));
    return indices;
}

int CListPrintLayout::TableTop(int page) const
{
    return page > 1 ? tableTopLater_ : tableTop_;
}

int CListPrintLayout::LinesOnPage(int page) const
{
    const long long room = tableBottom_ - TableTop(page);
    return room <= 0 ? 0 : static_cast<int>(room * 100 / (static_cast<long long>(factor_) * h_));
}

int CListPrintLayout::LineEdge(int page, int line) const
{
    return TableTop(page) + static_cast<int>(static_cast<long long>(h_) * factor_ * line / 100);
}

int CListPrintLayout::LineTop(int page, int line) const
{
    // The text sits in the middle of its line's space.
    return LineEdge(page, line) + h_ * (factor_ - 100) / 200;
}

int FixedPitchAdvance(char16_t c, int h)
{
    // A character outside the basic plane (𠮷) is one ideograph, counted on its first half.
    if (qn::text::IsLowSurrogate(c))
        return 0;
    const bool half = c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F);
    return half ? h / 2 : h;
}

std::u16string UnwrappedCellText(std::u16string text)
{
    for (char16_t& c : text)
        if (c == u'\r' || c == u'\n')
            c = u' ';
    return text;
}

void BreakCellText(CListPrintCell& cell, int capacity, int starWidth, bool keepUnwrapped)
{
    cell.lines.clear();
    std::u16string& text = cell.text;
    std::vector<int>& adv = cell.advances;
    // Afterwards there is one advance per UTF-16 unit; missing ones count as 0.
    adv.resize(text.size(), 0);
    if (keepUnwrapped) {
        int used = 0;
        std::size_t end = 0;
        for (; end < text.size(); ++end) {
            // The text is cut at the first character that does not fit: at 400 each, a capacity of
            // 1000 keeps two.
            if (used + adv[end] > capacity) {
                if (end == 0) {
                    text[0] = u'*';
                    adv[0] = starWidth;
                    end = 1;
                }
                break;
            }
            used += adv[end];
        }
        if (end > 0)
            cell.lines.emplace_back(0, static_cast<int>(end));
        return;
    }
    // One cell per character as a card's text frame takes it (a surrogate
    // pair, a character with its marks); CR, LF and CR LF each end a line.
    using namespace qn::pcx::text;
    CellText cells;
    std::vector<std::int32_t> lengths;
    std::vector<std::size_t> starts;  // each cell's first unit in text
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t next = pos;
        Cell c = ClusterCell(text, pos, next);
        if (text[pos] == u'\r' || text[pos] == u'\n') {
            // CR LF is taken as one cell, or it would end two lines.
            next = pos + (text[pos] == u'\r' && pos + 1 < text.size() && text[pos + 1] == u'\n' ? 2 : 1);
            c = Cell{u'\n'};
        }
        std::int32_t length = 0;
        for (std::size_t i = pos; i < next; ++i)
            length += adv[i];
        cells.push_back(std::move(c));
        lengths.push_back(length);
        starts.push_back(pos);
        pos = next;
    }
    starts.push_back(text.size());
    // The line breaks of the card's text frames: no number, code or Latin
    // word cut in two where it fits a line, nothing a line may not start
    // with at a line's start.
    std::vector<LineSpan> spans = BreakMeasuredLines(cells, lengths, capacity);
    // Nothing after the last line end (or no text at all) is no line.
    if (!spans.empty() && spans.back().first == cells.size() && (cells.empty() || cells.back().ch == u'\n'))
        spans.pop_back();
    auto addLine = [&](std::size_t from, std::size_t to) {
        cell.lines.emplace_back(static_cast<int>(starts[from]), static_cast<int>(starts[to] - starts[from]));
    };
    for (const auto& [first, last] : spans) {
        std::size_t from = first;
        for (std::size_t i = first; i < last; ++i) {
            if (lengths[i] <= capacity)
                continue;
            // Wider than the column: a "*" on a line of its own.
            if (i > from)
                addLine(from, i);
            // Only the cell's first unit becomes the star; its other units fall in no line, as the
            // next piece starts at the following cell.
            text[starts[i]] = u'*';
            adv[starts[i]] = starWidth;
            cell.lines.emplace_back(static_cast<int>(starts[i]), 1);
            from = i + 1;
        }
        // A span without cells still gives an empty line, but nothing is added after a star that
        // ended the span.
        if (from < last || from == first)
            addLine(from, last);
    }
}

ListPrintPageEnd WalkListPrintPage(const CListPrintLayout& layout, int page, ListPrintState start, int printCount,
                                   const std::function<long long(int record)>& rowLines,
                                   const std::function<void(const ListPrintSlice&)>& slice)
{
    ListPrintPageEnd end;
    end.next = start;
    // Has to be at least 1, which a successful SetHeaderLines ensures, or the page would end where
    // it started.
    const int room = layout.LinesOnPage(page) - layout.HeaderLines();
    int used = 0;
    ListPrintState& state = end.next;
    while (state.record <= printCount && used < room) {
        const long long lines = rowLines(state.record);
        if (lines < 0) {
            end.code = static_cast<std::uint32_t>(-lines);
            return end;
        }
        const long long left = std::max(1LL, lines) - state.line;
        if (left < 1) {
            end.code = kTooLarge;
            return end;
        }
        const int drawn = static_cast<int>(std::min<long long>(left, room - used));
        slice({state.record, state.line, drawn, layout.HeaderLines() + used});
        used += drawn;
        // With 2 lines free, a record of 5 draws 2 and leaves state.line at 2; the next page then
        // goes on with the other 3.
        if (drawn < left) {
            state.line += drawn;
            break;
        }
        state = {state.record + 1, 0};
    }
    // Holds also when the last record exactly fills the page, so no empty page follows; with no
    // records it holds at once.
    end.last = state.record > printCount;
    return end;
}
