/*
 * Maps a gradation's centre and direction between percentages and pixels of the inner area, and
 * parses the typed forms of both. A drag's release point goes through Percent first; DragAngle
 * then works on percentages, not pixels, so on an area that is not square its angle differs from
 * the one seen on screen.
 */
#include "controls/color/core/GradationEditGeometry.h"

#include <cmath>
#include <string>

#include "controls/color/core/HsvGeometry.h"

namespace qn::color {

GridPoint GradationEditGeometry::Marker(int cx, int cy) const
{
    const auto along = [](int low, int high, int size, int percent) {
        // At 100 percent the formula would give the far edge itself, so the marker is held one
        // pixel inside it.
        return percent == 100 ? high - 1 : static_cast<int>(low + static_cast<double>(size) * percent / 100);
    };
    return {along(m_inner.left, m_inner.right, Width(), cx), along(m_inner.top, m_inner.bottom, Height(), cy)};
}

bool GradationEditGeometry::HitsCentre(int cx, int cy, int x, int y) const
{
    // Aims at the middle of the percent step; the hit square is 16 pixels wide and leaves out its
    // right and bottom edges.
    const int mx = static_cast<int>(m_inner.left + Width() * (cx + 0.5) / 100);
    const int my = static_cast<int>(m_inner.top + Height() * (cy + 0.5) / 100);
    return x >= mx - 8 && x < mx + 8 && y >= my - 8 && y < my + 8;
}

std::optional<GridPoint> GradationEditGeometry::RayEnd(int cx, int cy, GridPoint p) const
{
    const GridPoint c{m_inner.left + (Width() * cx + 50) / 100, m_inner.top + (Height() * cy + 50) / 100};
    if (p == c)
        return std::nullopt;
    // The vertical case must come before the slope, which would divide by zero.
    if (p.x == c.x)
        return GridPoint{p.x, p.y > c.y ? m_inner.bottom : m_inner.top};
    if (p.y == c.y)
        return GridPoint{p.x > c.x ? m_inner.right : m_inner.left, p.y};
    const double slope = static_cast<double>(p.y - c.y) / (p.x - c.x);
    // Steep rays are solved for x at the top or bottom, others for y at a side, so the factor
    // never exceeds 1 in size. From 103, 103 through 123, 143 to a bottom of 203, x is 103 + 0.5 *
    // 100 = 153.
    if (std::fabs(slope) >= 1) {
        const int edgeY = p.y > c.y ? m_inner.bottom : m_inner.top;
        return GridPoint{c.x + static_cast<int>(static_cast<double>(p.x - c.x) / (p.y - c.y) * (edgeY - c.y)), edgeY};
    }
    const int edgeX = p.x > c.x ? m_inner.right : m_inner.left;
    return GridPoint{edgeX, static_cast<int>((edgeX - c.x) * slope) + c.y};
}

GridPoint GradationEditGeometry::Percent(GridPoint p) const
{
    if (Width() <= 0 || Height() <= 0)
        return {};
    // Measures from the pixel's middle and rounds. The result is not clamped, so points well
    // outside the inner area give values outside 0..100.
    return {static_cast<int>(0.5 + (p.x - m_inner.left + 0.5) * 100 / Width()),
            static_cast<int>(0.5 + (p.y - m_inner.top + 0.5) * 100 / Height())};
}

int DragAngle(int cx, int cy, GridPoint p)
{
    const int dx = p.x - cx, dy = p.y - cy;
    const double r = std::hypot(dx, dy);
    if (r == 0)
        return 0;
    // The arc cosine covers only 0..180, so the sign of dy picks the half. An offset of 10, -20
    // gives 63, and 10, 20 gives 297.
    const int a = static_cast<int>(std::acos(dx / r) * 57.29577951308239);
    if (dy <= 0)
        return a;
    // Just below the line to the right: 360 is no angle, so it counts as 0.
    return a >= 1 ? 360 - a : 0;
}

CentreTextInput ParseCentreText(std::u16string_view text)
{
    std::u16string lowered(text);
    for (char16_t& ch : lowered)
        if (ch >= u'A' && ch <= u'Z')
            ch = static_cast<char16_t>(ch - u'A' + u'a');
    CentreTextInput input;
    // x is handled before y whatever their order in the text. A coordinate without a number stays
    // unset and is not bad in itself.
    for (auto [label, out] : {std::pair{u"x", &input.x}, std::pair{u"y", &input.y}}) {
        const std::optional<int> number = NumberAfterLabel(lowered, label);
        if (!number)
            continue;
        if (*number < 0 || *number > 100) {
            input.bad = true;
            return input;
        }
        *out = *number;
    }
    return input;
}

std::optional<int> ParseAngleText(std::u16string_view text)
{
    // The length limit also keeps the sum at 999 or less, so it cannot overflow.
    if (text.size() > 3)
        return std::nullopt;
    int angle = 0;
    for (char16_t ch : text) {
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        angle = angle * 10 + (ch - u'0');
    }
    if (angle > 359)
        return std::nullopt;
    return angle;
}

}  // namespace qn::color
