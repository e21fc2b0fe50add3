// Card files: what survives a save and a load, classes, passwords, damaged
// files, foreign formats, init callbacks and replaced fonts.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LayoutFixtures.h"
#include "layout/core/CardFile.h"
#include "layout/core/CardFileIo.h"
#include "layout/core/Engine.h"
#include "layout/core/FileBytes.h"
#include "layout/core/PcxCodes.h"
#include "misc/core/ByteStream.h"
#include "runtime/core/SprArray.h"
#include "runtime/core/SprData.h"
#include "viewsupport/core/DocContainer.h"

using namespace pcxtest;
namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> ReadAll(const fs::path& p)
{
    const std::string s = pctest::ReadFileBytes(p);
    return {s.begin(), s.end()};
}

// A second document that loads what the card saved.
struct Loaded {
    Loaded() : doc(PCX_Open()) {}
    ~Loaded() { PCX_Close(doc); }
    PCXDOC doc;
};

std::u16string DocumentClassOf(const fs::path& file)
{
    qn::vda::ContainerReader reader;
    EXPECT_EQ(reader.OpenFile(file), qn::vda::ContainerError::Ok);
    return reader.DocumentClass();
}

struct IntField {
    const char* name;
    std::int32_t PcxDocumentData::*field;
    std::int32_t value;
};

