#pragma once
// The rows of the area-code search's candidate list: for each area found, the
// municipalities the postal dictionary has under the area's name, each
// followed by its towns ("三重県　四日市市", "三重県　四日市市　芝田"), or the
// area's own name where the dictionary has no municipality of that name (the
// data names exchange areas, not always municipalities: 阿児, 三瀬谷).
#include <string>
#include <vector>

#include "address/assist/core/AreaCodeDictionary.h"

namespace qn::postal {
class CZipLookup;
}

namespace qn::assist {

inline constexpr char16_t kAreaRowSpace = u'\u3000';

// lookup may be null (no postal dictionary): one row per area.
std::vector<std::u16string> AreaCodeRows(const postal::CZipLookup* lookup, const std::vector<const AreaCodeArea*>& areas,
                                         bool withPrefecture);

// A row as the place chosen: the row without its spaces.
std::u16string AreaRowPlace(std::u16string_view row);

}  // namespace qn::assist
