#pragma once
// Pixel size and resolution of a picture, read from the start of its file
// (BMP, PNG, JPEG, GIF) without decoding it: enough for frame geometry.
#include <cstdint>
#include <span>

namespace qn::pcx {

struct PictureHeader {
    std::int32_t width = 0;   // pixels
    std::int32_t height = 0;
    std::int32_t dpiX = 0;    // 0: the file gives none
    std::int32_t dpiY = 0;
};

// Widest or tallest picture any reader here accepts, in pixels.
inline constexpr std::int64_t kMaxPictureSide = 65535;

enum class PictureFormat { Unknown, Bmp, Png, Jpeg, Gif, Emf, Wmf };

// The format by the file's first bytes (Windows metafiles with or without
// the placeable header).
PictureFormat PictureFormatOf(std::span<const std::uint8_t> bytes);

// False for an unknown format or a metafile of the old kind or a header that is cut short or out of range.
bool ReadPictureHeader(std::span<const std::uint8_t> bytes, PictureHeader& out);

}  // namespace qn::pcx
