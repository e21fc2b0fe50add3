#pragma once
// The gradation edit's positions: the inner area (client less 3 pixels a
// side), the centre marker and its hit square, the direction ray drawn while
// dragging, the centre or angle a release gives, and the accessibility text
// input of the centre and the angle.
#include <optional>
#include <string_view>

#include "controls/color/core/CellGridLayout.h"

namespace qn::color {

struct GridPoint {
    int x = 0, y = 0;
    bool operator==(const GridPoint&) const = default;
};

class GradationEditGeometry {
public:
    GradationEditGeometry(int clientWidth, int clientHeight)
        : m_inner{3, 3, clientWidth - 3, clientHeight - 3} {}
    const GridRect& Inner() const { return m_inner; }
    int Width() const { return m_inner.right - m_inner.left; }
    int Height() const { return m_inner.bottom - m_inner.top; }
    bool InInner(int x, int y) const { return m_inner.Contains(x, y); }
    // The centre cross for centre percentages (cx, cy).
    GridPoint Marker(int cx, int cy) const;
    bool HitsCentre(int cx, int cy, int x, int y) const;
    // The end of the ray from the centre through p to the inner area's edge;
    // nothing when p is the centre.
    std::optional<GridPoint> RayEnd(int cx, int cy, GridPoint p) const;
    // The percentages of a release point.
    GridPoint Percent(GridPoint p) const;

private:
    GridRect m_inner;
};

// The angle a direction drag released at percentages p gives for centre
// (cx, cy): 0 to the right, 90 up, 180 left, 270 down (y points down).
int DragAngle(int cx, int cy, GridPoint p);

// Text input of the centre ("x=10,y=90", any case): each coordinate
// present, or bad (no digits or outside 0..100). Reading stops at the first
// bad one, the earlier one still applied.
struct CentreTextInput {
    std::optional<int> x, y;
    bool bad = false;
};
CentreTextInput ParseCentreText(std::u16string_view text);
// Text input of the angle: up to 3 digits, empty meaning 0; nothing for
// anything else or an angle past 359.
std::optional<int> ParseAngleText(std::u16string_view text);

}  // namespace qn::color
