#include "print/LengthField.h"

#include <cwchar>

#include "card/format/PostalBoxPositions.h"

namespace {
constexpr std::int64_t kHundredthsPerInch = 2540;
}  // namespace

std::wstring LengthText(std::int32_t hundredths, bool inches)
{
    if (!inches)
        return FormatBoxLength(hundredths);
    wchar_t text[32];
    std::swprintf(text, 32, L"%.2f", hundredths / static_cast<double>(kHundredthsPerInch));
    return text;
}

bool ReadLengthField(HWND dialog, int id, bool inches, std::int32_t& out)
{
    wchar_t text[64] = {};
    GetDlgItemTextW(dialog, id, text, 64);
    // Both units are read as a number with at most two decimals.
    std::int32_t typed = 0;
    if (!ParseBoxLength(text, typed))
        return false;
    out = inches ? static_cast<std::int32_t>(typed * kHundredthsPerInch / 100) : typed;
    return true;
}

void ShowLengthField(HWND dialog, const LengthFieldIds& ids, std::int32_t value, LengthLimits limits, bool inches)
{
    const wchar_t* unit = inches ? L"inch" : L"mm";
    SetDlgItemTextW(dialog, ids.value, LengthText(value, inches).c_str());
    SetDlgItemTextW(dialog, ids.unit, unit);
    SetDlgItemTextW(dialog, ids.low, (LengthText(limits.low, inches) + L" ～").c_str());
    SetDlgItemTextW(dialog, ids.high, (LengthText(limits.high, inches) + L" " + unit).c_str());
}
