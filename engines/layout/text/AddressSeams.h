#pragma once
// Where a Japanese address may go on to the next line: at its seams, never
// inside a house number or a place name.
#include <cstddef>
#include <string_view>
#include <vector>

namespace qn::pcx::text {

// Positions p (0 < p < size, ascending) at which a line may end before
// address[p]: after the prefecture, the city or county, the ward or the town
// of a county; between a name and the number after it ("北1条西 / 2丁目",
// "ビル / 10F") and between a number and the building after it; after
// blanks. Never inside a house number (digits with their dashes, 丁目, 番地,
// 番, 号, の ...), inside a place name, or between a Kyoto street
// (…通…上る/下る/東入/西入) and its town.
std::vector<std::size_t> AddressSeams(std::u16string_view address);

}  // namespace qn::pcx::text
