#include "card/TrimPicture.h"

#include <algorithm>
#include <cstring>

#include "card/PictureLoading.h"
#include "card/PngDibReader.h"

namespace {

constexpr COLORREF kTrimBackground = RGB(255, 255, 255);

CPictureDib DecodeTrimDib(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 8)
        return {};
    if (bytes[0] == 'B' && bytes[1] == 'M')
        return LoadBmpFile(bytes);
    if (bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G')
        return LoadPngPicture(bytes, kTrimBackground);
    if (bytes[0] == 0xFF && bytes[1] == 0xD8)
        return LoadJpegPicture(bytes);
    if (bytes[0] == 'G' && bytes[1] == 'I' && bytes[2] == 'F')
        return LoadGifPicture(bytes, kTrimBackground);
    return {};
}

// The packed DIB drawn into 32-bit pixels.
TrimPicture PixelsOfDib(const CPictureDib& dib) {
    TrimPicture out;
    const int width = dib.Width(), height = dib.Height();
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > 64LL * 1024 * 1024)
        return out;
    const auto* info = static_cast<const BITMAPINFO*>(::GlobalLock(dib.Get()));
    if (!info)
        return out;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const std::uint32_t colours = h.biClrUsed ? h.biClrUsed : DibColourCount(h.biBitCount);
    const std::uint32_t masks = h.biCompression == BI_BITFIELDS ? 12 : 0;
    const auto* bits = reinterpret_cast<const std::uint8_t*>(info) + h.biSize + masks + colours * sizeof(RGBQUAD);
    BITMAPINFO target{};
    target.bmiHeader.biSize = sizeof target.bmiHeader;
    target.bmiHeader.biWidth = width;
    target.bmiHeader.biHeight = -height;
    target.bmiHeader.biPlanes = 1;
    target.bmiHeader.biBitCount = 32;
    target.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HDC screen = ::GetDC(nullptr);
    HBITMAP section = ::CreateDIBSection(screen, &target, DIB_RGB_COLORS, &pixels, nullptr, 0);
    HDC memory = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    if (section && memory) {
        HGDIOBJ old = ::SelectObject(memory, section);
        ::SetDIBitsToDevice(memory, 0, 0, width, height, 0, 0, 0, height, bits, info, DIB_RGB_COLORS);
        ::GdiFlush();
        out.width = width;
        out.height = height;
        out.pixels.resize(static_cast<std::size_t>(width) * height);
        std::memcpy(out.pixels.data(), pixels, out.pixels.size() * sizeof(std::uint32_t));
        ::SelectObject(memory, old);
    }
    if (memory)
        ::DeleteDC(memory);
    if (section)
        ::DeleteObject(section);
    ::GlobalUnlock(dib.Get());
    return out;
}

}  // namespace

TrimPicture DecodeTrimPicture(std::span<const std::uint8_t> bytes) {
    const CPictureDib dib = DecodeTrimDib(bytes);
    return dib ? PixelsOfDib(dib) : TrimPicture{};
}

TrimPicture TurnTrimPicture(const TrimPicture& in, int rotation, int mirror) {
    const int quarters = ((rotation / 90) % 4 + 4) % 4;
    TrimPicture out;
    out.width = quarters % 2 ? in.height : in.width;
    out.height = quarters % 2 ? in.width : in.height;
    out.pixels.resize(in.pixels.size());
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // The shown pixel (x, y) after the mirror, then back through the turn.
            const int mx = mirror == 1 ? out.width - 1 - x : x;
            const int my = mirror == 2 ? out.height - 1 - y : y;
            int sx = mx, sy = my;
            switch (quarters) {
            case 1: sx = my, sy = in.height - 1 - mx; break;
            case 2: sx = in.width - 1 - mx, sy = in.height - 1 - my; break;
            case 3: sx = in.width - 1 - my, sy = mx; break;
            default: break;
            }
            out.pixels[static_cast<std::size_t>(y) * out.width + x] =
                in.pixels[static_cast<std::size_t>(sy) * in.width + sx];
        }
    }
    return out;
}

TrimPicture LoadTrimPicture(PCXDOC document, int area) {
    HGLOBAL block = static_cast<HGLOBAL>(PCX_GetImageData(document, area));
    if (!block)
        return {};
    TrimPicture picture;
    const auto* p = static_cast<const std::uint8_t*>(::GlobalLock(block));
    const std::size_t size = ::GlobalSize(block);
    if (p && size > 4) {
        // A byte count comes before the file's bytes.
        std::uint32_t count = 0;
        std::memcpy(&count, p, 4);
        const std::size_t n = std::min<std::size_t>(count, size - 4);
        picture = DecodeTrimPicture({p + 4, n});
    }
    if (p)
        ::GlobalUnlock(block);
    ::GlobalFree(block);
    if (picture.Empty())
        return {};
    return TurnTrimPicture(picture, PCX_GetRotatePicture(document, area), PCX_GetMirrorPicture(document, area));
}
