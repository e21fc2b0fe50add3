#pragma once
// The layout guides of the card view: while the addressee's or the sender's
// layout dialog is open (the document's long value 1 or 2), a box around
// each laid-out item of those frames shows where the settings put it.
#include <vector>

#include "layout/core/Document.h"
#include "layout/text/AreaTypesetting.h"

namespace qn::pcx::text {

inline constexpr std::int32_t kAddresseeLayoutOpen = 1;
inline constexpr std::int32_t kSenderLayoutOpen = 2;

// One box per item (postal code, address line, company, name, honorific …)
// of the addressee frames (types 0-2) while long value 1 is set and of the
// sender frames (3, 4) while value 2 is: the bounds of the item's text as
// laid out. Empty items have no box; nothing while neither value is set.
std::vector<PcxRect> LayoutGuideBoxes(const Document& document, const std::vector<AreaDisplay>& areas);

}  // namespace qn::pcx::text
