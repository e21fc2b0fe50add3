#include "layout/text/TextCells.h"

#include "layout/core/GraphemeClusters.h"

namespace qn::pcx::text {

Cell ClusterCell(std::u16string_view text, std::size_t pos, std::size_t& next)
{
    next = ClusterEnd(text, pos);
    Cell c;
    c.ch = text[pos];
    c.tail = std::u16string(text.substr(pos + 1, next - pos - 1));
    return c;
}

CellText ToCells(std::u16string_view text)
{
    CellText cells;
    cells.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        cells.push_back(ClusterCell(text, i, i));
    return cells;
}

char16_t MeasuredChar(const Cell& cell)
{
    return cell.ch >= 0xD800 && cell.ch <= 0xDBFF && !cell.tail.empty() ? u'一' : cell.ch;
}

Cell GroupCell(std::u16string_view chars, std::uint16_t format)
{
    Cell c;
    c.format = format;
    char16_t* slots[] = {&c.ch, &c.ch2, &c.ch3, &c.ch4};
    for (std::size_t i = 0; i < chars.size() && i < 4; ++i)
        *slots[i] = chars[i];
    return c;
}

std::u16string DescribeCells(const CellText& cells)
{
    std::u16string out;
    for (const Cell& c : cells) {
        if (c.ch2) {
            out += u'[';
            for (char16_t ch : {c.ch, c.ch2, c.ch3, c.ch4})
                if (ch)
                    out += ch;
            out += u']';
        } else {
            out += c.ch;
            out += c.tail;
        }
    }
    return out;
}

}  // namespace qn::pcx::text
