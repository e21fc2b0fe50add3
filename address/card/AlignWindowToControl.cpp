#include "address/card/AlignWindowToControl.h"

#include "address/card/core/CardRules.h"

namespace {
// A window's rectangle in its parent's client coordinates (the screen's for
// a top-level window).
RECT AlignedRectInParent(HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    if (HWND parent = ::GetParent(window); parent && (::GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD))
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}
}  // namespace

void AlignWindowToControl(HWND window, HWND anchor)
{
    if (!::IsWindow(window) || !::IsWindow(anchor))
        return;
    const RECT own = AlignedRectInParent(window);
    const RECT at = AlignedRectInParent(anchor);
    ::SetWindowPos(window, nullptr, own.left, AlignedPanelTop(at.top, at.bottom - at.top), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}
