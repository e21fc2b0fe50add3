#pragma once
// Values as the list shows them.
#include <cstdint>
#include <string>

#include "addressbook/core/AdlTypes.h"

namespace qn::adl {

std::u16string DecimalText(int64_t n);
// Dates as written ("1980/04/01"), numbers in decimal, texts as stored.
std::u16string ShownText(const Value& v);
// The mark of a send/receive cell: ○ sent or received, 喪 in mourning.
std::u16string_view MimaiMarkText(int mark);

}  // namespace qn::adl
