#pragma once
// The length fields of one dialog: each a value edit, a unit button and the
// two labels that show its limits. All of them show one unit; a unit button
// switches them to the next unit the dialog offers (mm, in, P). Lengths are
// kept in 0.01 mm, and a field left as it shows keeps its exact length.
#include <windows.h>

#include <cstdint>
#include <string>

#include "uilib/units/core/LengthUnits.h"

struct LengthLimits {
    std::int32_t low = 0;
    std::int32_t high = 0;
};

// The ids of one field: value edit, unit button, lower and upper label (0
// where the field has none).
struct LengthFieldIds {
    int value, unit, low, high;
};

class CLengthFields {
public:
    explicit CLengthFields(LengthFormat format);
    // The paper dialogs' fields: millimetres as they are, or inches with two
    // decimals.
    static LengthFormat PaperFormat();
    // Millimetres as they are, no other unit.
    static LengthFormat MillimetresOnly();

    int Unit() const { return unit_; }
    // The next unit offered; the same one when it is the only one.
    void NextUnit();
    std::wstring Text(std::int32_t hundredths) const;
    // What field `id` holds in 0.01 mm; false when it is no number.
    bool Read(HWND dialog, int id, std::int32_t kept, std::int32_t& out) const;
    void Show(HWND dialog, const LengthFieldIds& ids, std::int32_t value, LengthLimits limits) const;
    // A space typed in the field presses its unit button (the dialog keeps
    // the typed value and switches the unit); no space goes into the field.
    static void SwitchUnitOnSpace(HWND dialog, const LengthFieldIds& ids);

private:
    LengthFormat format_;
    int unit_ = kUnitMm;
};
