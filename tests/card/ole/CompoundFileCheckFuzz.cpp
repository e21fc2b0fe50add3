// Object storage in a card file: bytes are changed at the places the input
// names, on a sound compound file, so that the check meets deep damage too;
// the raw input is checked as well. It must read nothing past the bytes and
// end on any chain.
#include <cstddef>
#include <cstdint>

#include "card/ole/CompoundFileBuilder.h"
#include "card/ole/core/CompoundFileCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    card::ole::IsSoundCompoundFile({data, size});
    pctest::CompoundFile file(size % 48);
    // Pairs of (offset, value), the offset two bytes wide.
    for (std::size_t i = 0; i + 3 <= size; i += 3) {
        const std::size_t at = (data[i] | (data[i + 1] << 8)) % file.bytes.size();
        file.bytes[at] = data[i + 2];
    }
    if (size % 7 == 0 && !file.bytes.empty())
        file.bytes.resize(file.bytes.size() - (size % file.bytes.size()));
    card::ole::IsSoundCompoundFile(file.bytes);
    return 0;
}
