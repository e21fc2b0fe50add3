#include <gtest/gtest.h>

#include "text/core/LineBreak.h"

namespace {

using namespace qn::text;

TEST(LineBreakTest, SurrogatePairsAreOneCharacter) {
    std::u16string text = u"a𠮷b";
    EXPECT_EQ(CharUnitsAt(text, 0), 1u);
    EXPECT_EQ(CharUnitsAt(text, 1), 2u);
    EXPECT_EQ(PreviousCharStart(text, 3), 1u);
    EXPECT_EQ(PreviousCharStart(text, 1), 0u);
    // A broken pair counts its halves one by one.
    std::u16string broken = u"x";
    broken += char16_t(0xD842);
    EXPECT_EQ(CharUnitsAt(broken, 1), 1u);
}

TEST(LineBreakTest, BreaksKeepTheLineBreakingRules) {
    struct Case {
        const char16_t* text;
        std::size_t at;        // first character that does not fit
        std::size_t expected;  // where the line breaks
    } cases[] = {
        {u"あいうえお。かき", 5, 4},     // 。 never starts a line: お goes down with it
        {u"あいうえ「かき」", 4, 4},     // 「 ends nothing: it already starts the next line
        {u"あいう「えお」", 4, 3},       // 「 would end the line: it goes down
        {u"がっこうっ", 4, 3},           // small っ never starts a line
        {u"ラーメン", 1, 1},              // only one character before: nothing to pull
        {u"ありがとう", 3, 3},            // plain text breaks where it must
        {u"。。。。。。。", 6, 6},        // a long run of closing marks breaks anyway
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::u16string_view(c.text).size());
        EXPECT_EQ(AdjustBreak(c.text, 0, c.at), c.expected);
    }
}

TEST(LineBreakTest, WordClassesSeparateScripts) {
    EXPECT_EQ(WordClassOf(u'東'), WordClass::Kanji);
    EXPECT_EQ(WordClassOf(u'の'), WordClass::Hiragana);
    EXPECT_EQ(WordClassOf(u'カ'), WordClass::Katakana);
    EXPECT_EQ(WordClassOf(u'ー'), WordClass::Katakana);
    EXPECT_EQ(WordClassOf(u'ｶ'), WordClass::Katakana);
    EXPECT_EQ(WordClassOf(u'Ａ'), WordClass::Latin);
    EXPECT_EQ(WordClassOf(u'7'), WordClass::Latin);
    EXPECT_EQ(WordClassOf(u'\u3000'), WordClass::Separator);
    EXPECT_EQ(WordClassOf(u'-'), WordClass::Symbol);
}

}  // namespace
