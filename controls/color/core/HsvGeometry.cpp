/*
 * Maps pointer positions to hue, saturation and value and back to marker positions, and reads hue
 * and saturation out of a text. Both geometries derive their rectangles from the client size at
 * construction, so a resize needs a new object. The pointer functions expect a position already
 * checked with Accepts or InTrack, as they do not clamp. ParseHsvText applies the range limits
 * that NumberAfterLabel leaves out.
 */
#include "controls/color/core/HsvGeometry.h"

#include <cstdint>

namespace qn::color {

bool HsvFieldGeometry::Accepts(int x, int y) const
{
    return x >= m_inner.left && x <= m_inner.right && y >= m_inner.top && y <= m_inner.bottom;
}

int HsvFieldGeometry::HueAt(int x) const
{
    // The right edge is accepted as a position, and the formula would give 360 there. With a field
    // 360 wide, x = 94 gives 90 / 360 * 360 = hue 90.
    if (x == m_inner.right)
        return 359;
    if (x == m_inner.left || Width() <= 0)
        return 0;
    return static_cast<int>(static_cast<double>(x - 4) / Width() * 360);
}

int HsvFieldGeometry::SaturationAt(int y) const
{
    if (y == m_inner.top)
        return 255;
    // The bottom edge would otherwise yield -1. With a height of 256, y = 5 gives (256 - 1 - 1) /
    // 256 * 256 = 254.
    if (y == m_inner.bottom || Height() <= 0)
        return 0;
    return static_cast<int>(static_cast<double>(Height() - (y - 4) - 1) / Height() * 256);
}

int HsvFieldGeometry::MarkerX(int hue) const
{
    return m_inner.left + static_cast<int>(static_cast<double>(Width()) * hue / 360);
}

int HsvFieldGeometry::MarkerY(int saturation) const
{
    return m_inner.bottom - static_cast<int>(static_cast<double>(Height()) * saturation / 256);
}

GridRect HsvFieldGeometry::PictureCell(int column, int row) const
{
    const double w = Width(), h = Height();
    // The far corner reaches a whole field beyond the cell, so cells must be drawn in ascending
    // order for each next one to cover the surplus.
    return {static_cast<int>(column * (w / 45)), static_cast<int>(row * (h / 32)),
            static_cast<int>((column + 1) * w / 45) + Width() + 2, static_cast<int>((row + 1) * h / 32) + Height() + 2};
}

HsvBarGeometry::HsvBarGeometry(int clientWidth, int clientHeight)
    : m_arrows{clientWidth - 10, 4, clientWidth, clientHeight - 4},
      m_track{clientWidth - 10, 12, clientWidth, clientHeight - 12},
      m_bar{0, 8, clientWidth - 10, clientHeight - 8}
{
}

int HsvBarGeometry::ValueAt(int y) const
{
    const int height = m_track.bottom - m_track.top;
    if (y == m_track.top)
        return 255;
    if (y == m_track.bottom || height <= 0)
        return 0;
    // For a track from 12 to 268, y = 140 gives 256 * 127 / 256 = 127. The ends are handled above,
    // because y = 268 would give -1.
    return 256 * (m_track.bottom - y - 1) / height;
}

int HsvBarGeometry::ArrowY(int value) const
{
    return m_track.bottom - (m_track.bottom - m_track.top) * value / 256;
}

GridRect HsvBarGeometry::Band(int k) const
{
    const int span = m_bar.bottom - m_bar.top - 8;
    // The extra pixel at the bottom makes neighbours overlap, so integer division leaves no gap:
    // with a span of 256, band 0 covers 12 to 21 and band 1 starts at 20.
    return {m_bar.left + 4, m_bar.top + 4 + k * span / 32, m_bar.right - 3, m_bar.top + 5 + (k + 1) * span / 32};
}

std::optional<int> NumberAfterLabel(std::u16string_view text, std::u16string_view label)
{
    const std::size_t at = text.find(label);
    if (label.empty() || at == std::u16string_view::npos)
        return std::nullopt;
    std::size_t i = at + label.size();
    // Skips whatever stands before the first digit, a minus sign included, so "-5" reads as 5.
    while (i < text.size() && !(text[i] >= u'0' && text[i] <= u'9'))
        ++i;
    if (i == text.size())
        return -1;
    long number = 0;
    // The mask keeps a long run of digits from overflowing. 40000 comes out as -25536, which
    // ParseHsvText refuses.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        number = (number * 10 + (text[i] - u'0')) & 0xFFFF;
    // Taken as a 16-bit value, as the field stores it.
    return static_cast<std::int16_t>(number);
}

HsvTextInput ParseHsvText(std::u16string_view text, std::u16string_view hueLabel,
                          std::u16string_view saturationLabel)
{
    HsvTextInput input;
    input.hue = NumberAfterLabel(text, hueLabel);
    // One bad number rejects the whole text, so a good hue is not applied beside a bad saturation.
    // The -1 for a label without digits is refused here too.
    if (input.hue && (*input.hue < 0 || *input.hue > 359))
        return {};
    input.saturation = NumberAfterLabel(text, saturationLabel);
    if (input.saturation && (*input.saturation < 0 || *input.saturation > 255))
        return {};
    input.valid = input.hue || input.saturation;
    return input;
}

}  // namespace qn::color
