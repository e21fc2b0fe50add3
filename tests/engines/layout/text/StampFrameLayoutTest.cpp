// The address-and-name stamp as the engine lays it out, worked by hand with
// fixed-pitch metrics: its natural size from the texts and paddings, where
// each line lands, the lines between rows, and the texts as a stamp shows
// them (numbers in kanji, the blank of a name).
#include <gtest/gtest.h>

#include <vector>

#include "TextTestSupport.h"
#include "cardcontrols/core/StampControlState.h"
#include "layout/text/FontMetrics.h"
#include "layout/text/StampFrameLayout.h"

using namespace qn::pcx;
using namespace qn::pcx::text;
using qn::ctl::StampSettings;

namespace {

// 芝田 (4 mm) in row 1 and 𠮷田三郎 (6 mm) in row 2; line width 0.3 mm.
// Row 1: near 0.7, far 1.5; row 2: near 0.9, far 2.1 mm.
StampSettings TwoRowStamp(int direction) {
    StampSettings s;
    s.direction = direction;
    s.lineWidth = 30;
    s.lineColor = 0x0000FF;
    s.nameSpacing = 1;
    s.slots[1] = {u"芝田", u"", false, false, 400, 0, 0};
    s.slots[3] = {u"𠮷田三郎", u"", false, false, 600, 0, 0};
    return s;
}

TEST(StampFrameLayout, NaturalSizeAndPlacesWorkedByHand) {
    struct Case {
        const char* label;
        int direction;
        StampSize size;
        // Where each line starts along its direction and its edge across it,
        // from the stamp's top-left corner.
        std::int32_t along1, edge1, along2, edge2;
        std::int32_t rule;  // the line between the rows, across
    };
    const Case cases[] = {
        // Sideways: rows top to bottom, 0.7 + 4 + 0.7 then 0.9 + 6 + 0.9 mm;
        // row 2 is 2.1 + 24 + 2.1 mm long.
        {"Sideways", 1, {2820, 1320}, 150, 70, 210, 540 + 90, 540},
        // Upright: the same rows as columns from the right.
        {"Upright", 0, {1320, 2820}, 150, 1320 - 70 - 400, 210, 1320 - 540 - 90 - 600, 1320 - 540},
    };
    const FixedPitchMetrics metrics;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const StampSettings s = TwoRowStamp(c.direction);
        const StampSize size = StampNaturalSize(s, metrics);
        EXPECT_EQ(size.width, c.size.width);
        EXPECT_EQ(size.height, c.size.height);

        DisplayList list;
        AddStamp(s, 1000, 2000, metrics, list);
        ASSERT_EQ(list.runs.size(), 2u);
        const bool upright = c.direction == 0;
        const PcxRect first = list.runs[0].Bounds(), second = list.runs[1].Bounds();
        EXPECT_EQ(upright ? first.top - 2000 : first.left - 1000, c.along1);
        EXPECT_EQ(upright ? first.left - 1000 : first.top - 2000, c.edge1);
        EXPECT_EQ(upright ? second.top - 2000 : second.left - 1000, c.along2);
        EXPECT_EQ(upright ? second.left - 1000 : second.top - 2000, c.edge2);
        EXPECT_EQ(texttest::Utf8(texttest::RunText(list.runs[1])), "𠮷田三郎");
        EXPECT_EQ(list.runs[1].color, 0x0000FFu);

        ASSERT_EQ(list.lines.size(), 1u);
        const LineItem& rule = list.lines[0];
        EXPECT_EQ(upright ? rule.x1 - 1000 : rule.y1 - 2000, c.rule);
        EXPECT_EQ(rule.width, 30);

        const BoxItem& box = list.boxes.back();
        EXPECT_EQ(box.rect.left, 1000);
        EXPECT_EQ(box.rect.top, 2000);
        EXPECT_EQ(box.rect.right, 1000 + c.size.width);
        EXPECT_EQ(box.rect.bottom, 2000 + c.size.height);
        EXPECT_EQ(box.lineWidth, 30);
        EXPECT_EQ(box.lineColor, 0x0000FFu);
    }
}

