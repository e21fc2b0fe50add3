#pragma once
// The label under a display icon: cut into lines no wider than a limit,
// breaking at the last space that fits, else after a double-byte character,
// else where the width runs out; and the measures of the icon picture.
#include <functional>
#include <string>
#include <string_view>

namespace qn::color {

struct LabelLine {
    std::wstring line;
    std::wstring rest;  // what follows the break
};

using TextWidth = std::function<int(std::wstring_view)>;

LabelLine SplitLabelLine(std::wstring_view text, int limit, const TextWidth& width);
struct TextSize {
    int cx = 0, cy = 0;
};

// The picture of an icon with up to two label lines: the icon 4 pixels from
// the top, the first line 8 pixels under it, the second 2 under the first.
struct IconPictureLayout {
    int width = 0, height = 0;
    int firstTop = 0, secondTop = 0;
};
IconPictureLayout LayOutIconPicture(TextSize icon, TextSize first, TextSize second);
// Pixels to hundredths of a millimetre and back at dpi, rounded.
int PixelsToHimetric(int pixels, int dpi);
int HimetricToPixels(int himetric, int dpi);
// Where a picture of the given size stands in a client area: centred,
// never above the top (it may overflow both sides).
TextSize CentredOrigin(TextSize picture, TextSize client);

// A character that takes two bytes in the label's code page (not ASCII nor
// half-width katakana).
bool IsDoubleByteChar(wchar_t c);

}  // namespace qn::color