TEST(CardFile, EveryDocumentFieldSurvives)
{
    CardFixture card;
    PcxDocumentData* d = PCX_GetDocumentData(card.doc);
    const IntField fields[] = {
        {"paperId", &PcxDocumentData::paperId, 5},
        {"documentDirection", &PcxDocumentData::documentDirection, 3},
        {"postalBoxCount", &PcxDocumentData::postalBoxCount, 5},
        {"senderMode", &PcxDocumentData::senderMode, 4},
        {"underlayPaper", &PcxDocumentData::underlayPaper, 1},
        {"zoomByPercent", &PcxDocumentData::zoomByPercent, 1},
        {"fitMode", &PcxDocumentData::fitMode, 103},
        {"zoomPercent", &PcxDocumentData::zoomPercent, 175},
        {"viewKind", &PcxDocumentData::viewKind, 2},
        {"gridShown", &PcxDocumentData::gridShown, 1},
        {"gridPattern", &PcxDocumentData::gridPattern, 3},
        {"gridInterval", &PcxDocumentData::gridInterval, 250},
        {"verticalScrollBar", &PcxDocumentData::verticalScrollBar, 1},
        {"numeralWord", &PcxDocumentData::numeralWord, 0x6006},
        {"senderPostalPlacement", &PcxDocumentData::senderPostalPlacement, 4},
        {"frameLinesShown", &PcxDocumentData::frameLinesShown, 0},
        {"centreLineShown", &PcxDocumentData::centreLineShown, 1},
        {"gridOrigin", &PcxDocumentData::gridOrigin, 2},
        {"kumimojiWord", &PcxDocumentData::kumimojiWord, 0x42},
        {"jointNamesWithCompany", &PcxDocumentData::jointNamesWithCompany, 1},
        {"paperMark", &PcxDocumentData::paperMark, 1},
        {"labelWord", &PcxDocumentData::labelWord, 1},
        {"paperWord520", &PcxDocumentData::paperWord520, 9},
        {"paperOrientation", &PcxDocumentData::paperOrientation, 1},
        {"pageShift", &PcxDocumentData::pageShift, 3200},
        {"pageShiftSide", &PcxDocumentData::pageShiftSide, 2},
    };
    for (const IntField& f : fields)
        d->*f.field = f.value;
    d->paperMargins = {300, 400, 500, 600};
    d->paperRect = {0, 0, 12000, 23500};
    d->labelCounts[0] = 6;
    d->labelCounts[1] = 2;
    d->labelMargins[3] = 1234;
    d->labelSize[0] = 8640;
    d->labelGaps[1] = 77;
    d->printParams.values[2] = 3;
    d->printParams.values[7] = 5;
    Assign(d->companyHonorific, u"各位");
    Assign(d->titleHonorific, u"殿");
    std::memcpy(d->senderLayoutName, u"横書き二名", 6 * sizeof(char16_t));
    PcxDocBackground bg{};
    bg.kind = 4;
    bg.patternSize = 150;
    bg.sizeRule = 1;
    bg.extraStopCount = 1;
    std::int32_t stop = 40;
    std::uint32_t stopColor = 0x123456;
    bg.stopPositions = &stop;
    bg.stopColors = &stopColor;
    const fs::path bgFile = card.dir.path() / qn::pcx::PathOf(u"背景.bmp");
    WriteBytes(bgFile, Bitmap8x8(7));
    const std::u16string bgName = qn::pcx::PathText(bgFile);
    bg.picturePath.text = const_cast<PcxChar*>(P(bgName.c_str()));
    bg.picturePath.length = static_cast<std::int32_t>(bgName.size());
    ASSERT_TRUE(PCX_SetDocumentBackground(card.doc, &bg));
    const fs::path underlay = card.dir.path() / qn::pcx::PathOf(u"下絵.bmp");
    WriteBytes(underlay, Bitmap8x8(9));
    ASSERT_TRUE(PCX_SetSitae(card.doc, P(qn::pcx::PathText(underlay).c_str())));
    PCX_SetSitaeVisible(card.doc, 0);

    const fs::path file = card.dir.path() / qn::pcx::PathOf(u"年賀状.pcx");
    ASSERT_TRUE(PCX_SaveAs(card.doc, Request(file).get(), 0)) << PCX_GetLastError(card.doc);
    fs::remove(bgFile);
    fs::remove(underlay);

    Loaded back;
    ASSERT_TRUE(PCX_Load(back.doc, Request(file).get(), nullptr)) << std::hex << PCX_GetLastError(back.doc);
    EXPECT_EQ(PCX_GetLastError(back.doc), 0u);
    const PcxDocumentData* r = PCX_GetDocumentData(back.doc);
    for (const IntField& f : fields)
        EXPECT_EQ(r->*f.field, f.value) << f.name;
    EXPECT_EQ(r->paperMargins.bottom, 600);
    EXPECT_EQ(r->paperRect.bottom, 23500);
    EXPECT_EQ(r->labelCounts[1], 2);
    EXPECT_EQ(r->labelMargins[3], 1234);
    EXPECT_EQ(r->labelSize[0], 8640);
    EXPECT_EQ(r->labelGaps[1], 77);
    EXPECT_EQ(r->printParams.values[7], 5);
    EXPECT_EQ(Text(r->companyHonorific), u"各位");
    EXPECT_EQ(Text(r->titleHonorific), u"殿");
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(r->senderLayoutName)), u"横書き二名");
    EXPECT_EQ(r->documentBackground.kind, 4);
    EXPECT_EQ(r->documentBackground.patternSize, 150);
    ASSERT_EQ(r->documentBackground.extraStopCount, 1);
    EXPECT_EQ(r->documentBackground.stopPositions[0], 40);
    EXPECT_EQ(r->documentBackground.stopColors[0], 0x123456u);
    EXPECT_EQ(Text(r->documentBackground.picturePath), bgName);
    EXPECT_EQ(r->areaCounts[6], 1);
    EXPECT_EQ(Text(r->title), u"年賀状");
    EXPECT_EQ(PCX_GetEditFlag(back.doc), 0);
    EXPECT_EQ(PCX_GetSitaeVisible(back.doc), 0);
    EXPECT_FALSE(PCX_IsOrgSitae(back.doc)) << "the underlay picture travels with the card";
    PcxSitaeRecord sitae{};
    ASSERT_TRUE(PCX_GetSitae(back.doc, &sitae));
    EXPECT_EQ(Text(sitae.fileName), qn::pcx::PathText(underlay));
}

