#pragma once
// CPngDibReader: a PNG held in memory decoded by libpng into a packed DIB.
// Palette images keep their palette (4 or 8 bits), grey images get a grey
// table, RGB becomes 24 bits, and alpha is blended over a background colour.
#include <windows.h>

#include <cstdint>
#include <span>
#include <vector>

#include "card/PictureDib.h"

class CPngDibReader {
public:
    // False unless the bytes begin with the PNG signature.
    bool Open(std::span<const std::uint8_t> bytes);
    // Decodes into the reader's own buffer; false for damaged or cut files
    // and for the depth and colour combinations it does not take.
    bool Read(COLORREF background);
    // A movable global copy of the DIB; null before a Read or out of memory.
    CPictureDib CopyDib() const;

private:
    std::span<const std::uint8_t> m_bytes;
    std::vector<std::uint8_t> m_dib;
};

// Open, Read over the background, CopyDib; null on any failure.
CPictureDib LoadPngPicture(std::span<const std::uint8_t> bytes, COLORREF background);
