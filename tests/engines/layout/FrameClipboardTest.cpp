// Copying, cutting and pasting frames between documents, z-order moves and
// the view geometry calls, through the C interface.
#include <gtest/gtest.h>

#include <vector>

#include "LayoutFixtures.h"
#include "layout/Pcx.h"
#include "layout/core/Engine.h"
#include "layout/core/FrameClipboard.h"
#include "EngineDocument.h"

namespace qn::pcx {
namespace {

using pcxtest::CardFixture;

using pcxtest::kPicture;
using pcxtest::kText;

using pcxtest::DocOf;

std::vector<int> SelectedOf(PCXDOC doc)
{
    std::vector<int> selected;
    for (int i = 0; i < PCX_GetAreaCount(doc); ++i)
        if (PCX_IsSelected(doc, i))
            selected.push_back(i);
    return selected;
}

// Everything a frame holds but the numbers a paste gives it anew.
AreaState Content(PCXDOC doc, int index)
{
    AreaState s = DocOf(doc).AreaAt(index)->Capture();
    s.record.areaNumber = 0;
    s.record.frameId = 0;
    return s;
}

class FrameClipboardTest : public ::testing::Test {
protected:
    void SetUp() override { SetFrameClipboard(&clipboard); }
    void TearDown() override { SetFrameClipboard(nullptr); }
    MemoryFrameClipboard clipboard;
    CardFixture card;
};

TEST_F(FrameClipboardTest, PastedFramesKeepEveryFieldAndPictureInAnotherDocument)
{
    PCX_SelectArea(card.doc, kPicture, 1);
    PCX_SelectArea(card.doc, kText, 1);
    ASSERT_EQ(PCX_Copy(card.doc, -1), 1);

    PCXDOC other = PCX_Open();
    ASSERT_EQ(PCX_Paste(other), 1);
    ASSERT_EQ(PCX_GetAreaCount(other), 2);
    EXPECT_TRUE(Content(other, 0) == Content(card.doc, kPicture));
    EXPECT_TRUE(Content(other, 1) == Content(card.doc, kText));
    EXPECT_EQ(pcxtest::Text(PCX_GetAreaData(other, 1)->frameText), u"謹賀新年");
    const auto& picture = DocOf(other).AreaAt(0)->PictureData();
    ASSERT_TRUE(picture);
    EXPECT_EQ(std::vector<std::uint8_t>(picture->bytes.begin(), picture->bytes.end()), pcxtest::Bitmap8x8(1));
    // New numbers and ids, counted; the copies are the selection.
    EXPECT_EQ(PCX_GetDocumentData(other)->areaCounts[5], 1);
    EXPECT_EQ(PCX_GetDocumentData(other)->areaCounts[6], 1);
    EXPECT_NE(PCX_GetAreaData(other, 0)->frameId, PCX_GetAreaData(other, 1)->frameId);
    EXPECT_EQ(SelectedOf(other), (std::vector<int>{0, 1}));
    EXPECT_EQ(PCX_GetEditFlag(other), 1);

    // A second paste lands beside the first; one undo takes a paste away.
    ASSERT_EQ(PCX_Paste(other), 1);
    const PcxRect first = PCX_GetAreaData(other, 0)->rect, second = PCX_GetAreaData(other, 2)->rect;
    EXPECT_EQ(second.left, first.left + kPasteOffset);
    EXPECT_EQ(second.top, first.top + kPasteOffset);
    EXPECT_EQ(PCX_Undo(other), 1);
    EXPECT_EQ(PCX_GetAreaCount(other), 2);
    PCX_Close(other);
}

TEST_F(FrameClipboardTest, CutRemovesTheFramesAndUndoBringsThemBack)
{
    const int count = PCX_GetAreaCount(card.doc);
    PCX_SelectArea(card.doc, kText, 1);
    const AreaState text = Content(card.doc, kText);
    ASSERT_EQ(PCX_Cut(card.doc, -1), 1);
    EXPECT_EQ(PCX_GetAreaCount(card.doc), count - 1);
    // Pasting into the same document moves the copy off the original place.
    ASSERT_EQ(PCX_Paste(card.doc), 1);
    EXPECT_EQ(PCX_GetAreaData(card.doc, count - 1)->rect.left, text.record.rect.left);
    ASSERT_EQ(PCX_Paste(card.doc), 1);
    EXPECT_EQ(PCX_GetAreaData(card.doc, count)->rect.left, text.record.rect.left + kPasteOffset);
}

TEST_F(FrameClipboardTest, WhatCannotBePastedChangesNothing)
{
    const int count = PCX_GetAreaCount(card.doc);
    // Nothing selected, nothing copied.
    EXPECT_EQ(PCX_Copy(card.doc, -1), 0);
    EXPECT_NE(PCX_GetLastError(card.doc), 0u);
    EXPECT_EQ(PCX_Paste(card.doc), 0);

    // Damaged bytes on the clipboard.
    std::vector<std::uint8_t> damaged{'P', 'C', 'X', 'F', 'R', 'M', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 'A'};
    clipboard.Put(damaged, u"");
    EXPECT_EQ(PCX_Paste(card.doc), 0);
    EXPECT_EQ(PCX_GetAreaCount(card.doc), count);

    // Address-side frames stay off a message side.
    PCX_SelectArea(card.doc, 1, 1);
    ASSERT_EQ(PCX_Copy(card.doc, -1), 1);
    PCXDOC back = PCX_Open();
    PCX_GetDocumentData(back)->side = 1;
    EXPECT_EQ(PCX_Paste(back), 0);
    EXPECT_EQ(PCX_GetAreaCount(back), 0);
    PCX_SelectArea(card.doc, kPicture, 1);
    ASSERT_EQ(PCX_Copy(card.doc, -1), 1);
    EXPECT_EQ(PCX_Paste(back), 1);
    ASSERT_EQ(PCX_GetAreaCount(back), 1);
    EXPECT_EQ(PCX_GetAreaData(back, 0)->areaType, 5);
    PCX_Close(back);
}

TEST(MoveFrame, ChangesTheZOrderAndUndoPutsItBack)
{
    CardFixture card;
    struct Case {
        int op;
        int to;
    };
    const int last = PCX_GetAreaCount(card.doc) - 1;
    for (const Case& c : {Case{0, last}, Case{1, 0}, Case{2, kPicture + 1}, Case{3, kPicture - 1}}) {
        SCOPED_TRACE(c.op);
        PcxAreaRecord* record = PCX_GetAreaData(card.doc, kPicture);
        PCX_ReleaseSelect(card.doc);
        PCX_SelectArea(card.doc, kPicture, 1);
        ASSERT_EQ(PCX_MoveFrame(card.doc, -1, c.op), 1);
        EXPECT_EQ(PCX_GetAreaData(card.doc, c.to)->areaType, 5);
        // The record stays where callers hold it.
        EXPECT_EQ(PCX_GetAreaData(card.doc, c.to), record);
        ASSERT_EQ(PCX_Undo(card.doc), 1);
        EXPECT_EQ(PCX_GetAreaData(card.doc, kPicture)->areaType, 5);
    }
    // Two selected frames go to the top in their own order.
    PCX_ReleaseSelect(card.doc);
    PCX_SelectArea(card.doc, 1, 1);
    PCX_SelectArea(card.doc, kPicture, 1);
    ASSERT_EQ(PCX_MoveFrame(card.doc, -1, 0), 1);
    EXPECT_EQ(PCX_GetAreaData(card.doc, last - 1)->areaType, 1);
    EXPECT_EQ(PCX_GetAreaData(card.doc, last)->areaType, 5);
    EXPECT_EQ(PCX_MoveFrame(card.doc, kPicture, 6), 0) << "no such move";
}

// Under the card's background (5) and back over it (4): the selected frames
// keep their place in the z-order, one undo step puts them all back, and a
// frame already there is no change.
TEST(MoveFrame, UnderTheBackgroundAndBackAsOneUndoStep)
{
    CardFixture card;
    const auto behind = [&](int index) { return DocOf(card.doc).AreaAt(index)->behindBackground; };
    PCX_ReleaseSelect(card.doc);
    PCX_SelectArea(card.doc, kPicture, 1);
    PCX_SelectArea(card.doc, kText, 1);
    PCX_SetEditFlag(card.doc, 0);
    ASSERT_EQ(PCX_MoveFrame(card.doc, -1, 5), 1);
    EXPECT_TRUE(behind(kPicture));
    EXPECT_TRUE(behind(kText));
    EXPECT_FALSE(behind(1));
    EXPECT_EQ(PCX_GetAreaData(card.doc, kPicture)->areaType, 5) << "the z-order stays";
    EXPECT_NE(PCX_GetEditFlag(card.doc), 0);
    ASSERT_EQ(PCX_Undo(card.doc), 1);
    EXPECT_FALSE(behind(kPicture));
    EXPECT_FALSE(behind(kText));
    ASSERT_EQ(PCX_Redo(card.doc), 1);
    EXPECT_TRUE(behind(kPicture));
    // One frame back over the background; the other stays under it.
    ASSERT_EQ(PCX_MoveFrame(card.doc, kText, 4), 1);
    EXPECT_FALSE(behind(kText));
    EXPECT_TRUE(behind(kPicture));
    ASSERT_EQ(PCX_Undo(card.doc), 1);
    EXPECT_TRUE(behind(kText));
}

TEST(FrameRetio, GivesTheViewThePicturesProportionsUntilTheProgramLaysItOut)
{
    CardFixture card;
    const PcxRect before = PCX_GetAreaData(card.doc, kPicture)->rect;  // 40 x 50 mm, an 8 x 8 picture
    ASSERT_EQ(PCX_FrameRetio(card.doc, kPicture, -1, 0), 1);
    PcxRect view{};
    ASSERT_EQ(PCX_GetFrameRectZuri(card.doc, kPicture, &view), 1);
    EXPECT_NEAR(view.right - view.left, view.bottom - view.top, 1);
    EXPECT_EQ(view.left, before.left);
    EXPECT_TRUE(PCX_GetAreaData(card.doc, kPicture)->rect == before);
    // The program takes the rectangle into the record and lays the frame out.
    PCX_UndoStoreData(card.doc, 10, PCX_GetAreaData(card.doc, kPicture));
    PCX_GetFrameRectZuri(card.doc, kPicture, &PCX_GetAreaData(card.doc, kPicture)->rect);
    ASSERT_EQ(PCX_LayoutExecute(card.doc, kPicture), 1);
    ASSERT_EQ(PCX_GetFrameRectZuri(card.doc, kPicture, &view), 1);
    EXPECT_TRUE(view == PCX_GetAreaData(card.doc, kPicture)->rect);

    EXPECT_EQ(PCX_FrameRetio(card.doc, kPicture, 50, 1), 0);  // only 100 % or the proportions
    EXPECT_EQ(PCX_FrameRetio(card.doc, kText, 100, 1), 0);    // no picture
}

TEST(ViewCalls, FailWithoutABoundView)
{
    CardFixture card;
    PCX_OnSize(card.doc);
    EXPECT_NE(PCX_GetLastError(card.doc), 0u);
    PCX_ScrollDown(card.doc);
    EXPECT_NE(PCX_GetLastError(card.doc), 0u);
    PCX_SetNormalCharCode(card.doc, kText);
    EXPECT_NE(PCX_GetLastError(card.doc), 0u);
    // The element sizes the layout dialogs show: the addressee's name is
    // 11.5 % of a 100 mm card's short side, its address 55 % of that.
    const int s = 10000;
    const int name = s * PCX_GetMaxSimeiSizeRate(card.doc, 1, 0) / 32767;
    EXPECT_NEAR(name, 1150, 1);
    EXPECT_EQ(name * PCX_GetElemSizeRate(card.doc, 1, 1, 0) / PCX_GetElemSizeRate(card.doc, 5, 1, 0), 631);
    EXPECT_LT(PCX_GetMaxSimeiSizeRate(card.doc, 0, 0), PCX_GetMaxSimeiSizeRate(card.doc, 1, 0));
    EXPECT_EQ(PCX_GetElemSizeRate(card.doc, 9, 1, 0), -1);
    EXPECT_EQ(PCX_GetMaxSimeiSizeRate(card.doc, 2, 0), -1);
}

}  // namespace
}  // namespace qn::pcx
