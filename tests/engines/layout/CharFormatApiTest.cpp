// The character-format calls of the C interface on the fixture card's text
// frame: commands on the edited selection, their cancels, the attribute
// record, undo, inserted sample text and the plain text.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "LayoutFixtures.h"
#include "layout/PcxCharFormatAttr.h"
#include "layout/core/EditedText.h"
#include "layout/core/Engine.h"
#include "EngineDocument.h"

using namespace pcxtest;
using qn::pcx::Area;
using qn::pcx::Document;
using qn::pcx::Engine;

namespace {


// The fixture card with its text frame "謹賀新年" (5 mm, horizontal, in
// ＭＳ 明朝 bold, red shadow) in character format, 賀新 selected.
class EditedFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        PcxAreaRecord* r = PCX_GetAreaData(card.doc, kText);
        r->charSize = 500;
        r->writingDirection = 2;
        r->textColor = 0x112233;
        r->textShadowOn = 1;
        r->textShadowColor = 0x0000FF;
        Assign(r->japaneseFontSpec, u"ＭＳ 明朝,太字");
        ASSERT_TRUE(PCX_LayoutExecute(card.doc, kText));
        PCX_SetCharacterFormatFrame(card.doc, kText, 1);
        ASSERT_EQ(PCX_GetLastError(card.doc), 0u);
        PCX_SetCharacterFormatMode(card.doc, 1);
        ASSERT_TRUE(PCX_GetCharacterFormatMode(card.doc));
        ASSERT_EQ(qn::pcx::SetEditedTextSelection(DocOf(card.doc), kText, 1, 3), 0u);
        PCX_UndoClear(card.doc);
    }

    Area& area() { return *DocOf(card.doc).AreaAt(kText); }
    std::u16string text() { return Text(PCX_GetAreaData(card.doc, kText)->frameText); }

    PcxCharFormatAttr Attributes()
    {
        PcxCharFormatAttr a{};
        EXPECT_TRUE(PCX_GetCharacterFormatAttribute(card.doc, &a)) << std::hex << PCX_GetLastError(card.doc);
        return a;
    }

    CardFixture card;
};

PcxFormatValue Real(double d)
{
    PcxFormatValue v{};
    v.d = d;
    return v;
}

TEST_F(EditedFrame, RecordShowsTheFramesFormatWhereTheTextSetsNone)
{
    PcxCharFormatAttr a = Attributes();
    EXPECT_EQ(a.bold, 1);
    EXPECT_EQ(a.italic, 0);
    EXPECT_EQ(a.shadow, 1);
    EXPECT_DOUBLE_EQ(a.size, 5.0);
    EXPECT_EQ(a.ratioA, 100);
    EXPECT_EQ(a.ratioB, 100);
    EXPECT_EQ(a.color, 0x112233u);
    EXPECT_EQ(a.shadowColor, 0x0000FFu);
    EXPECT_EQ(a.fontName.TextView(), u"ＭＳ 明朝");
    EXPECT_EQ(a.fontIsStandard, 1);
    EXPECT_EQ(a.sizeIsStandard, 1);
}

struct AttributeCase {
    const char* label;
    int command;
    PcxFormatValue value;
    std::int64_t (*word)(const PcxCharFormatAttr&);
    std::int64_t set, standard;
};

std::int64_t SizeWord(const PcxCharFormatAttr& a) { return static_cast<std::int64_t>(a.size * 100 + 0.5); }
std::int64_t ColorWord(const PcxCharFormatAttr& a) { return a.color; }
std::int64_t ShadowColorWord(const PcxCharFormatAttr& a) { return a.shadowColor; }
std::int64_t RatioAWord(const PcxCharFormatAttr& a) { return a.ratioA; }
std::int64_t RatioBWord(const PcxCharFormatAttr& a) { return a.ratioB; }
std::int64_t UnderlineWord(const PcxCharFormatAttr& a) { return a.underline; }
std::int64_t FillWord(const PcxCharFormatAttr& a) { return a.fill; }
std::int64_t FillColorWord(const PcxCharFormatAttr& a) { return a.fillColor; }
std::int64_t RotationWord(const PcxCharFormatAttr& a) { return a.rotation; }
void PrintTo(const AttributeCase& c, std::ostream* os) { *os << c.label; }

class CommandsAndCancels : public EditedFrame, public ::testing::WithParamInterface<AttributeCase> {};

