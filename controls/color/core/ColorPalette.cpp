/*
 * Keeps an ordered list of colours in which bad indexes are tolerated: reads give 0 and writes do
 * nothing.
 */
#include "controls/color/core/ColorPalette.h"

#include <algorithm>

namespace qn::color {

ColorRef CQxColorPalette::GetColor(int index) const
{
    return index >= 0 && index < GetColorCount() ? m_colors[static_cast<std::size_t>(index)] : 0;
}

void CQxColorPalette::SetColor(int index, ColorRef color)
{
    if (index >= 0 && index < GetColorCount())
        m_colors[static_cast<std::size_t>(index)] = color;
}

int CQxColorPalette::AddColor(ColorRef color)
{
    m_colors.push_back(color);
    // The new colour is at the end, so this is its index.
    return GetColorCount() - 1;
}

void CQxColorPalette::RemoveColors(int index, int count)
{
    if (index < 0 || index >= GetColorCount() || count <= 0)
        return;
    // A count reaching past the end is cut: removing 5 from index 6 of 8 colours takes the last
    // two.
    const int end = std::min(GetColorCount(), index + count);
    m_colors.erase(m_colors.begin() + index, m_colors.begin() + end);
}

int CQxColorPalette::Find(ColorRef color) const
{
    const auto it = std::find(m_colors.begin(), m_colors.end(), color);
    return it == m_colors.end() ? -1 : static_cast<int>(it - m_colors.begin());
}

}  // namespace qn::color
