#include "address/card/core/CardRules.h"

int CardFontSizeForDpi(int pixelsPerInch)
{
    if (pixelsPerInch >= 144)
        return 12;
    if (pixelsPerInch >= 120)
        return 11;
    return 9;
}

int CardFontSizeAfter(unsigned command, int current)
{
    int size = 0;
    switch (command) {
    case kCmdTextSizeStandard: size = 9; break;
    case kCmdTextSizeLarge: size = 11; break;
    case kCmdTextSizeLargest: size = 12; break;
    case kCmdTextSizeUp: size = current + 1; break;
    case kCmdTextSizeDown: size = current - 1; break;
    default: return 0;
    }
    if (size < kSmallestCardFontSize || size > kLargestCardFontSize)
        return 0;
    return size;
}

bool IsCardFontSizeChecked(unsigned command, int current)
{
    return (command == kCmdTextSizeStandard && current == 9) || (command == kCmdTextSizeLarge && current == 11) ||
           (command == kCmdTextSizeLargest && current == 12);
}

bool IsCardFontSizeEnabled(unsigned command, int current)
{
    if (command == kCmdTextSizeUp)
        return current < kLargestCardFontSize;
    if (command == kCmdTextSizeDown)
        return current > kSmallestCardFontSize;
    return true;
}

int UsableStoredFontSize(int stored)
{
    return stored >= kSmallestCardFontSize && stored <= kLargestCardFontSize ? stored : 0;
}

CardScrollBars CardScrollBarsFor(int fullWidth, int fullHeight, int contentWidth, int contentHeight,
                                 int verticalBarWidth, int horizontalBarHeight)
{
    CardScrollBars bars;
    bars.vertical = contentHeight > fullHeight;
    bars.horizontal = contentWidth > fullWidth - (bars.vertical ? verticalBarWidth : 0);
    // The horizontal bar takes height: the content may need the vertical one now.
    if (bars.horizontal && !bars.vertical) {
        bars.vertical = contentHeight > fullHeight - horizontalBarHeight;
        if (bars.vertical)
            bars.horizontal = contentWidth > fullWidth - verticalBarWidth;
    }
    return bars;
}

int CardScrollOffset(int request, int thumb, int offset, int content, int client)
{
    const int line = content / 100 > 0 ? content / 100 : 1;
    int next = offset;
    switch (request) {
    case 0: next = offset - line; break;
    case 1: next = offset + line; break;
    case 2: next = offset - client; break;
    case 3: next = offset + client; break;
    case 5: next = thumb; break;
    default: break;
    }
    const int last = content > client ? content - client : 0;
    return next < 0 ? 0 : next > last ? last : next;
}

FloatingCardSize FloatingCardSizeFor(int outerWidth, int outerHeight, int available, int verticalBarWidth)
{
    if (outerHeight <= available || available <= 0)
        return {outerWidth, outerHeight, false};
    return {outerWidth + verticalBarWidth, available, true};
}

int AlignedPanelTop(int anchorTop, int anchorHeight)
{
    const int top = anchorTop + (anchorHeight - 27) / 2 - 6;
    return top < 0 ? 0 : top;
}

CardKeyboardKeys CardKeyboardKeysFor(int role, int kind, bool textEmpty)
{
    constexpr int kDateKind = 4;
    if (role == 105)
        return {2, 32};
    if (role == 106 || role == 107)
        return {textEmpty ? 1 : 0, 32};
    if (role >= 109 && role <= 113)
        return {2, 16};
    if (role >= 114 && role <= 116)
        return {2, 18};
    if (kind == kDateKind)
        return {2, 0};
    return {1, 0};
}
