#pragma once
// A length field of the paper dialogs: a value edit in millimetres or
// inches, its unit button and the two labels that show its limits. Values
// are kept in 0.01 mm; full-width digits are read as typed by a Japanese
// input method, and a millimetre value is shown exactly (never rounded).
#include <windows.h>

#include <cstdint>
#include <string>

struct LengthLimits {
    std::int32_t low = 0;
    std::int32_t high = 0;
};

// The ids of one field: value edit, unit button, lower and upper label.
struct LengthFieldIds {
    int value, unit, low, high;
};

std::wstring LengthText(std::int32_t hundredths, bool inches);
// What the field holds in 0.01 mm (truncated); false when it is no number.
// An inch text that still shows `kept` gives `kept` back unchanged.
bool ReadLengthField(HWND dialog, int id, bool inches, std::int32_t kept, std::int32_t& out);
void ShowLengthField(HWND dialog, const LengthFieldIds& ids, std::int32_t value, LengthLimits limits, bool inches);
