#pragma once
// The address-side proportions the layout dialogs show as element sizes: the
// name's size as a share of the card face's short side (out of 32767), and
// each element kind's size against the name's.
#include <cstdint>

namespace qn::pcx::text {

inline constexpr std::int32_t kRateScale = 32767;

// side 0 the sender, 1 the addressee; -1 for any other side.
constexpr std::int32_t MaxNameSizeRate(std::int32_t side)
{
    // 11.5 % of the short side for the addressee's name, 6 % for the sender's.
    return side == 1 ? 3768 : side == 0 ? 1966 : -1;
}

// Kinds 0 postal code, 1 address, 2 company, 3 department, 4 title, 5 name,
// 6 honorific, 7 contact, 8 heading; -1 for any other kind.
constexpr std::int32_t ElementSizeRate(std::int32_t kind)
{
    constexpr std::int32_t kRates[] = {40, 55, 55, 45, 45, 100, 100, 35, 35};
    return kind >= 0 && kind < 9 ? kRates[kind] : -1;
}

}  // namespace qn::pcx::text
