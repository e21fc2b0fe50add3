#pragma once
// Pictures decoded for drawing: 32-bit top-down pixels with premultiplied
// alpha, turned and mirrored as shown. Decoded once per picture bytes, turn
// and mirror; the least recently drawn are dropped beyond a few.
#include <windows.h>

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "layout/core/Picture.h"

namespace qn::pcx {

struct DecodedPicture {
    DecodedPicture() = default;
    ~DecodedPicture();
    DecodedPicture(DecodedPicture&& other) noexcept;
    DecodedPicture& operator=(DecodedPicture&& other) noexcept;
    DecodedPicture(const DecodedPicture&) = delete;
    DecodedPicture& operator=(const DecodedPicture&) = delete;

    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<std::uint32_t> pixels;  // BGRA, premultiplied, top-down
    // The pixels as a DIB section for blitting; made by the cache.
    HBITMAP bitmap = nullptr;
};

// The header of a top-down DIB of width x height at bitCount bits per pixel.
inline BITMAPINFO TopDownBitmapInfo(int width, int height, WORD bitCount)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bitCount;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// Decodes picture bytes: Windows bitmaps directly, the other formats
// (JPEG, PNG, GIF, metafiles) through GDI+. False for anything unreadable.
bool DecodePicture(const PictureBytes& bytes, DecodedPicture& out);

// Turns the pixels clockwise by rotation degrees (a multiple of 90), then
// mirrors them (1 left-right, 2 up-down).
DecodedPicture TurnPicture(const DecodedPicture& in, std::int32_t rotation, std::int32_t mirror);

// The pixels laid over white paper, opaque, with their DIB section: what a
// device that cannot blend draws in place of a picture with alpha.
DecodedPicture FlattenOntoWhite(const DecodedPicture& in);

class PictureCache {
public:
    static constexpr std::size_t kKept = 8;

    // Null when the picture cannot be decoded.
    const DecodedPicture* Get(const Picture& picture, std::int32_t rotation, std::int32_t mirror);

private:
    struct Entry {
        const void* identity;
        std::int32_t rotation;
        std::int32_t mirror;
        std::shared_ptr<DecodedPicture> picture;  // null: not decodable
        PictureBytes keep;  // holds the bytes so that the identity stays unique
    };
    std::list<Entry> entries_;
};

// Starts GDI+ once for the process (left running until the program ends).
bool StartGdiPlus();

}  // namespace qn::pcx
