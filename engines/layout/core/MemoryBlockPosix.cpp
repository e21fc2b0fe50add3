// Memory blocks where there is no global memory (the host build): a size
// word before the bytes.
#include <cstddef>
#include <cstdlib>

#include "layout/core/MemoryBlock.h"

namespace qn::pcx {
namespace {

struct BlockHeader {
    std::size_t size;
    alignas(std::max_align_t) unsigned char bytes[1];
};

BlockHeader* HeaderOf(void* block) { return static_cast<BlockHeader*>(block); }

}  // namespace

std::size_t MemoryBlockSize(void* block) { return block ? HeaderOf(block)->size : 0; }
void* LockMemoryBlock(void* block) { return block ? HeaderOf(block)->bytes : nullptr; }
void UnlockMemoryBlock(void*) {}
void FreeMemoryBlock(void* block) { std::free(block); }

void* NewMemoryBlock(std::span<const std::uint8_t> bytes, bool withCount)
{
    const std::size_t size = BlockBytes(bytes, withCount);
    if (size == 0)
        return nullptr;
    auto* block = static_cast<BlockHeader*>(std::malloc(offsetof(BlockHeader, bytes) + size));
    if (!block)
        return nullptr;
    block->size = size;
    FillMemoryBlock(block->bytes, bytes, withCount);
    return block;
}

}  // namespace qn::pcx
