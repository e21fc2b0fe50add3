#pragma once
// The flap of an envelope card, as the screen shows it: a tapered tongue
// along one edge of the card, as long as the flap, outside the card. The
// card's paper data keeps the flap as its page shift (the length, 0 for no
// flap) and the shift's side word; an envelope keeps that word for its
// sender side, so its addressee side exchanges left and right.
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
    std::array<FlapPoint, 4> corners{};  // page units: the edge's two ends, then the tip's two
};

// The side the flap of an envelope's card stands on, from the paper data's
// side word (the flap's place for the envelope's sender side).
FlapSide FlapSideOnCard(std::int32_t sideWord, bool senderSide);

// The flap of a card whose paper is an envelope: none for the back of a
// card, no page shift, or an unknown side word.
std::optional<FlapOutline> EnvelopeFlapOutline(const PcxDocumentData& record, bool envelopePaper);

// How far the flap reaches beyond each edge of the card (0.01 mm; all 0
// without one): left, top, right, bottom.
std::array<std::int32_t, 4> FlapReach(const std::optional<FlapOutline>& flap);

}  // namespace qn::pcx
