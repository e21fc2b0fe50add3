#pragma once
// The card as printed, written as a picture file: 1 BMP, 3 GIF, 4 JPEG,
// 5 PNG, at percent of its size on a 96-dpi screen; one label of a label
// sheet.
#include <cstdint>
#include <filesystem>

#include "layout/core/Document.h"

namespace qn::pcx {

inline constexpr int kImageBmp = 1;
inline constexpr int kImageGif = 3;
inline constexpr int kImageJpeg = 4;
inline constexpr int kImagePng = 5;

// 0 or the code; the file is written beside itself first and renamed over.
std::uint32_t SaveCardImage(Document& document, int format, int percent, const std::filesystem::path& file);

}  // namespace qn::pcx
