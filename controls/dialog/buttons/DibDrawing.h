#pragma once
// Packed device-independent bitmaps drawn straight from the bitmap
// resources, with their own palette: the pictures of the DIB button and the
// DIB label.
#include <windows.h>

// DrawDib flags; 256 or more draws nothing.
inline constexpr UINT kDibStretch = 0x01;
inline constexpr UINT kDibCentre = 0x04;
inline constexpr UINT kDibMaskStrip = 0x08;
inline constexpr UINT kDibBackgroundPalette = 0x80;
void DrawDib(HDC dc, const RECT& rect, const BITMAPINFOHEADER* dib, HPALETTE palette, UINT flags);

// The locked RT_BITMAP resource id from the resource chain, or null when it
// is missing or its pixels would run past the end of the resource.
const BITMAPINFOHEADER* LoadDibResource(WORD id);
// A palette of the DIB's colour table; null for DIBs without one.
HPALETTE CreateDibPalette(const BITMAPINFOHEADER* dib);
// Width (halved for a mask strip) and height.
SIZE DibSize(const BITMAPINFOHEADER* dib, bool maskStrip);
