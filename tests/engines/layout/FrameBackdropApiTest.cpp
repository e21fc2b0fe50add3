// Frame backgrounds, letter paper and character-format frames through the C
// interface: the bags, the stored pictures, undo and card files.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "LayoutFixtures.h"
#include "layout/core/Engine.h"
#include "layout/core/FileBytes.h"
#include "layout/core/PcxCodes.h"
#include "runtime/core/SprArray.h"
#include "runtime/core/SprData.h"

using namespace pcxtest;
namespace fs = std::filesystem;
using qn::pcx::Area;
using qn::pcx::Engine;
using qn::spr::Key;

namespace {

constexpr int kPictureArea = 3;

Area& AreaOf(PCXDOC doc, int index) { return *Engine::Instance().Find(doc)->AreaAt(index); }

void Put(CSprData& bag, std::u16string_view key, std::int32_t v) { bag.At(key).SetLong(v); }
void PutBool(CSprData& bag, std::u16string_view key, bool v) { bag.At(key).SetBool(v); }

// A background bag as the decoration dialog writes it.
CSprData BackgroundBag(std::int32_t type, std::u16string_view image = {})
{
    CSprData bag;
    bag.MakeAssoc();
    Put(bag, u"type", type);
    Put(bag, u"color", 0x00CCFFEE);
    Put(bag, u"GradType", 3);
    Put(bag, u"Angle", 45);
    Put(bag, u"CenterX", 20);
    Put(bag, u"CenterY", 80);
    Put(bag, u"GradColorCount", 2);
    qn::spr::Assoc& pos = bag.At(u"GradColorPos").MakeAssoc();
    pos.Insert(Key::Int(0)).SetLong(33);
    pos.Insert(Key::Int(1)).SetLong(67);
    qn::spr::Assoc& val = bag.At(u"GradColorVal").MakeAssoc();
    val.Insert(Key::Int(0)).SetLong(0x112233);
    val.Insert(Key::Int(1)).SetLong(0x445566);
    Put(bag, u"BorderColor", 0xCCAAFF);
    Put(bag, u"CenterColor", 0xFFAACC);
    bag.At(u"ImageFileName").SetText(image);
    PutBool(bag, u"FitPaper", false);
    PutBool(bag, u"BorderIsMargin", true);
    PutBool(bag, u"BorderIsRect", false);
    PutBool(bag, u"DoPrint", true);
    for (auto key : {u"RectLeft", u"RectTop", u"RectRight", u"RectBottom"})
        Put(bag, key, 0);
    Put(bag, u"TileRatio", 150);
    return bag;
}

CSprData LetterPaperBag(std::int32_t type, std::u16string_view image = {})
{
    CSprData bag;
    bag.MakeAssoc();
    Put(bag, u"type", type);
    Put(bag, u"LineType", 5);
    Put(bag, u"color", 0x0000AA);
    bag.At(u"ImageFileName").SetText(image);
    PutBool(bag, u"FitLine", true);
    Put(bag, u"Width", 120);
    Put(bag, u"Position", -40);
    PutBool(bag, u"TopLine", true);
    PutBool(bag, u"BorderIsMargin", false);
    return bag;
}

std::int32_t IntOf(const CSprData& bag, std::u16string_view key)
{
    const CSprData* v = bag.Find(key);
    return v ? v->ToInt32() : -12345;
}

TEST(FrameBackgroundBags, WhatIsSetIsReadBackAndLaidOut)
{
    CardFixture card;
    CSprData in = BackgroundBag(2);
    ASSERT_TRUE(PCX_SetFrameBackground(card.doc, kText, &in)) << std::hex << PCX_GetLastError(card.doc);
    CSprData out;
    ASSERT_TRUE(PCX_GetFrameBackground(card.doc, kText, &out));
    for (auto key : {u"type", u"color", u"GradType", u"Angle", u"CenterX", u"CenterY", u"GradColorCount",
                     u"BorderColor", u"CenterColor", u"TileRatio"})
        EXPECT_EQ(IntOf(out, key), IntOf(in, key)) << qn::spr::Key::Name(key).name.size();
    EXPECT_TRUE(out.Find(u"BorderIsMargin")->ToBool());
    EXPECT_TRUE(out.Find(u"DoPrint")->ToBool());
    const CSprData* val = out.Find(u"GradColorVal");
    ASSERT_NE(val, nullptr);
    ASSERT_NE(val->u.assoc->Find(Key::Int(1)), nullptr);
    EXPECT_EQ(val->u.assoc->Find(Key::Int(1))->ToInt32(), 0x445566);
    // Laid out at once: the gradation is in the frame's display list.
    const Area& area = AreaOf(card.doc, kText);
    ASSERT_EQ(area.display.gradients.size(), 1u);
    EXPECT_EQ(area.display.gradients[0].stops.size(), 4u);
}

TEST(FrameBackgroundBags, KeysAreFoundWhateverTheirCase)
{
    CardFixture card;
    CSprData bag = BackgroundBag(1);
    // A reader that asks for "Type" finds the writer's "type".
    CSprData out;
    ASSERT_TRUE(PCX_SetFrameBackground(card.doc, kText, &bag));
    ASSERT_TRUE(PCX_GetFrameBackground(card.doc, kText, &out));
    EXPECT_EQ(out.Find(u"type")->ToInt32(), 1);
    CSprData upper;
    upper.MakeAssoc();
    for (std::size_t i = 0; i < bag.u.assoc->Size(); ++i) {
        std::u16string key = bag.u.assoc->KeyAt(i).name;
        if (key == u"type")
            key = u"TYPE";
        upper.At(key) = bag.u.assoc->ValueAt(i);
    }
    upper.At(u"TYPE").SetLong(0);
    EXPECT_TRUE(PCX_SetFrameBackground(card.doc, kText, &upper));
    EXPECT_EQ(AreaOf(card.doc, kText).background.type, 0);
}

TEST(FrameBackgroundBags, BadBagsChangeNothing)
{
    CardFixture card;
    CSprData good = BackgroundBag(1);
    ASSERT_TRUE(PCX_SetFrameBackground(card.doc, kText, &good));
    CSprData missingKey = BackgroundBag(2);
    missingKey.u.assoc->Clear();
    CSprData shortList = BackgroundBag(2);
    shortList.At(u"GradColorCount").SetLong(3);
    CSprData badType = BackgroundBag(9);
    CSprData missingFile = BackgroundBag(3, u"Z:\\no\\such\\picture.bmp");
    struct {
        const char* label;
        CSprData* bag;
        int area;
        std::uint32_t code;
    } cases[] = {
        {"empty bag", &missingKey, kText, qn::pcx::kInvalidArgument},
        {"list shorter than its count", &shortList, kText, qn::pcx::kInvalidArgument},
        {"unknown type", &badType, kText, qn::pcx::kInvalidArgument},
        {"picture file missing", &missingFile, kText, qn::pcx::kFileNotFound},
        {"no bag", nullptr, kText, qn::pcx::kInvalidArgument},
        {"no area", &good, 99, qn::pcx::kInvalidArgument},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(PCX_SetFrameBackground(card.doc, c.area, c.bag)) << c.label;
        EXPECT_EQ(PCX_GetLastError(card.doc), c.code) << c.label;
        EXPECT_EQ(AreaOf(card.doc, kText).background.type, 1) << c.label;
        EXPECT_EQ(AreaOf(card.doc, kText).background.color, 0x00CCFFEEu) << c.label;
    }
    EXPECT_FALSE(PCX_GetFrameBackground(card.doc, kText, nullptr));
}

TEST(FrameBackgroundBags, PicturesAreStoredAndRenamedWithoutRereading)
{
    CardFixture card;
    const std::u16string path = qn::pcx::PathText(card.picturePath);
    CSprData bag = BackgroundBag(3, path);
    ASSERT_TRUE(PCX_SetFrameBackground(card.doc, kPictureArea, &bag)) << std::hex << PCX_GetLastError(card.doc);
    const Area& area = AreaOf(card.doc, kPictureArea);
    ASSERT_TRUE(area.background.picture);
    EXPECT_EQ(area.background.picture->bytes, Bitmap8x8(1));
    bool tiled = false;
    for (const auto& image : area.display.images)
        tiled = tiled || (image.source == qn::pcx::ImageSource::FrameBackground && image.tileWidth > 0);
    EXPECT_TRUE(tiled);

    // The stored picture stands for the file from now on.
    fs::remove(card.picturePath);
    EXPECT_TRUE(PCX_SetFrameBackground(card.doc, kPictureArea, &bag));
    const int undoSteps = Engine::Instance().Find(card.doc)->UndoCount();
    ASSERT_TRUE(PCX_SetBGImageFileName(card.doc, kPictureArea, P(u"C:\\earlier\\bg.png")));
    EXPECT_EQ(Engine::Instance().Find(card.doc)->UndoCount(), undoSteps) << "renaming is no undo step";
    CSprData out;
    ASSERT_TRUE(PCX_GetFrameBackground(card.doc, kPictureArea, &out));
    EXPECT_EQ(out.Find(u"ImageFileName")->ToText().Str(), u"C:\\earlier\\bg.png");
    EXPECT_TRUE(PCX_SetFrameBackground(card.doc, kPictureArea, &out)) << "the renamed picture is not read again";
    EXPECT_EQ(AreaOf(card.doc, kPictureArea).background.picture->bytes, Bitmap8x8(1));
}

TEST(FrameBackgroundBags, AChangeIsOneUndoStep)
{
    CardFixture card;
    CSprData bag = BackgroundBag(1);
    PCX_GroupUndoStorage(card.doc, 1);
    ASSERT_TRUE(PCX_SetFrameBackground(card.doc, kText, &bag));
    PCX_GroupUndoStorage(card.doc, 0);
    EXPECT_TRUE(PCX_GetEditFlag(card.doc));
    ASSERT_TRUE(PCX_Undo(card.doc));
    EXPECT_EQ(AreaOf(card.doc, kText).background.type, 0);
    ASSERT_TRUE(PCX_Redo(card.doc));
    EXPECT_EQ(AreaOf(card.doc, kText).background.type, 1);

    // A cancelled group leaves no background behind.
    CSprData letter = LetterPaperBag(1);
    PCX_GroupUndoStorage(card.doc, 1);
    ASSERT_TRUE(PCX_SetFrameVincen(card.doc, kText, &letter));
    PCX_CancelUndoRecord(card.doc);
    PCX_GroupUndoStorage(card.doc, 0);
    EXPECT_EQ(AreaOf(card.doc, kText).letterPaper.type, 0);
}

TEST(LetterPaperBags, WhatIsSetIsReadBackAndRuled)
{
    CardFixture card;
    CSprData in = LetterPaperBag(1);
    ASSERT_TRUE(PCX_SetFrameVincen(card.doc, kText, &in)) << std::hex << PCX_GetLastError(card.doc);
    CSprData out;
    ASSERT_TRUE(PCX_GetFrameVincen(card.doc, kText, &out));
    for (auto key : {u"type", u"LineType", u"color", u"Width", u"Position"})
        EXPECT_EQ(IntOf(out, key), IntOf(in, key));
    EXPECT_TRUE(out.Find(u"TopLine")->ToBool());
    EXPECT_TRUE(out.Find(u"FitLine")->ToBool());
    EXPECT_FALSE(out.Find(u"BorderIsMargin")->ToBool());
    int rulings = 0;
    for (const auto& line : AreaOf(card.doc, kText).display.lines)
        rulings += line.ruling ? 1 : 0;
    EXPECT_GT(rulings, 1);

    CSprData broken = LetterPaperBag(1);
    broken.u.assoc->Clear();
    Put(broken, u"type", 2);
    EXPECT_FALSE(PCX_SetFrameVincen(card.doc, kText, &broken));
    EXPECT_EQ(AreaOf(card.doc, kText).letterPaper.lineType, 5);
}

TEST(CharacterFormatFrames, OnlyFixedSizeTextFramesTakeFormats)
{
    CardFixture card;
    EXPECT_FALSE(PCX_GetCharacterFormatFrame(card.doc, kText));
    PCX_SetCharacterFormatMode(card.doc, 1);
    EXPECT_FALSE(PCX_GetCharacterFormatMode(card.doc)) << "no frame in character format yet";

    PCX_SetCharacterFormatFrame(card.doc, kPictureArea, 1);
    EXPECT_NE(PCX_GetLastError(card.doc), 0u);
    EXPECT_FALSE(PCX_GetCharacterFormatFrame(card.doc, kPictureArea));
    PCX_GetAreaData(card.doc, kText)->fitToFrame = 1;
    PCX_SetCharacterFormatFrame(card.doc, kText, 1);
    EXPECT_FALSE(PCX_GetCharacterFormatFrame(card.doc, kText)) << "fitted text refuses formats";
    PCX_GetAreaData(card.doc, kText)->fitToFrame = 0;

    PCX_SetCharacterFormatFrame(card.doc, kText, 1);
    EXPECT_EQ(PCX_GetLastError(card.doc), 0u);
    EXPECT_TRUE(PCX_GetCharacterFormatFrame(card.doc, kText));
    PCX_SetCharacterFormatMode(card.doc, 1);
    EXPECT_TRUE(PCX_GetCharacterFormatMode(card.doc));

    Area& area = AreaOf(card.doc, kText);
    qn::pcx::FormatRun run{0, 2, {}};
    run.format.size = 1500;
    area.formatRuns.push_back(run);
    ASSERT_TRUE(PCX_LayoutExecute(card.doc, kText));
    bool large = false;
    for (const auto& r : area.display.runs)
        large = large || r.size == 1500;
    EXPECT_TRUE(large) << "the runs are laid out";
    PCX_SetCharacterFormatFrame(card.doc, kText, 0);
    EXPECT_TRUE(area.formatRuns.empty()) << "leaving drops the runs";
    ASSERT_TRUE(PCX_Undo(card.doc));
    EXPECT_EQ(area.formatRuns.size(), 1u) << "and undo brings them back";
}

TEST(CardFile, BackgroundsLetterPaperAndCharacterFormatsSurvive)
{
    CardFixture card;
    CSprData background = BackgroundBag(3, qn::pcx::PathText(card.picturePath));
    ASSERT_TRUE(PCX_SetFrameBackground(card.doc, kText, &background));
    CSprData letter = LetterPaperBag(2, qn::pcx::PathText(card.picturePath));
    ASSERT_TRUE(PCX_SetFrameVincen(card.doc, kText, &letter));
    PCX_SetCharacterFormatFrame(card.doc, kText, 1);
    Area& area = AreaOf(card.doc, kText);
    qn::pcx::FormatRun run{1, 2, {}};
    run.format.face = u"ＭＳ ゴシック";
    run.format.color = 0x0000FFu;
    run.format.bold = false;
    run.format.underline = 7;
    run.format.shadow = true;
    run.format.shadowColor = 0x404040u;
    run.format.fill = 104;
    run.format.fillColor = 0x00FF00u;
    run.format.scaleAlong = 150;
    run.format.tateChuYoko = true;
    area.formatRuns = {run, qn::pcx::FormatRun{3, 1, {}}};
    ASSERT_TRUE(PCX_LayoutExecute(card.doc, kText));

    const fs::path file = card.dir / "decorated.pcx";
    ASSERT_TRUE(PCX_SaveAs(card.doc, Request(file).get(), 0));
    fs::remove(card.picturePath);
    const PCXDOC back = PCX_Open();
    ASSERT_TRUE(PCX_Load(back, Request(file).get(), nullptr)) << std::hex << PCX_GetLastError(back);
    const Area& loaded = AreaOf(back, kText);
    EXPECT_TRUE(loaded.background == area.background);
    EXPECT_TRUE(loaded.letterPaper == area.letterPaper);
    ASSERT_TRUE(loaded.background.picture);
    EXPECT_EQ(loaded.background.picture->bytes, Bitmap8x8(1));
    EXPECT_TRUE(loaded.characterFormat);
    EXPECT_EQ(loaded.formatRuns, area.formatRuns);
    EXPECT_TRUE(PCX_GetCharacterFormatFrame(back, kText));
    EXPECT_FALSE(AreaOf(back, kPictureArea).background.picture) << "other frames stay plain";
    PCX_Close(back);
}

}  // namespace
