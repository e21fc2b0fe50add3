/*
 * Loads a bitmap resource, swaps chosen colours in a private copy of its bytes and makes a bitmap
 * for the screen from that copy. Images of up to 8 bits are changed in their colour table, 24- and
 * 32-bit ones pixel by pixel; other depths pass through unmapped. The caller owns the returned
 * handle and frees it with DeleteObject.
 */
#include "uilib/base/MappedBitmap.h"

#include <vector>

#include "uilib/base/ResourceChain.h"

namespace {

COLORREF MapColor(COLORREF color, const COLORMAP* map, int count) {
    // The first match wins and its replacement is not looked up again, so entries do not chain.
    for (int i = 0; i < count; ++i)
        if (map[i].from == color)
            return map[i].to;
    return color;
}

}  // namespace

HBITMAP LoadMappedBitmap(HMODULE module, LPCSTR name, const COLORMAP* map, int count) {
    DWORD size = 0;
    auto* source = static_cast<const BYTE*>(LockResourceData(module, name, RT_BITMAP, &size));
    if (!source || size < sizeof(BITMAPINFOHEADER))
        return nullptr;
    // Resource memory is mapped read-only, so the colours are replaced in a copy.
    std::vector<BYTE> dib(source, source + size);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
    if (header->biSize < sizeof(BITMAPINFOHEADER) || header->biWidth <= 0 || header->biHeight == 0 ||
        header->biCompression != BI_RGB)
        return nullptr;
    DWORD offset = PackedDibBitsOffset(*header);
    if (offset > size)
        return nullptr;
    if (header->biBitCount <= 8) {
        // What lies between header and pixels is the table: a 40-byte header with pixels at 104
        // gives (104 - 40) / 4 = 16 colours.
        DWORD colors = (offset - header->biSize) / sizeof(RGBQUAD);
        auto* table = reinterpret_cast<RGBQUAD*>(dib.data() + header->biSize);
        for (DWORD i = 0; i < colors; ++i) {
            COLORREF mapped = MapColor(RGB(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue), map, count);
            table[i] = {GetBValue(mapped), GetGValue(mapped), GetRValue(mapped), 0};
        }
    } else if (header->biBitCount == 24 || header->biBitCount == 32) {
        LONG width = header->biWidth;
        LONG height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
        DWORD pixelBytes = header->biBitCount / 8u;
        // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
        // units, so 16 bytes.
        DWORD stride = ((static_cast<DWORD>(width) * header->biBitCount + 31) / 32) * 4;
        // Multiplied in 64 bits so that large dimensions cannot wrap round and pass the test.
        if (static_cast<unsigned long long>(stride) * static_cast<unsigned long long>(height) > size - offset)
            return nullptr;
        for (LONG y = 0; y < height; ++y) {
            BYTE* row = dib.data() + offset + static_cast<size_t>(y) * stride;
            for (LONG x = 0; x < width; ++x) {
                BYTE* pixel = row + static_cast<size_t>(x) * pixelBytes;
                COLORREF mapped = MapColor(RGB(pixel[2], pixel[1], pixel[0]), map, count);
                pixel[0] = GetBValue(mapped);
                pixel[1] = GetGValue(mapped);
                pixel[2] = GetRValue(mapped);
            }
        }
    }
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateDIBitmap(screen, header, CBM_INIT, dib.data() + offset,
                                      reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    return bitmap;
}

HBITMAP LoadSysColorBitmap(HMODULE module, LPCSTR name) {
    // The system colours are read on each call, so a bitmap loaded earlier keeps the old ones
    // until it is loaded again.
    const COLORMAP map[] = {{RGB(128, 128, 128), ::GetSysColor(COLOR_BTNSHADOW)},
                            {RGB(192, 192, 192), ::GetSysColor(COLOR_BTNFACE)},
                            {RGB(223, 223, 223), ::GetSysColor(COLOR_3DLIGHT)}};
    return LoadMappedBitmap(module, name, map, 3);
}
