// Feeds arbitrary blocks to the reader; whatever it accepts must serialise back
// to the bytes it consumed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "runtime/core/SprException.h"
#include "runtime/core/SprSerializer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CSprData v;
    std::size_t used = 0;
    try {
        used = qn::spr::Deserialize(&v, data, size);
    } catch (const CSprException&) {
        qn::spr::ClearError();
        return 0;
    }
    const auto again = qn::spr::Serialize(v);
    // NIL written for a non-serialisable tag never occurs in input we accepted,
    // so the encoding is canonical.
    if (again.size() != used || std::memcmp(again.data(), data, used) != 0) {
        std::abort();
    }
    return 0;
}
