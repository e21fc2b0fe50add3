#pragma once
// A rectangle filled with one colour, the cheap way (no brush): an opaque
// empty text. Leaves the DC's background colour set to it.
#include <windows.h>

inline void FillSolid(HDC dc, const RECT& rect, COLORREF colour)
{
    ::SetBkColor(dc, colour);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}
