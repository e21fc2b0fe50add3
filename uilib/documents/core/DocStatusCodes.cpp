/*
 * Translates library statuses and access-mode results into the small codes shown to the user.
 * Container errors become statuses first, so both kinds go through the same table.
 */
#include "uilib/documents/core/DocStatusCodes.h"

#include <array>
#include <utility>

namespace qx::doc {

namespace {

constexpr std::array<std::pair<std::uint32_t, int>, 32> kStatusCodes = {{
    {0x80030002u, -13}, {0x80030008u, -6},  {0x8007000Eu, -6},  {0x80030050u, -34}, {0x80030057u, -37},
    {0x800300FCu, -1},  {0x800F0022u, -1},  {0x80030106u, -17}, {0x800706F9u, -25}, {0x800F0000u, -8},
    {0x800F0006u, -24}, {0x800F0007u, -4},  {0x800F000Du, -5},  {0x800F0033u, -30}, {0x800F0034u, -27},
    {0x800F0035u, -28}, {0x800F0036u, -29}, {0x800F000Eu, -31}, {0x800F0016u, -11}, {0x800F001Cu, -16},
    {0x800F001Eu, -2},  {0x800F001Fu, -3},  {0x800F0021u, -19}, {0x800F0025u, -15}, {0x800F0029u, -20},
    {0x800F002Bu, -23}, {0x800F002Cu, -21}, {0x800F002Du, -22}, {0x800F0037u, -33}, {0x800F0038u, -32},
    {0x800F003Au, -36}, {0x800FF000u, -35},
}};

}  // namespace

int MapVdaError(std::int32_t status)
{
    if (status >= 0)
        return 0;
    // The table's keys are unsigned, hence the cast: status -2147287038 is 0x80030002 and gives
    // -13.
    for (const auto& [hr, code] : kStatusCodes)
        if (static_cast<std::uint32_t>(status) == hr)
            return code;
    return DocCode::Unexpected;
}

int MapContainerError(qn::vda::ContainerError error) { return MapVdaError(qn::vda::ToVdaStatus(error)); }

int AccessModeFailureCode(int mode, int result)
{
    // These two results mean the same in every mode, so they are tested before the mode is.
    if (result == -6)
        return -106;
    if (result == -5)
        return -2;
    // The same result differs by mode: -17 gives -3 here but -8 below. Result 0 would give -255 in
    // mode 1, so ChangeAccessModeCode handles that success before calling.
    if (mode == 1) {
        switch (result) {
        case -17: return -3;
        case -23: return -7;
        case -16: return -5;
        case -15: return -4;
        default: return DocCode::Unexpected;
        }
    }
    switch (result) {
    case 0: return 0;
    case -17: return -8;
    default: return DocCode::Unexpected;
    }
}

}  // namespace qx::doc
