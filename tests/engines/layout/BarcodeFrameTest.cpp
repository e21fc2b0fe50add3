// The customer barcode frame on a card: its bars as the layout places them
// (read back from the boxes as a scanner would: long, up, down, timing),
// their pitch, and the settings kept through a save and a load.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LayoutFixtures.h"
#include "cardcontrols/core/BarcodeControlState.h"
#include "layout/core/Engine.h"

using namespace pcxtest;
using qn::ctl::BarcodeControlState;

namespace {

// 〒514-0006 三重県津市広明町13番地, worked by hand (check digit CC6).
constexpr char kTsuBars[] = "13141114123144144144321114312"
                            "432432432432432432432432432432432423"
                            "31";

int AddBarcode(PCXDOC doc, const BarcodeControlState& state, const PcxRect& rect) {
    const int area = AddArea(doc, 8, rect);
    Assign(PCX_GetAreaData(doc, area)->frameText, qn::ctl::FormatBarcodeDescriptor(state));
    return PCX_LayoutExecute(doc, area) ? area : -1;
}

std::vector<PcxRect> BarsOf(PCXDOC doc, int area) {
    std::vector<PcxRect> bars;
    for (const qn::pcx::BoxItem& box : qn::pcx::Engine::Instance().Find(doc)->AreaAt(area)->display.boxes)
        if (box.filled && box.role == qn::pcx::BoxRole::Decoration)
            bars.push_back(box.rect);
    return bars;
}

// The bars read across (or down) the symbol: 1 long, 2 up, 3 down, 4 timing.
std::string Decode(std::vector<PcxRect> bars, bool vertical) {
    if (bars.empty())
        return {};
    // Along the symbol and across it; vertical symbols are turned clockwise,
    // so their top side is on the right.
    auto along = [&](const PcxRect& r) { return vertical ? r.top : r.left; };
    std::sort(bars.begin(), bars.end(), [&](const PcxRect& a, const PcxRect& b) { return along(a) < along(b); });
    std::int32_t low = INT32_MAX, high = INT32_MIN;
    for (const PcxRect& r : bars) {
        low = std::min(low, vertical ? -r.right : r.top);
        high = std::max(high, vertical ? -r.left : r.bottom);
    }
    std::string kinds;
    for (const PcxRect& r : bars) {
        const bool up = (vertical ? -r.right : r.top) == low;
        const bool down = (vertical ? -r.left : r.bottom) == high;
        kinds.push_back(up && down ? '1' : up ? '2' : down ? '3' : '4');
    }
    return kinds;
}

TEST(BarcodeFrame, BarsAtTheirPitchCentredInTheFrame) {
    struct Case {
        const char* label;
        int postSize;
        int orientation;
        PcxRect frame;
        std::int32_t pitch, width, longHeight;
    };
    const Case cases[] = {
        {"TenPoint", 100, 0, {500, 12000, 9500, 12760}, 120, 60, 360},
        {"EightPoint", 80, 0, {1000, 12000, 8280, 12688}, 96, 48, 288},
        {"ElevenAndAHalfPoint", 115, 0, {0, 12000, 10290, 12814}, 138, 69, 414},
        {"Vertical", 100, 1, {9000, 1000, 9760, 10000}, 120, 60, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CardFixture card;
        const int area = AddBarcode(card.doc, {u"514000613", c.orientation, 0, c.postSize}, c.frame);
        ASSERT_GE(area, 0) << std::hex << PCX_GetLastError(card.doc);
        const bool vertical = c.orientation == 1;
        std::vector<PcxRect> bars = BarsOf(card.doc, area);
        ASSERT_EQ(bars.size(), 67u);
        EXPECT_EQ(Decode(bars, vertical), kTsuBars);

        auto start = [&](const PcxRect& r) { return vertical ? r.top : r.left; };
        std::sort(bars.begin(), bars.end(), [&](const PcxRect& a, const PcxRect& b) { return start(a) < start(b); });
        // Pitch and width within 0.01 mm at every bar (the post office allows 0.05 mm).
        for (std::size_t i = 0; i < bars.size(); ++i) {
            const PcxRect& r = bars[i];
            EXPECT_NEAR(vertical ? r.bottom - r.top : r.right - r.left, c.width, 1) << i;
            if (i > 0) {
                EXPECT_NEAR(start(r) - start(bars[i - 1]), c.pitch, 1) << i;
            }
        }
        const PcxRect& first = bars.front();
        const PcxRect& last = bars.back();
        EXPECT_NEAR(vertical ? first.right - first.left : first.bottom - first.top, c.longHeight, 1);
        // Centred: the same room on both sides along and across.
        if (vertical) {
            EXPECT_NEAR(first.top - c.frame.top, c.frame.bottom - last.bottom, 1);
            EXPECT_NEAR(first.left - c.frame.left, c.frame.right - first.right, 1);
        } else {
            EXPECT_NEAR(first.left - c.frame.left, c.frame.right - last.right, 1);
            EXPECT_NEAR(first.top - c.frame.top, c.frame.bottom - first.bottom, 1);
        }
    }
}

TEST(BarcodeFrame, NoBarsWithoutACodeAndForOtherControls) {
    CardFixture card;
    const int empty = AddBarcode(card.doc, {}, {500, 12000, 9500, 12760});
    ASSERT_GE(empty, 0);
    EXPECT_TRUE(BarsOf(card.doc, empty).empty());
    const int stamp = AddArea(card.doc, 8, {1000, 1000, 3000, 5000});
    Assign(PCX_GetAreaData(card.doc, stamp)->frameText, u"QN.DuvadCtrl.1");
    ASSERT_TRUE(PCX_LayoutExecute(card.doc, stamp));
    EXPECT_TRUE(BarsOf(card.doc, stamp).empty());
}

TEST(BarcodeFrame, KeptInTheCardFile) {
    CardFixture card;
    const BarcodeControlState state{u"10000051-2-3-1205", 0, 0, 90};
    const int area = AddBarcode(card.doc, state, {500, 12000, 8640, 12724});
    ASSERT_GE(area, 0);
    const std::string bars = Decode(BarsOf(card.doc, area), false);
    ASSERT_EQ(bars.size(), 67u);

    const std::filesystem::path file = card.dir.path() / qn::pcx::PathOf(u"𠮷田家の年賀状.pcx");
    ASSERT_TRUE(PCX_SaveAs(card.doc, Request(file).get(), 0)) << std::hex << PCX_GetLastError(card.doc);
    PCXDOC back = PCX_Open();
    ASSERT_TRUE(PCX_Load(back, Request(file).get(), nullptr)) << std::hex << PCX_GetLastError(back);
    int found = -1;
    for (int i = 0; i < PCX_GetAreaCount(back); ++i)
        if (PCX_GetAreaData(back, i)->areaType == 8)
            found = i;
    ASSERT_GE(found, 0);
    const PcxAreaRecord* record = PCX_GetAreaData(back, found);
    const auto loaded = qn::ctl::ParseBarcodeDescriptor(Text(record->frameText));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, state);
    EXPECT_EQ(record->rect.left, 500);
    EXPECT_EQ(record->rect.bottom, 12724);
    ASSERT_TRUE(PCX_LayoutExecute(back, found));
    EXPECT_EQ(Decode(BarsOf(back, found), false), bars);
    PCX_Close(back);
}

}  // namespace