// Each cancellable command: the record shows the value after it and the
// frame's again after its cancel; undo goes back over both.
TEST_P(CommandsAndCancels, ShowInTheRecordAndUndo)
{
    const AttributeCase& c = GetParam();
    const auto word = c.word;
    EXPECT_EQ(word(Attributes()), c.standard);
    ASSERT_EQ(PCX_SetCharacterFormatCommand(card.doc, c.command, c.value), 0);
    EXPECT_EQ(word(Attributes()), c.set);
    ASSERT_EQ(area().formatRuns.size(), 1u);
    EXPECT_EQ(area().formatRuns[0].start, 1u);
    EXPECT_EQ(area().formatRuns[0].length, 2u);
    ASSERT_EQ(PCX_CancelCharacterFormatCommand(card.doc, c.command), 0);
    EXPECT_EQ(word(Attributes()), c.standard);
    EXPECT_TRUE(area().formatRuns.empty());

    EXPECT_EQ(DocOf(card.doc).UndoCount(), 2);
    ASSERT_TRUE(PCX_Undo(card.doc));
    EXPECT_EQ(area().formatRuns.size(), 1u) << "undo of the cancel brings the run back";
    ASSERT_TRUE(PCX_Undo(card.doc));
    EXPECT_TRUE(area().formatRuns.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandsAndCancels,
    ::testing::Values(AttributeCase{"size", 4, Real(12 * 0.35277777777777775), SizeWord, 423, 500},
                      AttributeCase{"colour", 6, Int(0x00FF00), ColorWord, 0x00FF00, 0x112233},
                      AttributeCase{"shadow_colour", 8, Int(0x808080), ShadowColorWord, 0x808080, 0xFF},
                      AttributeCase{"across_is_ratio_a", 9, Int(150), RatioAWord, 150, 100},
                      AttributeCase{"along_is_ratio_b", 10, Int(60), RatioBWord, 60, 100},
                      AttributeCase{"underline", 11, Int(3), UnderlineWord, 3, 0},
                      AttributeCase{"fill", 12, Int(40), FillWord, 40, 0},
                      AttributeCase{"fill_colour", 13, Int(0xABCDEF), FillColorWord, 0xABCDEF, 0},
                      AttributeCase{"rotation", 14, Int(270), RotationWord, 270, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(EditedFrame, FaceAndSizeOfTheirOwnAreNotTheStandard)
{
    PcxFormatValue face{};
    face.face = P(u"ＭＳ ゴシック");
    ASSERT_EQ(PCX_SetCharacterFormatCommand(card.doc, 1, face), 0);
    ASSERT_EQ(PCX_SetCharacterFormatCommand(card.doc, 20, Int(0)), 0);
    PcxCharFormatAttr a = Attributes();
    EXPECT_EQ(a.fontName.TextView(), u"ＭＳ ゴシック");
    EXPECT_EQ(a.fontIsStandard, 0);
    EXPECT_EQ(a.sizeIsStandard, 0);
    EXPECT_GT(a.size, 5.0) << "one standard size up";
    bool drawn = false;
    for (const auto& run : area().display.runs)
        drawn = drawn || run.font.face == u"ＭＳ ゴシック";
    EXPECT_TRUE(drawn) << "the frame is laid out again";
}

TEST_F(EditedFrame, RefusedWithoutTheModeOrABadValue)
{
    EXPECT_NE(PCX_SetCharacterFormatCommand(card.doc, 9, Int(300)), 0);
    PcxFormatValue none{};
    none.face = nullptr;
    EXPECT_NE(PCX_SetCharacterFormatCommand(card.doc, 1, none), 0);
    PCX_SetCharacterFormatMode(card.doc, 0);
    EXPECT_NE(PCX_SetCharacterFormatCommand(card.doc, 2, Int(1)), 0);
    PcxCharFormatAttr a{};
    EXPECT_FALSE(PCX_GetCharacterFormatAttribute(card.doc, &a));
    EXPECT_TRUE(area().formatRuns.empty());
    EXPECT_EQ(DocOf(card.doc).UndoCount(), 0) << "nothing recorded";
}

TEST_F(EditedFrame, ParagraphCommandsUndoWithTheFrame)
{
    ASSERT_EQ(PCX_SetCharacterFormatCommand(card.doc, 16, Int(2)), 0);
    ASSERT_EQ(area().paragraphFormats.size(), 1u);
    const auto& runs = area().display.runs;
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.back().Bounds().right, 9000) << "the line ends at the frame's right edge";
    ASSERT_TRUE(PCX_Undo(card.doc));
    EXPECT_TRUE(area().paragraphFormats.empty());
}

TEST_F(EditedFrame, InsertedSampleTextTakesTheSelectionsPlace)
{
    ASSERT_EQ(PCX_SetCharacterFormatCommand(card.doc, 6, Int(0xFF)), 0);
    // "春" in code page 932, then a byte that starts a character but ends the text.
    ASSERT_TRUE(PCX_InsertStringCharacterFormat(card.doc, "\x8f\x74", 1));
    EXPECT_EQ(text(), u"謹春年");
    ASSERT_EQ(area().formatRuns.size(), 1u);
    EXPECT_EQ(area().formatRuns[0].length, 1u) << "the sample takes the replaced text's format";
    EXPECT_FALSE(PCX_InsertStringCharacterFormat(card.doc, "\x8f", 0));
    EXPECT_EQ(text(), u"謹春年");
    ASSERT_TRUE(PCX_Undo(card.doc));
    EXPECT_EQ(text(), u"謹賀新年");
}

// The UTF-16 form keeps what code page 932 lacks: a quoted sample sentence
// with 𠮷 is inserted whole, at the caret or over the selection.
TEST_F(EditedFrame, InsertedWideSampleTextKeepsCharactersCodePage932Lacks)
{
    ASSERT_TRUE(PCX_InsertStringCharacterFormatW(card.doc, u"𠮷田様〜", 1));
    EXPECT_EQ(text(), u"謹𠮷田様〜年");
    EXPECT_FALSE(PCX_InsertStringCharacterFormatW(card.doc, nullptr, 0));
    EXPECT_EQ(text(), u"謹𠮷田様〜年");
    ASSERT_TRUE(PCX_Undo(card.doc));
    EXPECT_EQ(text(), u"謹賀新年");
}

TEST_F(EditedFrame, PlainTextHasCrLfLineBreaks)
{
    PcxAreaRecord* r = PCX_GetAreaData(card.doc, kText);
    Assign(r->frameText, u"謹賀\n新年");
    ASSERT_TRUE(PCX_LayoutExecute(card.doc, kText));
    ASSERT_EQ(qn::pcx::SetEditedTextSelection(DocOf(card.doc), kText, 3, 4), 0u);
    ASSERT_EQ(PCX_SetCharacterFormatCommand(card.doc, 2, Int(0)), 0);
    PcxChar* out = nullptr;
    ASSERT_TRUE(PCX_GetPlainText(card.doc, kText, &out));
    EXPECT_EQ(Text(out), u"謹賀\r\n新年");
    EXPECT_EQ(text(), u"謹賀\r\n新年") << "the record carries the plain text";
    ASSERT_EQ(area().formatRuns.size(), 1u);
    EXPECT_EQ(area().formatRuns[0].start, 4u) << "新 keeps its format";
    EXPECT_FALSE(PCX_GetPlainText(card.doc, 3, &out)) << "a picture frame has no text";
}

// A text frame as a new one is made: no size and no face of its own. The
// record answers what the text is drawn in, and a size step starts there.
struct OwnlessFrameCase {
    const char* label;
    PcxRect rect;
    std::int32_t direction;  // 1 vertical, 2 horizontal
    std::int32_t drawnSize;  // 0.01 mm: the room across the lines, at most 5 mm
};
void PrintTo(const OwnlessFrameCase& c, std::ostream* os) { *os << c.label; }

class FrameWithoutOwnSize : public ::testing::TestWithParam<OwnlessFrameCase> {};

TEST_P(FrameWithoutOwnSize, RecordShowsTheSizeAndFaceTheTextIsDrawnIn)
{
    const OwnlessFrameCase& c = GetParam();
    CardFixture card;
    PcxAreaRecord* r = PCX_GetAreaData(card.doc, kText);
    r->rect = c.rect;
    r->charSize = 0;
    r->writingDirection = c.direction;
    Assign(r->japaneseFontSpec, u"");
    Assign(r->frameText, u"𠮷田");
    ASSERT_TRUE(PCX_LayoutExecute(card.doc, kText));
    PCX_SetCharacterFormatFrame(card.doc, kText, 1);
    PCX_SetCharacterFormatMode(card.doc, 1);
    ASSERT_EQ(qn::pcx::SetEditedTextSelection(DocOf(card.doc), kText, 3, 3), 0u);
    const auto& runs = DocOf(card.doc).AreaAt(kText)->display.runs;
    ASSERT_FALSE(runs.empty());
    ASSERT_EQ(runs.front().size, c.drawnSize) << "the layout's own size";

    PcxCharFormatAttr a{};
    ASSERT_TRUE(PCX_GetCharacterFormatAttribute(card.doc, &a)) << std::hex << PCX_GetLastError(card.doc);
    EXPECT_DOUBLE_EQ(a.size, c.drawnSize / 100.0);
    EXPECT_EQ(a.sizeIsStandard, 1);
    EXPECT_EQ(a.fontName.TextView(), u"ＭＳ 明朝");
    EXPECT_EQ(a.fontIsStandard, 1);

    // 大: one standard size above the drawn one, not the smallest there is.
    ASSERT_EQ(qn::pcx::SetEditedTextSelection(DocOf(card.doc), kText, 0, 3), 0u);
    ASSERT_EQ(PCX_SetCharacterFormatCommand(card.doc, 20, PcxFormatValue{}), 0);
    ASSERT_TRUE(PCX_GetCharacterFormatAttribute(card.doc, &a));
    EXPECT_GT(a.size, c.drawnSize / 100.0);
    EXPECT_LT(a.size, c.drawnSize / 100.0 * 1.5);
    EXPECT_EQ(a.sizeIsStandard, 0);
}

INSTANTIATE_TEST_SUITE_P(
    CharFormatApi, FrameWithoutOwnSize,
    ::testing::Values(OwnlessFrameCase{"wide_horizontal_capped", {1000, 1000, 9000, 3000}, 2, 500},
                      OwnlessFrameCase{"low_horizontal", {1000, 1000, 9000, 1300}, 2, 300},
                      OwnlessFrameCase{"narrow_vertical", {1000, 1000, 1400, 9000}, 1, 400}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
