#pragma once
// The parts path of a place in the sample tree. Each tree item carries its
// depth and its index among its siblings in one number; the path is read
// back from an item and its parents. Entry 0 is the library's slot, entry d
// the index at depth d, -1 after the last.
#include <array>
#include <cstdint>
#include <span>

inline constexpr int kSampleTreeDepth = 16;
// An unexpanded folder's placeholder child.
inline constexpr std::intptr_t kSampleTreeDummy = -1;

using SampleTreePath = std::array<std::int32_t, kSampleTreeDepth>;

// What a tree item carries: depth is the number of path entries that name
// it (2 for the library's top level), index its place among its siblings.
std::intptr_t SampleTreeItemData(int depth, int index);
// The path of an item, given its data and its parents' data, the item's
// first; placeholders and values out of range are skipped.
SampleTreePath SampleTreePathOf(std::span<const std::intptr_t> itemAndParents);
// The number of entries before the first -1.
int SampleTreePathLength(const SampleTreePath& path);
