// The on-screen kana keyboard's keys: the text a key gives in each character
// kind, and the voiced marks joined with the kana before the caret.
#include <gtest/gtest.h>

#include <string>

#include "address/assist/core/KanaKeys.h"

namespace {

using namespace qn::assist;

std::string Utf8(const std::u16string& text) {
    std::string out;
    for (char16_t ch : text) {
        const unsigned c = ch;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

TEST(KanaKeys, AKeyGivesItsKanaInTheChosenKind) {
    const struct {
        const char16_t* caption;
        int kind;
        const char16_t* text;
    } cases[] = {
        {u"ぱ", kKanaHiragana, u"ぱ"},        {u"ぱ", kKanaFullKatakana, u"パ"},
        {u"ぱ", kKanaHalfKatakana, u"ﾊﾟ"},    {u"ば", kKanaHalfKatakana, u"ﾊﾞ"},
        {u"が", kKanaHalfKatakana, u"ｶﾞ"},    {u"ぢ", kKanaFullKatakana, u"ヂ"},
        {u"っ", kKanaHalfKatakana, u"ｯ"},     {u"ー", kKanaHalfKatakana, u"ｰ"},
        {u"ゐ", kKanaHalfKatakana, u"ヰ"},    {u"ゑ", kKanaHalfKatakana, u"ヱ"},
        {u"゛", kKanaHalfKatakana, u"ﾞ"},     {u"゜", kKanaHalfKatakana, u"ﾟ"},
        {u"。", kKanaHalfKatakana, u"｡"},     {u"ゆ", kKanaUnconfirmed, u"ゆ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(KanaKeyText(c.caption, c.kind)), Utf8(c.text)) << Utf8(c.caption) << " kind " << c.kind;
}

TEST(KanaKeys, AVoicedMarkJoinsTheKanaBeforeIt) {
    const struct {
        const char16_t* before;
        const char16_t* caption;
        int kind;
        std::size_t replaced;
        const char16_t* text;
    } cases[] = {
        {u"たか", u"゛", kKanaHiragana, 1, u"が"},
        {u"は", u"゜", kKanaHiragana, 1, u"ぱ"},
        {u"ハ", u"゛", kKanaFullKatakana, 1, u"バ"},
        {u"ホ", u"゜", kKanaHiragana, 1, u"ポ"},          // the kana keeps its own kind
        {u"ウ", u"゛", kKanaFullKatakana, 1, u"ヴ"},
        {u"ﾊ", u"゛", kKanaHalfKatakana, 0, u"ﾞ"},        // ﾊﾞ is the half-width voiced form
        {u"ﾀｶﾊ", u"゜", kKanaHalfKatakana, 0, u"ﾟ"},
        {u"ﾊ", u"゛", kKanaHiragana, 0, u"ﾞ"},            // no full-width mark after a half-width kana
        {u"か", u"゜", kKanaHiragana, 0, u"゜"},          // か takes no ゜
        {u"ば", u"゛", kKanaHiragana, 0, u"゛"},          // already voiced
        {u"ﾊﾞ", u"゛", kKanaHalfKatakana, 0, u"ﾞ"},
        {u"三重県", u"゛", kKanaHiragana, 0, u"゛"},
        {u"𠮷", u"゛", kKanaHiragana, 0, u"゛"},          // a surrogate pair is left whole
        {u"", u"゛", kKanaHiragana, 0, u"゛"},
        {u"は", u"ぱ", kKanaHiragana, 0, u"ぱ"},          // only marks join
    };
    for (const auto& c : cases) {
        const KanaInsertion insertion = KanaKeyInsertion(c.before, c.caption, c.kind);
        EXPECT_EQ(insertion.replaceBefore, c.replaced) << Utf8(c.before) << " + " << Utf8(c.caption);
        EXPECT_EQ(Utf8(insertion.text), Utf8(c.text)) << Utf8(c.before) << " + " << Utf8(c.caption);
    }
}

}  // namespace
