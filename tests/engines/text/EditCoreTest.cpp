#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "misc/core/Cp932.h"
#include "text/core/QxEditCore.h"
#include "TestText.h"

namespace {

constexpr unsigned kLeft = 0x25, kRight = 0x27, kEnd = 0x23, kHome = 0x24;

// Half-width characters 8 pixels, others 16, like a 16-pixel Japanese font.
int FontWidth(std::u16string_view ch) { return ch[0] < 0x80 || (ch[0] >= 0xFF61 && ch[0] <= 0xFF9F) ? 8 : 16; }

struct Recorder : CQxEditCore::Listener {
    void OnCharInserting(std::u16string_view ch) override { events.push_back("char " + pctest::Utf8(ch)); }
    void OnTextEmptied() override { events.push_back("empty"); }
    void OnSelectionChanged(bool on) override { events.push_back(on ? "sel" : "unsel"); }
    std::vector<std::string> events;
};

class EditCoreTest : public ::testing::Test {
protected:
    void SetUp() override { core.SetMeasure(FontWidth); }
    void Type(std::u16string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i)
            core.TypeChar(text.substr(i, 1));
    }
    std::vector<std::string> LineTexts() const {
        std::vector<std::string> lines;
        for (int i = 0; i < core.LineCount(); ++i)
            lines.push_back(pctest::Utf8(core.LineText(i, true)));
        return lines;
    }
    CQxEditCore core;
};

