#pragma once
// Sizes as the file panes show them: bytes below 1 KB, else whole KB rounded
// up with thousands separators ("1 KB", "12,346 KB").
#include <cstdint>
#include <string>

namespace qn::vda {

std::u16string FormatFileSize(std::uint64_t bytes);

}  // namespace qn::vda
