/*
 * Packs a tree item's depth and sibling index into one number, and unpacks a chain of such numbers
 * into a path that ends at the first -1.
 */
#include "card/core/SampleTreePath.h"

std::intptr_t SampleTreeItemData(int depth, int index) {
    // Depth 2, index 3 gives 1 + 16 * 3 = 49; read back, 49 % 16 is slot 1 and 49 / 16 is index 3.
    return static_cast<std::intptr_t>(depth - 1) + static_cast<std::intptr_t>(kSampleTreeDepth) * index;
}

SampleTreePath SampleTreePathOf(std::span<const std::intptr_t> itemAndParents) {
    SampleTreePath path;
    path.fill(-1);
    path[0] = 0;
    for (const std::intptr_t data : itemAndParents) {
        // Placeholders carry -1, which has no valid slot.
        if (data < 0)
            continue;
        const int slot = static_cast<int>(data % kSampleTreeDepth);
        const auto index = static_cast<std::int64_t>(data / kSampleTreeDepth);
        // Entry 0 is the slot, never an item's.
        if (slot >= 1 && index <= INT32_MAX)
            path[static_cast<std::size_t>(slot)] = static_cast<std::int32_t>(index);
    }
    return path;
}

int SampleTreePathLength(const SampleTreePath& path) {
    int length = 0;
    // The bound is tested first, so a full path gives 16 without reading past the array.
    while (length < kSampleTreeDepth && path[static_cast<std::size_t>(length)] != -1)
        ++length;
    return length;
}