TEST_F(EditCoreTest, InsertionFollowsTheTextRules) {
    std::u16string loneHigh = u"a";
    loneHigh += char16_t(0xD842);
    loneHigh += u"b";
    struct Case {
        const char* label;
        bool multiLine;
        int maxLength;
        const char16_t* allowed;
        const char16_t* refused;
        std::u16string input;
        std::u16string expected;
    } cases[] = {
        {"single line drops CR LF", false, 1024, u"", u"", u"a\r\nb", u"ab"},
        {"multi-line keeps CR LF", true, 1024, u"", u"", u"a\r\nb", u"a\r\nb"},
        {"bare LF and tab are dropped", true, 1024, u"", u"", u"a\nb\tc", u"abc"},
        {"permitted digits", false, 1024, u"0123456789", u"", u"1a2", u"12"},
        {"refused comma", false, 1024, u"", u"、", u"東京、大阪", u"東京大阪"},
        {"cut at the limit", false, 3, u"", u"", u"abcdef", u"abc"},
        {"a pair is not split by the limit", false, 3, u"", u"", u"ab𠮷c", u"ab"},
        {"a pair fits whole", false, 4, u"", u"", u"ab𠮷c", u"ab𠮷"},
        {"a break needs two", true, 10, u"", u"", u"123456789\r\nX", u"123456789"},
        {"broken pair halves go", false, 1024, u"", u"", loneHigh, u"ab"},
        {"wave dashes and 髙 kept", false, 1024, u"", u"", u"〜～髙橋　﨑", u"〜～髙橋　﨑"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CQxEditCore e;
        e.SetMultiLine(c.multiLine);
        e.SetMaxLength(c.maxLength);
        e.SetAllowedChars(c.allowed);
        e.SetRefusedChars(c.refused);
        e.InsertFiltered(c.input);
        EXPECT_EQ(pctest::Utf8(e.Text()), pctest::Utf8(c.expected));
        EXPECT_EQ(e.Caret(), c.expected.size());
    }
}

// A 255-character field filled by a paste whose cut falls inside a pair:
// the pair stays out whole, so the field never holds half a character nor a
// kana without its voicing mark.
TEST_F(EditCoreTest, ALimitOf255KeepsPairsAndVoicedKanaWhole) {
    const std::u16string filler(253, u'あ');
    struct Case {
        const char* label;
        std::u16string pasted;  // after the 253 characters already typed
        std::u16string kept;    // what of it the field takes
    } cases[] = {
        {"two plain characters fit", u"津市", u"津市"},
        {"a surrogate pair over the limit stays out", u"a𠮷", u"a"},
        {"a surrogate pair at the limit fits", u"𠮷", u"𠮷"},
        {"ﾊﾞ over the limit stays out", u"aﾊﾞｽ", u"a"},
        {"ﾊﾟ over the limit stays out", u"aﾊﾟﾝ", u"a"},
        {"ﾊﾞ at the limit fits", u"ﾊﾞｽ", u"ﾊﾞ"},
        {"a combining mark keeps its kana", u"aか\u3099", u"a"},
        {"an unvoiced kana before another is kept", u"ﾊｲ", u"ﾊｲ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CQxEditCore e;
        e.SetMaxLength(255);
        e.InsertFiltered(filler);
        e.InsertFiltered(c.pasted);
        EXPECT_EQ(pctest::Utf8(e.Text().substr(filler.size())), pctest::Utf8(c.kept));
        EXPECT_LE(e.Length(), 255);
    }
}

// The underlined marks of 髙田 (a word still being composed) stay on
// those characters whatever is edited around them.
TEST_F(EditCoreTest, AttributesStayWithTheirCharacters) {
    auto Marked = [](const CQxEditCore& e) {
        std::u16string out;
        for (std::size_t i = 0; i < e.Text().size(); ++i)
            if (e.Attribute(i) == CQxEditCore::kUnderlined)
                out += e.Text()[i];
        return pctest::Utf8(out);
    };
    struct Case {
        const char* label;
        void (*edit)(CQxEditCore&);
        const char* text;
    } cases[] = {
        {"typed before", [](CQxEditCore& e) { e.MoveCaret(0, false); e.InsertFiltered(u"三重県"); }, "三重県〜髙田様"},
        {"typed after", [](CQxEditCore& e) { e.MoveCaret(4, false); e.InsertFiltered(u"𠮷"); }, "〜髙田様𠮷"},
        {"deleted before", [](CQxEditCore& e) { e.MoveCaret(1, false); e.Backspace(); }, "髙田様"},
        {"a break taken out", [](CQxEditCore& e) {
             e.MoveCaret(1, false);
             e.InsertFiltered(u"\r\n");
             e.SetMultiLine(false);
         }, "〜髙田様"},
        {"password mask and back", [](CQxEditCore& e) { e.SetPasswordChar(u'*'); e.SetPasswordChar(0); }, "〜髙田様"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CQxEditCore e;
        e.SetMultiLine(true);
        e.InsertFiltered(u"〜髙田様");
        e.SetAttribute(1, CQxEditCore::kUnderlined);
        e.SetAttribute(2, CQxEditCore::kUnderlined);
        c.edit(e);
        EXPECT_EQ(pctest::Utf8(e.Text()), c.text);
        EXPECT_EQ(Marked(e), "髙田");
        EXPECT_EQ(e.Attributes().size(), e.Text().size());
    }
    CQxEditCore e;
    e.InsertFiltered(u"ﾊﾞｽ");
    EXPECT_EQ(e.Attribute(3), -1);
    e.SetAttribute(3, CQxEditCore::kUnderlined);  // outside: ignored
    EXPECT_FALSE(e.SetAttributes({1, 1}));       // not one per character
    EXPECT_EQ(e.Attributes(), (std::vector<unsigned char>{0, 0, 0}));
    e.SetText(u"新しい");
    EXPECT_EQ(e.Attributes(), (std::vector<unsigned char>{0, 0, 0}));
}

TEST_F(EditCoreTest, SetTextKeepsTheDefaultLimitAndClearsUndo) {
    std::u16string long2000(2000, u'あ');
    core.SetText(long2000.c_str());
    EXPECT_EQ(core.Length(), 1024);
    EXPECT_FALSE(core.CanUndo());
    EXPECT_FALSE(core.IsModified());
    EXPECT_EQ(core.SetText(nullptr), 0);
    EXPECT_EQ(core.Length(), 1024);
    // The limit cannot go below what the text holds, nor above 65535.
    EXPECT_FALSE(core.SetMaxLength(1000));
    EXPECT_FALSE(core.SetMaxLength(65536));
    EXPECT_TRUE(core.SetMaxLength(2000));
}

TEST_F(EditCoreTest, TypingAnswersByTheFilterAndTheLimit) {
    core.SetMultiLine(true);
    core.SetMaxLength(10);
    Type(u"123456789");
    EXPECT_FALSE(core.NewLine());  // two characters needed
    EXPECT_EQ(core.TypeChar(u"0"), CQxEditCore::kTyped);
    EXPECT_EQ(core.TypeChar(u"x"), CQxEditCore::kOverLimit);
    EXPECT_EQ(pctest::Utf8(core.Text()), "1234567890");

    CQxEditCore e;
    e.SetRefusedChars(u"ー");
    EXPECT_EQ(e.TypeChar(u"ー"), CQxEditCore::kRefused);
    e.SetRefusedChars(u"");
    e.SetAllowedChars(u"0123456789");
    EXPECT_EQ(e.TypeChar(u"a"), CQxEditCore::kRefused);
    EXPECT_EQ(e.TypeChar(u"5"), CQxEditCore::kTyped);
    EXPECT_EQ(e.TypeChar(u"\t"), CQxEditCore::kNothing);
    // A refused character still replaces the selection.
    e.SelectAll();
    EXPECT_EQ(e.TypeChar(u"a"), CQxEditCore::kRefused);
    EXPECT_TRUE(e.IsEmpty());
}

TEST_F(EditCoreTest, UndoJoinsOnlyContiguousEdits) {
    Type(u"abcde");
    EXPECT_EQ(core.LastUndoKind(), CQxEditCore::kUndoTyped);
    EXPECT_EQ(pctest::Utf8(core.UndoText()), "abcde");
    ASSERT_TRUE(core.Undo());
    EXPECT_EQ(pctest::Utf8(core.Text()), "");
    ASSERT_TRUE(core.Undo());  // the second undo redoes
    EXPECT_EQ(pctest::Utf8(core.Text()), "abcde");

    CQxEditCore e;
    for (char16_t ch : std::u16string(u"abcd"))
        e.TypeChar(std::u16string(1, ch));
    e.MoveKey(kLeft, false, false);
    e.TypeChar(u"X");
    EXPECT_EQ(pctest::Utf8(e.Text()), "abcXd");
    EXPECT_EQ(pctest::Utf8(e.UndoText()), "X");
    e.Undo();
    EXPECT_EQ(pctest::Utf8(e.Text()), "abcd");

    // Backspaces join in front; undo puts the characters back, selected.
    CQxEditCore b;
    b.SetText(u"山田太郎");
    b.MoveCaret(4, false);
    b.Backspace();
    b.Backspace();
    EXPECT_EQ(b.LastUndoKind(), CQxEditCore::kUndoDeletedBack);
    EXPECT_EQ(pctest::Utf8(b.UndoText()), "太郎");
    ASSERT_TRUE(b.Undo());
    EXPECT_EQ(pctest::Utf8(b.Text()), "山田太郎");
    EXPECT_EQ(pctest::Utf8(b.SelectedText()), "太郎");
}

TEST_F(EditCoreTest, SurrogatePairsMoveAndDeleteWhole) {
    core.SetText(u"𠮷野家𩸽");
    EXPECT_EQ(core.Length(), 6);
    core.MoveCaret(0, false);
    core.MoveKey(kRight, false, false);
    EXPECT_EQ(core.Caret(), 2u);
    core.MoveCaret(1, false);  // inside the pair: the caret stays before it
    EXPECT_EQ(core.Caret(), 0u);
    core.MoveCaret(6, false);
    core.Backspace();
    EXPECT_EQ(pctest::Utf8(core.Text()), "𠮷野家");
    core.MoveCaret(0, false);
    core.DeleteKey();
    EXPECT_EQ(pctest::Utf8(core.Text()), "野家");
    core.SetText(u"a𠮷b");
    ASSERT_TRUE(core.SetSel(1, 1));  // half a pair selects the pair
    EXPECT_EQ(pctest::Utf8(core.SelectedText()), "𠮷");
}

TEST_F(EditCoreTest, WrapsJapaneseTextByTheLineBreakingRules) {
    core.SetMultiLine(true);
    core.SetWrapWidth(5 * 16 + 2);  // five full-width characters a line
    struct Case {
        const char16_t* text;
        std::vector<std::string> lines;
    } cases[] = {
        {u"あいうえおかきくけこさ", {"あいうえお", "かきくけこ", "さ"}},
        {u"東京都千代。田区", {"東京都千", "代。田区"}},
        {u"ご住所は「東京都」", {"ご住所は", "「東京都」"}},
        {u"あいうえおっと", {"あいうえ", "おっと"}},
        {u"あいうえ𠮷野", {"あいうえ𠮷", "野"}},
        {u"あいうえおか\r\nき", {"あいうえお", "か\r\n", "き"}},
        {u"abcdefghij", {"abcdefghij"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(pctest::Utf8(c.text));
        core.SetText(c.text);
        EXPECT_EQ(LineTexts(), c.lines);
        EXPECT_EQ(core.Text(), c.text);  // wrapping never changes the text
    }
    // Wrapping the surrogate-heavy text never starts a line inside a pair.
    core.SetWrapWidth(3 * 16 + 2 + 8);
    core.SetText(u"a𠮷𠮷𠮷𠮷𠮷𠮷𠮷");
    for (const CQxEditCore::Line& line : core.Lines())
        EXPECT_FALSE(core.Text()[line.start] >= 0xDC00 && core.Text()[line.start] <= 0xDFFF);
}

TEST_F(EditCoreTest, BackspaceAtAWrappedLineStartDeletesTheCharacterAbove) {
    core.SetMultiLine(true);
    core.SetWrapWidth(5 * 16 + 2);
    core.SetText(u"あいうえおかき");
    ASSERT_EQ(core.LineCount(), 2);
    core.MoveCaret(core.Lines()[1].start, false);
    EXPECT_EQ(core.CaretLine(), 1);
    EXPECT_EQ(core.CaretColumn(), 0);
    core.Backspace();
    EXPECT_EQ(pctest::Utf8(core.Text()), "あいうえかき");
    // End of a wrapped line stops before its last character (the wrap point
    // is shared with the next line).
    core.SetText(u"あいうえおかき");
    core.MoveCaret(0, false);
    core.MoveKey(kEnd, false, false);
    EXPECT_EQ(core.Caret(), 4u);
}

TEST_F(EditCoreTest, NotifiesSelectionsAndAnEmptiedText) {
    Recorder recorder;
    core.SetListener(&recorder);
    core.SetChangeNotification(true);
    core.TypeChar(u"田");
    core.TypeChar(u"中");
    core.MoveKey(kHome, true, false);
    core.DeleteKey();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"char 田", "char 中", "sel", "unsel", "empty"}));
    recorder.events.clear();
    core.SetChangeNotification(false);
    core.TypeChar(u"x");
    core.Backspace();
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(EditCoreTest, LineQueriesCountBreaksAsTwo) {
    core.SetMultiLine(true);
    core.SetText(u"郵便\r\n番号\r\n");
    ASSERT_EQ(core.LineCount(), 3);
    EXPECT_EQ(core.LineEndOffset(0), 4);
    EXPECT_EQ(core.LineEndOffset(1), 8);
    EXPECT_EQ(core.LineEndOffset(3), 0);
    EXPECT_EQ(core.LineLengthWithBreak(0), 4);
    EXPECT_EQ(core.LineLengthWithBreak(2), 0);
    EXPECT_EQ(core.LineLengthWithBreak(3), -1);
    EXPECT_EQ(core.LineFromChar(4), 1);
    EXPECT_EQ(core.LineFromChar(4, false), 0);
    EXPECT_EQ(core.LineFromChar(8), 2);  // the length: the last line
    EXPECT_EQ(core.LineFromChar(9), -1);
    EXPECT_EQ(core.LineFromChar(-1), -1);
    ASSERT_TRUE(core.SetSel(4, 5));
    EXPECT_EQ(pctest::Utf8(core.SelectedText()), "番号");
    EXPECT_FALSE(core.SetSel(2, 8));
    EXPECT_EQ(pctest::Utf8(core.LineText(0, true)), "郵便\r\n");
    EXPECT_EQ(core.OffsetOf(-1, -1), 8u);
    EXPECT_EQ(core.OffsetOf(7, 0), 8u);
}

TEST_F(EditCoreTest, ColumnAtAPixelRoundsToTheNearerEdge) {
    CQxEditCore e;
    e.SetMeasure([](std::u16string_view) { return 10; });
    e.SetText(u"abcd");
    EXPECT_EQ(e.ColumnAtX(0, 3 + 14), 1);
    EXPECT_EQ(e.ColumnAtX(0, 3 + 15), 2);
    EXPECT_EQ(e.ColumnAtX(0, 2), 0);
    EXPECT_EQ(e.ColumnAtX(0, 500), 4);
    EXPECT_EQ(e.XOf(2), 23);
}

TEST_F(EditCoreTest, WordsFollowTheScript) {
    core.SetText(u"東京都の住所 ABC");
    std::vector<std::size_t> stops;
    core.MoveCaret(0, false);
    while (core.MoveKey(kRight, false, true))
        stops.push_back(core.Caret());
    EXPECT_EQ(stops, (std::vector<std::size_t>{3, 4, 7, 10}));
    core.MoveKey(kLeft, false, true);
    EXPECT_EQ(core.Caret(), 7u);
    core.SelectWordAt(5);
    EXPECT_EQ(pctest::Utf8(core.SelectedText()), "住所");
    core.SelectWordAt(6);  // on the space: no word
    EXPECT_EQ(pctest::Utf8(core.SelectedText()), "住所");
}

TEST_F(EditCoreTest, ReadOnlyRefusesEditsButKeepsSetText) {
    core.SetReadOnly(true);
    core.SetText(u"株式会社");
    EXPECT_EQ(pctest::Utf8(core.Text()), "株式会社");
    EXPECT_EQ(core.Caret(), 0u);
    EXPECT_EQ(core.TypeChar(u"x"), CQxEditCore::kNothing);
    EXPECT_EQ(core.InsertFiltered(u"x"), 0);
    core.SelectAll();
    EXPECT_FALSE(core.DeleteSelection());
    EXPECT_FALSE(core.Backspace());
    EXPECT_EQ(pctest::Utf8(core.Text()), "株式会社");
}

TEST_F(EditCoreTest, PasswordTextIsMaskedAndMeasuredAsTheMask) {
    core.SetText(u"ひみつ");
    core.SetPasswordChar(u'*');
    EXPECT_EQ(pctest::Utf8(core.DisplayText(0, 3)), "***");
    EXPECT_EQ(core.LineWidth(0), 24);
    EXPECT_EQ(pctest::Utf8(core.Text()), "ひみつ");
}

}  // namespace
