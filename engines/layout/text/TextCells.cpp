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

std::u16string DescribeCells(const CellText& cells)
{
    std::u16string out;
    for (const Cell& c : cells) {
        if (c.ch2) {
            out += u'[';
            out += c.ch;
            out += c.ch2;
            out += u']';
        } else {
            out += c.ch;
        }
    }
    return out;
}

}  // namespace qn::pcx::text
