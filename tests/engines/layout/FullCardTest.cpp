// A card with a frame of every kind, character and paragraph formats,
// clustered text, pictures with turns, a photo frame, frame backgrounds,
// letter paper, the paper background and the underlay: it survives a save
// and an open byte for byte, and 20 edits undo and redo to exactly the card
// each step left.
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PictureFixtures.h"
#include "layout/core/CardFile.h"
#include "layout/core/Document.h"
#include "layout/core/EditedText.h"
#include "layout/core/Engine.h"
#include "EngineDocument.h"

using namespace pcxtest;
using qn::pcx::Document;
using qn::pcx::Engine;

namespace {


std::vector<std::uint8_t> Content(PCXDOC doc) { return qn::pcx::SerializeCard(DocOf(doc)); }

// The same without the per-type counts of frames ever made, which an undo
// leaves as they are so that frame numbers stay unique.
std::vector<std::uint8_t> UndoneContent(PCXDOC doc)
{
    PcxDocumentData& r = DocOf(doc).Record();
    std::int32_t counts[sizeof r.areaCounts / sizeof r.areaCounts[0]];
    std::copy(std::begin(r.areaCounts), std::end(r.areaCounts), counts);
    std::fill(std::begin(r.areaCounts), std::end(r.areaCounts), 0);
    std::vector<std::uint8_t> content = Content(doc);
    std::copy(std::begin(counts), std::end(counts), r.areaCounts);
    return content;
}

// Where two contents part, for the failure message.
std::string Difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at " +
           std::to_string(at);
}

std::shared_ptr<qn::pcx::Picture> Stored(std::vector<std::uint8_t> bytes)
{
    auto p = std::make_shared<qn::pcx::Picture>();
    p->bytes = std::move(bytes);
    return p;
}

// The card fixture with a picture frame, made full.
class FullCard : public ::testing::Test {
protected:
    void SetUp() override
    {
        PCXDOC doc = card.doc;
        // A frame of each remaining kind (sender, sender postal code,
        // objects, greetings and controls).
        for (int type : {3, 4, 7, 8, 10, 11, 12}) {
            const std::int32_t pair[2] = {type, type <= 10 ? PCX_GetDocumentData(doc)->areaCounts[type] : 0};
            const int count = PCX_CreateNewArea(doc, pair);
            ASSERT_GT(count, 0);
            PCX_GetAreaData(doc, count - 1)->rect = {500 + type * 100, 500, 2500 + type * 100, 2500};
        }
        for (int i = 0; i < PCX_GetAreaCount(doc); ++i)
            PCX_LayoutExecute(doc, i);

        // Clustered text with character and paragraph formats.
        PcxAreaRecord* text = PCX_GetAreaData(doc, kText);
        Assign(text->frameText, u"𠮷野家のか\u309A葛\U000E0100\n12月の便り\nCafe\u0301");
        ASSERT_TRUE(PCX_LayoutExecute(doc, kText));
        PCX_SetCharacterFormatFrame(doc, kText, 1);
        PCX_SetCharacterFormatMode(doc, 1);
        Select(0, 3);
        ASSERT_EQ(PCX_SetCharacterFormatCommand(doc, 2, Int(1)), 0);
        Select(11, 13);
        ASSERT_EQ(PCX_SetCharacterFormatCommand(doc, 22, Int(0)), 0);
        ASSERT_EQ(PCX_SetCharacterFormatCommand(doc, 16, Int(1)), 0);

        // Pictures: the frame's turned, a photo frame, the text frame's
        // background and letter paper, the paper's background and underlay.
        ASSERT_EQ(PCX_RotatePicture(doc, card.frame, 1), 0);
        card.Record().photoFrameCutout = 3;
        Assign(card.Record().photoFrameFile, qn::pcx::PathText(card.Write(u"額.bmp", BitmapOf(7, 7, 31))));
        ASSERT_TRUE(PCX_LayoutExecute(doc, card.frame));
        qn::pcx::Area& area = *DocOf(doc).AreaAt(kText);
        area.background.type = qn::pcx::FrameBackground::PictureFile;
        area.background.picture = Stored(BitmapOf(6, 2, 32));
        area.letterPaper.type = qn::pcx::LetterPaper::PictureLine;
        area.letterPaper.picture = Stored(BitmapOf(2, 6, 33));
        area.Commit();
        SetPaper(4, u"背景A.bmp", 34);
        ASSERT_TRUE(PCX_SetSitae(doc, P(qn::pcx::PathText(card.Write(u"下絵.bmp", BitmapOf(3, 5, 35))).c_str())));
        PCX_UndoClear(doc);
    }

