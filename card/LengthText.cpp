/*
 * Converts lengths between whole hundredths of a millimetre and the text of the boxes, so a typed
 * "18.75" comes back as 1875.
 */
#include "card/LengthText.h"

#include "uilib/units/core/LengthUnits.h"

namespace {
const LengthFormat kExactMillimetres{{}, true};
}

std::wstring FormatBoxLength(std::int32_t value) { return LengthInUnit(value, kUnitMm, kExactMillimetres); }

bool ParseBoxLength(const std::wstring& typed, std::int32_t& value) {
    std::int64_t scaled = 0;
    if (!ParseDecimal(typed, 2, scaled))
        return false;
    value = static_cast<std::int32_t>(scaled);
    return true;
}
