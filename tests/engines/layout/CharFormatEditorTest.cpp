// The character-format commands on a selection of a frame's text: the runs
// and paragraph formats they leave, their refusals, 縦中横 groups, inserted
// text and the plain text with CR LF line breaks.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "layout/core/CharFormatEditor.h"
#include "layout/core/PcxCodes.h"

using namespace qn::pcx;

namespace {

constexpr FrameStandard kStandard{1000, 20, 0};  // 10 mm characters, 20 % line spacing

// A frame's text with its formats and an editor over them.
struct Frame {
    explicit Frame(std::u16string t, std::size_t anchor = 0, std::size_t caret = 0) : text(std::move(t))
    {
        selection.editing = true;
        selection.anchor = anchor;
        selection.caret = caret;
    }
    std::u16string text;
    FormatRuns runs;
    ParagraphFormats paragraphs;
    TextSelection selection;
    CharFormatEditor editor{text, runs, paragraphs, selection, kStandard};
};

FormatValue Number(std::int32_t n) { return {n, 0, {}}; }

struct CharCase {
    const char* label;
    int command;
    FormatValue value;
    std::function<void(CharFormat&)> expect;
};
void PrintTo(const CharCase& c, std::ostream* os) { *os << c.label; }

class CharacterCommands : public ::testing::TestWithParam<CharCase> {};

TEST_P(CharacterCommands, FormatExactlyTheSelectedCharacters)
{
    const CharCase& c = GetParam();
    Frame f(u"あいうえお", 3, 1);  // selected backwards: [1, 3)
    ASSERT_EQ(f.editor.Apply(c.command, c.value), kOk);
    FormatRun expected{1, 2, {}};
    c.expect(expected.format);
    EXPECT_EQ(f.runs, FormatRuns{expected});
    EXPECT_EQ(f.text, u"あいうえお");
    EXPECT_TRUE(f.paragraphs.empty());
    EXPECT_EQ(f.editor.SelectionFormat(), expected.format);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CharacterCommands,
    ::testing::Values(
        CharCase{"face", 1, {0, 0, u"ＭＳ ゴシック"}, [](CharFormat& f) { f.face = u"ＭＳ ゴシック"; }},
        CharCase{"bold", 2, Number(1), [](CharFormat& f) { f.bold = true; }},
        CharCase{"not_italic", 3, Number(0), [](CharFormat& f) { f.italic = false; }},
        // 10.5 points as the dialog sends it.
        CharCase{"size_mm", 4, {0, 10.5 * 0.35277777777777775, {}}, [](CharFormat& f) { f.size = 370; }},
        CharCase{"size_below_3_points", 4, {0, 0.5, {}}, [](CharFormat& f) { f.size = 106; }},
        CharCase{"colour", 6, Number(0x0000FF), [](CharFormat& f) { f.color = 0x0000FFu; }},
        CharCase{"shadow", 7, Number(1), [](CharFormat& f) { f.shadow = true; }},
        CharCase{"shadow_colour", 8, Number(0x808080), [](CharFormat& f) { f.shadowColor = 0x808080u; }},
        CharCase{"scale_across", 9, Number(120), [](CharFormat& f) { f.scaleAcross = 120; }},
        CharCase{"scale_along", 10, Number(50), [](CharFormat& f) { f.scaleAlong = 50; }},
        CharCase{"underline", 11, Number(15), [](CharFormat& f) { f.underline = 15; }},
        CharCase{"fill_pattern", 12, Number(104), [](CharFormat& f) { f.fill = 104; }},
        CharCase{"no_fill", 12, Number(0), [](CharFormat& f) { f.fill = 0; }},
        CharCase{"fill_colour", 13, Number(0x00FF00), [](CharFormat& f) { f.fillColor = 0x00FF00u; }},
        CharCase{"rotation", 14, Number(330), [](CharFormat& f) { f.rotation = 330; }},
        CharCase{"rotation_negative", 14, Number(-90), [](CharFormat& f) { f.rotation = 270; }},
        // From the frame's 10 mm (28.3 points) to the next standard size, 30 or 28 points.
        CharCase{"size_up", 20, Number(0), [](CharFormat& f) { f.size = 1058; }},
        CharCase{"size_down", 21, Number(0), [](CharFormat& f) { f.size = 988; }}),
    [](const auto& info) { return std::string(info.param.label); });

struct ParagraphCase {
    const char* label;
    int command;
    std::int32_t value;
    ParagraphFormat expected;
};
void PrintTo(const ParagraphCase& c, std::ostream* os) { *os << c.label; }

class ParagraphCommands : public ::testing::TestWithParam<ParagraphCase> {};

// "あい\nうえ\nお" selected from い to う: the first two paragraphs.
TEST_P(ParagraphCommands, FormatEveryParagraphTheSelectionTouches)
{
    const ParagraphCase& c = GetParam();
    Frame f(u"あい\nうえ\nお", 1, 4);
    ASSERT_EQ(f.editor.Apply(c.command, Number(c.value)), kOk);
    EXPECT_EQ(f.paragraphs, (ParagraphFormats{c.expected, c.expected}));
    EXPECT_TRUE(f.runs.empty());
}

ParagraphFormat Para(std::optional<std::int32_t> align, std::optional<std::int32_t> base,
                     std::optional<std::int32_t> line, std::optional<std::int32_t> chars)
{
    return {align, base, line, chars};
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParagraphCommands,
    ::testing::Values(ParagraphCase{"base_top", 15, 2, Para({}, 2, {}, {})},
                      ParagraphCase{"spread", 16, 3, Para(3, {}, {}, {})},
                      ParagraphCase{"lines_wider", 18, 0, Para({}, {}, 30, {})},
                      ParagraphCase{"lines_narrower", 19, 0, Para({}, {}, 10, {})},
                      ParagraphCase{"characters_wider", 24, 0, Para({}, {}, {}, 10)}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ParagraphCommands, StepsStopAtTheirLimitsAndClearingDropsTheFormat)
{
    Frame f(u"あい\nう", 0, 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(f.editor.Apply(25, Number(0)), kOk);
    ASSERT_EQ(f.paragraphs.size(), 1u) << "only the caret's paragraph";
    EXPECT_EQ(f.paragraphs[0].charSpacing, 0) << "spacing never goes below 0";
    ASSERT_EQ(f.editor.Apply(16, Number(1)), kOk);
    ASSERT_EQ(f.editor.Apply(26, Number(0)), kOk);
    EXPECT_TRUE(f.paragraphs.empty());

    // A selection ending right after a line feed leaves the next paragraph alone.
    Frame g(u"あい\nう", 0, 3);
    ASSERT_EQ(g.editor.Apply(15, Number(0)), kOk);
    EXPECT_EQ(g.paragraphs.size(), 1u);
}

struct RefusedEditCase {
    const char* label;
    std::u16string text;
    std::size_t anchor, caret;
    int command;
    FormatValue value;
};
void PrintTo(const RefusedEditCase& c, std::ostream* os) { *os << c.label; }

class RefusedCommands : public ::testing::TestWithParam<RefusedEditCase> {};

TEST_P(RefusedCommands, ChangeNothing)
{
    const RefusedEditCase& c = GetParam();
    Frame f(c.text, c.anchor, c.caret);
    FormatRun bold{0, 1, {}};
    bold.format.bold = true;
    f.runs = {bold};
    EXPECT_EQ(f.editor.Apply(c.command, c.value), kInvalidArgument);
    EXPECT_EQ(f.runs, FormatRuns{bold});
    EXPECT_TRUE(f.paragraphs.empty());
    EXPECT_EQ(f.text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedCommands,
    ::testing::Values(RefusedEditCase{"no_command_5", u"あいう", 0, 2, 5, Number(1)},
                      RefusedEditCase{"unknown_27", u"あいう", 0, 2, 27, Number(0)},
                      RefusedEditCase{"scale_49", u"あいう", 0, 2, 9, Number(49)},
                      RefusedEditCase{"scale_201", u"あいう", 0, 2, 10, Number(201)},
                      RefusedEditCase{"underline_16", u"あいう", 0, 2, 11, Number(16)},
                      RefusedEditCase{"fill_5", u"あいう", 0, 2, 12, Number(5)},
                      RefusedEditCase{"fill_108", u"あいう", 0, 2, 12, Number(108)},
                      RefusedEditCase{"negative_size", u"あいう", 0, 2, 4, {0, -1.0, {}}},
                      RefusedEditCase{"base_3", u"あいう", 0, 2, 15, Number(3)},
                      RefusedEditCase{"alignment_4", u"あいう", 0, 2, 16, Number(4)},
                      RefusedEditCase{"tcy_of_one", u"あ12う", 1, 2, 22, Number(0)},
                      RefusedEditCase{"tcy_of_five", u"123456", 0, 5, 22, Number(0)},
                      RefusedEditCase{"tcy_over_a_line_feed", u"1\r\n2", 0, 4, 22, Number(0)}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CancelCommands, ReturnOneAttributeToTheFrames)
{
    Frame f(u"あいう", 0, 3);
    ASSERT_EQ(f.editor.Apply(6, Number(0xFF)), kOk);
    ASSERT_EQ(f.editor.Apply(2, Number(1)), kOk);
    ASSERT_EQ(f.editor.Apply(14, Number(90)), kOk);
    ASSERT_EQ(f.editor.Cancel(6), kOk);
    ASSERT_EQ(f.editor.Cancel(14), kOk);
    ASSERT_EQ(f.runs.size(), 1u);
    EXPECT_FALSE(f.runs[0].format.color);
    EXPECT_FALSE(f.runs[0].format.rotation);
    EXPECT_EQ(f.runs[0].format.bold, true) << "what was not cancelled stays";
    EXPECT_EQ(f.editor.Cancel(2), kInvalidArgument) << "bold has no standard to return to";
    ASSERT_EQ(f.editor.Cancel(1), kOk);
    ASSERT_EQ(f.editor.Apply(1, {0, 0, u"標準"}), kOk) << "the standard face's name cancels the face";
    EXPECT_FALSE(f.runs[0].format.face);
}

TEST(ClearCharacterFormat, ClearsEveryAttributeButKeepsTateChuYoko)
{
    Frame f(u"第12回", 1, 3);
    ASSERT_EQ(f.editor.Apply(22, Number(0)), kOk);
    f.selection.anchor = 0;
    f.selection.caret = 4;
    ASSERT_EQ(f.editor.Apply(6, Number(0xFF)), kOk);
    ASSERT_EQ(f.runs.size(), 3u) << "the group stays a run of its own";
    EXPECT_EQ(f.runs[1].start, 1u);
    EXPECT_EQ(f.runs[1].length, 2u);
    EXPECT_TRUE(f.runs[1].format.tateChuYoko);
    ASSERT_EQ(f.editor.Apply(17, Number(0)), kOk);
    ASSERT_EQ(f.runs.size(), 1u);
    EXPECT_EQ(f.runs[0].start, 1u);
    CharFormat group;
    group.tateChuYoko = true;
    EXPECT_EQ(f.runs[0].format, group);
}

TEST(TateChuYoko, GroupsComeApartAtTheCaretOrWhenANewOneOverlaps)
{
    Frame f(u"1234", 0, 2);
    ASSERT_EQ(f.editor.Apply(22, Number(0)), kOk);
    f.selection.anchor = 1;
    f.selection.caret = 4;
    ASSERT_EQ(f.editor.Apply(22, Number(0)), kOk);
    ASSERT_EQ(f.runs.size(), 1u) << "the first group came apart";
    EXPECT_EQ(f.runs[0].start, 1u);
    EXPECT_EQ(f.runs[0].length, 3u);
    f.selection.anchor = f.selection.caret = 2;
    ASSERT_EQ(f.editor.Apply(23, Number(0)), kOk);
    EXPECT_TRUE(f.runs.empty());
}

TEST(TypingFormat, AnEmptySelectionFormatsWhatIsTypedNext)
{
    Frame f(u"あい", 2, 2);
    ASSERT_EQ(f.editor.Apply(2, Number(1)), kOk);
    EXPECT_TRUE(f.runs.empty()) << "no character changed";
    EXPECT_EQ(f.editor.SelectionFormat().bold, true);
    f.editor.Insert(u"う", false);
    ASSERT_EQ(f.runs.size(), 1u);
    EXPECT_EQ(f.runs[0].start, 2u);
    EXPECT_EQ(f.runs[0].length, 1u);
    EXPECT_EQ(f.selection.caret, 3u);
}

TEST(InsertText, TakesTheCaretsFormatAndReplacesTheSelection)
{
    Frame f(u"あいう", 1, 1);
    FormatRun colour{0, 2, {}};
    colour.format.color = 0xFFu;
    f.runs = {colour};
    f.editor.Insert(u"かき", false);
    EXPECT_EQ(f.text, u"あかきいう");
    ASSERT_EQ(f.runs.size(), 1u);
    EXPECT_EQ(f.runs[0].length, 4u) << "the new text continues the run it was typed into";

    f.selection.anchor = 0;
    f.selection.caret = 3;
    f.editor.Insert(u"X", true);
    EXPECT_EQ(f.text, u"Xいう");
    EXPECT_EQ(f.selection.anchor, 1u);
    EXPECT_EQ(f.selection.caret, 1u);
    ASSERT_EQ(f.runs.size(), 1u);
    EXPECT_EQ(f.runs[0].length, 2u);
}

TEST(InsertText, LineFeedsSplitAndJoinParagraphs)
{
    Frame f(u"あい\nう", 1, 1);
    ParagraphFormat centre;
    centre.alignment = 1;
    f.paragraphs = {centre};
    f.editor.Insert(u"x\r\ny", false);
    EXPECT_EQ(f.text, u"あx\r\nyい\nう");
    EXPECT_EQ(f.paragraphs, (ParagraphFormats{centre, centre})) << "the split paragraph keeps its format";

    f.selection.anchor = 1;
    f.selection.caret = 6;
    f.editor.Insert(u"", true);
    EXPECT_EQ(f.text, u"あ\nう");
    EXPECT_EQ(f.paragraphs, ParagraphFormats{centre}) << "joined paragraphs take the first one's format";
}

TEST(InsertText, TypingIntoATateChuYokoGroupBreaksIt)
{
    Frame f(u"12", 0, 2);
    ASSERT_EQ(f.editor.Apply(22, Number(0)), kOk);
    f.selection.anchor = f.selection.caret = 1;
    f.editor.Insert(u"3", false);
    EXPECT_EQ(f.text, u"132");
    EXPECT_TRUE(f.runs.empty());
}

TEST(StandardSizes, StepThroughTheList)
{
    EXPECT_EQ(NextStandardSize(106, true), 176) << "3 to 5 points";
    EXPECT_EQ(NextStandardSize(370, true), 388) << "10.5 to 11 points";
    EXPECT_EQ(NextStandardSize(370, false), 353) << "10.5 to 10 points";
    EXPECT_EQ(NextStandardSize(17639, true), 17639) << "500 points is the largest";
    EXPECT_EQ(NextStandardSize(106, false), 106) << "3 points is the smallest";
}

TEST(PlainText, LineBreaksBecomeCrLfAndFormatsMoveWithTheirCharacters)
{
    TextSelection selection;
    selection.anchor = 2;
    selection.caret = 6;
    FormatRuns runs{{2, 1, {}}, {4, 2, {}}};
    const std::u16string out = PlainTextWithCrLf(u"あ\nい\r\nう", runs, selection);
    EXPECT_EQ(out, u"あ\r\nい\r\nう");
    EXPECT_EQ(runs[0].start, 3u) << "い moved by the inserted CR";
    EXPECT_EQ(runs[0].length, 1u);
    EXPECT_EQ(runs[1].start, 5u);
    EXPECT_EQ(runs[1].length, 2u);
    EXPECT_EQ(selection.anchor, 3u);
    EXPECT_EQ(selection.caret, 7u);
}

}  // namespace

namespace {

// Formats and inserts with the selection's ends inside a character (a
// surrogate pair, a character with marks): the whole character is formatted,
// text goes before or after it, never between its units.
struct ClusterEditCase {
    const char* label;
    std::u16string text;
    std::size_t anchor, caret;
    bool insert;                // else: bold over the selection
    std::u16string textAfter;   // the text after an insert
    std::size_t runStart, runLength;  // the bold run, or the caret after an insert in runStart
};
void PrintTo(const ClusterEditCase& c, std::ostream* os) { *os << c.label; }

class ClusterEdits : public ::testing::TestWithParam<ClusterEditCase> {};

TEST_P(ClusterEdits, NeverSplitACharacter)
{
    const ClusterEditCase& c = GetParam();
    Frame f(c.text, c.anchor, c.caret);
    if (c.insert) {
        f.editor.Insert(u"あ", false);
        EXPECT_EQ(f.text, c.textAfter);
        EXPECT_EQ(f.selection.caret, c.runStart);
        return;
    }
    ASSERT_EQ(f.editor.Apply(2, Number(1)), kOk);
    ASSERT_EQ(f.runs.size(), 1u);
    EXPECT_EQ(f.runs[0].start, c.runStart);
    EXPECT_EQ(f.runs[0].length, c.runLength);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClusterEdits,
    ::testing::Values(
        ClusterEditCase{"insert_inside_a_pair_goes_after_it", u"𠮷野", 1, 1, true, u"𠮷あ野", 3, 0},
        ClusterEditCase{"insert_near_the_start_of_a_cluster_goes_before_it", u"の葛\U000E0100", 2, 2, true,
                        u"のあ葛\U000E0100", 2, 0},
        ClusterEditCase{"insert_between_a_kana_and_its_mark_goes_after", u"か\u309Aき", 1, 1, true,
                        u"か\u309Aあき", 3, 0},
        ClusterEditCase{"format_from_inside_a_pair_takes_all_of_it", u"𠮷野家", 1, 3, false, u"", 0, 3},
        ClusterEditCase{"format_ending_inside_a_pair_takes_all_of_it", u"の𠮷野", 2, 0, false, u"", 0, 3},
        ClusterEditCase{"format_of_a_base_takes_its_marks", u"Cafe\u0301s", 3, 4, false, u"", 3, 2}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ClusterEdits, TateChuYokoRefusesPairsAndMarks)
{
    for (const std::u16string text : {u"𠮷", u"e\u0301", u"か\u309A"}) {
        Frame f(text, 0, text.size());
        EXPECT_EQ(f.editor.Apply(22, Number(0)), kInvalidArgument);
        EXPECT_TRUE(f.runs.empty());
    }
}

}  // namespace
