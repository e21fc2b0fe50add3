#pragma once
// Where the hue/saturation field and the value bar put their pictures and
// markers, and which colour a pointer position picks. Client coordinates,
// the client rectangle starting at (0, 0).
#include <optional>
#include <string_view>

#include "controls/color/core/CellGridLayout.h"

namespace qn::color {

// The field: hue across, saturation from 255 at the top down to 0.
class HsvFieldGeometry {
public:
    HsvFieldGeometry(int clientWidth, int clientHeight)
        : m_inner{4, 4, clientWidth - 4, clientHeight - 4} {}
    const GridRect& Inner() const { return m_inner; }
    int Width() const { return m_inner.right - m_inner.left; }
    int Height() const { return m_inner.bottom - m_inner.top; }
    // The inner field with its right and bottom edges.
    bool Accepts(int x, int y) const;
    int HueAt(int x) const;
    int SaturationAt(int y) const;
    int MarkerX(int hue) const;
    int MarkerY(int saturation) const;
    // The 45 x 32 cells of the field picture in an image of (w + 1) x (h + 1):
    // cell (j, k) shows hue 8j at saturation 255 - 8k, and overlaps the next.
    GridRect PictureCell(int column, int row) const;

private:
    GridRect m_inner;
};

// The bar: value from 255 at the top of the track down to 0 at its bottom,
// the arrow in a column at the right.
class HsvBarGeometry {
public:
    HsvBarGeometry(int clientWidth, int clientHeight);
    const GridRect& ArrowColumn() const { return m_arrows; }
    const GridRect& Track() const { return m_track; }
    const GridRect& Bar() const { return m_bar; }
    // y inside the track, both ends included.
    bool InTrack(int y) const { return y >= m_track.top && y <= m_track.bottom; }
    int ValueAt(int y) const;
    int ArrowY(int value) const;
    // Band k (0..31) of the bar's brightness ramp (value 255 - 8k).
    GridRect Band(int k) const;

private:
    GridRect m_arrows, m_track, m_bar;
};

// The number after a label in an accessibility text ("色合い=300"): the run
// of digits that starts at the first digit after the label, -1 when the
// label has no digits after it, nothing when the label is missing.
std::optional<int> NumberAfterLabel(std::u16string_view text, std::u16string_view label);

// What a text sets on the field: hue and saturation when present.
struct HsvTextInput {
    bool valid = false;
    std::optional<int> hue, saturation;
};
HsvTextInput ParseHsvText(std::u16string_view text, std::u16string_view hueLabel,
                          std::u16string_view saturationLabel);

}  // namespace qn::color
