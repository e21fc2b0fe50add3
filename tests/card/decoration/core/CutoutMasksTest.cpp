#include "card/decoration/core/CutoutMasks.h"

#include <gtest/gtest.h>

using decoration::MaskEntry;
using decoration::OrderMasks;

namespace {

std::vector<std::wstring> Names(const std::vector<MaskEntry>& masks) {
    std::vector<std::wstring> names;
    for (const MaskEntry& m : masks)
        names.push_back(m.name);
    return names;
}

}  // namespace

// The folder lists its files in its own order, in any case; the known shapes
// come first in their order under their names, the user's own files after
// them under their file names, and a known shape the folder lacks is not listed.
TEST(CutoutMasks, KnownShapesFirstInTheirOrderThenTheUsersOwn) {
    const std::vector<std::wstring> folder = {L"spade.wmf", L"私のマスク.wmf", L"HEART.WMF", L"yabure.wmf",
                                              L"Clover.Wmf", L"桜の花びら.wmf"};
    const std::vector<MaskEntry> masks = OrderMasks(folder);
    EXPECT_EQ(Names(masks), (std::vector<std::wstring>{L"破れた紙", L"ハート", L"クローバー", L"スペード",
                                                        L"私のマスク.wmf", L"桜の花びら.wmf"}));
    // The file is the folder's own name for it.
    EXPECT_EQ(masks[1].file, L"HEART.WMF");
    EXPECT_EQ(masks[4].file, L"私のマスク.wmf");
}

TEST(CutoutMasks, AnEmptyFolderOffersNothingAndAllFortyComeInTableOrder) {
    EXPECT_TRUE(OrderMasks({}).empty());
    const std::vector<std::wstring> all = {
        L"spade.wmf", L"clover.wmf", L"leaf.wmf", L"frame.wmf", L"uni.wmf", L"kumo2.wmf", L"hana3.wmf", L"hana2.wmf",
        L"photocut2.wmf", L"photocut1.wmf", L"nakaku.wmf", L"rokaku.wmf", L"gokaku.wmf", L"sikaku.wmf", L"kadoma.wmf",
        L"roundp.wmf", L"batu.wmf", L"sakana.wmf", L"dolphin.wmf", L"fan.wmf", L"circlel.wmf", L"ovaly.wmf",
        L"ovalt.wmf", L"maru.wmf", L"hosi2.wmf", L"hosi.wmf", L"hisiga.wmf", L"kumo.wmf", L"tuki.wmf", L"heart.wmf",
        L"hana.wmf", L"gyakus.wmf", L"sankak.wmf", L"bakuha.wmf", L"igaiga.wmf", L"giza.wmf", L"slant.wmf",
        L"flag.wmf", L"nami.wmf", L"yabure.wmf"};
    const std::vector<MaskEntry> masks = OrderMasks(all);
    ASSERT_EQ(masks.size(), 40u);
    EXPECT_EQ(masks.front().name, L"破れた紙");
    EXPECT_EQ(masks[10].name, L"ハート");
    EXPECT_EQ(masks[30].name, L"おうぎ（上）");
    EXPECT_EQ(masks.back().name, L"スペード");
}
