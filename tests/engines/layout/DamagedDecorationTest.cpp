// A card whose frame decoration is damaged, or names a picture the file does
// not carry, opens with that frame undecorated and counts it; the other
// frames keep their decoration.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LayoutFixtures.h"
#include "layout/core/CardFile.h"
#include "layout/core/Engine.h"
#include "layout/core/PcxCodes.h"
#include "layout/core/RecordText.h"
#include "misc/core/ByteStream.h"

using namespace pcxtest;

// Named, not anonymous: the test files of a target are built together.
namespace damaged_decoration {

constexpr int kDamaged = 4;   // the frame whose decoration is spoiled
constexpr int kHealthy = 3;   // decorated too, and left alone

// A second document that loads what the card saved.
struct SecondDocument {
    SecondDocument() : doc(PCX_Open()) {}
    ~SecondDocument() { PCX_Close(doc); }
    PCXDOC doc;
};

std::shared_ptr<const qn::pcx::Picture> SmallPicture(const char16_t* name)
{
    auto p = std::make_shared<qn::pcx::Picture>();
    p->sourceName = name;
    p->serverFile = name;
    p->bytes = std::vector<std::uint8_t>{'B', 'M', 1, 2, 3, 4};
    return p;
}

// Frame 4: a rounded frame with a shadow, a sky-blue background and ruled
// letter paper with 3 mm margins; frame 3: an ellipse with a pink fill.
void Decorate(qn::pcx::Document& document)
{
    qn::pcx::Area& damaged = *document.AreaAt(kDamaged);
    PcxAreaRecord& r = damaged.Live();
    r.decorationOn = 1;
    r.decorationShape = 2;
    r.decorationShadowOn = 1;
    r.decorationShadowColor = 0x808080;
    r.margins = PcxRect{300, 300, 300, 300};
    damaged.background.type = qn::pcx::FrameBackground::Colour;
    damaged.background.color = 0xF0D0A0;
    damaged.letterPaper.type = qn::pcx::LetterPaper::Lines;
    damaged.letterPaper.lineType = 3;
    damaged.letterPaper.color = 0x4060C0;

    PcxAreaRecord& healthy = document.AreaAt(kHealthy)->Live();
    healthy.decorationOn = 1;
    healthy.decorationShape = 3;
    healthy.decorationFillOn = 1;
    healthy.decorationFillColor = 0xC0B0FF;
}

void ResealPayload(std::vector<std::uint8_t>& bytes)
{
    const std::uint32_t crc = qn::misc::Crc32(std::span(bytes.data(), bytes.size() - 4 - 8));
    for (int i = 0; i < 4; ++i)
        bytes[bytes.size() - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
}

// The first word of the section with the tag (after its tag and size).
std::uint8_t* SectionBody(std::vector<std::uint8_t>& bytes, const char (&tag)[5])
{
    const auto at = std::search(bytes.begin(), bytes.end(), tag, tag + 4);
    return at == bytes.end() ? nullptr : &*(at + 8);
}

void PutWord(std::uint8_t* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

struct DamageCase {
    const char* name;
    std::function<void(qn::pcx::Area&)> before;                 // on the live frame before the save
    std::function<bool(std::vector<std::uint8_t>&)> afterwards;  // on the saved bytes
    bool undecorated;
};

const DamageCase kCases[] = {
    {"sound decoration", nullptr, nullptr, false},
    {"background of no known type", nullptr,
     [](std::vector<std::uint8_t>& b) { auto* s = SectionBody(b, "FBGD"); return s && (PutWord(s, 9), true); }, true},
    {"background claiming a million gradation stops", nullptr,
     [](std::vector<std::uint8_t>& b) { auto* s = SectionBody(b, "FBGD"); return s && (PutWord(s + 24, 1000000), true); },
     true},
    {"letter paper of no known type", nullptr,
     [](std::vector<std::uint8_t>& b) { auto* s = SectionBody(b, "VINC"); return s && (PutWord(s, 7), true); }, true},
    {"letter paper's file name longer than its section", nullptr,
     [](std::vector<std::uint8_t>& b) { auto* s = SectionBody(b, "VINC"); return s && (PutWord(s + 12, 0x7FFFFFF0), true); },
     true},
    {"background picture the file does not carry",
     [](qn::pcx::Area& a) {
         a.background.type = qn::pcx::FrameBackground::PictureFile;
         a.background.imageFileName = u"C:\\写真\\桜.jpg";
     },
     nullptr, true},
    {"picture line without its picture",
     [](qn::pcx::Area& a) {
         a.letterPaper.type = qn::pcx::LetterPaper::PictureLine;
         a.letterPaper.imageFileName = u"便せん\\罫線_若葉.png";
     },
     nullptr, true},
    {"photo frame named, not carried",
     [](qn::pcx::Area& a) {
         a.Live().photoFrameCutout = 3;
         ASSERT_TRUE(qn::pcx::AssignText(a.Live().photoFrameFile, u"写真フレーム\\梅.png"));
     },
     nullptr, true},
    {"heart cutout without its mask",
     [](qn::pcx::Area& a) {
         a.Live().photoFrameCutout = 1;
         ASSERT_TRUE(qn::pcx::AssignText(a.Live().maskFile, u"型抜き\\ハート.emf"));
     },
     nullptr, true},
    {"photo frame and mask both carried",
     [](qn::pcx::Area& a) {
         a.Live().photoFrameCutout = 4;
         ASSERT_TRUE(qn::pcx::AssignText(a.Live().photoFrameFile, u"写真フレーム\\梅.png"));
         ASSERT_TRUE(qn::pcx::AssignText(a.Live().maskFile, u"型抜き\\ハート.emf"));
         a.photoFrame.frame = SmallPicture(u"写真フレーム\\梅.png");
         a.photoFrame.mask = SmallPicture(u"型抜き\\ハート.emf");
     },
     nullptr, false},
    {"photo frame section with a bad presence byte",
     [](qn::pcx::Area& a) { a.photoFrame.frame = SmallPicture(u"写真フレーム\\梅.png"); },
     [](std::vector<std::uint8_t>& b) { auto* s = SectionBody(b, "PHFR"); return s && (*s = 2, true); }, true},
    {"negative margin", [](qn::pcx::Area& a) { a.Live().margins.left = -250; }, nullptr, true},
    {"shape of no known kind", [](qn::pcx::Area& a) { a.Live().decorationShape = 77; }, nullptr, true},
    {"picture state word beyond its range", [](qn::pcx::Area& a) { a.Live().photoFrameCutout = 9; }, nullptr, true},
};

TEST(DamagedDecoration, TheFrameOpensUndecoratedAndTheCardStays)
{
    for (const DamageCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CardFixture card;
        qn::pcx::Document& document = *qn::pcx::Engine::Instance().Find(card.doc);
        Decorate(document);
        if (c.before)
            c.before(*document.AreaAt(kDamaged));
        const PcxRect rect = document.AreaAt(kDamaged)->Live().rect;
        const std::size_t elements = document.AreaAt(kDamaged)->Capture().elements.size();
        std::vector<std::uint8_t> bytes = qn::pcx::SerializeCard(document);
        if (c.afterwards) {
            ASSERT_TRUE(c.afterwards(bytes));
            ResealPayload(bytes);
        }

        qn::pcx::LoadedCard loaded;
        ASSERT_EQ(qn::pcx::ParseCard(bytes, loaded), 0u);
        ASSERT_EQ(loaded.areas.size(), static_cast<std::size_t>(PCX_GetAreaCount(card.doc)));
        EXPECT_EQ(loaded.undecoratedFrames, c.undecorated ? 1 : 0);
        const qn::pcx::AreaState& back = loaded.areas[kDamaged];
        EXPECT_EQ(back.record.decorationOn, c.undecorated ? 0 : 1);
        EXPECT_EQ(back.background.type, c.undecorated ? qn::pcx::FrameBackground::None : back.background.type);
        EXPECT_EQ(back.letterPaper.type, c.undecorated ? qn::pcx::LetterPaper::None : back.letterPaper.type);
        if (c.undecorated) {
            EXPECT_EQ(back.record.photoFrameCutout, 0);
            EXPECT_FALSE(back.photoFrame.frame);
            EXPECT_FALSE(back.photoFrame.mask);
            EXPECT_EQ(back.record.margins.left, 0);
            EXPECT_TRUE(qn::pcx::TextOf(back.record.photoFrameFile).empty());
        } else {
            EXPECT_EQ(back.record.margins.left, 300);
            EXPECT_EQ(back.background.color, 0xF0D0A0u);
        }
        // The frame itself and its neighbour's decoration stay.
        EXPECT_EQ(back.record.rect.left, rect.left);
        EXPECT_EQ(back.record.rect.bottom, rect.bottom);
        EXPECT_EQ(back.elements.size(), elements);
        EXPECT_EQ(loaded.areas[kHealthy].record.decorationOn, 1);
        EXPECT_EQ(loaded.areas[kHealthy].record.decorationShape, 3);
        EXPECT_EQ(loaded.areas[kHealthy].record.decorationFillColor, 0xC0B0FFu);
    }
}

TEST(DamagedDecoration, ALoadedCardTellsHowManyFramesWentUndecorated)
{
    CardFixture card;
    qn::pcx::Document& document = *qn::pcx::Engine::Instance().Find(card.doc);
    Decorate(document);
    const std::filesystem::path sound = card.dir / "年賀状.pcx";
    ASSERT_TRUE(PCX_SaveCopyAs(card.doc, Request(sound).get(), 0)) << std::hex << PCX_GetLastError(card.doc);
    // A shape no dialog writes: the writer keeps it, the reader leaves the
    // frame undecorated.
    document.AreaAt(kDamaged)->Live().decorationShape = 77;
    const std::filesystem::path damaged = card.dir / "飾りの壊れた枠.pcx";
    ASSERT_TRUE(PCX_SaveCopyAs(card.doc, Request(damaged).get(), 0)) << std::hex << PCX_GetLastError(card.doc);

    SecondDocument back;
    ASSERT_TRUE(PCX_Load(back.doc, Request(damaged).get(), nullptr)) << std::hex << PCX_GetLastError(back.doc);
    EXPECT_EQ(PCX_GetUndecoratedFrameCount(back.doc), 1);
    EXPECT_EQ(PCX_GetAreaData(back.doc, kDamaged)->decorationOn, 0);
    EXPECT_EQ(PCX_GetAreaData(back.doc, kHealthy)->decorationOn, 1);
    // The next card loaded into the same window is counted afresh.
    ASSERT_TRUE(PCX_Load(back.doc, Request(sound).get(), nullptr)) << std::hex << PCX_GetLastError(back.doc);
    EXPECT_EQ(PCX_GetUndecoratedFrameCount(back.doc), 0);
    EXPECT_EQ(PCX_GetAreaData(back.doc, kDamaged)->decorationOn, 1);
}

}  // namespace damaged_decoration
