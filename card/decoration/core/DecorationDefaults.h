#pragma once
// The decoration settings a user confirmed last, which the next dialog and
// every new frame start from. The Windows side keeps them in the dialog
// profiles (21 decoration, 107 background size, 108 gradation, 109 plain
// colour, 110 and 111 letter paper); here they are plain values.
#include <array>
#include <cstdint>

#include "card/decoration/core/FrameDecorationState.h"

namespace decoration {

inline constexpr int kDecorationItems = 14;
inline constexpr int kRememberedGradientColors = 32;

struct DecorationDefaults {
    // Items 1-14 of the decoration profile: on, line style, line colour,
    // thickness, corner, shadow on and colour, fill on and colour, shape,
    // balloon tail side and direction, outline on, text follows the shape.
    std::array<std::int32_t, kDecorationItems> decoration{};
    // Background size and pattern tiles.
    std::int32_t borderIsMargin = 0;
    std::int32_t tileRatio = 100;
    // The gradation page's own choices, kept with the gradation colours.
    std::int32_t gradationIndex = 0;
    std::int32_t gradationDetailMode = 0;
    std::int32_t gradationListSelection = 0;
    std::int32_t gradationGridColor = 0;
    std::uint32_t centerColor = 0;
    std::uint32_t borderColor = 0;
    std::int32_t gradColorCount = 0;
    std::array<std::uint32_t, kRememberedGradientColors> gradColorVal{};
    std::uint32_t backgroundColor = 0;
    // Letter paper.
    std::int32_t letterPaperUnused = 0;
    std::int32_t topLine = 0;
    std::int32_t letterPaperBorderIsMargin = 0;
    std::int32_t lineType = 0;
    std::uint32_t lineColor = 0;
};

// Where the remembered settings live between runs.
class IDecorationDefaultsStore {
public:
    virtual ~IDecorationDefaultsStore() = default;
    virtual DecorationDefaults Load() = 0;
    virtual void Store(const DecorationDefaults& defaults) = 0;
};

// The remembered line, shadow, fill, shape and balloon settings into a
// record's decoration block, with the decoration itself left off.
void ApplyDefaultDecoration(const DecorationDefaults& defaults, PcxAreaRecord& area);
// The focused frame's decoration, background and letter paper as the
// settings to remember; the gradation page's own choices are kept.
void TakeDefaults(const CFrameDecorationState& working, DecorationDefaults& defaults);
// Remembered background values into a frame that has no background yet.
void PutBackgroundDefaults(const DecorationDefaults& defaults, CFrameBackgroundData& background);
// Remembered gradation colours into a background that is no gradation.
void PutGradationDefaults(const DecorationDefaults& defaults, CFrameBackgroundData& background);
void PutLetterPaperDefaults(const DecorationDefaults& defaults, CLetterPaperData& paper);

}  // namespace decoration
