// What a stamp frame keeps in the card: its settings written into and read
// back from the frame's descriptor, whatever a card file holds there, and the
// lines between its rows.
#include <gtest/gtest.h>

#include <string>

#include "PostalTestSupport.h"
#include "cardcontrols/core/StampControlState.h"

using namespace qn::ctl;

namespace {

StampSettings YoshidaStamp() {
    StampSettings s;
    s.style = 5;
    s.direction = 1;
    s.pattern = 1;
    s.numberToKanji = 1;
    s.nameSpacing = 1;
    s.lineWidth = 50;
    s.lineColor = 0x2030C0;
    s.slots[0] = {u"〒510-0822", u"ＭＳ 明朝", false, false, 300, 1, 0};
    s.slots[1] = {u"三重県四日市市芝田1丁目2番3号", u"ＭＳ ゴシック", true, false, 350, 0, 10};
    s.slots[2] = {u"第一ハイツ 101号室", u"ＭＳ 明朝", false, true, 350, 2, -20};
    s.slots[3] = {u"𠮷田 三郎", u"ＭＳ 明朝", true, true, 600, 3, 40};
    s.slots[5] = {u"TEL 059-000-0000", u"Arial", false, false, 280, 0, 0};
    return s;
}

void ExpectSameStamp(const StampSettings& a, const StampSettings& b) {
    EXPECT_EQ(a.style, b.style);
    EXPECT_EQ(a.direction, b.direction);
    EXPECT_EQ(a.pattern, b.pattern);
    EXPECT_EQ(a.numberToKanji, b.numberToKanji);
    EXPECT_EQ(a.nameSpacing, b.nameSpacing);
    EXPECT_EQ(a.lineWidth, b.lineWidth);
    EXPECT_EQ(a.lineColor, b.lineColor);
    for (std::size_t i = 0; i < kStampSlots; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(postaltest::U8(a.slots[i].text), postaltest::U8(b.slots[i].text));
        EXPECT_EQ(postaltest::U8(a.slots[i].faceName), postaltest::U8(b.slots[i].faceName));
        EXPECT_EQ(a.slots[i].bold, b.slots[i].bold);
        EXPECT_EQ(a.slots[i].italic, b.slots[i].italic);
        EXPECT_EQ(a.slots[i].charSize, b.slots[i].charSize);
        EXPECT_EQ(a.slots[i].charAlign, b.slots[i].charAlign);
        EXPECT_EQ(a.slots[i].charSpace, b.slots[i].charSpace);
    }
}

TEST(StampControlState, SettingsSurviveTheDescriptor) {
    const StampSettings yoshida = YoshidaStamp();
    StampSettings lines = yoshida;
    // Texts that look like the format itself stay texts.
    lines.slots[4].text = u"2行目\nS0.String=偽\\n";
    lines.slots[6].text = u"C:\\手紙\\";
    const StampSettings cases[] = {yoshida, lines, StampSettings{}};
    for (const StampSettings& s : cases) {
        const auto back = ParseStampDescriptor(FormatStampDescriptor(s));
        ASSERT_TRUE(back);
        ExpectSameStamp(*back, s);
    }
}

// The descriptor comes from a card file: anything in it is read safely and
// brought into range, and other controls are no stamps.
TEST(StampControlState, DescriptorsAsCardFilesHoldThem) {
    struct Case {
        const char* label;
        std::u16string descriptor;
        bool stamp;
        std::int32_t style, direction, lineWidth;
        std::uint32_t colour;
        std::int32_t size0;  // slot 0's character size
    };
    const StampSettings d;
    const std::int32_t size0 = d.slots[0].charSize;
    const Case cases[] = {
        {"ProgIdWithoutCase", u"qn.duvadctrl.1\nStyle=3\nLineColor=00ff00", true, 3, 0, 30, 0x00FF00, size0},
        {"BarcodeIsNoStamp", u"QN.ZipBarcodeCtrl.1\nStyle=3", false, 0, 0, 0, 0, 0},
        {"LongerProgIdIsAnotherClass", u"QN.DuvadCtrl.12\nStyle=3", false, 0, 0, 0, 0, 0},
        {"StyleOutOfRange", u"QN.DuvadCtrl.1\nStyle=7\nDirection=5", true, 1, 0, 30, 0x0000FF, size0},
        {"HugeNumbersDoNotOverflow", u"QN.DuvadCtrl.1\nLineWidth=99999999999999999\nS0.Font=1,1,4294967297,9,0",
         true, 1, 0, 30, 0x0000FF, size0},
        {"WidthAndSizeClamped", u"QN.DuvadCtrl.1\nLineWidth=900\nS0.Font=0,0,90000,1,0", true, 1, 0, 500,
         0x0000FF, 5000},
        {"NegativeSizeClamped", u"QN.DuvadCtrl.1\nS0.Font=0,0,-300,1,0", true, 1, 0, 30, 0x0000FF, 0},
        {"DamagedColourKept", u"QN.DuvadCtrl.1\nLineColor=12G456\nS9.String=x\nS.String=y\nS7.Font=1", true, 1, 0,
         30, 0x0000FF, size0},
        {"ShortFontLine", u"QN.DuvadCtrl.1\nS0.Font=1,0,450", true, 1, 0, 30, 0x0000FF, 450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto s = ParseStampDescriptor(c.descriptor);
        ASSERT_EQ(s.has_value(), c.stamp);
        if (!s)
            continue;
        EXPECT_EQ(s->style, c.style);
        EXPECT_EQ(s->direction, c.direction);
        EXPECT_EQ(s->lineWidth, c.lineWidth);
        EXPECT_EQ(s->lineColor, c.colour);
        EXPECT_EQ(s->slots[0].charSize, c.size0);
    }
}

// A long text is cut, never between the halves of 𠮷.
TEST(StampControlState, LongTextsCutWhole) {
    StampSettings s;
    std::u16string text(kMaxStampText - 1, u'あ');
    text += u"𠮷田";
    s.slots[3].text = text;
    s.slots[3].faceName = std::u16string(40, u'F');
    const auto back = ParseStampDescriptor(FormatStampDescriptor(s));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->slots[3].text, std::u16string(kMaxStampText - 1, u'あ'));
    EXPECT_EQ(back->slots[3].faceName.size(), kMaxStampFaceName);
}

TEST(StampControlState, LinesBetweenRows) {
    struct Case {
        const char* label;
        std::int32_t style, direction;
        bool secondRowText;
        bool expected[4];
    };
    const Case cases[] = {
        {"UprightWithLines", 1, 0, true, {true, true, true, true}},
        {"StyleWithoutLines", 4, 0, true, {false, false, false, false}},
        // Sideways, a second row takes the line below the first.
        {"SidewaysWithSecondRow", 2, 1, true, {false, true, true, true}},
        {"SidewaysWithoutSecondRow", 2, 1, false, {true, true, true, true}},
        {"SidewaysNotchedWithoutLines", 6, 1, false, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        StampSettings s;
        s.style = c.style;
        s.direction = c.direction;
        if (c.secondRowText)
            s.slots[2].text = u"芝田1丁目";
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(StampRowHasInnerLine(s, row), c.expected[row]) << row;
    }
}

}  // namespace
