#pragma once
// What an address-and-name stamp frame keeps in the card: the stamp's
// settings written after the control's ProgID in the frame's descriptor text.
// The control's other properties follow from them (corner and lines between
// rows from the style, paddings from the sizes, every character in the line
// colour), so the settings are all a card has to keep.
#include <optional>
#include <string>
#include <string_view>

#include "cardcontrols/core/StampSettings.h"

namespace qn::ctl {

inline constexpr char16_t kStampProgId[] = u"QN.DuvadCtrl.1";

// Bounds a stamp read from a card file is brought into.
inline constexpr std::size_t kMaxStampText = 64;      // characters of one slot
inline constexpr std::size_t kMaxStampFaceName = 31;  // as a font's face name
inline constexpr std::int32_t kMaxStampCharSize = 5000;
inline constexpr std::int32_t kMaxStampLineWidth = 500;

// Values out of range brought into range, texts cut.
StampSettings NormalizedStampSettings(StampSettings settings);

std::u16string FormatStampDescriptor(const StampSettings& settings);
// Nothing when the text is not a stamp's descriptor (the ProgID compared
// without case); unknown or damaged fields keep their defaults.
std::optional<StampSettings> ParseStampDescriptor(std::u16string_view descriptor);

// Whether a slot's row draws a line below it: the style's lines between
// rows, except that a sideways stamp with a second row leaves its first
// row without one.
bool StampRowHasInnerLine(const StampSettings& settings, int row);

}  // namespace qn::ctl
