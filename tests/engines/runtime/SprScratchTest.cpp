#include "runtime/core/SprScratch.h"

#include <gtest/gtest.h>

#include "runtime/core/SprArray.h"

using namespace qn::spr;

TEST(SprScratch, ReleasePopsTheBlockAndEverythingAboveIt) {
    const std::size_t base = ScratchDepth();
    void* a = ScratchTake(16);
    void* b = ScratchTake(1 << 20);   // growing never moves a
    static_cast<char*>(a)[15] = 1;
    void* c = ScratchTake(8);
    EXPECT_EQ(ScratchDepth(), base + 3);
    ScratchRelease(b);
    EXPECT_EQ(ScratchDepth(), base + 1);
    ScratchRelease(c);   // no longer on the stack: ignored
    EXPECT_EQ(ScratchDepth(), base + 1);
    EXPECT_EQ(static_cast<char*>(a)[15], 1);
    ScratchRelease(a);
    EXPECT_EQ(ScratchDepth(), base);
}

TEST(SprScratch, ArgumentAreasCarryTheirCountAndReleaseOwnedValues) {
    CSprData* args = AllocArgs(3);
    EXPECT_EQ(ArgsCount(args), 3u);
    EXPECT_EQ(reinterpret_cast<char*>(&args[1]) - reinterpret_cast<char*>(&args[0]), 24);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(args[i].header, kHeaderNil);
    }
    args[0].SetText(u"owned");
    args[2].MakeAssoc().Insert(Key::Int(1)).SetText(u"nested");
    ReleaseArgs(args);   // the sanitizer reports a leak if the texts stay
    ReleaseArgs(nullptr);
}
