/*
 * Breaks a label into lines and computes the sizes and position of the icon picture.
 * SplitLabelLine cuts one line per call and hands back the rest for the next, measuring through
 * the width function passed in, so it needs no device of its own.
 */
#include "controls/color/core/IconLabel.h"

#include <algorithm>

namespace qn::color {

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

std::wstring_view TrimEnd(std::wstring_view text)
{
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

bool IsDoubleByteChar(wchar_t c) { return c > 0x7F && !(c >= 0xFF61 && c <= 0xFF9F); }

LabelLine SplitLabelLine(std::wstring_view text, int limit, const TextWidth& width)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    text = TrimEnd(text);
    if (text.empty() || width(text) <= limit)
        return {std::wstring(text), {}};
    std::size_t fits = 1;  // a line holds at least one character
    // Grows by one character at a time, which takes for granted that a longer text is not
    // narrower.
    while (fits < text.size() && width(text.substr(0, fits + 1)) <= limit)
        ++fits;
    std::size_t at = 0;
    // Starts at the character just past the fitting text, so a space there lets the full width be
    // used.
    for (std::size_t i = fits; i > 0 && at == 0; --i)
        if (text[i] == L' ')
            at = i;
    for (std::size_t i = fits; i-- > 1 && at == 0;)
        if (IsDoubleByteChar(text[i]))
            at = i + 1;
    if (at == 0)
        at = fits;
    // The rest may begin with the space broken at; the next call strips it.
    return {std::wstring(TrimEnd(text.substr(0, at))), std::wstring(text.substr(at))};
}

IconPictureLayout LayOutIconPicture(TextSize icon, TextSize first, TextSize second)
{
    IconPictureLayout l;
    l.firstTop = icon.cy + 8;
    l.secondTop = icon.cy + first.cy + 10;
    // Icon height 32 and line heights 12 put the lines at 40 and 54; the height is 70, or 56
    // without a second line.
    l.height = l.secondTop + (second.cx > 0 ? second.cy + 4 : 2);
    l.width = std::max({icon.cx, first.cx, second.cx}) + 8;
    return l;
}

// Adding half the divisor rounds: 32 pixels at 96 dpi give 847, and 847 converts back to 32.
int PixelsToHimetric(int pixels, int dpi) { return dpi > 0 ? (pixels * 2540 + dpi / 2) / dpi : 0; }

int HimetricToPixels(int himetric, int dpi) { return (dpi * himetric + 1270) / 2540; }

TextSize CentredOrigin(TextSize picture, TextSize client)
{
    return {(client.cx - picture.cx) / 2, std::max(0, (client.cy - picture.cy) / 2)};
}

}  // namespace qn::color
