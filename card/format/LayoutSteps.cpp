/*
 * Moves a layout value by one fixed step and clamps it to its range, while CanStep tests the same
 * limits, so that for a value in range a button is disabled exactly when Step would change
 * nothing.
 */
#include "card/format/LayoutSteps.h"

#include <algorithm>

namespace layoutstep {

void Step(Kind kind, bool up, std::int32_t& value, std::int32_t* partner) {
    switch (kind) {
    case Kind::Start:
        if (!up) {
            value = std::max(value - kStartStep, 0);
            return;
        }
        value = std::min(value + kStartStep, kMaxStart);
        // Start 16000 with length 16700 steps to 16421, and the length is cut to 16346 so that
        // both add up to 32767. Stepping down frees room, so the partner is left alone.
        if (partner && *partner > kWhole - value)
            *partner = kWhole - value;
        return;
    case Kind::Length:
        if (!up) {
            value = std::max(value - kLengthStep, kMinLength);
            return;
        }
        value = std::min(value + kLengthStep, kWhole);
        if (partner && *partner > kWhole - value)
            *partner = kWhole - value;
        return;
    case Kind::Ratio: value = std::clamp(value + (up ? kRatioStep : -kRatioStep), kMinRatio, kMaxRatio); return;
    case Kind::Gap: value = std::clamp(value + (up ? kGapStep : -kGapStep), 0, kMaxGap); return;
    }
}

bool CanStep(Kind kind, bool up, std::int32_t value) {
    switch (kind) {
    case Kind::Start: return up ? value < kMaxStart : value > 0;
    case Kind::Length: return up ? value < kWhole : value > kMinLength;
    case Kind::Ratio: return up ? value < kMaxRatio : value > kMinRatio;
    case Kind::Gap: return up ? value < kMaxGap : value > 0;
    }
    return false;
}

}  // namespace layoutstep
