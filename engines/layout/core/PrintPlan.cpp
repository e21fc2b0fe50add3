/*
 * Bounds the raw print parameters and maps the n-th card of a run to a page and a position on it.
 * The PrintSheet constructor settles the grid and sizes once from the document record. Place then
 * works from those and the print values alone, so cards may be asked for in any order.
 */
#include "layout/core/PrintPlan.h"

#include "layout/core/PageExtent.h"

#include <algorithm>
#include <utility>

namespace qn::pcx {

PrintValues PrintValues::From(const PcxCardPrintParams& params)
{
    PrintValues v;
    v.copies = std::clamp(params.values[2], 1, 999);
    v.offsetX = params.values[4];
    v.offsetY = params.values[5];
    v.firstLabel = std::clamp(params.values[7], 1, 10000);
    v.order[0] = static_cast<std::int16_t>(params.values[8]);
    v.order[1] = static_cast<std::int16_t>(params.values[9]);
    return v;
}

PrintSheet::PrintSheet(const PcxDocumentData& record)
{
    // The page carries an opened envelope flap; the card is the paper.
    const PageSize page = PageExtent(record), paper = PaperSize(record);
    pageWidth_ = page.width;
    pageHeight_ = page.height;
    cardWidth_ = paper.width;
    cardHeight_ = paper.height;
    // Shown to the user as columns " x " rows: word [1] then word [0].
    const int columns = record.labelCounts[1], rows = record.labelCounts[0];
    // Unless both counts and both label sizes are usable, the grid stays 1 by 1 and Place puts one
    // card on each page.
    if (columns >= 1 && rows >= 1 && columns * rows > 1 && record.labelSize[0] > 0 && record.labelSize[1] > 0) {
        columns_ = columns;
        rows_ = rows;
        cardWidth_ = record.labelSize[0];
        cardHeight_ = record.labelSize[1];
        marginLeft_ = record.labelMargins[0];
        marginTop_ = record.labelMargins[1];
        gapX_ = record.labelGaps[0];
        gapY_ = record.labelGaps[1];
    }
}

CardPlace PrintSheet::Place(int n, const PrintValues& values) const
{
    const int perPage = LabelsPerPage();
    if (perPage == 1)
        return {n, 0, 0, true, true};
    // With 10 labels a page and firstLabel 4, start is 3; card 7 gets slot 10, the first label of
    // page 1.
    const int start = values.firstLabel <= perPage ? values.firstLabel - 1 : 0;
    const int slot = start + n;
    CardPlace place;
    place.page = slot / perPage;
    const int onPage = slot % perPage;
    // Card 0 opens its page even when it starts in mid-sheet.
    place.opensPage = n == 0 || onPage == 0;
    place.closesPage = onPage == perPage - 1;
    int column = 0, row = 0;
    // With 5 rows, label 7 lands in column 1, row 2.
    if (values.order[0] == 2) {
        column = onPage / rows_;
        row = onPage % rows_;
    } else {
        column = onPage % columns_;
        row = onPage / columns_;
    }
    if (values.order[1] == 1)
        column = columns_ - 1 - column;
    place.x = marginLeft_ + column * (cardWidth_ + gapX_);
    place.y = marginTop_ + row * (cardHeight_ + gapY_);
    return place;
}

}  // namespace qn::pcx