    void Select(std::size_t from, std::size_t to)
    {
        ASSERT_EQ(qn::pcx::SetEditedTextSelection(DocOf(card.doc), kText, from, to), 0u);
    }

    void SetPaper(int kind, const char16_t* name, int seed)
    {
        PcxDocBackground bg{};
        bg.kind = kind;
        bg.color = 0x00CCDDEE;
        std::u16string path;
        if (name)
            path = qn::pcx::PathText(card.Write(name, BitmapOf(4, 4, seed)));
        bg.picturePath.text = const_cast<PcxChar*>(P(path.c_str()));
        bg.picturePath.length = static_cast<std::int32_t>(path.size());
        ASSERT_TRUE(PCX_SetDocumentBackground(card.doc, &bg));
    }

    PictureCard card{BitmapOf(16, 8, 30), u"写真.bmp", {1000, 8000, 5000, 10000}};
};

TEST_F(FullCard, SavesAndOpensByteForByte)
{
    const auto file = card.dir / "full.pcd";
    ASSERT_TRUE(PCX_Save(card.doc, Request(file).get(), 0)) << std::hex << PCX_GetLastError(card.doc);
    const PCXDOC back = PCX_Open();
    ASSERT_TRUE(PCX_Load(back, Request(file, u"", 0).get(), nullptr)) << std::hex << PCX_GetLastError(back);
    EXPECT_EQ(PCX_GetAreaCount(back), PCX_GetAreaCount(card.doc));
    EXPECT_TRUE(Content(back) == Content(card.doc));
    // And a second save of what was opened writes the same card again.
    const auto again = card.dir / "again.pcd";
    ASSERT_TRUE(PCX_Save(back, Request(again).get(), 0));
    const PCXDOC third = PCX_Open();
    ASSERT_TRUE(PCX_Load(third, Request(again, u"", 0).get(), nullptr));
    EXPECT_TRUE(Content(third) == Content(card.doc));
    PCX_Close(third);
    PCX_Close(back);
}

