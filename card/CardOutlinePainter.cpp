/*
 * Draws a simple picture of a card: a white sheet with a border and a dotted rectangle for each
 * placed frame. PaintCardOutline gets the sheet's rectangle from FitPaperIntoBox and scales each
 * frame by that rectangle against the paper size. Both take the paper size from SizeOf, so a
 * turned paper is turned for the sheet and for the frames alike.
 */
#include "card/CardOutlinePainter.h"

#include <algorithm>

namespace {

struct PaperSize {
    long width;
    long height;
};

// A nonzero orientation swaps the sides: a 1000 x 1480 record counts as 1480 x 1000.
PaperSize SizeOf(const PcxDocumentData& record) {
    PaperSize size{record.paperRect.right - record.paperRect.left, record.paperRect.bottom - record.paperRect.top};
    if (record.paperOrientation)
        std::swap(size.width, size.height);
    return size;
}

// MulDiv multiplies in 64 bits and rounds to the nearest, so large paper units do not overflow
// before the division.
long Scale(long value, long numerator, long denominator) {
    return denominator > 0 ? ::MulDiv(value, numerator, denominator) : 0;
}

}  // namespace

RECT FitPaperIntoBox(const PcxDocumentData& record, const RECT& box) {
    const PaperSize paper = SizeOf(record);
    const long boxW = box.right - box.left, boxH = box.bottom - box.top;
    if (paper.width <= 0 || paper.height <= 0 || boxW <= 0 || boxH <= 0)
        return RECT{};
    // The smaller ratio wins, so the whole paper fits.
    long w = boxW, h = Scale(paper.height, boxW, paper.width);
    // Paper 1000 x 1480 in a box 200 x 148: the full width would need a height of 296, so the
    // height becomes 148 and the width 100, with 50 left free on either side.
    if (h > boxH) {
        h = boxH;
        w = Scale(paper.width, boxH, paper.height);
    }
    // A very narrow paper can round to 0; one dot is kept, so that it is not taken for a missing
    // paper.
    w = std::max(1L, w);
    h = std::max(1L, h);
    const long left = box.left + (boxW - w) / 2, top = box.top + (boxH - h) / 2;
    return RECT{left, top, left + w, top + h};
}

void PaintCardOutline(HDC dc, const RECT& box, PCXDOC document) {
    const PcxDocumentData* record = document ? PCX_GetDocumentData(document) : nullptr;
    if (!record)
        return;
    const RECT paper = FitPaperIntoBox(*record, box);
    // An empty rectangle means no paper or no box. Past this point both sizes used for scaling are
    // positive.
    if (paper.right <= paper.left)
        return;
    const PaperSize size = SizeOf(*record);
    HBRUSH white = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    ::FillRect(dc, &paper, white);
    HPEN border = ::CreatePen(PS_SOLID, 1, RGB(64, 64, 64));
    HPEN frame = ::CreatePen(PS_DOT, 1, RGB(0, 0, 255));
    // The old pen and brush are put back at the end, because a pen must not be deleted while it is
    // selected into dc.
    HGDIOBJ oldPen = ::SelectObject(dc, border);
    // With the null brush Rectangle draws outlines only, so a later frame does not cover an
    // earlier one.
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(dc, paper.left, paper.top, paper.right, paper.bottom);
    ::SelectObject(dc, frame);
    const long pw = paper.right - paper.left, ph = paper.bottom - paper.top;
    const int count = PCX_GetAreaCount(document);
    // Rectangle leaves out its right and bottom edges, hence the extra dot on those two sides of a
    // frame.
    for (int i = 0; i < count; ++i) {
        const PcxAreaRecord* area = PCX_GetAreaData(document, i);
        // A frame still placed by default has no rectangle yet.
        if (!area || area->rect.left < 0 || area->rect.right <= area->rect.left)
            continue;
        ::Rectangle(dc, paper.left + Scale(area->rect.left, pw, size.width),
                    paper.top + Scale(area->rect.top, ph, size.height),
                    paper.left + Scale(area->rect.right, pw, size.width) + 1,
                    paper.top + Scale(area->rect.bottom, ph, size.height) + 1);
    }
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(frame);
    ::DeleteObject(border);
}
