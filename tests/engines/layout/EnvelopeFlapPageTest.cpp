// An envelope's front with its flap opened out: the page grows by the flap,
// the card (and every frame on it) lies beside a left or top flap, only the
// front carries it, and taking the flap away puts the frames back.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "LayoutFixtures.h"
#include "layout/core/CardFile.h"
#include "layout/core/Engine.h"
#include "layout/core/PageExtent.h"
#include "layout/core/PcxCodes.h"
#include "layout/core/PrintPlan.h"
#include "misc/core/ByteStream.h"

namespace {

using qn::pcx::CardOriginOnPage;
using qn::pcx::PageExtent;
using qn::pcx::PrintSheet;

// 長形3号: 120 x 235 mm.
constexpr std::int32_t kEnvelopeWidth = 12000, kEnvelopeHeight = 23500;

PcxDocumentData Envelope(std::int32_t shift, std::int32_t side, std::int32_t cardSide = 0)
{
    PcxDocumentData r{};
    r.side = cardSide;
    r.paperRect = {0, 0, kEnvelopeWidth, kEnvelopeHeight};
    r.pageShift = shift;
    r.pageShiftSide = side;
    return r;
}

TEST(EnvelopeFlapPage, ThePageGrowsByTheFlapOnTheFrontOnly)
{
    struct Case {
        const char* what;
        PcxDocumentData record;
        std::int32_t width, height, x, y;
    } const cases[] = {
        {"no flap", Envelope(0, 1), kEnvelopeWidth, kEnvelopeHeight, 0, 0},
        {"left flap 30 mm", Envelope(3000, 0), kEnvelopeWidth + 3000, kEnvelopeHeight, 3000, 0},
        {"top flap", Envelope(2500, 1), kEnvelopeWidth, kEnvelopeHeight + 2500, 0, 2500},
        {"right flap: the card stays", Envelope(3000, 2), kEnvelopeWidth + 3000, kEnvelopeHeight, 0, 0},
        {"bottom flap", Envelope(2000, 3), kEnvelopeWidth, kEnvelopeHeight + 2000, 0, 0},
        {"the back carries no flap", Envelope(3000, 0, 1), kEnvelopeWidth, kEnvelopeHeight, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PageExtent(c.record).width, c.width);
        EXPECT_EQ(PageExtent(c.record).height, c.height);
        EXPECT_EQ(CardOriginOnPage(c.record).x, c.x);
        EXPECT_EQ(CardOriginOnPage(c.record).y, c.y);
        // The printed page is the whole of it; the card is the envelope.
        const PrintSheet sheet(c.record);
        EXPECT_EQ(sheet.PageWidth(), c.width);
        EXPECT_EQ(sheet.PageHeight(), c.height);
        EXPECT_EQ(sheet.CardWidth(), kEnvelopeWidth);
    }
    // Turned sideways the flap still adds along its own side.
    PcxDocumentData turned = Envelope(3000, 1);
    turned.paperOrientation = 1;
    EXPECT_EQ(PageExtent(turned).width, kEnvelopeHeight);
    EXPECT_EQ(PageExtent(turned).height, kEnvelopeWidth + 3000);
}

// The card's paper with the flap given, as the paper panel applies it.
bool SetFlap(PCXDOC doc, std::int32_t shift, std::int32_t side)
{
    const PcxDocumentData* data = PCX_GetDocumentData(doc);
    PcxPaperSettings paper{};
    paper.paperId = -1;
    paper.width = kEnvelopeWidth;
    paper.height = kEnvelopeHeight;
    paper.documentDirection = data->documentDirection;
    paper.postalBoxCount = data->postalBoxCount == 5 ? 5 : 7;
    paper.senderMode = data->senderMode;
    paper.pageShift = shift;
    paper.pageShiftSide = side;
    const std::int32_t margins[4] = {0, 0, 0, 0};
    return PCX_SetDocumentPaper(doc, &paper, margins) != 0;
}

TEST(EnvelopeFlapPage, FramesMoveWithTheCardAndComeBack)
{
    pcxtest::CardFixture card;
    ASSERT_TRUE(SetFlap(card.doc, 0, 1));
    const int count = PCX_GetAreaCount(card.doc);
    ASSERT_GT(count, 3);
    std::vector<PcxRect> before;
    for (int i = 0; i < count; ++i)
        before.push_back(PCX_GetAreaData(card.doc, i)->rect);

    ASSERT_TRUE(SetFlap(card.doc, 3000, 0));
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const PcxRect& r = PCX_GetAreaData(card.doc, i)->rect;
        EXPECT_EQ(r.left, before[i].left + 3000) << "beside the left flap";
        EXPECT_EQ(r.right, before[i].right + 3000);
        EXPECT_EQ(r.top, before[i].top);
    }
    const PcxDocumentData* data = PCX_GetDocumentData(card.doc);
    EXPECT_EQ(data->printRect.right, kEnvelopeWidth + 3000) << "the page prints to its edge";

