// The sample tree's items carry their depth and index; the path read back
// from an item and its parents names the same place in the library.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "card/message/samples/core/SampleTreePath.h"

namespace {

struct Case {
    const char* what;
    std::vector<std::intptr_t> itemAndParents;
    std::vector<std::int32_t> expected;  // entries before the first -1
};

TEST(SampleTreePath, IsReadBackFromAnItemAndItsParents) {
    const Case cases[] = {
        {"a category at the top", {SampleTreeItemData(2, 3)}, {0, 3}},
        {"the first category at the top", {SampleTreeItemData(2, 0)}, {0, 0}},
        {"a category in a folder", {SampleTreeItemData(3, 1), SampleTreeItemData(2, 4)}, {0, 4, 1}},
        {"three levels, large indexes",
         {SampleTreeItemData(4, 1000), SampleTreeItemData(3, 17), SampleTreeItemData(2, 2)},
         {0, 2, 17, 1000}},
        {"a folder's placeholder is no place", {kSampleTreeDummy, SampleTreeItemData(2, 5)}, {0, 5}},
        {"a missing level ends the path", {SampleTreeItemData(4, 1), SampleTreeItemData(2, 5)}, {0, 5}},
        {"nothing: the library's top", {}, {0}},
    };
    for (const Case& c : cases) {
        const SampleTreePath path = SampleTreePathOf(c.itemAndParents);
        const int length = SampleTreePathLength(path);
        ASSERT_EQ(length, static_cast<int>(c.expected.size())) << c.what;
        for (int i = 0; i < length; ++i)
            EXPECT_EQ(path[static_cast<std::size_t>(i)], c.expected[static_cast<std::size_t>(i)]) << c.what << " entry " << i;
    }
}

TEST(SampleTreePath, ItemDataKeepsDepthAndIndexApart) {
    // Different places never share a value, so no item stands for another.
    std::vector<std::intptr_t> seen;
    for (int depth = 2; depth < kSampleTreeDepth; ++depth)
        for (int index : {0, 1, 15, 16, 17, 255})
            seen.push_back(SampleTreeItemData(depth, index));
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
    EXPECT_GE(*std::min_element(seen.begin(), seen.end()), 0) << "below 0 is the placeholder's";
}

TEST(SampleTreePath, AFullPathHasNoEnd) {
    SampleTreePath path;
    path.fill(2);
    EXPECT_EQ(SampleTreePathLength(path), kSampleTreeDepth);
}

}  // namespace
