/*
 * Ties a dialog's length controls to the formatting and parsing in LengthUnits. A CLengthFields
 * object holds only the format and the unit now shown; the lengths themselves stay with the
 * caller. Show writes value, captions and limits into the controls in that unit, and Read turns
 * typed text back into hundredths of a millimetre. NextUnit changes the state alone, so the
 * controls follow once Show runs again.
 */
#include "uilib/units/LengthFields.h"

#include <commctrl.h>

namespace {
constexpr UINT_PTR kSpaceSubclass = 0x4C46;  // "LF"

// The reference data carries the unit button's id. The click is sent, not posted, so the parent
// has handled it before this returns, and returning 0 keeps the space out of the edit.
LRESULT CALLBACK SpaceSwitchesUnit(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR unit)
{
    // A Japanese input method types the full-width space.
    if (message == WM_CHAR && (wParam == L' ' || wParam == 0x3000)) {
        HWND dialog = GetParent(edit);
        const int id = static_cast<int>(unit);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
        return 0;
    }
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(edit, &SpaceSwitchesUnit, kSpaceSubclass);
    return DefSubclassProc(edit, message, wParam, lParam);
}
}  // namespace

// The body reads format_ because the parameter has been moved from. With no unit offered, unit_
// stays kUnitMm.
CLengthFields::CLengthFields(LengthFormat format) : format_(std::move(format))
{
    // The first unit offered, from millimetres on.
    if (format_.digits.Of(kUnitMm) < 0)
        unit_ = ::NextUnit(kUnitMm, format_.digits);
}

LengthFormat CLengthFields::PaperFormat()
{
    LengthFormat format{{}, true};
    format.digits.mm = 2;
    format.digits.inch = 2;
    return format;
}

LengthFormat CLengthFields::MillimetresOnly()
{
    LengthFormat format{{}, true};
    format.digits.mm = 2;
    return format;
}

void CLengthFields::NextUnit() { unit_ = ::NextUnit(unit_, format_.digits); }

std::wstring CLengthFields::Text(std::int32_t hundredths) const { return LengthInUnit(hundredths, unit_, format_); }

bool CLengthFields::Read(HWND dialog, int id, std::int32_t kept, std::int32_t& out) const
{
    // A text that does not parse, an empty one included, leaves out untouched.
    wchar_t text[64] = {};
    GetDlgItemTextW(dialog, id, text, 64);
    return ReadLengthInUnit(text, unit_, format_, kept, out);
}

void CLengthFields::SwitchUnitOnSpace(HWND dialog, const LengthFieldIds& ids)
{
    if (HWND edit = GetDlgItem(dialog, ids.value); edit && ids.unit)
        SetWindowSubclass(edit, &SpaceSwitchesUnit, kSpaceSubclass, static_cast<DWORD_PTR>(ids.unit));
}

void CLengthFields::Show(HWND dialog, const LengthFieldIds& ids, std::int32_t value, LengthLimits limits) const
{
    const std::wstring unit = UnitCaption(unit_, format_.digits);
    SetDlgItemTextW(dialog, ids.value, Text(value).c_str());
    if (ids.unit)
        SetDlgItemTextW(dialog, ids.unit, unit.c_str());
    if (ids.low)
        SetDlgItemTextW(dialog, ids.low, (Text(limits.low) + L" ～").c_str());
    if (ids.high)
        SetDlgItemTextW(dialog, ids.high, (Text(limits.high) + L" " + unit).c_str());
}
