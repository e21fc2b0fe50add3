#pragma once
// The framework allocator and the block pool behind lists and maps.
#include <cstddef>
#include <windows.h>

// Raises the framework's memory exception instead of returning null.
void* FwAlloc(size_t size);
void* FwRealloc(void* block, size_t size);  // same rule
void FwFree(void* block) noexcept;          // null is fine

// A chain of blocks, each holding `count` elements of `elemSize` bytes.
// Nodes of lists and maps are carved from these; the whole chain is freed at once.
struct alignas(alignof(std::max_align_t)) CFwBlockPool {
    CFwBlockPool* pNext;

    void* data() { return this + 1; }
    // Allocates a block and puts it at the head of the chain.
    static CFwBlockPool* Create(CFwBlockPool*& head, size_t count, size_t elemSize);
    // Frees this block and every block after it.
    void FreeDataChain() noexcept;
};
