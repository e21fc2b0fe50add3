// The resource check's thresholds and measures.
#include <gtest/gtest.h>

#include "app/frame/ResourceCheck.h"

namespace {

TEST(ResourceCheckTest, Thresholds) {
    struct Case {
        std::uint64_t memory;
        int percent;
        DWORD expected;
    };
    const Case cases[] = {
        {0x500000, 15, 0},
        {0x500000, 14, kLowResourcesMessage},
        {0x4FFFFF, 15, kLowMemoryMessage},
        {0x4FFFFF, 3, kLowMemoryMessage},  // memory decides first
        {1ull << 33, 100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ResourceCheckMessage({c.memory, c.percent})) << c.memory << " " << c.percent;
}

// Without a main window nothing is shown; the code still says what applied.
TEST(ResourceCheckTest, NoWindowShowsNothing) {
    EXPECT_EQ(kLowMemoryMessage, CheckResources(nullptr, {0, 100}));
    EXPECT_EQ(kLowResourcesMessage, CheckResources(nullptr, {kLowMemoryBytes, 0}));
    EXPECT_EQ(0u, CheckResources(nullptr, MeasureResources())) << "this test process is not short of anything";
}

}  // namespace
