// Link data another program put on the clipboard: any bytes must be read
// without going past the block, and the descriptor made from them must be
// well formed (its size and offsets inside it, the texts terminated).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "uilib/ole/core/OleDescriptor.h"

namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> block(data, data + size);
    const qx::ole::Ole1Link link = qx::ole::ParseOle1Link(block);
    if (link.className.size() + link.document.size() + link.item.size() > size)
        __builtin_trap();
    qx::ole::ForcesDescriptorSynthesis(link.className);
    const auto source = qx::ole::Ole1SourceText(link);
    std::optional<std::u16string> wide;
    if (source)
        wide = std::u16string(source->begin(), source->end());
    const std::u16string name(link.item.begin(), link.item.end());
    const auto descriptor = qx::ole::BuildObjectDescriptor({}, name, wide);
    if (descriptor.size() < qx::ole::kDescriptorHeaderSize || U32(descriptor, 0) != descriptor.size())
        __builtin_trap();
    for (std::size_t at : {std::size_t{44}, std::size_t{48}}) {
        const std::uint32_t offset = U32(descriptor, at);
        if (offset && (offset >= descriptor.size() || descriptor[descriptor.size() - 1] != 0 ||
                       descriptor[descriptor.size() - 2] != 0))
            __builtin_trap();
    }
    return 0;
}
