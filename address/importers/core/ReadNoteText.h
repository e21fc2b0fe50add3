#pragma once
// What a reader passed over in a file, told to the user: a line per kind of
// problem, with the first line of the file where it happened and how many
// more there were.
#include <string>
#include <vector>

#include "address/importers/core/MailContact.h"

namespace qn::importers {

// At most maxLines lines joined by line feeds, the kinds in the order they
// first happened; kinds past the last line are counted on it. Empty when
// there are no notes.
std::u16string DescribeReadNotes(const std::vector<ReadNote>& notes, std::size_t maxLines);

}  // namespace qn::importers
