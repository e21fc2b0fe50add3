#pragma once
// What a layout produces: positioned glyphs, lines, boxes and pictures in page
// coordinates of 0.01 mm. The drawing (screen, printer, image export) only
// paints it; every position and orientation is decided here.
#include <cstdint>
#include <string>
#include <vector>

#include "layout/core/PcxRecords.h"

namespace qn::pcx {

inline bool operator==(const PcxRect& a, const PcxRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// How a glyph stands in vertical text. Horizontal text is always Upright.
enum class Orientation : std::uint8_t {
    Upright,      // drawn as is
    Alternate,    // the font's vertical form (ー, brackets, 、。, small kana)
    Rotated,      // turned 90 degrees clockwise (half-width Latin, ：；)
    TateChuYoko,  // two to four characters set side by side in one upright cell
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
    char16_t ch3 = 0;      // third and fourth characters of a 縦中横 cell, else 0
    char16_t ch4 = 0;
    // Degrees (0-359) the character turns anticlockwise about the cell's
    // centre; the cell is then the turned character's bounding box.
    std::int32_t rotation = 0;
    // The rest of the character's cluster (a low surrogate, marks, variation
    // selectors), drawn with ch as one character.
    std::u16string tail = {};
    friend bool operator==(const Glyph&, const Glyph&) = default;
};

// The face and style a run is drawn with. The scales (percent) stretch the
// ink across and along the line as the layout stretched the cells.
struct RunFont {
    std::u16string face;  // empty: the engine's default face
    bool bold = false;
    bool italic = false;
    std::int32_t scaleAlong = 100;
    std::int32_t scaleAcross = 100;
    friend bool operator==(const RunFont&, const RunFont&) = default;
};

// One line (row or column) of glyphs of one size and colour. element names
// the address-side element the run shows ({-1, -1} for plain text).
struct GlyphRun {
    bool vertical = false;
    std::int32_t size = 0;
    std::uint32_t color = 0;
    std::int32_t elementKind = -1;
    std::int32_t elementIndex = -1;
    RunFont font;
    std::vector<Glyph> glyphs;

    PcxRect Bounds() const;
    friend bool operator==(const GlyphRun&, const GlyphRun&) = default;
};

struct LineItem {
    std::int32_t x1, y1, x2, y2;
    std::int32_t width;
    std::uint32_t color;
    std::int32_t style = 0;  // 0 solid, else an entry of the line-style list
    bool ruling = false;     // a letter-paper line, painted under the text
    friend bool operator==(const LineItem&, const LineItem&) = default;
};

enum class BoxRole : std::uint8_t { Guide, Decoration, Background };

// The outline a frame background is cut to: the frame's decoration shape
// (1 circle centred in rect, 2 ellipse, 3 diamond, 4 triangle, 5 balloon)
// over rect. Shape 0 cuts nothing.
struct ShapeClip {
    std::int32_t shape = 0;
    PcxRect rect{0, 0, 0, 0};
    std::int32_t tailSide = 1;      // triangle: the side its point is on
    std::int32_t tailPosition = 1;  // and where along it (0 start, 1 middle, 2 end)

    // Whether the page point (x, y) is kept. A balloon keeps its body, the
    // rectangle; its tail is drawn by the decoration only.
    bool Contains(std::int32_t x, std::int32_t y) const;
    friend bool operator==(const ShapeClip&, const ShapeClip&) = default;
};

struct BoxItem {
    PcxRect rect;
    std::int32_t lineWidth = 0;   // 0: not stroked
    std::uint32_t lineColor = 0;
    bool filled = false;
    std::uint32_t fillColor = 0;
    std::int32_t pattern = 0;     // 0 solid fill, 1-7 a hatch pattern in fillColor
    std::int32_t shape = 0;       // decoration shape 0-5
    std::int32_t corner = 0;      // 0 square, 1 rounded, 2 chamfered
    BoxRole role = BoxRole::Guide;
    // The point of a triangle (shape 4) or the tail of a balloon (shape 5):
    // the side it is on (0 left, 1 top, 2 right, 3 bottom) and where along
    // that side (0 start, 1 middle, 2 end).
    std::int32_t tailSide = 1;
    std::int32_t tailPosition = 1;
    ShapeClip clip{};  // backgrounds only
    friend bool operator==(const BoxItem&, const BoxItem&) = default;
};

// Which of an area's pictures an image shows. A photo frame is drawn over
// the frame's picture.
enum class ImageSource : std::uint8_t { FramePicture, FrameBackground, LetterPaper, PhotoFrame };

// A shape of a picture's outline in page coordinates: kind 197 an ellipse
// (points: the box's top left and bottom right), 195 a polygon, 198 a Bezier
// path (start point, then three points per segment).
struct OutlineShape {
    std::int32_t kind = 0;
    std::vector<std::int32_t> points;  // x, y pairs
    friend bool operator==(const OutlineShape&, const OutlineShape&) = default;
};

// How a frame's picture is cut out: mode 1 to the area's mask picture
// stretched over rect (the mask's dark or opaque pixels keep the picture),
// mode 2 to the union of the outline shapes. Mode 0, or mode 2 without
// shapes, cuts nothing.
struct PictureCutout {
    std::int32_t mode = 0;
    PcxRect rect{0, 0, 0, 0};
    std::vector<OutlineShape> shapes;

    // Whether the outline keeps the page point (x, y); a mask is only known
    // to the drawing, so mode 1 answers for rect.
    bool Contains(std::int32_t x, std::int32_t y) const;
    friend bool operator==(const PictureCutout&, const PictureCutout&) = default;
};

struct ImageItem {
    std::int32_t areaIndex = -1;
    PcxRect dest;                 // where the viewport lands on the page
    std::int32_t viewport[4] = {0, 0, 0, 0};  // x, y, width, height in picture units
    std::int32_t rotation = 0;    // degrees clockwise
    std::int32_t mirror = 0;      // 0 none, 1 left-right, 2 up-down
    ImageSource source = ImageSource::FramePicture;
    // 0: the viewport is stretched over dest; else the whole picture is drawn
    // at this size, repeated from dest's top left and cut at its edges.
    std::int32_t tileWidth = 0;
    std::int32_t tileHeight = 0;
    ShapeClip clip{};  // frame backgrounds only
    PictureCutout cutout{};  // frame pictures only
    friend bool operator==(const ImageItem&, const ImageItem&) = default;
};

struct GradientStopItem {
    std::int32_t position = 0;  // percent
    std::uint32_t color = 0;
    friend bool operator==(const GradientStopItem&, const GradientStopItem&) = default;
};

// A gradation over rect: shape 1-5 of the gradient renderer, the angle in
// degrees, the centre in percent of the rect, the colour course by position.
struct GradientItem {
    PcxRect rect;
    std::int32_t type = 1;
    std::int32_t angle = 0;
    std::int32_t centerX = 50;
    std::int32_t centerY = 50;
    std::vector<GradientStopItem> stops;
    ShapeClip clip{};
    friend bool operator==(const GradientItem&, const GradientItem&) = default;
};

// The drawing paints the backgrounds first (boxes of role Background, the
// gradients, images of a frame background, each cut to its clip), then the
// letter paper (its images, then lines of a non-zero ruling), then the other
// boxes, images, runs and lines, each in list order, and turns everything by `rotation` degrees
// anticlockwise about the pivot.
struct DisplayList {
    std::vector<GlyphRun> runs;
    std::vector<LineItem> lines;
    std::vector<BoxItem> boxes;
    std::vector<ImageItem> images;
    std::vector<GradientItem> gradients;
    std::int32_t rotation = 0;
    std::int32_t pivotX = 0;
    std::int32_t pivotY = 0;

    void Clear();
    // Runs of one address-side element, in placement order.
    std::vector<const GlyphRun*> RunsOf(std::int32_t kind, std::int32_t index) const;
    // Where the characters lie, all runs together (an empty line has no
    // place); false when there are none.
    bool TextBounds(PcxRect& out) const;
    friend bool operator==(const DisplayList&, const DisplayList&) = default;
};

}  // namespace qn::pcx
