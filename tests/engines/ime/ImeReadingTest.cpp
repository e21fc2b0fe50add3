#include <gtest/gtest.h>

#include <string>

#include "ime/core/ImeReading.h"
#include "misc/core/Cp932.h"
#include "TestText.h"

namespace {

using namespace qn::ime;
TEST(ImeReadingTest, ReadingComesFromTheBestSource) {
    struct Case {
        const char* label;
        std::vector<std::u16string> compositions;
        std::u16string resultReading, result, expected;
    } cases[] = {
        {"the input method's reading", {u"たなか", u"田中"}, u"ﾀﾅｶ", u"田中", u"ﾀﾅｶ"},
        {"kana seen before conversion", {u"た", u"たな", u"たなか", u"田中"}, u"", u"田中", u"たなか"},
        {"a result typed as kana", {u"すずき"}, u"", u"すずき", u"すずき"},
        {"nothing but the result", {u"ABC"}, u"", u"ABC", u"ABC"},
        {"no composition at all", {}, u"", u"髙橋", u"髙橋"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ReadingTracker tracker;
        for (const std::u16string& composition : c.compositions)
            tracker.OnComposition(composition);
        EXPECT_EQ(pctest::Utf8(tracker.OnResult(c.resultReading, c.result)), pctest::Utf8(c.expected));
        // A result ends the composition: its kana do not reach the next word.
        EXPECT_EQ(pctest::Utf8(tracker.OnResult(u"", u"東京")), "東京");
    }
}

TEST(ImeReadingTest, ReadingsAreHalfWidthKatakanaAndKeepTheirVoicing) {
    struct Case {
        std::u16string reading;
        std::size_t capacity;
        std::u16string expected;
    } cases[] = {
        {u"たなか", 129, u"ﾀﾅｶ"},
        {u"ヤマダ", 129, u"ﾔﾏﾀﾞ"},
        {u"がっこう", 129, u"ｶﾞｯｺｳ"},
        {u"ぱぴぷ", 129, u"ﾊﾟﾋﾟﾌﾟ"},
        {u"ﾀﾅｶ", 129, u"ﾀﾅｶ"},
        {u"ヴァイオリン", 129, u"ｳﾞｧｲｵﾘﾝ"},
        // Cut at the buffer: a kana never loses its mark, a pair is never split.
        {u"ヤマダ", 4, u"ﾔﾏ"},
        {u"ヤマダ", 5, u"ﾔﾏﾀﾞ"},
        {u"ア𠮷", 3, u"ｱ"},
        {u"アイウ", 0, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(pctest::Utf8(c.reading));
        EXPECT_EQ(pctest::Utf8(FormatReading(c.reading, c.capacity)), pctest::Utf8(c.expected));
    }
}

TEST(ImeReadingTest, ACompositionStillBeingTypedHasTheReadingOfItsKana) {
    struct Case {
        const char* label;
        std::u16string imeReading, composition, expected;
    } cases[] = {
        {"the input method's reading", u"タナカ", u"田中", u"ﾀﾅｶ"},
        {"voicing kept", u"ヤマザキ", u"山崎", u"ﾔﾏｻﾞｷ"},
        {"romaji letter not yet kana", u"タナk", u"たなk", u"ﾀﾅ"},
        {"full-width romaji letter", u"スズｋ", u"すずｋ", u"ｽｽﾞ"},
        {"only a romaji letter", u"k", u"k", u""},
        {"no reading: the kana typed", u"", u"みえけん", u"ﾐｴｹﾝ"},
        {"no reading: kana and a romaji letter", u"", u"ぎふけんg", u"ｷﾞﾌｹﾝ"},
        {"no reading: already converted", u"", u"三重県", u""},
        {"no reading: kana mixed with kanji", u"", u"三えけん", u""},
        {"nothing composed", u"", u"", u""},
        // Only one letter can be in progress; Latin typed on purpose stays.
        {"a Latin word in the reading", u"ABC", u"ABC", u"AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(pctest::Utf8(CompositionReading(c.imeReading, c.composition)), pctest::Utf8(c.expected));
    }
    // The popups' buffer holds 99 units: a long reading is cut whole kana at a time.
    std::u16string longReading(98, u'ア');
    longReading += u"ガ";
    EXPECT_EQ(pctest::Utf8(CompositionReading(longReading, u"")), pctest::Utf8(std::u16string(98, u'ｱ')));
    EXPECT_EQ(CompositionReading(longReading.substr(1), u"").size(), 99u);
}

TEST(ImeReadingTest, ModeWordsMapToConversionBits) {
    struct Case {
        std::uint32_t mode;
        ImeConversion expected;
    } cases[] = {
        {kImeModeHiragana, {true, true, 0x19}},
        {kImeModeKatakana, {true, true, 0x1B}},
        {kImeModeHalfKatakana, {true, true, 0x13}},
        {kImeModeWideLatin, {true, true, 0x18}},
        {kImeModeLatin, {true, true, 0x10}},
        {0x60001, {true, true, 0x09}},
        {0xA0001, {true, true, 0x00}},
        {kImeModeClosed, {true, false, 0}},
        {0xB0001, {false, false, 0}},
        {0x10002, {false, false, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ImeConversion got = ConversionOfMode(c.mode);
        EXPECT_EQ(got.valid, c.expected.valid);
        EXPECT_EQ(got.open, c.expected.open);
        EXPECT_EQ(got.bits, c.expected.bits);
    }
}

}  // namespace
