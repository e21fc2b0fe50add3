#pragma once
// The arithmetic of the message side's background screen: the pattern sizes
// it offers and accepts, where the inner colours of a gradation sit, the
// palette colour nearest to a stored one, and which page shows a kind.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "card/core/PatternSize.h"
#include "layout/core/PcxRecords.h"

namespace background {

// Kinds of the card's background record.
enum Kind : std::int32_t { kNone = 0, kColour = 1, kGradation = 2, kSamplePicture = 3, kPictureFile = 4 };
// Pages of the screen, one per kind button.
enum Page : int { kNonePage = 0, kPicturePage = 1, kGradationPage = 2, kColourPage = 3 };

// The pattern size counts only for a repeated picture.
bool PatternSizeApplies(const PcxDocBackground& background);

// The page that shows a background of that kind: a colour on the colour
// page, a gradation on its page, anything else (none too) on the picture page.
int PageOfKind(std::int32_t kind);

inline constexpr int kMaxGradationColours = 32;
// Positions in percent of the inner colours of an n-colour gradation, n - 2
// of them, evenly spread (three colours: 50; four: 33 and 67).
std::vector<std::int32_t> InnerStopPositions(int colours);

// The 1-based index of the palette colour nearest to colour (the sum of the
// red, green and blue differences; the first of equals wins), 0 for an
// empty palette.
int NearestPaletteIndex(const std::vector<std::uint32_t>& palette, std::uint32_t colour);

}  // namespace background
