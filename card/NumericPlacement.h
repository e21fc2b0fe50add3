#pragma once
// CNumericPlacement: the position and size of one frame as the numeric
// placement dialog edits them: lengths in 0.01 mm on the paper (top-left
// 0, 0), the allowed ranges by frame kind, the numbers the fields show in
// millimetres (one decimal) or inches (two), and the kept proportions.
#include <cstdint>
#include <string>

#include "uilib/units/core/LengthUnits.h"

class CNumericPlacement {
public:
    enum Field { kX = 0, kY, kWidth, kHeight };
    struct Rect {
        std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    };
    struct Limits {
        std::int32_t low = INT32_MIN, high = INT32_MAX;
    };

    // frame: on the paper; paperWidth x paperHeight: the paper (or one
    // label); picture: pictures and objects, which may lie far beyond the
    // paper; charSize: the text frame's character size.
    CNumericPlacement(const Rect& frame, std::int32_t paperWidth, std::int32_t paperHeight, bool picture,
                      std::int32_t charSize);
    // A customer barcode moves only within its own range.
    void SetMoveRange(const Rect& range);

    std::int32_t Value(Field field) const { return m_values[field]; }
    Limits LimitsOf(Field field) const { return m_limits[field]; }
    Rect NewRect() const;
    // Inside the paper (pictures: inside their wide range).
    bool FitsRange() const;

    // Millimetres with one decimal, inches with two.
    static LengthFormat Format();
    // The field's text and the value a typed text stands for (clamped).
    static std::wstring Text(std::int32_t value, bool inches);
    // The 0.01 mm a typed text stands for: current when the text is what
    // Text shows for it (no drift through inches); false for no number.
    static bool ValueOf(const std::wstring& text, bool inches, std::int32_t current, std::int32_t& value);
    std::wstring FieldText(Field field, bool inches) const { return Text(m_values[field], inches); }
    // False when the text is no number; the field then keeps its value.
    bool Take(Field field, const std::wstring& text, bool inches);

    // Width or height changed with the proportions kept.
    void KeepRatioAfter(Field changed);
    // Back to the opening proportions with the same area.
    void RestoreRatio();

private:
    void SetRanges();

    Rect m_opening;
    Rect m_range;
    std::int32_t m_paperWidth, m_paperHeight;
    bool m_picture;
    std::int32_t m_charSize;
    std::int32_t m_values[4];
    Limits m_limits[4];
};
