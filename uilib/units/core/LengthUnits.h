#pragma once
// Lengths as the dialogs show them: millimetres, inches, points or a unit of
// the dialog's own, each with its own number of decimals. Values are kept in
// millimetres (the dialog's own unit in itself) and converted only for
// display, so switching units back and forth never drifts.
#include <cstdint>
#include <string>

enum LengthUnit : int { kUnitMm = 0, kUnitInch = 1, kUnitPoint = 2, kUnitCustom = 4 };

struct UnitValueRange {
    double value = 0, maximum = 0, minimum = 0;
};

// Decimals per unit; a negative count leaves that unit out of the cycle.
struct UnitDigits {
    int mm = -1, inch = -1, point = -1, custom = -1;
    std::wstring customText;
    int Of(int unit) const;
};

// A minimum above the maximum collapses onto the maximum; true when
// anything changed.
bool ClampRange(UnitValueRange& range);

double ConvertMmToUnit(double mm, int unit);
double ConvertUnitToMm(double value, int unit);

// Fixed-point text with exactly `decimals` places (12.5, 2 -> "12.50");
// with trim an all-zero value is "0".
std::wstring FormatNumber(double value, int decimals, bool trim);
// "( minimum ～ maximum )".
std::wstring FormatRangeText(double maximum, double minimum, int decimals, bool trim);

int UnitFromCaption(const std::wstring& caption);
std::wstring UnitCaption(int unit, const UnitDigits& digits);
// The unit after `unit` in the order mm, in, P, custom whose decimals are
// not negative.
int NextUnit(int unit, const UnitDigits& digits);

// "1.5" with 2 decimals -> 150; the fraction is padded or cut, not rounded.
// Full-width digits and point (as a Japanese input method types them) count.
long ParseScaledValue(const std::wstring& text, int decimals);

// The number a numeric edit holds for a range in one unit: everything
// scaled by the decimals, and the figure count the maximum needs.
struct ScaledRange {
    long value = 0, maximum = 0, minimum = 0;
    int figure = 0;
};
ScaledRange ScaleRange(const UnitValueRange& inUnit, int decimals);

// One length field's state: its range in millimetres, its range in the
// custom unit, the decimals and the trim flag.
struct UnitEditSlot {
    UnitValueRange mm;
    UnitValueRange custom;
    UnitDigits digits;
    bool trim = false;

    const UnitValueRange& RangeOf(int unit) const { return unit == kUnitCustom ? custom : mm; }
    UnitValueRange& RangeOf(int unit) { return unit == kUnitCustom ? custom : mm; }
    // The range converted to `unit`, value clamped into it.
    UnitValueRange InUnit(int unit) const;
    // Takes a scaled number typed in `unit`; when it is what the kept value
    // already shows, the kept value stays (no drift). True when stored.
    bool StoreScaled(long scaled, int unit);
    // Reads a typed text, clamps it to the range, keeps it and rewrites
    // the text formatted; true when it lay within the range.
    bool ParseAndClamp(std::wstring& text, int unit);
};

// Lengths kept in 0.01 mm, as a length field shows and reads them.
struct LengthFormat {
    UnitDigits digits;
    // Millimetres shown as they are (one decimal, two when the hundredths
    // need them), never rounded; else with digits.mm decimals.
    bool exactMillimetres = false;
};

// A plain decimal number with at most `decimals` decimals, scaled by them
// ("1.5", 2 -> 150); full-width digits count. False for anything else.
bool ParseDecimal(const std::wstring& text, int decimals, std::int64_t& scaled);
std::wstring LengthInUnit(std::int32_t hundredths, int unit, const LengthFormat& format);
// The decimals a field shows the unit with.
int LengthDecimals(int unit, const LengthFormat& format);
// A length as the field's scaled number (the unit's decimals, rounded half
// away from zero), and a scaled number back in 0.01 mm (truncated): `kept`
// when the number is what `kept` shows.
std::int64_t LengthSteps(std::int32_t hundredths, int unit, const LengthFormat& format);
std::int32_t LengthOfSteps(std::int64_t steps, int unit, const LengthFormat& format, std::int32_t kept);
// The typed text in 0.01 mm (truncated); a text that still shows `kept`
// gives `kept` back, so a field left alone never drifts. False for no number.
bool ReadLengthInUnit(const std::wstring& text, int unit, const LengthFormat& format, std::int32_t kept,
                      std::int32_t& out);
