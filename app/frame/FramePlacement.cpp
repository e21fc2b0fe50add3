#include "app/frame/FramePlacement.h"

#include <algorithm>
#include <cstdint>

FramePlacementValues PlacementToStore(const WINDOWPLACEMENT& placement, const RECT& windowRect,
                                      const RECT* savedRect) {
    FramePlacementValues values;
    values.showCmd = placement.showCmd == SW_SHOWMINIMIZED ? SW_SHOWNORMAL : static_cast<int>(placement.showCmd);
    const RECT& normal = placement.rcNormalPosition;
    RECT stored = normal;
    if (savedRect && placement.showCmd != SW_SHOWMAXIMIZED) {
        // The normal position is in work-area coordinates, the window
        // rectangle in screen ones; the saved rectangle moves with them.
        stored = *savedRect;
        ::OffsetRect(&stored, normal.left - windowRect.left, normal.top - windowRect.top);
    }
    values.left = stored.left;
    values.top = stored.top;
    values.width = stored.right - stored.left;
    values.height = stored.bottom - stored.top;
    return values;
}

int FirstShowCommand(int appShow, int storedShow, bool commandLinePosition) {
    if (commandLinePosition)
        return SW_SHOWNORMAL;
    if (appShow != SW_SHOWNORMAL)
        return appShow;
    return storedShow == SW_SHOWNORMAL || storedShow == SW_SHOWMAXIMIZED ? storedShow : SW_SHOWMAXIMIZED;
}

std::optional<RECT> FitOntoWorkArea(int left, int top, int width, int height, const RECT& work, int border) {
    if (width <= 0 || height <= 0 || work.right <= work.left || work.bottom <= work.top)
        return std::nullopt;
    // Damaged values can be anywhere in the int range: work in 64 bits.
    const std::int64_t slack = 2LL * std::max(0, border);
    const std::int64_t w = std::min<std::int64_t>(width, work.right - work.left + slack);
    const std::int64_t h = std::min<std::int64_t>(height, work.bottom - work.top + slack);
    std::int64_t x = left, y = top;
    // A window whose caption can still be taken with the mouse stays where
    // it was, also partly off the screen.
    const std::int64_t shownWidth = std::min<std::int64_t>(x + w, work.right) - std::max<std::int64_t>(x, work.left);
    const bool reachable = y >= work.top - border && y <= work.bottom - kMinVisible && shownWidth >= kMinVisible;
    if (!reachable) {
        auto onto = [](std::int64_t size, std::int64_t low, std::int64_t high, std::int64_t start) {
            // A window larger than the area overlaps both edges alike.
            return size <= high - low ? std::clamp(start, low, high - size) : low - (size - (high - low)) / 2;
        };
        x = onto(w, work.left, work.right, x);
        y = onto(h, work.top, work.bottom, y);
    }
    return RECT{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x + w), static_cast<LONG>(y + h)};
}
