#pragma once
// A frame's background and letter paper as the decoration dialog edits them,
// and their exchange with the engine's keyed bags. Keys are written in the
// order the engine's readers and the card files expect.
#include <array>
#include <cstdint>
#include <string>

#include "runtime/core/SprData.h"

namespace decoration {

inline constexpr int kMaxGradientColors = 100;

struct CFrameBackgroundData {
    enum Type : std::int32_t { None = 0, Colour = 1, Gradation = 2, Picture = 3 };
    std::int32_t type = None;
    std::uint32_t color = 0;
    std::int32_t gradType = 1;       // 1-5
    std::int32_t angle = 0;          // 0-359
    std::int32_t centerX = 0;        // percent
    std::int32_t centerY = 0;
    std::int32_t gradColorCount = 0;  // intermediate colours
    std::array<std::int32_t, kMaxGradientColors> gradColorPos{};
    std::array<std::uint32_t, kMaxGradientColors> gradColorVal{};
    std::uint32_t borderColor = 0;   // end colour
    std::uint32_t centerColor = 0;   // start colour
    std::u16string imageFileName;
    bool fitPaper = false;
    bool borderIsMargin = false;     // inside the margins, else the whole frame
    bool borderIsRect = false;
    std::int32_t reserved[4] = {0, 0, 0, 0};
    std::int32_t tileRatio = 100;    // percent, 10-400

    bool operator==(const CFrameBackgroundData&) const = default;
};

struct CLetterPaperData {
    enum Type : std::int32_t { None = 0, Lines = 1, Picture = 2 };
    std::int32_t type = None;
    std::int32_t lineType = 1;       // 1-15
    std::uint32_t color = 0;
    std::u16string imageFileName;
    bool fitLine = false;
    std::int32_t width = 0;          // picture line, 0.01 mm
    std::int32_t position = 0;       // shift from the base, 0.01 mm
    bool topLine = false;
    bool borderIsMargin = false;

    bool operator==(const CLetterPaperData&) const = default;
};

// bag is replaced. borderIsMarginAllowed: the frame offers the background
// size choice; without it "BorderIsMargin" is always written false.
void WriteBackgroundBag(const CFrameBackgroundData& background, bool borderIsMarginAllowed, CSprData& bag);
void WriteLetterPaperBag(const CLetterPaperData& paper, CSprData& bag);

// False, with out unchanged, when a key or a list element is missing or a
// value cannot be read as its kind.
bool ReadBackgroundBag(const CSprData& bag, CFrameBackgroundData& out);
bool ReadLetterPaperBag(const CSprData& bag, CLetterPaperData& out);

}  // namespace decoration
