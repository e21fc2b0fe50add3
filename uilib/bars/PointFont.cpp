/*
 * Makes the font with a negative height, which asks for character height without internal leading:
 * 9 points at 96 DPI give -12.
 */
#include "uilib/bars/PointFont.h"

HFONT CreatePointFont(const wchar_t* face, int points) {
    HDC screen = ::GetDC(nullptr);
    LOGFONTW lf{};
    lf.lfHeight = -::MulDiv(points, screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96, 72);
    if (screen)
        ::ReleaseDC(nullptr, screen);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
    return ::CreateFontIndirectW(&lf);
}
