#pragma once
// The picture of a picture frame as the trimming view draws it: 32-bit
// top-down pixels over white, turned and mirrored as the frame shows it.
// Decoded from the frame's stored picture (BMP, PNG, JPEG, GIF) as the card
// view decodes it, since the engine hands out bitmap data of Windows bitmaps only.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "layout/Pcx.h"

struct TrimPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // BGRX, top-down
    bool Empty() const { return width <= 0 || height <= 0; }
};

// The frame's picture as shown; empty when it has none or it cannot be read.
TrimPicture LoadTrimPicture(PCXDOC document, int area);
