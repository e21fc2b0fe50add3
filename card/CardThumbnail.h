#pragma once
// The thumbnail of a card file: the card drawn small and written as PNG.
#include <cstdint>
#include <vector>

#include "layout/Pcx.h"

inline constexpr int kThumbnailLongSide = 148;

// The engine's thumbnail painter (see qn::pcx::SetThumbnailFunction).
bool PaintCardThumbnail(const void* document, std::vector<std::uint8_t>& png);
// Rows of 32-bit BGRX pixels, top-down, to PNG bytes (RGB).
bool EncodePng(const std::uint8_t* bgrx, int width, int height, std::vector<std::uint8_t>& png);
