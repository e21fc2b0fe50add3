#pragma once
// The flap of an envelope card, as the screen shows it: a tapered tongue
// along one edge of the card, as long as the flap. The card's paper data
// keeps the flap as its page shift (the length, 0 for no flap) and the
// shift's side word, the side of the page the flap lies on; the page is the
// card and the flap (PageExtent.h), so the outline is in page units.
#include <array>
#include <cstdint>
#include <optional>

#include "layout/core/PcxRecords.h"

namespace qn::pcx {

enum class FlapSide : std::int32_t { kLeft = 0, kTop = 1, kRight = 2, kBottom = 3 };

struct FlapPoint {
    std::int32_t x = 0, y = 0;
    bool operator==(const FlapPoint&) const = default;
};

struct FlapOutline {
    FlapSide side = FlapSide::kTop;
    std::int32_t length = 0;             // 0.01 mm out from the card's edge
    std::array<FlapPoint, 4> corners{};  // page units: the fold's two ends, then the tip's two
};

// The flap of a card whose paper is an envelope: none for the back of a
// card, no page shift, or an unknown side word.
std::optional<FlapOutline> EnvelopeFlapOutline(const PcxDocumentData& record, bool envelopePaper);

}  // namespace qn::pcx
