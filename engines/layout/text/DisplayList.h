#pragma once
// What a layout produces: positioned glyphs, lines, boxes and pictures in page
// coordinates of 0.01 mm. The drawing (screen, printer, image export) only
// paints it; every position and orientation is decided here.
#include <cstdint>
#include <vector>

#include "layout/core/PcxRecords.h"

namespace qn::pcx::text {

// How a glyph stands in vertical text. Horizontal text is always Upright.
enum class Orientation : std::uint8_t {
    Upright,      // drawn as is
    Alternate,    // the font's vertical form (ー, brackets, 、。, small kana)
    Rotated,      // turned 90 degrees clockwise (half-width Latin, ：；)
    TateChuYoko,  // two characters set side by side in one upright cell
};

struct Glyph {
    char16_t ch = 0;
    char16_t ch2 = 0;      // second character of a 縦中横 cell, else 0
    std::int32_t x = 0;    // cell: left, top, width, height
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t advance = 0;  // along the line, spacing included
    Orientation orientation = Orientation::Upright;
    // Where the ink goes inside the cell when the drawing uses the horizontal
    // font for a vertical form (、。 to the upper right, small kana up).
    std::int32_t shiftX = 0;
    std::int32_t shiftY = 0;
};

// One line (row or column) of glyphs of one size and colour. element names
// the address-side element the run shows ({-1, -1} for plain text).
struct GlyphRun {
    bool vertical = false;
    std::int32_t size = 0;
    std::uint32_t color = 0;
    std::int32_t elementKind = -1;
    std::int32_t elementIndex = -1;
    std::vector<Glyph> glyphs;

    PcxRect Bounds() const;
};

struct LineItem {
    std::int32_t x1, y1, x2, y2;
    std::int32_t width;
    std::uint32_t color;
};

enum class BoxRole : std::uint8_t { Guide, Decoration, Background };

struct BoxItem {
    PcxRect rect;
    std::int32_t lineWidth = 0;   // 0: not stroked
    std::uint32_t lineColor = 0;
    bool filled = false;
    std::uint32_t fillColor = 0;
    std::int32_t shape = 0;       // decoration shape 0-5
    std::int32_t corner = 0;      // 0 square, 1 rounded, 2 chamfered
    BoxRole role = BoxRole::Guide;
};

struct ImageItem {
    std::int32_t areaIndex = -1;
    PcxRect dest;                 // where the viewport lands on the page
    std::int32_t viewport[4] = {0, 0, 0, 0};  // x, y, width, height in picture units
    std::int32_t rotation = 0;    // degrees clockwise
    std::int32_t mirror = 0;      // 0 none, 1 left-right, 2 up-down
};

struct DisplayList {
    std::vector<GlyphRun> runs;
    std::vector<LineItem> lines;
    std::vector<BoxItem> boxes;
    std::vector<ImageItem> images;

    void Clear();
    // Runs of one address-side element, in placement order.
    std::vector<const GlyphRun*> RunsOf(std::int32_t kind, std::int32_t index) const;
};

}  // namespace qn::pcx::text
