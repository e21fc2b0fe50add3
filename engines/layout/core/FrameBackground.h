#pragma once
// What lies behind a frame's content: its background (a colour, a gradation
// or a picture) and its letter paper (便箋: ruled lines or a picture line
// under every line of text). The program reads and writes both as keyed bags;
// the engine keeps them with the area, its undo steps and its card file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "layout/core/Picture.h"

namespace qn::pcx {

struct FrameBackground {
    enum Type : std::int32_t { None = 0, Colour = 1, Gradation = 2, PictureFile = 3, PictureSample = 4 };
    std::int32_t type = None;
    std::uint32_t color = 0;
    std::int32_t gradType = 1;      // 1-5: the gradient renderer's shapes
    std::int32_t angle = 0;         // degrees
    std::int32_t centerX = 50;      // percent
    std::int32_t centerY = 50;
    std::vector<std::int32_t> gradColorPos;   // intermediate stops, percent
    std::vector<std::uint32_t> gradColorVal;  // their colours
    std::uint32_t borderColor = 0;  // the end colour
    std::uint32_t centerColor = 0;  // the start colour
    std::u16string imageFileName;
    bool fitPaper = false;          // picture stretched over the area, else tiled
    bool borderIsMargin = false;    // inside the frame's margins, else the whole frame
    bool borderIsRect = false;
    bool doPrint = true;
    std::int32_t rect[4] = {0, 0, 0, 0};
    std::int32_t tileRatio = 100;   // percent of the picture's own size per tile
    std::shared_ptr<const Picture> picture;  // the stored picture of types 3 and 4

    bool IsPicture() const { return type == PictureFile || type == PictureSample; }
    bool operator==(const FrameBackground& other) const;
};

struct LetterPaper {
    enum Type : std::int32_t { None = 0, Lines = 1, PictureLine = 2 };
    std::int32_t type = None;
    std::int32_t lineType = 1;      // line style 1-15
    std::uint32_t color = 0;
    std::u16string imageFileName;
    bool fitLine = false;           // the picture is stretched along the whole line
    std::int32_t width = 0;         // thickness of the picture line, 0.01 mm (0: the line pitch's tenth)
    std::int32_t position = 0;      // shift from the base position, 0.01 mm
    bool topLine = false;           // a line before the first text line too
    bool borderIsMargin = false;    // lines end at the margins, else at the frame's edges
    std::shared_ptr<const Picture> picture;

    bool operator==(const LetterPaper& other) const;
};

}  // namespace qn::pcx
