/*
 * Keeps one frame as x, y, width and height in 0.01 mm and turns typed text into values within
 * limits. The constructor and SetMoveRange set the range and derive each field's limits from the
 * values held at that moment. Take clamps one field at a time, so the frame as a whole still needs
 * FitsRange before it is used. KeepRatioAfter and RestoreRatio work from the opening size, which
 * never changes, so repeated edits do not wear the proportions down.
 */
#include "card/NumericPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "uilib/units/core/LengthUnits.h"

namespace {

constexpr std::int32_t kSmallestPicture = 100;  // 1 mm

int UnitOf(bool inches) { return inches ? kUnitInch : kUnitMm; }

std::int32_t Clamp(std::int64_t value, CNumericPlacement::Limits limits) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, limits.low, limits.high));
}

}  // namespace

CNumericPlacement::CNumericPlacement(const Rect& frame, std::int32_t paperWidth, std::int32_t paperHeight,
                                     bool picture, std::int32_t charSize)
    : m_opening(frame), m_paperWidth(paperWidth), m_paperHeight(paperHeight), m_picture(picture),
      m_charSize(charSize),
      m_values{frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top} {
    m_range = {0, 0, paperWidth, paperHeight};
    // On paper 10000 wide a picture may span -20000 to 30000, two paper widths beyond either side.
    if (picture)
        m_range = {-2 * paperWidth, -2 * paperHeight, 3 * paperWidth, 3 * paperHeight};
    SetRanges();
}

void CNumericPlacement::SetMoveRange(const Rect& range) {
    m_range = range;
    SetRanges();
}

// Each limit is widened to include the current value, so a frame that starts outside the usual
// range is not moved by its own limits. Needs m_values and m_range set first.
void CNumericPlacement::SetRanges() {
    const std::int32_t x = m_values[kX], y = m_values[kY], w = m_values[kWidth], h = m_values[kHeight];
    if (m_picture) {
        // Leaves at least 1 mm of the range to the right of x: with a right edge of 30000, x goes
        // up to 29900.
        m_limits[kX] = {std::min(m_range.left, x), std::max(m_range.right - kSmallestPicture, x)};
        m_limits[kY] = {std::min(m_range.top, y), std::max(m_range.bottom - kSmallestPicture, y)};
        m_limits[kWidth] = {std::min(w, kSmallestPicture), std::max(w, m_range.right - m_range.left)};
        m_limits[kHeight] = {std::min(h, kSmallestPicture), std::max(h, m_range.bottom - m_range.top)};
        return;
    }
    // A frame already beyond the paper keeps its place selectable.
    const std::int32_t s = m_charSize;
    m_limits[kX] = {std::min(x, 0), std::max(x, m_paperWidth - s)};
    m_limits[kY] = {std::min(y, 0), std::max(y, m_paperHeight - s)};
    m_limits[kWidth] = {std::min(w, s), std::max(w, m_paperWidth)};
    m_limits[kHeight] = {std::min(h, s), std::max(h, m_paperHeight)};
}

CNumericPlacement::Rect CNumericPlacement::NewRect() const {
    return {m_values[kX], m_values[kY], m_values[kX] + m_values[kWidth], m_values[kY] + m_values[kHeight]};
}

// Catches what the single limits let through: on paper 10000 wide, x 9000 and width 5000 are each
// allowed, but the right edge would be 14000.
bool CNumericPlacement::FitsRange() const {
    const Rect r = NewRect();
    return r.left >= m_range.left && r.top >= m_range.top && r.right <= m_range.right && r.bottom <= m_range.bottom;
}

LengthFormat CNumericPlacement::Format() {
    LengthFormat format;
    format.digits.mm = 1;
    format.digits.inch = 2;
    return format;
}

std::wstring CNumericPlacement::Text(std::int32_t value, bool inches) {
    return LengthInUnit(value, UnitOf(inches), Format());
}

bool CNumericPlacement::ValueOf(const std::wstring& text, bool inches, std::int32_t current, std::int32_t& value) {
    bool digit = false;
    for (wchar_t c : text)
        digit = digit || (c >= L'0' && c <= L'9') || (c >= L'０' && c <= L'９');
    if (!digit)
        return false;
    // Decimals beyond the field's are cut, as the field's own number does.
    const int unit = UnitOf(inches);
    // Passing current keeps hidden digits: 1234 shows as "12.3", and reading that text back gives
    // 1234 again, not 1230.
    value = LengthOfSteps(ParseScaledValue(text, LengthDecimals(unit, Format())), unit, Format(), current);
    return true;
}

bool CNumericPlacement::Take(Field field, const std::wstring& text, bool inches) {
    std::int32_t value = 0;
    if (!ValueOf(text, inches, m_values[field], value))
        return false;
    // An unchanged value skips the clamp, so sizes set by the ratio methods, which may lie outside
    // the limits, survive being read back.
    if (value != m_values[field])
        m_values[field] = Clamp(value, m_limits[field]);
    return true;
}

void CNumericPlacement::KeepRatioAfter(Field changed) {
    // At least 1, so a frame opened with no width or height cannot cause a division by zero.
    const std::int64_t w0 = std::max(m_opening.right - m_opening.left, 1);
    const std::int64_t h0 = std::max(m_opening.bottom - m_opening.top, 1);
    const bool width = changed == kWidth;
    const Field other = width ? kHeight : kWidth;
    const std::int64_t along = width ? w0 : h0;
    const std::int64_t across = width ? h0 : w0;
    const std::int64_t paper = width ? m_paperHeight : m_paperWidth;
    const std::int64_t follow = std::int64_t{m_values[changed]} * across / along;
    // The following side stops at the paper and the changed side is worked back from it. Opening
    // 2000 x 4000 on paper 14800 high: width 9000 would need height 18000, so the result is 7400 x
    // 14800.
    if (follow > paper) {
        m_values[other] = static_cast<std::int32_t>(paper);
        m_values[changed] = static_cast<std::int32_t>(paper * along / across);
    } else if (follow < m_limits[other].low) {
        m_values[other] = m_limits[other].low;
        m_values[changed] = static_cast<std::int32_t>(std::int64_t{m_limits[other].low} * along / across);
    } else {
        m_values[other] = static_cast<std::int32_t>(follow);
    }
}

void CNumericPlacement::RestoreRatio() {
    const double w0 = std::max(m_opening.right - m_opening.left, 1);
    const double h0 = std::max(m_opening.bottom - m_opening.top, 1);
    // The scale that keeps the area: opened at 4000 x 2000 and now 4000 x 8000, c is 2 and the
    // frame becomes 8000 x 4000.
    const double c = std::sqrt(static_cast<double>(m_values[kWidth]) * m_values[kHeight] / (w0 * h0));
    m_values[kWidth] = static_cast<std::int32_t>(w0 * c);
    m_values[kHeight] = static_cast<std::int32_t>(h0 * c);
}
