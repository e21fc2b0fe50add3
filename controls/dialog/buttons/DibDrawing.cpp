/*
 * Draws packed bitmaps directly from locked resource memory, without creating a GDI bitmap.
 * LoadDibResource checks the header and the extent of the pixels once; the other functions rely on
 * that and do not check sizes again. A caller loads the DIB, may build a palette from its colour
 * table, and passes both to DrawDib for each paint.
 */
#include "controls/dialog/buttons/DibDrawing.h"

#include <vector>

#include "uilib/base/ResourceChain.h"

namespace {

const void* DibBits(const BITMAPINFOHEADER* dib) {
    return reinterpret_cast<const BYTE*>(dib) + PackedDibBitsOffset(*dib);
}

const BITMAPINFO* DibInfo(const BITMAPINFOHEADER* dib) { return reinterpret_cast<const BITMAPINFO*>(dib); }

// A negative height marks a DIB stored top row first; its size is the absolute value.
LONG DibHeight(const BITMAPINFOHEADER* dib) { return dib->biHeight < 0 ? -dib->biHeight : dib->biHeight; }

}  // namespace

SIZE DibSize(const BITMAPINFOHEADER* dib, bool maskStrip) {
    if (!dib)
        return {0, 0};
    return {maskStrip ? dib->biWidth / 2 : dib->biWidth, DibHeight(dib)};
}

const BITMAPINFOHEADER* LoadDibResource(WORD id) {
    if (!id)
        return nullptr;
    LPCSTR name = MAKEINTRESOURCEA(id);
    HMODULE module = FindResourceModule(name, RT_BITMAP);
    DWORD size = 0;
    auto* dib = static_cast<const BITMAPINFOHEADER*>(LockResourceData(module, name, RT_BITMAP, &size));
    if (!dib || size < sizeof(BITMAPINFOHEADER) || dib->biSize < sizeof(BITMAPINFOHEADER) || dib->biWidth <= 0 ||
        dib->biHeight == 0 || dib->biPlanes != 1)
        return nullptr;
    DWORD offset = PackedDibBitsOffset(*dib);
    // Rows are padded to whole 4-byte units: 10 pixels at 24 bits are 240 bits, rounded up to 8
    // units or 32 bytes. The 64-bit arithmetic keeps a huge width from wrapping.
    unsigned long long stride = ((static_cast<unsigned long long>(dib->biWidth) * dib->biBitCount + 31) / 32) * 4;
    if (dib->biCompression == BI_RGB || dib->biCompression == BI_BITFIELDS) {
        // The offset is tested first because size - offset is unsigned and would wrap. Compressed
        // formats have no fixed row size, so for them only the offset is checked.
        if (offset > size || stride * static_cast<unsigned long long>(DibHeight(dib)) > size - offset)
            return nullptr;
    } else if (offset > size) {
        return nullptr;
    }
    return dib;
}

HPALETTE CreateDibPalette(const BITMAPINFOHEADER* dib) {
    if (!dib || dib->biBitCount > 8)
        return nullptr;
    // A zero biClrUsed means the full table for the bit depth, so 4 bits give 16 colours.
    DWORD colors = dib->biClrUsed ? dib->biClrUsed : (1u << dib->biBitCount);
    if (colors > 256)
        return nullptr;
    std::vector<BYTE> block(sizeof(LOGPALETTE) + colors * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(colors);
    auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(dib) + dib->biSize);
    for (DWORD i = 0; i < colors; ++i)
        palette->palPalEntry[i] = {table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
    // The caller owns the palette and must delete it when the DIB is no longer drawn.
    return ::CreatePalette(palette);
}

void DrawDib(HDC dc, const RECT& rect, const BITMAPINFOHEADER* dib, HPALETTE palette, UINT flags) {
    if (!dib || flags >= 256)
        return;
    if (flags & kDibStretch)
        flags &= ~(0x02u | kDibCentre);
    bool mask = (flags & kDibMaskStrip) != 0;
    SIZE source = DibSize(dib, mask);
    HPALETTE oldPalette = nullptr;
    if (palette) {
        oldPalette = ::SelectPalette(dc, palette, (flags & kDibBackgroundPalette) ? TRUE : FALSE);
        ::RealizePalette(dc);
    }
    int x = rect.left, y = rect.top;
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (!(flags & kDibStretch)) {
        if (flags & kDibCentre) {
            // A 16-pixel picture in a 20-pixel rectangle starts 2 pixels in. A larger picture gets
            // a negative offset and overhangs both sides.
            x += (width - source.cx) / 2;
            y += (height - source.cy) / 2;
        }
        width = source.cx;
        height = source.cy;
    }
    int oldMode = ::SetStretchBltMode(dc, COLORONCOLOR);
    // AND comes first: white mask pixels keep the background and black ones clear it. OR then adds
    // the image, which has to be black wherever the mask is white. In a strip 32 pixels wide the
    // mask starts at x 0 and the image at x 16.
    if (mask) {
        ::StretchDIBits(dc, x, y, width, height, 0, 0, source.cx, source.cy, DibBits(dib), DibInfo(dib),
                        DIB_RGB_COLORS, SRCAND);
        ::StretchDIBits(dc, x, y, width, height, source.cx, 0, source.cx, source.cy, DibBits(dib), DibInfo(dib),
                        DIB_RGB_COLORS, SRCPAINT);
    } else if (flags & kDibStretch) {
        ::StretchDIBits(dc, x, y, width, height, 0, 0, source.cx, source.cy, DibBits(dib), DibInfo(dib),
                        DIB_RGB_COLORS, SRCCOPY);
    } else {
        ::SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(source.cx), static_cast<DWORD>(source.cy), 0, 0, 0,
                            static_cast<UINT>(source.cy), DibBits(dib), DibInfo(dib), DIB_RGB_COLORS);
    }
    ::SetStretchBltMode(dc, oldMode);
    // Takes the caller's palette out of the DC again, since it should not be deleted while
    // selected.
    if (palette)
        ::SelectPalette(dc, oldPalette, TRUE);
}
