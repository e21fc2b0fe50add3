#pragma once
// Where a Japanese address may go on to the next line: at its seams, never
// inside a house number or a place name.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "postal/core/PlaceNames.h"

namespace qn::pcx::text {

// The place names the postal dictionary knows at the start of the address
// (qn::postal::PlaceNamesOfAddress over qn::postal::PlaceNameDictionary(),
// which reads the dictionary beside the program unless the program named
// another folder); empty when it knows none or none can be read.
std::vector<qn::postal::PlaceName> KnownPlaceNames(std::u16string_view address);

// Positions p (0 < p < size, ascending) at which a line may end before
// address[p]: after the prefecture, the city or county, the ward or the town
// of a county; between a name and the number after it ("北1条西 / 2丁目",
// "ビル / 10F") and between a number and the building after it; after
// blanks. Never inside a house number (digits with their dashes, 丁目, 番地,
// 番, 号, の ...), inside a place name, or between a Kyoto street
// (…通…上る/下る/東入/西入) and its town.
// `places` are the place names the dictionary knows (KnownPlaceNames): when
// they name a municipality, the address's seams up to its town are theirs, so
// that a name holding 郡, 町, 市, 村 or の (大和郡山市, 玉村町, 六丁の目中町) stays
// one unit; without them the names are found by their last characters.
std::vector<std::size_t> AddressSeams(std::u16string_view address,
                                      std::span<const qn::postal::PlaceName> places = {});

}  // namespace qn::pcx::text