TEST(CardFile, EveryAreaFieldElementsAndPicturesSurvive)
{
    CardFixture card;
    PcxAreaRecord* t = PCX_GetAreaData(card.doc, 4);
    const struct {
        const char* name;
        std::int32_t PcxAreaRecord::*field;
        std::int32_t value;
    } fields[] = {
        {"boxCount", &PcxAreaRecord::boxCount, 7}, {"word32", &PcxAreaRecord::word32, 11},
        {"fitRatio", &PcxAreaRecord::fitRatio, 85}, {"charSize", &PcxAreaRecord::charSize, 1058},
        {"writingDirection", &PcxAreaRecord::writingDirection, 1}, {"fitToFrame", &PcxAreaRecord::fitToFrame, 1},
        {"alignment", &PcxAreaRecord::alignment, 2}, {"lineSpacing", &PcxAreaRecord::lineSpacing, 150},
        {"charSpacing", &PcxAreaRecord::charSpacing, 20}, {"decorationOn", &PcxAreaRecord::decorationOn, 1},
        {"decorationShape", &PcxAreaRecord::decorationShape, 5}, {"photoFrameCutout", &PcxAreaRecord::photoFrameCutout, 4},
        {"boundItem", &PcxAreaRecord::boundItem, 12}, {"arrangement", &PcxAreaRecord::arrangement, 3},
        {"contactHeading", &PcxAreaRecord::contactHeading, -1}, {"jointAlign", &PcxAreaRecord::jointAlign, 3},
        {"titlePosition", &PcxAreaRecord::titlePosition, 3}, {"titleThreshold", &PcxAreaRecord::titleThreshold, 6},
        {"companyFlag", &PcxAreaRecord::companyFlag, 1}, {"prefectureFlags", &PcxAreaRecord::prefectureFlags, 0x23},
        {"postalPosition", &PcxAreaRecord::postalPosition, 2}, {"wrapDepartment", &PcxAreaRecord::wrapDepartment, 1},
        {"underlineStyle", &PcxAreaRecord::underlineStyle, 15}, {"textFill", &PcxAreaRecord::textFill, 107},
        {"verticalScale", &PcxAreaRecord::verticalScale, 50}, {"horizontalScale", &PcxAreaRecord::horizontalScale, 200},
        {"rotation", &PcxAreaRecord::rotation, 360}, {"textShadowOn", &PcxAreaRecord::textShadowOn, 1},
        {"useRenmentai", &PcxAreaRecord::useRenmentai, 1}, {"nameGap", &PcxAreaRecord::nameGap, 120},
        {"nameSizeMode", &PcxAreaRecord::nameSizeMode, 2}, {"departmentStep", &PcxAreaRecord::departmentStep, 2},
        {"lineBreakPerLine", &PcxAreaRecord::lineBreakPerLine, 1}, {"longHonorific", &PcxAreaRecord::longHonorific, 2},
        {"wrapChar", &PcxAreaRecord::wrapChar, 7}, {"visibility", &PcxAreaRecord::visibility, 2},
        {"contactAlign", &PcxAreaRecord::contactAlign, 0x70002},
    };
    for (const auto& f : fields)
        t->*f.field = f.value;
    t->textColor = 0x00112233;
    t->flags = 0x1474;
    t->margins = {10, 20, 30, 40};
    t->itemOrder[3] = 2;
    t->itemLayout[2][4] = 16000;
    t->westernFontWords[5] = -8;
    t->jointSeparator = 0x30FB;
    Assign(t->japaneseFontSpec, u"ＭＳ 明朝,太字");
    Assign(t->westernFontSpec, u"和文ﾌｫﾝﾄ");
    Assign(t->maskFile, u"C:\\mask.wmf");
    Assign(t->renmentaiFontSpec, u"AR行楷連綿体L,標準");
    // Word 4 asks for a photo frame and a mask: their pictures travel with
    // the card (a frame naming pictures it lacks opens undecorated).
    auto named = std::make_shared<qn::pcx::Picture>();
    named->sourceName = u"C:\\mask.wmf";
    named->bytes = Bitmap8x8(2);
    qn::pcx::Engine::Instance().Find(card.doc)->AreaAt(4)->photoFrame = {named, named};
    ASSERT_TRUE(PCX_LayoutExecute(card.doc, 4));
    PCX_SetSampleWhereabouts(card.doc, 3, 77);

    const fs::path file = card.dir / "card.pcx";
    ASSERT_TRUE(PCX_SaveAs(card.doc, Request(file).get(), 0));
    const std::vector<std::uint8_t> pictureBytes = Bitmap8x8(1);
    fs::remove(card.picturePath);  // the card is self-contained

    Loaded back;
    ASSERT_TRUE(PCX_Load(back.doc, Request(file).get(), nullptr)) << std::hex << PCX_GetLastError(back.doc);
    ASSERT_EQ(PCX_GetAreaCount(back.doc), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(PCX_GetAreaData(back.doc, i)->areaType, PCX_GetAreaData(card.doc, i)->areaType) << "area order";
        EXPECT_EQ(PCX_GetAreaData(back.doc, i)->frameId, PCX_GetAreaData(card.doc, i)->frameId);
    }
    const PcxAreaRecord* r = PCX_GetAreaData(back.doc, 4);
    for (const auto& f : fields)
        EXPECT_EQ(r->*f.field, f.value) << f.name;
    EXPECT_EQ(r->textColor, 0x00112233u);
    EXPECT_EQ(r->flags, 0x1474u);
    EXPECT_EQ(r->margins.bottom, 40);
    EXPECT_EQ(r->itemOrder[3], 2);
    EXPECT_EQ(r->itemLayout[2][4], 16000);
    EXPECT_EQ(r->westernFontWords[5], -8);
    EXPECT_EQ(r->jointSeparator, 0x30FB);
    EXPECT_EQ(Text(r->japaneseFontSpec), u"ＭＳ 明朝,太字");
    EXPECT_EQ(Text(r->westernFontSpec), u"和文ﾌｫﾝﾄ");
    EXPECT_EQ(Text(r->maskFile), u"C:\\mask.wmf");
    EXPECT_EQ(Text(r->frameText), u"謹賀新年");

    // Elements of the name frame.
    ASSERT_EQ(PCX_ElementCount(back.doc, 2), 2);
    EXPECT_EQ(Text(PCX_GetElementData(back.doc, 2, 0)->text), u"山田　太郎");
    EXPECT_EQ(PCX_GetElementData(back.doc, 2, 1)->kind, 6);
    // The element list with its prefix and its null suffix.
    const PcxElementList& list = PCX_GetAreaData(back.doc, 5)->elementList;
    ASSERT_EQ(list.elementCount, 2);
    EXPECT_EQ(list.elements[0].item, 12);
    EXPECT_EQ(Text(list.elements[0].joinText), u"、");
    EXPECT_EQ(list.elements[0].senderName, nullptr);
    EXPECT_EQ(list.elements[1].format, 3);
    EXPECT_EQ(Text(list.elements[1].senderName), u"本人");
    EXPECT_EQ(Text(list.prefixText), u"〒");
    EXPECT_EQ(list.suffixText, nullptr);
    // The picture: stored, with its source name.
    EXPECT_TRUE(PCX_IsImageDataStoredFrame(back.doc, 3));
    PcxChar server[260];
    EXPECT_GT(PCX_GetServerFilename(back.doc, 3, server), 0);
    EXPECT_EQ(Text(server), qn::pcx::PathText(card.picturePath));
    EXPECT_TRUE(PCX_LayoutExecute(back.doc, 3)) << "no re-read of a stored picture";
}