TEST_F(FullCard, TwentyEditsUndoAndRedoToEachStepsCard)
{
    PCXDOC doc = card.doc;
    const int name = 2, address = 1, item = 5;
    const std::vector<std::function<void()>> edits = {
        [&] { PCX_GetAreaData(doc, kText)->charSize = 700; ASSERT_TRUE(PCX_LayoutExecute(doc, kText)); },
        [&] { Select(2, 2); ASSERT_TRUE(PCX_InsertStringCharacterFormat(doc, "\x82\xa0", 0)); },
        // The caret inside 𠮷 goes to an edge of it: the pair stays whole.
        [&] { Select(1, 1); ASSERT_TRUE(PCX_InsertStringCharacterFormat(doc, "\x8f\x74", 0)); },
        [&] { Select(0, 6); ASSERT_EQ(PCX_SetCharacterFormatCommand(doc, 3, Int(1)), 0); },
        [&] { Select(0, 1); ASSERT_EQ(PCX_SetCharacterFormatCommand(doc, 6, Int(0x0000FF)), 0); },
        [&] { Select(0, 0); ASSERT_EQ(PCX_SetCharacterFormatCommand(doc, 18, Int(0)), 0); },
        [&] { Select(0, 3); ASSERT_EQ(PCX_CancelCharacterFormatCommand(doc, 6), 0); },
        [&] { ASSERT_EQ(PCX_RotatePicture(doc, card.frame, 1), 0); },
        [&] { ASSERT_EQ(PCX_MirrorPicture(doc, card.frame, 1), 0); },
        [&] { ASSERT_EQ(PCX_SetPictureViewport(doc, card.frame, 10, 10, 100, 100), 0); },
        [&] { SetPaper(1, nullptr, 0); },
        [&] { SetPaper(4, u"背景B.bmp", 36); },
        [&] { ASSERT_TRUE(PCX_SetDocumentMargin(doc, 300, 300, 300, 300)); },
        [&] { PCX_GetAreaData(doc, name)->rect = {3500, 3000, 5500, 12000}; ASSERT_TRUE(PCX_LayoutExecute(doc, name)); },
        [&] {
            Assign(PCX_GetElementData(doc, address, 0)->text, u"東京都葛\U000E0100飾区𠮷野町１－２");
            ASSERT_TRUE(PCX_LayoutExecute(doc, address));
        },
        [&] {
            Assign(PCX_GetElementData(doc, name, 0)->text, u"𠮷田　花子");
            ASSERT_TRUE(PCX_LayoutExecute(doc, name));
        },
        [&] {
            PcxElementList& list = PCX_GetAreaData(doc, item)->elementList;
            std::free(list.prefixText);
            list.prefixText = Dup(u"〒 ");
            ASSERT_TRUE(PCX_LayoutExecute(doc, item));
        },
        [&] { ASSERT_TRUE(PCX_DeleteArea(doc, PCX_GetAreaCount(doc) - 1)); },
        [&] {
            const std::int32_t pair[2] = {6, PCX_GetDocumentData(doc)->areaCounts[6]};
            const int count = PCX_CreateNewArea(doc, pair);
            ASSERT_GT(count, 0);
            PcxAreaRecord* r = PCX_GetAreaData(doc, count - 1);
            r->rect = {1000, 12000, 9000, 14000};
            Assign(r->frameText, u"追伸　か\u309Aの𠮷報");
            ASSERT_TRUE(PCX_LayoutExecute(doc, count - 1));
        },
        [&] { ASSERT_EQ(PCX_RotatePicture(doc, card.frame, -1), 0); },
    };
    ASSERT_EQ(edits.size(), 20u);

    std::vector<std::vector<std::uint8_t>> states{UndoneContent(doc)};
    for (std::size_t i = 0; i < edits.size(); ++i) {
        PCX_GroupUndoStorage(doc, 1);
        edits[i]();
        PCX_GroupUndoStorage(doc, 0);
        ASSERT_FALSE(HasFatalFailure()) << "edit " << i;
        states.push_back(UndoneContent(doc));
        ASSERT_FALSE(states[i + 1] == states[i]) << "edit " << i << " changed nothing";
    }
    ASSERT_EQ(DocOf(doc).UndoCount(), 20);
    const std::u16string text = Text(PCX_GetAreaData(doc, kText)->frameText);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] >= 0xD800 && text[i] <= 0xDBFF) {
            EXPECT_TRUE(i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) << "a pair split at " << i;
        }
    }

    const auto file = card.dir / "edited.pcd";
    ASSERT_TRUE(PCX_Save(doc, Request(file).get(), 0));
    const PCXDOC back = PCX_Open();
    ASSERT_TRUE(PCX_Load(back, Request(file, u"", 0).get(), nullptr));
    EXPECT_TRUE(UndoneContent(back) == states.back());
    PCX_Close(back);

    for (std::size_t i = edits.size(); i-- > 0;) {
        ASSERT_TRUE(PCX_Undo(doc)) << "undo of edit " << i;
        const auto now = UndoneContent(doc);
        EXPECT_TRUE(now == states[i]) << "after undoing edit " << i << ": " << Difference(now, states[i]);
    }
    for (std::size_t i = 0; i < edits.size(); ++i) {
        ASSERT_TRUE(PCX_Redo(doc)) << "redo of edit " << i;
        const auto now = UndoneContent(doc);
        EXPECT_TRUE(now == states[i + 1]) << "after redoing edit " << i << ": " << Difference(now, states[i + 1]);
    }
}

}  // namespace
