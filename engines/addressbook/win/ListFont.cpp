#include "addressbook/win/ListFont.h"

namespace qn::adl {

HFONT CreateListFont(int zoomPercent)
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    LOGFONTW lf{};
    lf.lfHeight = -MulDiv(MulDiv(9, dpi, 72), zoomPercent, 100);
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lstrcpyW(lf.lfFaceName, L"MS UI Gothic");
    return CreateFontIndirectW(&lf);
}

}  // namespace qn::adl
