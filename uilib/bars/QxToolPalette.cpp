#include "uilib/bars/QxToolPalette.h"

#include <cstdint>
#include <cstring>
#include <vector>

bool ToolScreenHasPalette() {
    HDC screen = ::GetDC(nullptr);
    const bool palette = screen && (::GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) != 0;
    if (screen)
        ::ReleaseDC(nullptr, screen);
    return palette;
}

HPALETTE CreateToolPalette() {
    std::vector<std::uint8_t> bytes(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY), 0);
    auto* palette = reinterpret_cast<LOGPALETTE*>(bytes.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = 256;
    PALETTEENTRY* entries = palette->palPalEntry;
    // The static colours: the first ten and the last ten of the system palette.
    HPALETTE stock = static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE));
    PALETTEENTRY system[20] = {};
    ::GetPaletteEntries(stock, 0, 20, system);
    for (int i = 0; i < 20; ++i)
        entries[i] = system[i];
    int n = 20;
    // A grey ramp between black and white (both already among the static ones).
    for (int g = 1; g <= 14; ++g, ++n) {
        const auto v = static_cast<BYTE>(g * 17);
        entries[n] = {v, v, v, 0};
    }
    // The 216 colours of a 6×6×6 cube.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6 && n < 256; ++b, ++n)
                entries[n] = {static_cast<BYTE>(r * 51), static_cast<BYTE>(g * 51), static_cast<BYTE>(b * 51), 0};
    return ::CreatePalette(palette);
}

HPALETTE CreateBitmapPalette(HMODULE module, LPCSTR name) {
    HRSRC found = module ? ::FindResourceA(module, name, MAKEINTRESOURCEA(2)) : nullptr;
    HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const auto* data = loaded ? static_cast<const std::uint8_t*>(::LockResource(loaded)) : nullptr;
    const DWORD size = found ? ::SizeofResource(module, found) : 0;
    if (!data || size < sizeof(BITMAPINFOHEADER))
        return nullptr;
    BITMAPINFOHEADER header{};
    std::memcpy(&header, data, sizeof header);
    if (header.biSize < sizeof header || header.biBitCount != 8)
        return nullptr;
    const DWORD count = header.biClrUsed == 0 || header.biClrUsed > 256 ? 256 : header.biClrUsed;
    if (header.biSize > size || (size - header.biSize) / sizeof(RGBQUAD) < count)
        return nullptr;
    std::vector<std::uint8_t> bytes(sizeof(LOGPALETTE) + (count - 1) * sizeof(PALETTEENTRY), 0);
    auto* palette = reinterpret_cast<LOGPALETTE*>(bytes.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(count);
    for (DWORD i = 0; i < count; ++i) {
        RGBQUAD quad{};
        std::memcpy(&quad, data + header.biSize + i * sizeof quad, sizeof quad);
        palette->palPalEntry[i] = {quad.rgbRed, quad.rgbGreen, quad.rgbBlue, 0};
    }
    return ::CreatePalette(palette);
}
