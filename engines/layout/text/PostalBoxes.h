#pragma once
// Postal-code boxes: their geometry (the paper dictionary's nine-value
// record, or the postal service's standard layout) and the digits placed in
// them.
#include <cstdint>
#include <string_view>
#include <vector>

#include "layout/core/PcxRecords.h"
#include "layout/core/DisplayList.h"
#include "layout/text/FontMetrics.h"

namespace qn::pcx::text {

// The dictionary's box record, 0.01 mm: the first group has three boxes, the
// second four (two for five-digit codes).
struct PostalBoxFrame {
    std::int32_t x = 0, y = 0, height = 0;
    std::int32_t firstGap = 0, firstWidth = 0;
    std::int32_t groupGap = 0;
    std::int32_t secondWidth = 0, secondGap = 0, secondHeight = 0;

    static PostalBoxFrame FromWords(const std::int32_t words[9]);
};

// Addressee boxes of a card `cardWidth` wide: 5.7 x 8.0 mm boxes, gaps 1.3 mm
// in the first group, 1.9 mm between the groups and 1.1 mm in the second;
// top 12.0 mm from the top edge, the last box 8.0 mm from the right edge.
PostalBoxFrame StandardAddresseeBoxes(std::int32_t cardWidth);
// Sender boxes of a New Year card (no official position): 4.0 x 6.5 mm boxes
// on a 4 mm pitch with 1 mm more between the groups, centred 126 mm down.
PostalBoxFrame StandardSenderBoxes();

// Box rectangles, left to right; boxCount 5 or 7 (anything else: 7).
std::vector<PcxRect> PostalBoxRects(const PostalBoxFrame& frame, int boxCount);

// The red of the boxes printed on postcard stock (0x00BBGGRR).
inline constexpr std::uint32_t kPostcardBoxColor = 0x1200E6;

// Places the digits of `code` (ASCII or full-width; hyphens and spaces are
// skipped) one per box, centred, upright. charSize 0 picks 70% of the box
// height, and any size is capped to fit the narrowest box. With guides, the
// boxes are added as guide boxes in the stock's red (drawn on screen, never
// printed). The
// digits are measured and drawn in `font`.
void LayoutPostalDigits(std::u16string_view code, const PostalBoxFrame& frame, int boxCount,
                        std::int32_t charSize, std::uint32_t color, bool guides, const FontMetrics& metrics,
                        DisplayList& out, const RunFont& font = {});

}  // namespace qn::pcx::text
