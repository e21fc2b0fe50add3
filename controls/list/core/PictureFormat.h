#pragma once
// Which picture a thumbnail file holds, by its first bytes, and by its name
// only for metafiles (which have no reliable signature).
#include <cstddef>
#include <cstdint>
#include <string_view>

enum class PictureFormat : int { Unknown = 0, Bmp = 1, Jpeg = 2, Gif = 3, Metafile = 4, Png = 5 };

// head: the file's first bytes (fewer than 20 gives Unknown); path: the file
// name in any case.
PictureFormat SniffPictureFormat(const std::uint8_t* head, std::size_t size, std::u16string_view path);
