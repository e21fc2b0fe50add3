/*
 * Moves settings between a frame and the plain values remembered for the next one. TakeDefaults
 * gathers them from the working state, and the Apply and Put functions write them back into an
 * area record, a background or a letter paper. The first thirteen decoration items are reached
 * through a table of record offsets, while the last one is a single bit in the record's flags.
 */
#include "card/decoration/core/DecorationDefaults.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace decoration {
namespace {

// Items 1-13 of the decoration profile are these words of the record; item
// 14 is the flag that makes the text follow the shape.
constexpr std::size_t kDecorationWords[kDecorationItems - 1] = {
    offsetof(PcxAreaRecord, decorationOn),          offsetof(PcxAreaRecord, decorationLineStyle),
    offsetof(PcxAreaRecord, decorationLineColor),   offsetof(PcxAreaRecord, decorationThickness),
    offsetof(PcxAreaRecord, decorationCorner),      offsetof(PcxAreaRecord, decorationShadowOn),
    offsetof(PcxAreaRecord, decorationShadowColor), offsetof(PcxAreaRecord, decorationFillOn),
    offsetof(PcxAreaRecord, decorationFillColor),   offsetof(PcxAreaRecord, decorationShape),
    offsetof(PcxAreaRecord, balloonTailSide),       offsetof(PcxAreaRecord, balloonTailDirection),
    offsetof(PcxAreaRecord, decorationOutlineOn)};

// Takes items 1 to 13 only, as item 14 has no entry in the table: item 4 reads
// kDecorationWords[3], the thickness. memcpy reads the word at a byte offset without breaking the
// aliasing rules.
std::int32_t ReadItem(const PcxAreaRecord& area, int item) {
    std::int32_t value;
    std::memcpy(&value, reinterpret_cast<const char*>(&area) + kDecorationWords[item - 1], sizeof value);
    return value;
}

void WriteItem(PcxAreaRecord& area, int item, std::int32_t value) {
    std::memcpy(reinterpret_cast<char*>(&area) + kDecorationWords[item - 1], &value, sizeof value);
}

constexpr int kTextFollowsItem = kDecorationItems;

}  // namespace

void ApplyDefaultDecoration(const DecorationDefaults& defaults, PcxAreaRecord& area) {
    // Starts at 2 because item 1 is the on switch, which is set to 0 below whatever was
    // remembered.
    for (int item = 2; item < kTextFollowsItem; ++item)
        WriteItem(area, item, defaults.decoration[item - 1]);
    // Changes just the one bit; the record's other flags stay as they are.
    area.flags = defaults.decoration[kTextFollowsItem - 1] ? area.flags | kTextFollowsShape : area.flags & ~kTextFollowsShape;
    area.decorationOn = 0;
}

// Fills in only what the working state knows. The gradation page's index, detail mode, list
// selection and grid colour keep the values that defaults came with, so pass in the loaded
// settings, not a fresh object.
void TakeDefaults(const CFrameDecorationState& working, DecorationDefaults& defaults) {
    const PcxAreaRecord& area = working.Area();
    for (int item = 1; item < kTextFollowsItem; ++item)
        defaults.decoration[item - 1] = ReadItem(area, item);
    defaults.decoration[kTextFollowsItem - 1] = (area.flags & kTextFollowsShape) ? 1 : 0;

    const CFrameBackgroundData& b = working.background;
    defaults.borderIsMargin = b.borderIsMargin ? 1 : 0;
    defaults.tileRatio = b.tileRatio;
    defaults.centerColor = b.centerColor;
    defaults.borderColor = b.borderColor;
    defaults.gradColorCount = b.gradColorCount;
    // Copies all 32 slots whatever gradColorCount says.
    std::copy_n(b.gradColorVal.begin(), kRememberedGradientColors, defaults.gradColorVal.begin());
    defaults.backgroundColor = b.color;

    const CLetterPaperData& p = working.letterPaper;
    defaults.topLine = p.topLine ? 1 : 0;
    defaults.letterPaperBorderIsMargin = p.borderIsMargin ? 1 : 0;
    defaults.lineType = p.lineType;
    defaults.lineColor = p.color;
}

void PutGradationDefaults(const DecorationDefaults& defaults, CFrameBackgroundData& background) {
    background.centerColor = defaults.centerColor;
    background.borderColor = defaults.borderColor;
    // A damaged profile must not make the lists longer than what was remembered.
    background.gradColorCount = std::clamp(defaults.gradColorCount, 0, kRememberedGradientColors);
    std::copy(defaults.gradColorVal.begin(), defaults.gradColorVal.end(), background.gradColorVal.begin());
}

// The background's type is not touched, so these values show only once a type that uses them is
// chosen.
void PutBackgroundDefaults(const DecorationDefaults& defaults, CFrameBackgroundData& background) {
    background.borderIsMargin = defaults.borderIsMargin != 0;
    background.tileRatio = defaults.tileRatio;
    PutGradationDefaults(defaults, background);
    background.color = defaults.backgroundColor;
}

// Type, picture and width are not among the remembered values and stay as they were.
void PutLetterPaperDefaults(const DecorationDefaults& defaults, CLetterPaperData& paper) {
    paper.topLine = defaults.topLine != 0;
    paper.borderIsMargin = defaults.letterPaperBorderIsMargin != 0;
    paper.lineType = defaults.lineType;
    paper.color = defaults.lineColor;
}

}  // namespace decoration
