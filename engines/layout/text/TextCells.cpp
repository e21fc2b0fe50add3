#include "layout/text/TextCells.h"

namespace qn::pcx::text {

CellText ToCells(std::u16string_view text)
{
    CellText cells;
    cells.reserve(text.size());
    for (char16_t ch : text)
        cells.push_back({ch, 0});
    return cells;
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
        }
    }
    return out;
}

}  // namespace qn::pcx::text
