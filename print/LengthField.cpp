#include "print/LengthField.h"

#include "card/LengthText.h"
#include "uilib/units/core/LengthUnits.h"

namespace {
constexpr std::int64_t kHundredthsPerInch = 2540;
constexpr int kInchDecimals = 2;

int UnitOf(bool inches) { return inches ? kUnitInch : kUnitMm; }
}  // namespace

std::wstring LengthText(std::int32_t hundredths, bool inches)
{
    if (!inches)
        return FormatBoxLength(hundredths);
    return FormatNumber(ConvertMmToUnit(hundredths / 100.0, kUnitInch), kInchDecimals, false);
}

bool ReadLengthField(HWND dialog, int id, bool inches, std::int32_t kept, std::int32_t& out)
{
    wchar_t text[64] = {};
    GetDlgItemTextW(dialog, id, text, 64);
    // Both units are read as a number with at most two decimals.
    std::int32_t typed = 0;
    if (!ParseBoxLength(text, typed))
        return false;
    if (!inches) {
        out = typed;
        return true;
    }
    // An inch value shown rounded and left as it is keeps the exact length.
    UnitEditSlot slot;
    slot.digits.inch = kInchDecimals;
    slot.mm.value = kept / 100.0;
    out = slot.StoreScaled(typed, kUnitInch) ? static_cast<std::int32_t>(typed * kHundredthsPerInch / 100) : kept;
    return true;
}

void ShowLengthField(HWND dialog, const LengthFieldIds& ids, std::int32_t value, LengthLimits limits, bool inches)
{
    UnitDigits digits;
    const std::wstring unit = UnitCaption(UnitOf(inches), digits);
    SetDlgItemTextW(dialog, ids.value, LengthText(value, inches).c_str());
    SetDlgItemTextW(dialog, ids.unit, unit.c_str());
    SetDlgItemTextW(dialog, ids.low, (LengthText(limits.low, inches) + L" ～").c_str());
    SetDlgItemTextW(dialog, ids.high, (LengthText(limits.high, inches) + L" " + unit).c_str());
}
