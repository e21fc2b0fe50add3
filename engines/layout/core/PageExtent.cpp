/*
 * Derives page geometry from a document record without changing it, with CardRectOnPage joining
 * the turned paper size to the card's origin.
 */
#include "layout/core/PageExtent.h"

#include <utility>

namespace qn::pcx {

std::int32_t FrontPageShift(const PcxDocumentData& record)
{
    return record.side == 0 && record.pageShift > 0 ? record.pageShift : 0;
}

PageSize PaperSize(const PcxDocumentData& record)
{
    // Right and bottom serve directly as width and height, so paperRect must start at 0, 0.
    PageSize size{record.paperRect.right, record.paperRect.bottom};
    if (record.paperOrientation)
        std::swap(size.width, size.height);
    return size;
}

PageSize PageExtent(const PcxDocumentData& record)
{
    PageSize size = PaperSize(record);
    const std::int32_t shift = FrontPageShift(record);
    // Sides 0 and 2 widen the page, others lengthen it: paper 1000 by 1480 with a shift of 300 on
    // side 2 gives 1300 by 1480.
    if (record.pageShiftSide == 0 || record.pageShiftSide == 2)
        size.width += shift;
    else
        size.height += shift;
    return size;
}

PageOffset CardOriginOnPage(const PcxDocumentData& record)
{
    const std::int32_t shift = FrontPageShift(record);
    if (record.pageShiftSide == 0)
        return {shift, 0};
    if (record.pageShiftSide == 1)
        return {0, shift};
    return {};
}

PcxRect CardRectOnPage(const PcxDocumentData& record)
{
    const PageSize paper = PaperSize(record);
    const PageOffset at = CardOriginOnPage(record);
    return {at.x, at.y, at.x + paper.width, at.y + paper.height};
}

}  // namespace qn::pcx
