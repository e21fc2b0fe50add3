// An object frame's description from a card file's element buffer: any words
// are read without going past them, and a description that parses is built
// again to words that parse to the same description.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "card/ole/core/ObjectDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint16_t> words(size / 2);
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = static_cast<std::uint16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    const auto parsed = card::ole::ParseObjectDescription(words);
    if (!parsed)
        return 0;
    const auto again = card::ole::ParseObjectDescription(card::ole::BuildObjectDescription(*parsed));
    if (!again || !(*again == *parsed))
        __builtin_trap();
    return 0;
}
