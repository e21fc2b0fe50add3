#pragma once
// The picture of a picture frame as the trimming view draws it: 32-bit
// top-down pixels over white, turned and mirrored as the frame shows it.
// Decoded here from the frame's stored picture (BMP, PNG, JPEG, GIF), since
// the engine hands out bitmap data of Windows bitmaps only.
#include <windows.h>

#include <cstdint>
#include <span>
#include <vector>

#include "layout/Pcx.h"

struct TrimPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // BGRX, top-down
    bool Empty() const { return width <= 0 || height <= 0; }
};

// The file's bytes decoded by their first bytes; empty for anything else.
TrimPicture DecodeTrimPicture(std::span<const std::uint8_t> bytes);
// Turned clockwise by rotation degrees (a multiple of 90), then mirrored
// (1 left and right, 2 top and bottom).
TrimPicture TurnTrimPicture(const TrimPicture& in, int rotation, int mirror);
// The frame's picture as shown; empty when it has none or it cannot be read.
TrimPicture LoadTrimPicture(PCXDOC document, int area);
