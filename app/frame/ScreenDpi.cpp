/*
 * Reads LOGPIXELSX from a screen DC; a failed GetDC or a reading of zero leaves 96.
 */
#include "app/frame/ScreenDpi.h"

#include <windows.h>

int ScreenDpi() {
    int dpi = 96;
    if (HDC screen = ::GetDC(nullptr)) {
        if (int read = ::GetDeviceCaps(screen, LOGPIXELSX); read > 0)
            dpi = read;
        ::ReleaseDC(nullptr, screen);
    }
    return dpi;
}
