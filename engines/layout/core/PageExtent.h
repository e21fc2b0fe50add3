#pragma once
// The page a card is drawn and printed on. An envelope's front may carry
// its flap opened out (pageShift along pageShiftSide): the page is then the
// paper and the flap, and the card lies behind the flap when the flap is on
// its left or top side. The shift counts only on the front (side 0).
#include <cstdint>

#include "layout/core/PcxRecords.h"

namespace qn::pcx {

struct PageSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct PageOffset {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The flap's length on the front, 0 elsewhere or without a flap.
std::int32_t FrontPageShift(const PcxDocumentData& record);
// The paper as it lies (turned when paperOrientation says so), without the flap.
PageSize PaperSize(const PcxDocumentData& record);
// The paper and the flap.
PageSize PageExtent(const PcxDocumentData& record);
// Where the card's top-left corner lies on the page: right of a left flap
// or under a top one; (0, 0) otherwise.
PageOffset CardOriginOnPage(const PcxDocumentData& record);
// The card on the page: its paper at its origin.
PcxRect CardRectOnPage(const PcxDocumentData& record);

}  // namespace qn::pcx
