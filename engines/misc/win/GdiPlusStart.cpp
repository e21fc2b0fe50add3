/*
 * Starts GDI+ on the first StartGdiPlus call and gives later callers that same result, whether
 * success or failure.
 */
#include "misc/win/GdiPlusStart.h"

#include <windows.h>

#include <gdiplus.h>

namespace qn::misc {

bool StartGdiPlus()
{
    static const bool started = [] {
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartupInput input;
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    return started;
}

}  // namespace qn::misc
