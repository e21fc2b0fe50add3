#pragma once
// The message shown for a code of resolving a typed name to a file object.
#include <cstdint>

namespace filer {

// 0 for a code that has no message of its own.
std::uint32_t ResolverMessageCode(int code);

}  // namespace filer