    // From the left to the top: across and down at once.
    ASSERT_TRUE(SetFlap(card.doc, 2000, 1));
    EXPECT_EQ(PCX_GetAreaData(card.doc, 0)->rect.left, before[0].left);
    EXPECT_EQ(PCX_GetAreaData(card.doc, 0)->rect.top, before[0].top + 2000);
    // A right flap leaves the card where the paper begins.
    ASSERT_TRUE(SetFlap(card.doc, 3000, 2));
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(PCX_GetAreaData(card.doc, i)->rect.left, before[i].left);
        EXPECT_EQ(PCX_GetAreaData(card.doc, i)->rect.top, before[i].top);
    }
}

TEST(EnvelopeFlapPage, ANewFrameIsPlacedOnTheCardNotOnTheFlap)
{
    pcxtest::CardFixture card;
    ASSERT_TRUE(SetFlap(card.doc, 0, 0));
    const int plain = pcxtest::AddArea(card.doc, 6, {-1, -1, -1, -1});
    ASSERT_EQ(PCX_LayoutExecute(card.doc, plain), 1);
    const PcxRect without = PCX_GetAreaData(card.doc, plain)->rect;
    ASSERT_TRUE(SetFlap(card.doc, 4000, 0));
    const int placed = pcxtest::AddArea(card.doc, 6, {-1, -1, -1, -1});
    ASSERT_EQ(PCX_LayoutExecute(card.doc, placed), 1);
    const PcxRect with = PCX_GetAreaData(card.doc, placed)->rect;
    EXPECT_EQ(with.left, without.left + 4000);
    EXPECT_EQ(with.top, without.top);
}

// The card's payload as a file of the given version would hold it (the
// closing checksum made again).
std::vector<std::uint8_t> AsVersion(std::vector<std::uint8_t> bytes, std::uint32_t version)
{
    for (int i = 0; i < 4; ++i)
        bytes[8 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(version >> (8 * i));
    const std::uint32_t crc = qn::misc::Crc32(std::span(bytes.data(), bytes.size() - 4 - 8));
    for (int i = 0; i < 4; ++i)
        bytes[bytes.size() - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
    return bytes;
}

// A card saved before the flap opened the page kept its frames where they
// lie on the card and named the addressee side's flap as the sender side
// sees it. Opened now, the flap stands where it was shown and every frame
// stays on the card where the user left it.
TEST(EnvelopeFlapPage, ACardOfTheFirstFileVersionOpensWithItsFramesWhereTheUserLeftThem)
{
    constexpr std::int32_t kFlap = 4550, kAddressee = 2, kSender = 4;
    struct Case {
        const char* what;
        std::int32_t side, senderMode, shift, word;
        std::int32_t wordAfter, dx, dy;
    } const cases[] = {
        {"addressee side, flap shown left", 0, kAddressee, kFlap, 2, 0, kFlap, 0},
        {"addressee side, flap shown right", 0, kAddressee, kFlap, 0, 2, 0, 0},
        {"addressee side, flap on top", 0, kAddressee, kFlap, 1, 1, 0, kFlap},
        {"sender side, flap shown left", 0, kSender, kFlap, 0, 0, kFlap, 0},
        {"sender side, flap shown right", 0, kSender, kFlap, 2, 2, 0, 0},
        {"no flap", 0, kAddressee, 0, 2, 2, 0, 0},
        {"the message side has none", 1, kAddressee, kFlap, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pcxtest::CardFixture card;
        PcxDocumentData* data = PCX_GetDocumentData(card.doc);
        data->side = c.side;
        data->senderMode = c.senderMode;
        data->pageShift = c.shift;
        data->pageShiftSide = c.word;
        const int count = PCX_GetAreaCount(card.doc);
        ASSERT_GT(count, 0);
        const std::vector<std::uint8_t> now = qn::pcx::SerializeCard(*qn::pcx::Engine::Instance().Find(card.doc));

        qn::pcx::LoadedCard first;
        ASSERT_EQ(qn::pcx::ParseCard(AsVersion(now, 1), first), 0u);
        EXPECT_EQ(first.record.pageShift, c.shift);
        EXPECT_EQ(first.record.pageShiftSide, c.wordAfter);
        ASSERT_EQ(static_cast<int>(first.areas.size()), count);
        for (int i = 0; i < count; ++i) {
            const PcxRect was = PCX_GetAreaData(card.doc, i)->rect, is = first.areas[static_cast<std::size_t>(i)].record.rect;
            EXPECT_EQ(is.left, was.left + c.dx) << i;
            EXPECT_EQ(is.right, was.right + c.dx) << i;
            EXPECT_EQ(is.top, was.top + c.dy) << i;
            EXPECT_EQ(is.bottom, was.bottom + c.dy) << i;
        }
        // This version's files open as saved.
        qn::pcx::LoadedCard current;
        ASSERT_EQ(qn::pcx::ParseCard(now, current), 0u);
        EXPECT_EQ(current.record.pageShiftSide, c.word);
        EXPECT_EQ(current.areas.front().record.rect.left, PCX_GetAreaData(card.doc, 0)->rect.left);
    }
    // A later version than this program knows is refused.
    pcxtest::CardFixture card;
    const std::vector<std::uint8_t> now = qn::pcx::SerializeCard(*qn::pcx::Engine::Instance().Find(card.doc));
    qn::pcx::LoadedCard later;
    EXPECT_EQ(qn::pcx::ParseCard(AsVersion(now, qn::pcx::kCardPayloadVersion + 1), later), qn::pcx::kCardFileDamaged);
}

}  // namespace