TEST(StampFrameLayout, StylesAndTexts) {
    const FixedPitchMetrics metrics;
    struct Case {
        const char* label;
        int style;
        int numberToKanji;
        int nameSpacing;
        const char* address;
        const char* name;
        std::size_t rules;
        int corner;
    };
    const Case cases[] = {
        {"LinesAndNumbersKept", 1, 0, 1, "芝田１丁目", "𠮷田　三郎", 1, 0},
        {"NumbersInKanji", 2, 1, 1, "芝田一丁目", "𠮷田　三郎", 1, 1},
        {"NameWithoutBlank", 3, 0, 0, "芝田１丁目", "𠮷田三郎", 1, 2},
        {"NoLinesBetweenRows", 4, 0, 1, "芝田１丁目", "𠮷田　三郎", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        StampSettings s = TwoRowStamp(0);
        s.style = c.style;
        s.numberToKanji = c.numberToKanji;
        s.nameSpacing = c.nameSpacing;
        s.slots[1].text = u"芝田1丁目";
        s.slots[3].text = u"𠮷田　三郎";
        DisplayList list;
        AddStamp(s, 0, 0, metrics, list);
        ASSERT_EQ(list.runs.size(), 2u);
        EXPECT_EQ(texttest::Utf8(texttest::RunText(list.runs[0])), c.address);
        EXPECT_EQ(texttest::Utf8(texttest::RunText(list.runs[1])), c.name);
        EXPECT_EQ(list.lines.size(), c.rules);
        EXPECT_EQ(list.boxes.back().corner, c.corner);
    }
}

// A stamp without texts is still a box that can be seen and taken; no line
// width draws no frame; names put before the address come first.
TEST(StampFrameLayout, EmptyNameFirstAndFramelessStamps) {
    const FixedPitchMetrics metrics;
    StampSettings empty;
    const StampSize size = StampNaturalSize(empty, metrics);
    EXPECT_EQ(size.width, kEmptyStampSide);
    EXPECT_EQ(size.height, kEmptyStampSide);
    DisplayList list;
    AddStamp(empty, 0, 0, metrics, list);
    EXPECT_TRUE(list.runs.empty());
    ASSERT_EQ(list.boxes.size(), 1u);

    StampSettings nameFirst = TwoRowStamp(1);
    nameFirst.pattern = 1;
    list.Clear();
    AddStamp(nameFirst, 0, 0, metrics, list);
    ASSERT_EQ(list.runs.size(), 2u);
    EXPECT_EQ(texttest::Utf8(texttest::RunText(list.runs[0])), "𠮷田三郎");
    EXPECT_EQ(texttest::Utf8(texttest::RunText(list.runs[1])), "芝田");
    ASSERT_EQ(list.lines.size(), 1u);
    EXPECT_EQ(list.lines[0].y1, 90 + 600 + 90) << "the line below the names";
    ASSERT_EQ(list.boxes.size(), 1u) << "only the outer line";
    EXPECT_FALSE(list.boxes[0].filled);
    const StampSize turned = StampNaturalSize(nameFirst, metrics);
    EXPECT_EQ(turned.width, 2820) << "the same size in another order";
    EXPECT_EQ(turned.height, 1320);

    StampSettings frameless = TwoRowStamp(1);
    frameless.lineWidth = 0;
    list.Clear();
    AddStamp(frameless, 0, 0, metrics, list);
    EXPECT_TRUE(list.boxes.empty());
    EXPECT_TRUE(list.lines.empty());
    EXPECT_EQ(list.runs.size(), 2u);
}

// In its frame the stamp is centred; other object frames are not stamps.
TEST(StampFrameLayout, CentredInItsFrame) {
    const FixedPitchMetrics metrics;
    PcxAreaRecord record{};
    record.areaType = 8;
    record.rect = {1000, 1000, 1000 + 2820 + 200, 1000 + 1320 + 100};
    std::vector<PcxChar> text;
    const auto put = [&](std::u16string_view descriptor) {
        text.assign(descriptor.begin(), descriptor.end());
        text.push_back(0);
        record.frameText.text = text.data();
        record.frameText.length = static_cast<std::int32_t>(descriptor.size());
    };
    put(qn::ctl::FormatStampDescriptor(TwoRowStamp(1)));
    DisplayList list;
    ASSERT_TRUE(AddStampFrame(record, metrics, list));
    EXPECT_EQ(list.boxes.back().rect.left, 1100);
    EXPECT_EQ(list.boxes.back().rect.top, 1050);

    put(u"QN.ZipBarcodeCtrl.1\nCode=5100822");
    list.Clear();
    EXPECT_FALSE(AddStampFrame(record, metrics, list));
    EXPECT_TRUE(list.boxes.empty());
}

}  // namespace
