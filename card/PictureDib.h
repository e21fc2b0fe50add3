#pragma once
// Packed device-independent bitmaps in movable global memory, as the picture
// loaders hand them on: a 40-byte header, the colour table and the rows,
// bottom-up, each padded to 4 bytes. The header's pixels-per-metre carry the
// picture's resolution when the file gives one (0 otherwise).
#include <windows.h>

#include <cstdint>
#include <span>

class CPictureDib {
public:
    CPictureDib() = default;
    explicit CPictureDib(HGLOBAL memory) : m_memory(memory) {}
    ~CPictureDib() { Reset(); }
    CPictureDib(CPictureDib&& other) noexcept : m_memory(other.Release()) {}
    CPictureDib& operator=(CPictureDib&& other) noexcept;
    CPictureDib(const CPictureDib&) = delete;
    CPictureDib& operator=(const CPictureDib&) = delete;

    explicit operator bool() const { return m_memory != nullptr; }
    HGLOBAL Get() const { return m_memory; }
    HGLOBAL Release();
    void Reset(HGLOBAL memory = nullptr);

    // The header's values; zeros without a DIB.
    BITMAPINFOHEADER Header() const;
    int Width() const { return static_cast<int>(Header().biWidth); }
    int Height() const;
    int BitCount() const { return Header().biBitCount; }
    // Dots per inch from the pixels per metre, rounded; 0 when unknown.
    int DpiX() const;
    int DpiY() const;

private:
    HGLOBAL m_memory = nullptr;
};

// Bytes of one row of pixels (0 for a bit count the DIBs do not use).
std::uint32_t DibRowSize(int bitCount, int width);
// 2^bitCount entries up to 8 bits, 0 above.
std::uint32_t DibColourCount(int bitCount);
// A new DIB with the header filled and uninitialised pixels; the colour
// table from palette (RGBQUAD entries) or the system's default palette.
// Bit counts above 24 are taken as 24. Null when out of memory or too big.
CPictureDib CreateEmptyDib(int width, int height, int bitCount, const RGBQUAD* palette = nullptr);
// A DIB holding a copy of bytes (a whole packed DIB); null when empty or out of memory.
CPictureDib CopyToDib(std::span<const std::uint8_t> bytes);
// Pixels per metre for a resolution in dots per inch.
LONG PelsPerMetre(double dpi);

// The size a picture is shown at in a box: the picture's own size for a box
// of 0 or less; with fit, scaled into the box keeping its proportions (each
// side at least 1); without it, the box.
SIZE FitPictureSize(SIZE picture, SIZE box, bool fit);
