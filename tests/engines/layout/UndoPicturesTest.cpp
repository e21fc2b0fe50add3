// Pictures in the undo history: the paper background's picture comes back
// with the background record that names it, and pictures that an edit does
// not change are kept by reference, not copied into every step.
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PictureFixtures.h"
#include "layout/core/Document.h"
#include "layout/core/Engine.h"
#include "layout/core/MemoryBlock.h"

using namespace pcxtest;
using qn::pcx::Engine;

namespace {

std::vector<std::uint8_t> BlockBytes(void* block)
{
    if (!block)
        return {};
    const auto* p = static_cast<const std::uint8_t*>(qn::pcx::LockMemoryBlock(block));
    std::vector<std::uint8_t> bytes(p, p + qn::pcx::MemoryBlockSize(block));
    qn::pcx::UnlockMemoryBlock(block);
    qn::pcx::FreeMemoryBlock(block);
    return bytes;
}

// The paper's background: a colour (kind 1) or a picture file (kind 4).
void SetPaper(CardFixture& card, int kind, const std::filesystem::path& picture = {})
{
    PcxDocBackground bg{};
    bg.kind = kind;
    bg.color = 0x00FFEEDD;
    const std::u16string path = qn::pcx::PathText(picture);
    bg.picturePath.text = const_cast<PcxChar*>(P(path.c_str()));
    bg.picturePath.length = static_cast<std::int32_t>(path.size());
    PCX_GroupUndoStorage(card.doc, 1);
    ASSERT_TRUE(PCX_SetDocumentBackground(card.doc, &bg)) << std::hex << PCX_GetLastError(card.doc);
    PCX_GroupUndoStorage(card.doc, 0);
}

struct Paper {
    int kind;
    const char* picture;  // "A", "B" or "" for none
};

struct BackgroundCase {
    const char* label;
    std::vector<Paper> changes;  // from a colour, one undo step each
    int undos, redos;
    Paper expected;
};
void PrintTo(const BackgroundCase& c, std::ostream* os) { *os << c.label; }

class PaperBackgroundUndo : public ::testing::TestWithParam<BackgroundCase> {};

TEST_P(PaperBackgroundUndo, ThePictureComesBackWithItsRecord)
{
    const BackgroundCase& c = GetParam();
    CardFixture card;
    const std::vector<std::uint8_t> a = Bitmap8x8(21), b = Bitmap8x8(22);
    const auto pathA = card.dir.path() / qn::pcx::PathOf(u"背景A.bmp");
    const auto pathB = card.dir.path() / qn::pcx::PathOf(u"背景B.bmp");
    WriteBytes(pathA, a);
    WriteBytes(pathB, b);
    auto pathOf = [&](const char* name) { return std::string(name) == "A" ? pathA : pathB; };
    for (const Paper& p : c.changes)
        SetPaper(card, p.kind, *p.picture ? pathOf(p.picture) : std::filesystem::path());
    for (int i = 0; i < c.undos; ++i)
        ASSERT_TRUE(PCX_Undo(card.doc));
    for (int i = 0; i < c.redos; ++i)
        ASSERT_TRUE(PCX_Redo(card.doc));

    const PcxDocBackground& now = PCX_GetDocumentData(card.doc)->documentBackground;
    EXPECT_EQ(now.kind, c.expected.kind);
    const bool picture = *c.expected.picture != 0;
    EXPECT_EQ(Text(now.picturePath), picture ? qn::pcx::PathText(pathOf(c.expected.picture)) : u"");
    const std::vector<std::uint8_t> want = !picture ? std::vector<std::uint8_t>{}
                                                    : std::string(c.expected.picture) == "A" ? a : b;
    EXPECT_EQ(BlockBytes(PCX_GetBGImageData(card.doc, -1)), want);

    // A save writes the picture the record names, and a load brings it back.
    const auto file = card.dir / "card.pcd";
    ASSERT_TRUE(PCX_Save(card.doc, Request(file).get(), 0)) << std::hex << PCX_GetLastError(card.doc);
    const PCXDOC back = PCX_Open();
    ASSERT_TRUE(PCX_Load(back, Request(file).get(), nullptr));
    EXPECT_EQ(PCX_GetDocumentData(back)->documentBackground.kind, c.expected.kind);
    EXPECT_EQ(BlockBytes(PCX_GetBGImageData(back, -1)), want);
    PCX_Close(back);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PaperBackgroundUndo,
    ::testing::Values(BackgroundCase{"picture_then_colour_undone", {{4, "A"}, {1, ""}}, 1, 0, {4, "A"}},
                      BackgroundCase{"picture_replaced_undone", {{4, "A"}, {4, "B"}}, 1, 0, {4, "A"}},
                      BackgroundCase{"picture_replaced_undone_and_redone", {{4, "A"}, {4, "B"}}, 1, 1, {4, "B"}},
                      BackgroundCase{"colour_then_picture_undone", {{1, ""}, {4, "A"}}, 1, 0, {1, ""}},
                      BackgroundCase{"three_changes_all_undone", {{4, "A"}, {1, ""}, {4, "B"}}, 2, 0, {4, "A"}},
                      BackgroundCase{"undone_to_a_colour_and_redone", {{4, "A"}, {1, ""}}, 1, 1, {1, ""}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PaperBackgroundUndo, CancelledChangeKeepsThePicture)
{
    CardFixture card;
    const std::vector<std::uint8_t> a = Bitmap8x8(23);
    const auto pathA = card.dir.path() / qn::pcx::PathOf(u"背景A.bmp");
    WriteBytes(pathA, a);
    SetPaper(card, 4, pathA);
    PCX_GroupUndoStorage(card.doc, 1);
    PcxDocBackground colour{};
    colour.kind = 1;
    ASSERT_TRUE(PCX_SetDocumentBackground(card.doc, &colour));
    PCX_CancelUndoRecord(card.doc);
    PCX_GroupUndoStorage(card.doc, 0);
    EXPECT_EQ(PCX_GetDocumentData(card.doc)->documentBackground.kind, 4);
    EXPECT_EQ(BlockBytes(PCX_GetBGImageData(card.doc, -1)), a);
}

// Turns, mirrors and viewports change how a picture is shown, never its
// bytes: however many steps the history holds, it keeps the bytes once.
struct HeldCase {
    const char* label;
    int (*edit)(PCXDOC, int);
    int times;
};
void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.label; }

class UndoPictureMemory : public ::testing::TestWithParam<HeldCase> {};

TEST_P(UndoPictureMemory, UnchangedBytesAreHeldOnce)
{
    const HeldCase& c = GetParam();
    // About 20 MB: 2600 x 2600 pixels of 24 bits.
    const std::vector<std::uint8_t> big = BitmapOf(2600, 2600, 3);
    PictureCard card(big, u"大きな写真.bmp", {1000, 1000, 9000, 9000});
    const qn::pcx::Document& d = *Engine::Instance().Find(card.doc);
    for (int i = 0; i < c.times; ++i)
        ASSERT_EQ(c.edit(card.doc, card.frame), 0) << i;
    EXPECT_EQ(d.UndoCount(), c.times);
    EXPECT_EQ(d.UndoPictureBytes(), big.size());
    // Undoing every step moves them to the redo list, still sharing the bytes.
    for (int i = 0; i < c.times; ++i)
        ASSERT_TRUE(PCX_Undo(card.doc));
    EXPECT_EQ(d.UndoPictureBytes(), big.size());
    EXPECT_EQ(BlockBytes(PCX_GetImageData(card.doc, card.frame)).size(), big.size() + 4);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UndoPictureMemory,
    ::testing::Values(HeldCase{"ten_quarter_turns", [](PCXDOC doc, int area) { return PCX_RotatePicture(doc, area, 1); }, 10},
                      HeldCase{"mirrors", [](PCXDOC doc, int area) { return PCX_MirrorPicture(doc, area, 1); }, 6},
                      HeldCase{"viewports",
                               [](PCXDOC doc, int area) {
                                   static int step = 0;
                                   ++step;
                                   return PCX_SetPictureViewport(doc, area, step * 10, 0, 1000, 1000);
                               },
                               5}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(UndoPictureMemory, ANewPictureIsHeldBesideTheOldOne)
{
    const std::vector<std::uint8_t> first = BitmapOf(64, 64, 4), second = BitmapOf(32, 32, 5);
    PictureCard card(first, u"一枚目.bmp", {1000, 1000, 9000, 9000});
    const qn::pcx::Document& d = *Engine::Instance().Find(card.doc);
    const auto file = card.Write(u"二枚目.bmp", second);
    Assign(card.Record().frameText, qn::pcx::PathText(file));
    ASSERT_TRUE(PCX_LayoutExecute(card.doc, card.frame));
    ASSERT_EQ(PCX_RotatePicture(card.doc, card.frame, 1), 0);
    // The step that swapped the pictures keeps the first; the turn shares the second.
    EXPECT_EQ(d.UndoPictureBytes(), first.size() + second.size());
}

}  // namespace
