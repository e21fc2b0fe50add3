/*
 * Wraps the C heap so that a failed request raises the memory exception, and builds block chains
 * on top of it, where new blocks go in at the head.
 */
#include "framework/FwMemory.h"

#include <cstdlib>

#include "framework/FwException.h"

void* FwAlloc(size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) {
        FwThrowMemoryException();
    }
    return p;
}

void* FwRealloc(void* block, size_t size) {
    void* p = std::realloc(block, size ? size : 1);
    if (!p) {
        FwThrowMemoryException();
    }
    return p;
}

void FwFree(void* block) noexcept {
    std::free(block);
}

CFwBlockPool* CFwBlockPool::Create(CFwBlockPool*& head, size_t count, size_t elemSize) {
    // Dividing SIZE_MAX keeps the test itself from overflowing, and a zero count is caught first
    // because it would divide by zero.
    if (count == 0 || elemSize > (SIZE_MAX - sizeof(CFwBlockPool)) / count) {
        FwThrowMemoryException();
    }
    auto* block = static_cast<CFwBlockPool*>(FwAlloc(sizeof(CFwBlockPool) + count * elemSize));
    block->pNext = head;
    head = block;
    return block;
}

void CFwBlockPool::FreeDataChain() noexcept {
    CFwBlockPool* p = this;
    while (p) {
        CFwBlockPool* next = p->pNext;
        FwFree(p);
        p = next;
    }
}
