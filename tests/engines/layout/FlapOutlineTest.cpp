// The flap of an envelope card: on which side of the card it stands, how far
// it reaches, and when a card has none.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>

#include "layout/core/FlapOutline.h"
#include "layout/core/PageExtent.h"

namespace qn::pcx {
namespace {

// 長形3号 upright: 120 x 235 mm.
PcxDocumentData Envelope(std::int32_t flap, std::int32_t sideWord, std::int32_t senderMode = 2)
{
    PcxDocumentData r;
    std::memset(&r, 0, sizeof r);
    r.paperRect = {0, 0, 12000, 23500};
    r.senderMode = senderMode;
    r.pageShift = flap;
    r.pageShiftSide = sideWord;
    return r;
}

struct FlapCase {
    const char* label;
    std::int32_t sideWord, senderMode;
    FlapSide shown;
    std::array<FlapPoint, 4> corners;
};

// The page is the card and its flap: a left or top flap puts the card
// beside it, so the tip lies on the page's edge at 0.
TEST(FlapOutline, StandsOnTheSideItsPaperDataNames)
{
    const FlapCase cases[] = {
        {"top", 1, 2, FlapSide::kTop, {{{0, 3200}, {12000, 3200}, {8800, 0}, {3200, 0}}}},
        {"bottom", 3, 2, FlapSide::kBottom, {{{0, 23500}, {12000, 23500}, {8800, 26700}, {3200, 26700}}}},
        {"left", 0, 2, FlapSide::kLeft, {{{3200, 0}, {3200, 23500}, {0, 20300}, {0, 3200}}}},
        {"right", 2, 2, FlapSide::kRight, {{{12000, 0}, {12000, 23500}, {15200, 20300}, {15200, 3200}}}},
        // The envelope's sender side names the side it shows, too.
        {"right, sender side", 2, 4, FlapSide::kRight, {{{12000, 0}, {12000, 23500}, {15200, 20300}, {15200, 3200}}}},
        {"left, sender side", 0, 4, FlapSide::kLeft, {{{3200, 0}, {3200, 23500}, {0, 20300}, {0, 3200}}}},
    };
    for (const FlapCase& c : cases) {
        SCOPED_TRACE(c.label);
        const PcxDocumentData envelope = Envelope(3200, c.sideWord, c.senderMode);
        const std::optional<FlapOutline> flap = EnvelopeFlapOutline(envelope, true);
        ASSERT_TRUE(flap);
        EXPECT_EQ(flap->side, c.shown);
        EXPECT_EQ(flap->length, 3200);
        EXPECT_EQ(flap->corners, c.corners);
        const PageSize page = PageExtent(envelope);
        for (const FlapPoint& p : flap->corners) {
            EXPECT_TRUE(p.x >= 0 && p.x <= page.width && p.y >= 0 && p.y <= page.height) << p.x << ", " << p.y;
        }
    }
}

TEST(FlapOutline, ALongFlapEndsInAPointAndASidewaysCardTurnsItsEdges)
{
    // Longer than half the short edge: a triangle.
    std::optional<FlapOutline> flap = EnvelopeFlapOutline(Envelope(9000, 1), true);
    ASSERT_TRUE(flap);
    EXPECT_EQ(flap->corners[2], (FlapPoint{6000, 0}));
    EXPECT_EQ(flap->corners[3], (FlapPoint{6000, 0}));
    // Turned paper: 235 wide and 120 high, the flap along the long top edge.
    PcxDocumentData turned = Envelope(3200, 1);
    turned.paperOrientation = 1;
    flap = EnvelopeFlapOutline(turned, true);
    ASSERT_TRUE(flap);
    EXPECT_EQ(flap->corners[1], (FlapPoint{23500, 3200}));
    EXPECT_EQ(flap->corners[2], (FlapPoint{20300, 0}));
}

TEST(FlapOutline, CardsWithoutAFlapShowNone)
{
    PcxDocumentData back = Envelope(3200, 1);
    back.side = 1;
    PcxDocumentData empty = Envelope(3200, 1);
    empty.paperRect = {0, 0, 0, 0};
    const std::pair<const char*, std::optional<FlapOutline>> cases[] = {
        {"no length", EnvelopeFlapOutline(Envelope(0, 1), true)},
        {"negative length", EnvelopeFlapOutline(Envelope(-5, 1), true)},
        {"not an envelope", EnvelopeFlapOutline(Envelope(3200, 1), false)},
        {"the back of the card", EnvelopeFlapOutline(back, true)},
        {"a side word past bottom", EnvelopeFlapOutline(Envelope(3200, 4), true)},
        {"a negative side word", EnvelopeFlapOutline(Envelope(3200, -1), true)},
        {"no paper", EnvelopeFlapOutline(empty, true)},
    };
    for (const auto& [label, flap] : cases)
        EXPECT_FALSE(flap) << label;
}

}  // namespace
}  // namespace qn::pcx
