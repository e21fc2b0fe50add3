/*
 * Stateless helpers that match a background kind to its page, decide whether a tile size counts,
 * and find a colour's place in a palette.
 */
#include "card/message/background/BackgroundRules.h"

#include <algorithm>
#include <cstdlib>

#include "controls/color/core/TransitionColorTable.h"

namespace background {

bool PatternSizeApplies(const PcxDocBackground& background) {
    return (background.kind == kSamplePicture || background.kind == kPictureFile) && background.singlePicture == 0;
}

int PageOfKind(std::int32_t kind) {
    switch (kind) {
    case kColour: return kColourPage;
    case kGradation: return kGradationPage;
    default: return kPicturePage;
    }
}

std::vector<std::int32_t> InnerStopPositions(int colours) {
    const std::vector<int> positions = qn::color::EvenStopPositions(colours);
    return {positions.begin(), positions.end()};
}

int NearestPaletteIndex(const std::vector<std::uint32_t>& palette, std::uint32_t colour) {
    int best = 0;
    // Above the largest possible distance (3 x 255 = 765), so the first entry of a non-empty
    // palette always replaces the 0 in best.
    long bound = 0xFFFFFF;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const std::uint32_t c = palette[i];
        // The top byte takes no part in the match, and an exact hit ends the search.
        if ((c & 0xFFFFFF) == (colour & 0xFFFFFF))
            return static_cast<int>(i) + 1;
        long distance = 0;
        for (int shift : {0, 8, 16})
            distance += std::labs(static_cast<long>((c >> shift) & 0xFF) - static_cast<long>((colour >> shift) & 0xFF));
        // For colour 0x000010, the entries 0x000000 and 0x0000FF are 16 and 239 away, so the first
        // one is kept.
        if (distance < bound) {
            bound = distance;
            best = static_cast<int>(i) + 1;
        }
    }
    return best;
}

}  // namespace background
