#pragma once
// Display order by up to three keys: stable over the storage order, blanks
// first or last whatever the direction, texts folded (width, kana, case), the
// reading and the name (by its reading) in dictionary order, marks by their
// position in the list, dates and numbers by value.
#include <cstdint>
#include <vector>

#include "addressbook/core/Book.h"

namespace qn::adl {

// Keys with item 0 are ignored; blanks 1 puts empty values first, others last.
void SortRids(Book& book, const std::vector<SortKey>& keys, std::vector<int32_t>& rids);

}  // namespace qn::adl
