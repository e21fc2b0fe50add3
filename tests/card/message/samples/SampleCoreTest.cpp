// The sample tree's items carry their depth and index; the path read back
// from an item and its parents names the same place in the library. The
// auto review's steps through the thumbnails.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "card/message/samples/core/SampleExport.h"
#include "card/message/samples/core/SampleReview.h"
#include "misc/core/Cp932.h"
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

namespace {

// The thumbnails an auto review shows after its first, from where it started.
std::vector<int> Steps(int start, int count) {
    SampleReview review;
    review.Start(start);
    std::vector<int> shown;
    for (int current = start, next = 0; (next = review.Next(current, count)) != 0 && shown.size() < 20; current = next)
        shown.push_back(next);
    return shown;
}

TEST(SampleReview, GoesToTheEndAndRoundOnceWhenStartedOnTheLast) {
    struct Case {
        int start, count;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {1, 5, {2, 3, 4, 5}},
        {3, 5, {4, 5}},
        {5, 5, {1, 2, 3, 4, 5}},  // round to the first, then to the end
        {1, 1, {1}},              // the only one is also the last
        {2, 3, {3}},
        {1, 0, {}},               // nothing to show
    };
    for (const Case& c : cases)
        EXPECT_EQ(Steps(c.start, c.count), c.shown) << c.start << " of " << c.count;
}

}  // namespace

namespace {

// The machine's export setting: three digits of scale, then the folder.
TEST(SampleExport, TheSettingGivesScaleAndFile) {
    struct Case {
        const char16_t* setting;
        const char16_t* sample;
        SampleExport::Result result;
        int scale;
        const char16_t* file;
    };
    const Case cases[] = {
        {u"", u"Z:\\SAMPLES\\Template\\nenga-01.pco", SampleExport::kNone, 0, u""},
        {u"100C:\\out", u"Z:\\SAMPLES\\Template\\nenga-01.pco", SampleExport::kExport, 100, u"C:\\out\\nenga-01.png"},
        {u"050D:\\見本\\", u"Z:\\SAMPLES\\Template\\nenga-01.pco", SampleExport::kExport, 50, u"D:\\見本\\nenga-01.png"},
        {u"025C:\\o", u"nenga.v2.pco", SampleExport::kExport, 25, u"C:\\o\\nenga.v2.png"},
        {u"200C:\\o", u"Z:/SAMPLES/Template/mochu-01.pco", SampleExport::kExport, 200, u"C:\\o\\mochu-01.png"},
        {u"024C:\\out", u"a.pco", SampleExport::kBadScale, 0, u""},
        {u"201C:\\out", u"a.pco", SampleExport::kBadScale, 0, u""},
        {u"10C:\\out", u"a.pco", SampleExport::kBadScale, 0, u""},
        {u"１００C:\\out", u"a.pco", SampleExport::kBadScale, 0, u""},
        {u"100", u"a.pco", SampleExport::kBadScale, 0, u""},
    };
    for (const Case& c : cases) {
        const SampleExport plan = PlanSampleExport(c.setting, c.sample);
        const std::string what = qn::misc::Utf16ToUtf8(c.setting);
        EXPECT_EQ(plan.result, c.result) << what;
        if (c.result == SampleExport::kExport) {
            EXPECT_EQ(plan.scale, c.scale) << what;
            EXPECT_EQ(plan.file, c.file) << what;
        }
    }
}

}  // namespace
