#pragma once
// Thumbnails of uncompressed 24- and 32-bit bitmap files, made without a
// picture decoder: the pixels are read where the file keeps them and each
// thumbnail pixel is the average of the picture pixels it covers. The
// sample libraries store their thumbnails this way so that a grid opens
// without decoding. Anything else (palettes, compression, a file shorter
// than its header promises) is left to the general decoder.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct PlainBitmap {
    const std::uint8_t* pixels = nullptr;  // the first stored row
    int width = 0, height = 0;
    int bytesPerPixel = 0;   // 3 or 4, blue first
    std::size_t stride = 0;  // bytes from one stored row to the next
    bool bottomUp = true;    // stored rows run from the picture's bottom
};

// The picture of a bitmap file's bytes, or nothing when it is not a plain one.
std::optional<PlainBitmap> ReadPlainBitmap(const std::uint8_t* bytes, std::size_t size);

// The picture scaled to width x height into 24-bit rows from the top
// (blue first), each outStride bytes apart.
void ScalePlainBitmap(const PlainBitmap& picture, int width, int height, std::uint8_t* out, std::size_t outStride);

// A plain 24-bit bitmap file of width x height from rows stored from the top
// (blue first), each inStride bytes apart.
std::vector<std::uint8_t> PlainBitmapFile(int width, int height, const std::uint8_t* rows, std::size_t inStride);