// A frame under the background stays there through the file; a card with
// none writes no such section, so files read as they did before; a damaged
// section is refused.
TEST(CardFile, AFrameUnderTheBackgroundStaysThere)
{
    CardFixture card;
    const std::vector<std::uint8_t> plain = qn::pcx::SerializeCard(*qn::pcx::Engine::Instance().Find(card.doc));
    const std::uint8_t tag[] = {'B', 'H', 'N', 'D'};
    const auto tagged = [&](const std::vector<std::uint8_t>& bytes) {
        return std::search(bytes.begin(), bytes.end(), std::begin(tag), std::end(tag)) != bytes.end();
    };
    EXPECT_FALSE(tagged(plain));
    qn::pcx::LoadedCard before;
    ASSERT_EQ(qn::pcx::ParseCard(plain, before), 0u);
    for (const qn::pcx::AreaState& area : before.areas)
        EXPECT_FALSE(area.behindBackground);

    ASSERT_EQ(PCX_MoveFrame(card.doc, 3, 5), 1);
    const fs::path file = card.dir / "背景の下.pcx";
    ASSERT_TRUE(PCX_SaveAs(card.doc, Request(file).get(), 0));
    Loaded back;
    ASSERT_TRUE(PCX_Load(back.doc, Request(file).get(), nullptr)) << std::hex << PCX_GetLastError(back.doc);
    for (int i = 0; i < PCX_GetAreaCount(back.doc); ++i)
        EXPECT_EQ(qn::pcx::Engine::Instance().Find(back.doc)->AreaAt(i)->behindBackground, i == 3) << i;

    // The section holds one word, 1; anything else is damage (the closing
    // checksum made again, so that only the section is wrong).
    const std::vector<std::uint8_t> kept = qn::pcx::SerializeCard(*qn::pcx::Engine::Instance().Find(card.doc));
    for (const std::uint8_t word : {1, 0, 2}) {
        std::vector<std::uint8_t> bytes = kept;
        const auto at = std::search(bytes.begin(), bytes.end(), std::begin(tag), std::end(tag));
        ASSERT_NE(at, bytes.end());
        ASSERT_EQ(at[8], 1);
        at[8] = word;
        const std::uint32_t crc = qn::misc::Crc32(std::span(bytes.data(), bytes.size() - 4 - 8));
        for (int i = 0; i < 4; ++i)
            bytes[bytes.size() - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
        qn::pcx::LoadedCard parsed;
        EXPECT_EQ(qn::pcx::ParseCard(bytes, parsed), word == 1 ? 0u : qn::pcx::kCardFileDamaged) << int(word);
    }
}

TEST(CardFile, ClassesFollowSideAndTemplateFlag)
{
    struct {
        int side;
        std::uint32_t flags;
        const char16_t* cls;
    } cases[] = {{0, 0, u"PostCardV3.0Omote"}, {0, 1, u"PostCardV3.0OmoteTemplate"},
                 {1, 0, u"PostCardV3.0Ura"}, {1, 3, u"PostCardV3.0UraTemplate"}};
    CardFixture card;
    for (const auto& c : cases) {
        PCX_GetDocumentData(card.doc)->side = c.side;
        const fs::path file = card.dir / "side.pcx";
        ASSERT_TRUE(PCX_SaveCopyAs(card.doc, Request(file).get(), c.flags));
        EXPECT_EQ(DocumentClassOf(file), c.cls);
        Loaded back;
        ASSERT_TRUE(PCX_Load(back.doc, Request(file).get(), nullptr));
        EXPECT_EQ(PCX_GetDocumentData(back.doc)->side, c.side);
    }
}

TEST(CardFile, SaveKindsBindAndClearTheEditFlagAsCallersExpect)
{
    CardFixture card;
    PCX_GetAreaData(card.doc, 4)->charSize = 123;
    PCX_LayoutExecute(card.doc, 4);
    PCX_SetLongValue(card.doc, 5, 1);
    const fs::path copy = card.dir / "copy.pcx", named = card.dir.path() / qn::pcx::PathOf(u"名前.pcx");
    ASSERT_TRUE(PCX_SaveCopyAs(card.doc, Request(copy).get(), 0));
    EXPECT_EQ(PCX_GetEditFlag(card.doc), 1) << "a copy leaves the card modified";
    EXPECT_EQ(Text(PCX_GetDocumentData(card.doc)->title), u"");
    ASSERT_TRUE(PCX_SaveAs(card.doc, Request(named).get(), 0));
    EXPECT_EQ(PCX_GetEditFlag(card.doc), 0);
    EXPECT_EQ(Text(PCX_GetDocumentData(card.doc)->title), u"名前");
    EXPECT_EQ(Text(PCX_GetFileName(card.doc)), qn::pcx::PathText(named));
    EXPECT_EQ(PCX_GetLongValue(card.doc, 5), 0);

    // Keeping the previous file: "名前.pcx" -> "名前.$cx".
    PCX_GetAreaData(card.doc, 4)->charSize = 456;
    PCX_LayoutExecute(card.doc, 4);
    const auto before = ReadAll(named);
    ASSERT_TRUE(PCX_Save(card.doc, Request(named).get(), 0x02));
    EXPECT_EQ(ReadAll(card.dir.path() / qn::pcx::PathOf(u"名前.$cx")), before);

    // Content-only loads (samples) bind nothing.
    Loaded sample;
    ASSERT_TRUE(PCX_Load(sample.doc, Request(named, u"", -1).get(), nullptr));
    EXPECT_EQ(Text(PCX_GetDocumentData(sample.doc)->title), u"");
    EXPECT_EQ(PCX_GetAreaData(sample.doc, 4)->charSize, 456);
}

TEST(CardFile, AFailedSaveLeavesTheCardModified)
{
    CardFixture card;
    PCX_GetAreaData(card.doc, 4)->charSize = 123;
    PCX_LayoutExecute(card.doc, 4);
    EXPECT_FALSE(PCX_Save(card.doc, Request(card.dir / "no such folder" / "x.pcx").get(), 0));
    EXPECT_GE(PCX_GetLastError(card.doc), 21u);
    EXPECT_EQ(PCX_GetEditFlag(card.doc), 1);
}

TEST(CardFile, PasswordsGuardTheCard)
{
    CardFixture card;
    const fs::path file = card.dir / "secret.pcx";
    ASSERT_TRUE(PCX_SaveAs(card.doc, Request(file, u"ひみつ").get(), 0));
    const auto bytes = ReadAll(file);
    const std::u16string pw = u"ひみつ";
    const auto* raw = reinterpret_cast<const std::uint8_t*>(pw.data());
    EXPECT_EQ(std::search(bytes.begin(), bytes.end(), raw, raw + pw.size() * 2), bytes.end())
        << "the password is never stored in the clear";
    Loaded back;
    EXPECT_FALSE(PCX_Load(back.doc, Request(file, u"ちがう").get(), nullptr));
    EXPECT_EQ(PCX_GetLastError(back.doc), qn::pcx::kWrongPassword);
    EXPECT_EQ(PCX_GetAreaCount(back.doc), 0);
    EXPECT_TRUE(PCX_Load(back.doc, Request(file, u"ひみつ").get(), nullptr));
    EXPECT_EQ(PCX_GetAreaCount(back.doc), 6);
}

struct BadFile {
    const char* name;
    void (*spoil)(const fs::path& file);
    std::uint32_t code;
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

void WriteContainer(const fs::path& file, const char16_t* cls, std::vector<std::uint8_t> data)
{
    qn::vda::ContainerWriter w(cls);
    w.AddStream(qn::vda::kDataStream, std::move(data));
    ASSERT_EQ(w.Save(file), qn::vda::ContainerError::Ok);
}

std::vector<std::uint8_t> PayloadOf(const fs::path& file)
{
    qn::vda::ContainerReader r;
    r.OpenFile(file);
    std::vector<std::uint8_t> data;
    r.ReadStream(qn::vda::kDataStream, data);
    return data;
}

class DamagedFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(DamagedFiles, FailWithTheirCodeAndChangeNothing)
{
    CardFixture card;
    const fs::path file = card.dir / "bad.pcx";
    ASSERT_TRUE(PCX_SaveCopyAs(card.doc, Request(file).get(), 0));
    GetParam().spoil(file);
    // The target already holds the card; a failed load must leave it as it was.
    PCX_GetAreaData(card.doc, 4)->charSize = 321;
    PCX_LayoutExecute(card.doc, 4);
    PCX_SetLongValue(card.doc, 3, 1);
    EXPECT_FALSE(PCX_Load(card.doc, Request(file).get(), nullptr));
    EXPECT_EQ(PCX_GetLastError(card.doc), GetParam().code);
    EXPECT_GE(PCX_GetLastError(card.doc), 21u);
    EXPECT_EQ(PCX_GetAreaCount(card.doc), 6);
    EXPECT_EQ(PCX_GetAreaData(card.doc, 4)->charSize, 321);
    EXPECT_EQ(PCX_GetEditFlag(card.doc), 1);
    EXPECT_TRUE(PCX_Undo(card.doc)) << "the history survives a failed load";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFiles,
    ::testing::Values(
        BadFile{"Truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) * 2 / 3); },
                qn::pcx::kCardFileDamaged},
        BadFile{"FlippedPayloadByte", [](const fs::path& f) {
                    auto data = PayloadOf(f);
                    data[data.size() / 2] ^= 0x40;
                    WriteContainer(f, u"PostCardV3.0Omote", data);
                }, qn::pcx::kCardFileDamaged},
        BadFile{"TruncatedPayload", [](const fs::path& f) {
                    auto data = PayloadOf(f);
                    data.resize(data.size() - 9);
                    WriteContainer(f, u"PostCardV3.0Omote", data);
                }, qn::pcx::kCardFileDamaged},
        BadFile{"OlderCardGeneration", [](const fs::path& f) { WriteContainer(f, u"PostCardV2.0Omote", PayloadOf(f)); },
                qn::pcx::kNotCardFile},
        BadFile{"WordProcessorDocument", [](const fs::path& f) { WriteContainer(f, u"ZuriV8.0", PayloadOf(f)); },
                qn::pcx::kNotCardFile},
        BadFile{"AddressBook", [](const fs::path& f) { WriteContainer(f, u"AddressV4.0", {1, 2, 3}); },
                qn::pcx::kNotCardFile},
        BadFile{"PlainTextFile", [](const fs::path& f) { pctest::WriteFileBytes(f, "just some text\r\n"); },
                qn::pcx::kNotCardFile},
        BadFile{"SideDoesNotMatchClass", [](const fs::path& f) { WriteContainer(f, u"PostCardV3.0Ura", PayloadOf(f)); },
                qn::pcx::kCardFileDamaged},
        BadFile{"Missing", [](const fs::path& f) { fs::remove(f); }, qn::pcx::kFileNotFound}));

TEST(CardFile, AnObjectFramesStorageTravelsWithTheCard)
{
    CardFixture card;
    const std::int32_t pair[2] = {8, 1};
    const int count = PCX_CreateNewArea(card.doc, pair);
    ASSERT_GT(count, 0);
    // Bytes of every value, long enough to cross several engine buffers.
    std::vector<std::uint8_t> storage(70000);
    for (std::size_t i = 0; i < storage.size(); ++i)
        storage[i] = static_cast<std::uint8_t>((i * 131) ^ (i >> 8));
    qn::pcx::Document& doc = *qn::pcx::Engine::Instance().Find(card.doc);
    doc.AreaAt(count - 1)->objectStorage = std::make_shared<const std::vector<std::uint8_t>>(storage);

    const fs::path file = card.dir / "オブジェクト枠.pcx";
    ASSERT_TRUE(PCX_SaveAs(card.doc, Request(file).get(), 0)) << std::hex << PCX_GetLastError(card.doc);
    Loaded back;
    ASSERT_TRUE(PCX_Load(back.doc, Request(file).get(), nullptr)) << std::hex << PCX_GetLastError(back.doc);
    qn::pcx::Document& loaded = *qn::pcx::Engine::Instance().Find(back.doc);
    ASSERT_EQ(loaded.AreaCount(), count);
    for (int i = 0; i < count; ++i) {
        const auto& kept = loaded.AreaAt(i)->objectStorage;
        if (i == count - 1) {
            ASSERT_TRUE(kept);
            EXPECT_EQ(*kept, storage);
        } else {
            EXPECT_FALSE(kept) << i;
        }
    }

    // A storage on a frame that holds no object is damage.
    const std::vector<std::uint8_t> kept = qn::pcx::SerializeCard(doc);
    const std::uint8_t tag[] = {'O', 'B', 'J', 'S'};
    const auto find = [&](std::vector<std::uint8_t>& bytes) {
        return std::search(bytes.begin(), bytes.end(), std::begin(tag), std::end(tag));
    };
    {
        std::vector<std::uint8_t> bytes = kept;
        ASSERT_NE(find(bytes), bytes.end());
        qn::pcx::LoadedCard parsed;
        EXPECT_EQ(qn::pcx::ParseCard(bytes, parsed), 0u);
    }
    doc.AreaAt(0)->objectStorage = std::make_shared<const std::vector<std::uint8_t>>(1, 0x5a);
    std::vector<std::uint8_t> onOtherFrame = qn::pcx::SerializeCard(doc);
    qn::pcx::LoadedCard parsed;
    EXPECT_EQ(qn::pcx::ParseCard(onOtherFrame, parsed), qn::pcx::kCardFileDamaged);
}

TEST(CardFile, AnOutOfRangeAreaInAFileIsRefused)
{
    CardFixture card;
    // A live value out of range: the reader refuses such a payload, so a
    // save refuses to write it and leaves no file.
    PCX_GetAreaData(card.doc, 4)->rect = {9000, 0, 100, 100};
    qn::pcx::LoadedCard loaded;
    EXPECT_EQ(qn::pcx::ParseCard(qn::pcx::SerializeCard(*qn::pcx::Engine::Instance().Find(card.doc)), loaded),
              qn::pcx::kCardFileDamaged);
    const fs::path file = card.dir / "range.pcx";
    EXPECT_FALSE(PCX_SaveCopyAs(card.doc, Request(file).get(), 0));
    EXPECT_EQ(PCX_GetLastError(card.doc), qn::pcx::kRectOutOfRange);
    EXPECT_FALSE(fs::exists(file));
}

int gDocInits = 0, gAreaInits = 0, gFailAt = -1;
int CountDocInit(PcxDocumentData* d)
{
    ++gDocInits;
    d->gridInterval = 777;  // a default that the file overrides
    d->reserved552[0] = 42;  // an engine word the file does not carry
    return 0;
}
int CountAreaInit(PcxAreaRecord*)
{
    return gAreaInits++ == gFailAt ? 0x0F800001 : 0x0F80113E;
}

TEST(CardFile, InitCallbacksRunOncePerRecordAndAFailureStopsTheLoad)
{
    CardFixture card;
    const fs::path file = card.dir / "cb.pcx";
    ASSERT_TRUE(PCX_SaveCopyAs(card.doc, Request(file).get(), 0));
    PCX_SetInitFunction(CountDocInit, CountAreaInit);
    gDocInits = gAreaInits = 0;
    gFailAt = -1;
    {
        Loaded back;
        ASSERT_TRUE(PCX_Load(back.doc, Request(file).get(), nullptr));
        EXPECT_EQ(gDocInits, 1);
        EXPECT_EQ(gAreaInits, 6);
        EXPECT_EQ(PCX_GetDocumentData(back.doc)->gridInterval, 500) << "stored fields win over defaults";
        EXPECT_EQ(PCX_GetDocumentData(back.doc)->reserved552[0], 42);
    }
    gAreaInits = 0;
    gFailAt = 3;
    {
        Loaded back;
        const std::int32_t pair[2] = {6, 0};
        PCX_CreateNewArea(back.doc, pair);
        EXPECT_FALSE(PCX_Load(back.doc, Request(file).get(), nullptr));
        EXPECT_EQ(PCX_GetLastError(back.doc), 0x0F800001u);
        EXPECT_EQ(PCX_GetAreaCount(back.doc), 1) << "the failed load changed nothing";
    }
    PCX_SetInitFunction(nullptr, nullptr);
}

// This machine's faces: ＭＳ ゴシック and IPA明朝.
int TwoFaces(const char* face, int add, int)
{
    EXPECT_EQ(add, 0x1000);
    const std::string name(face);
    return name == "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e"  // "ＭＳ ゴシック" in CP932
           || name == "IPA\x96\xbe\x92\xa9";                                 // "IPA明朝"
}

// A card whose text frame names faces the machine may lack loads with the
// faces it lacks reported (result 10); a connected-script face counts only
// while the frame uses it, and "和文ﾌｫﾝﾄ" is no face.
TEST(CardFile, MissingFacesLoadWithResultTenAndAreReported)
{
    struct FaceCase {
        const char* name;
        std::u16string japanese, western, connected;
        std::int32_t useConnected;
        std::vector<std::u16string> reported;
    };
    const FaceCase cases[] = {
        {"all installed", u"IPA明朝,標準", u"和文ﾌｫﾝﾄ", u"AR行楷連綿体L,標準", 0, {}},
        {"Japanese face missing", u"存在しない書体,太字", u"和文ﾌｫﾝﾄ", u"", 0, {u"存在しない書体"}},
        {"Western face missing", u"ＭＳ ゴシック,標準", u"Times New Roman,標準", u"AR行楷連綿体L,標準", 0,
         {u"Times New Roman"}},
        {"connected face used", u"IPA明朝,太字", u"和文ﾌｫﾝﾄ", u"AR行楷連綿体L,標準", 1, {u"AR行楷連綿体L"}},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        CardFixture card;
        PcxAreaRecord* text = PCX_GetAreaData(card.doc, 4);
        Assign(text->japaneseFontSpec, c.japanese);
        Assign(text->westernFontSpec, c.western);
        Assign(text->renmentaiFontSpec, c.connected);
        text->useRenmentai = c.useConnected;
        PCX_LayoutExecute(card.doc, 4);
        const fs::path file = card.dir / "fonts.pcx";
        ASSERT_TRUE(PCX_SaveCopyAs(card.doc, Request(file).get(), 0));
        PCX_SetFontFunction(TwoFaces);
        Loaded back;
        EXPECT_TRUE(PCX_Load(back.doc, Request(file).get(), nullptr));
        PCX_SetFontFunction(nullptr);
        EXPECT_EQ(PCX_GetLastError(back.doc), c.reported.empty() ? 0u : qn::pcx::kLoadFontsReplaced);
        CSprData list;
        ASSERT_TRUE(PCX_GetNotifyFontInfo(back.doc, &list));
        std::vector<std::u16string> reported;
        for (std::int32_t row = 1; row <= qn::spr::Count(&list); ++row) {
            const CSprData* entry = qn::spr::GetElement(&list, qn::spr::Key::Int(row));
            const CSprData* face = entry ? qn::spr::GetElement(entry, qn::spr::Key::Int(1)) : nullptr;
            ASSERT_NE(face, nullptr);
            reported.emplace_back(face->TextView());
        }
        EXPECT_EQ(reported, c.reported);
    }
}

TEST(CardFile, PreviousFileBackupNames)
{
    EXPECT_EQ(qn::pcx::PreviousFileBackupName(u"C:\\a\\card.pcx"), u"C:\\a\\card.$cx");
    EXPECT_EQ(qn::pcx::PreviousFileBackupName(u"C:\\a.b\\card"), u"C:\\a.b\\card.$");
    EXPECT_EQ(qn::pcx::PreviousFileBackupName(u"card."), u"card.$");
}

}  // namespace
