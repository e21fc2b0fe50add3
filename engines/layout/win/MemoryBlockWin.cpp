// Memory blocks as movable global memory: the program takes their length
// from GlobalSize and frees them with GlobalFree.
#include <windows.h>

#include "layout/core/MemoryBlock.h"

namespace qn::pcx {

std::size_t MemoryBlockSize(void* block) { return block ? GlobalSize(static_cast<HGLOBAL>(block)) : 0; }
void* LockMemoryBlock(void* block) { return block ? GlobalLock(static_cast<HGLOBAL>(block)) : nullptr; }
void UnlockMemoryBlock(void* block)
{
    if (block)
        GlobalUnlock(static_cast<HGLOBAL>(block));
}
void FreeMemoryBlock(void* block)
{
    if (block)
        GlobalFree(static_cast<HGLOBAL>(block));
}

void* NewMemoryBlock(std::span<const std::uint8_t> bytes, bool withCount)
{
    const SIZE_T size = BlockBytes(bytes, withCount);
    if (size == 0)
        return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block)
        return nullptr;
    auto* at = static_cast<unsigned char*>(GlobalLock(block));
    if (!at) {
        GlobalFree(block);
        return nullptr;
    }
    FillMemoryBlock(at, bytes, withCount);
    GlobalUnlock(block);
    return block;
}

}  // namespace qn::pcx
