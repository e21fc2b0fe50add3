// Turning and mirroring the selected pictures of a card: each command's
// turn, one undo step for all of them, and a frame without its picture told
// and left alone.
#include <gtest/gtest.h>

#include <filesystem>

#include "LayoutFixtures.h"
#include "card/PictureTurning.h"
#include "card/PictureViewport.h"
#include "layout/core/FileBytes.h"

namespace {

int FirstPictureArea(PCXDOC doc) {
    for (int i = 0; i < PCX_GetAreaCount(doc); ++i)
        if (PCX_GetAreaData(doc, i)->areaType == 5)
            return i;
    return -1;
}

TEST(PictureTurning, EachCommandTurnsTheSelectedPictureAndUndoTakesItBack) {
    const struct {
        PictureTurn turn;
        int value;
        int rotation;
        int mirror;
    } cases[] = {
        {PictureTurn::Rotate, 1, 90, 0},
        {PictureTurn::Rotate, -1, 270, 0},
        {PictureTurn::Mirror, 1, 0, 1},
        {PictureTurn::Mirror, 2, 0, 2},
    };
    for (const auto& c : cases) {
        pcxtest::CardFixture card;
        const int picture = FirstPictureArea(card.doc);
        ASSERT_GE(picture, 0);
        PCX_SelectArea(card.doc, picture, 1);
        const PictureTurnResult result = TurnSelectedPictures(card.doc, c.turn, c.value);
        EXPECT_EQ(result.turned, 1) << c.value;
        EXPECT_TRUE(result.messages.empty());
        EXPECT_EQ(PCX_GetRotatePicture(card.doc, picture) % 360, c.rotation) << c.value;
        EXPECT_EQ(PCX_GetMirrorPicture(card.doc, picture), c.mirror) << c.value;
        PCX_Undo(card.doc);
        EXPECT_EQ(PCX_GetRotatePicture(card.doc, picture) % 360, 0) << "one undo step";
        EXPECT_EQ(PCX_GetMirrorPicture(card.doc, picture), 0);
    }
}

TEST(PictureTurning, AFrameWithoutItsPictureIsToldAndTheOthersStillTurn) {
    pcxtest::CardFixture card;
    const int picture = FirstPictureArea(card.doc);
    ASSERT_GE(picture, 0);
    // A second picture frame naming a photo that is not on the disk; every
    // frame of the card selected, texts and addressee frames too.
    const std::filesystem::path gone = card.dir.path() / L"𠮷田家の写真.bmp";
    const int missing = card.AddArea(5, PcxRect{5200, 8000, 9000, 13000});
    pcxtest::Assign(PCX_GetAreaData(card.doc, missing)->frameText, qn::pcx::PathText(gone));
    ASSERT_FALSE(IsPictureFrameImageAvailable(card.doc, missing));
    for (int i = 0; i < PCX_GetAreaCount(card.doc); ++i)
        PCX_SelectArea(card.doc, i, 1);

    const PictureTurnResult result = TurnSelectedPictures(card.doc, PictureTurn::Rotate, 1);
    EXPECT_EQ(PCX_GetRotatePicture(card.doc, picture) % 360, 90);
    EXPECT_EQ(result.turned, 1);
    EXPECT_EQ(result.messages, (std::vector<std::uint32_t>{kPictureNotFound}));
    PCX_Undo(card.doc);
    EXPECT_EQ(PCX_GetRotatePicture(card.doc, picture) % 360, 0) << "the step is kept for the picture that turned";
}

TEST(PictureTurning, NothingToTurnLeavesNoUndoStep) {
    pcxtest::CardFixture card;
    const int picture = FirstPictureArea(card.doc);
    ASSERT_GE(picture, 0);
    // The picture is turned first, so that a wrongly kept empty step would
    // show: undo would then take back nothing instead of this turn.
    PCX_SelectArea(card.doc, picture, 1);
    ASSERT_EQ(TurnSelectedPictures(card.doc, PictureTurn::Mirror, 1).turned, 1);
    PCX_SelectArea(card.doc, picture, 0);
    const PictureTurnResult none = TurnSelectedPictures(card.doc, PictureTurn::Rotate, 1);
    EXPECT_EQ(none.turned, 0);
    EXPECT_TRUE(none.messages.empty());
    PCX_Undo(card.doc);
    EXPECT_EQ(PCX_GetMirrorPicture(card.doc, picture), 0);
    EXPECT_TRUE(TurnSelectedPictures(nullptr, PictureTurn::Rotate, 1).messages.empty());
}

}  // namespace
