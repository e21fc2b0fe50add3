// The on-screen kana keyboard's keys: the text a key gives in each character
// kind, and the voiced marks joined with the kana before the caret.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "address/assist/core/KanaKeyLayout.h"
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

// Unconfirmed text (kind 5): each key adds to what the input method holds,
// a voiced mark joins the kana before it, and text the input method already
// converted (𠮷田, 〜) stays as it is.
TEST(KanaKeysTest, KeysAddToTheUnconfirmedTextAndItsReadingKeepsTheVoicing) {
    struct Case {
        const char16_t* composition;
        const char16_t* caption;
        const char16_t* composed;
    } keys[] = {
        {u"", u"た", u"た"},
        {u"たかは", u"し", u"たかはし"},
        {u"がい", u"ど", u"がいど"},
        {u"がいと", u"゛", u"がいど"},      // と then ゛ is ど
        {u"は", u"゜", u"ぱ"},
        {u"𠮷田", u"さ", u"𠮷田さ"},       // a converted part is not touched
        {u"𠮷", u"゛", u"𠮷゛"},           // nothing to join: the mark stands alone
        {u"〜", u"ー", u"〜ー"},           // wave dash U+301C stays, not ～ U+FF5E
    };
    for (const Case& c : keys)
        EXPECT_EQ(Utf8(ComposeKanaKey(c.composition, c.caption)), Utf8(c.composed))
            << Utf8(c.composition) << " + " << Utf8(c.caption);

    struct Reading {
        const char16_t* text;
        const char16_t* reading;
    } readings[] = {
        {u"よしだ", u"ﾖｼﾀﾞ"},
        {u"たかはし", u"ﾀｶﾊｼ"},
        {u"がいど", u"ｶﾞｲﾄﾞ"},
        {u"ガイド", u"ｶﾞｲﾄﾞ"},
        {u"ぱーく", u"ﾊﾟｰｸ"},
        {u"ゐ", u"ヰ"},                     // no half-width form
        {u"𠮷田", u"𠮷田"},
        {u"〜", u"〜"},
        {u"", u""},
    };
    for (const Reading& r : readings)
        EXPECT_EQ(Utf8(CompositionReadingOf(r.text)), Utf8(r.reading)) << Utf8(r.text);
}

// The three arrangements hold the same keys, each once, in their places.
TEST(KanaKeyLayoutTest, EveryArrangementHoldsEachKeyOnceInItsPlace) {
    struct Place {
        int arrangement, row, column;
        const char16_t* caption;
    } places[] = {
        {kKanaRows, 0, 0, u"あ"},          {kKanaRows, 1, 0, u"か"},         {kKanaRows, 2, 6, u""},
        {kKanaRows, 4, 8, u"゛"},          {kKanaRows, 4, 17, u""},          {kKanaColumnsLeft, 0, 0, u"あ"},
        {kKanaColumnsLeft, 1, 0, u"い"},   {kKanaColumnsLeft, 3, 9, u"゛"},  {kKanaColumnsLeft, 1, 7, u""},
        {kKanaColumnsRight, 0, 0, u"ゐ"},  {kKanaColumnsRight, 0, 17, u"あ"}, {kKanaColumnsRight, 4, 0, u""},
        {0, 0, 0, u"あ"},                   // no stored arrangement: the rows
        {kKanaRows, 5, 0, u""},            {kKanaRows, 0, 18, u""},          {kKanaRows, -1, 0, u""},
    };
    for (const Place& p : places)
        EXPECT_EQ(Utf8(std::u16string(KanaKeyCaption(p.arrangement, p.row, p.column))), Utf8(p.caption))
            << p.arrangement << " " << p.row << "," << p.column;

    for (int arrangement : {kKanaRows, kKanaColumnsLeft, kKanaColumnsRight}) {
        std::u16string keys;
        for (int row = 0; row < kKanaKeyRows; ++row)
            for (int column = 0; column < kKanaKeyColumns; ++column)
                keys += KanaKeyCaption(arrangement, row, column);
        EXPECT_EQ(keys.size(), 87u) << arrangement;  // 90 places, 3 without a key
        for (char16_t key : keys)
            EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 1) << arrangement << " " << Utf8(std::u16string(1, key));
        for (char16_t kana : std::u16string_view(u"あをんがぱぁっゐゑ゛゜ー、。"))
            EXPECT_NE(keys.find(kana), std::u16string::npos) << Utf8(std::u16string(1, kana));
    }
}

// Docked, the eighteen columns fold into two bands ten keys wide: each
// arrangement's plain kana above, the voiced and small kana below; every key
// keeps a cell of its own.
TEST(KanaKeyLayoutTest, DockedTheKeysFoldIntoTwoBandsTenKeysWide) {
    const auto cellOf = [](int arrangement, std::u16string_view kana, bool docked) {
        for (int row = 0; row < kKanaKeyRows; ++row)
            for (int column = 0; column < kKanaKeyColumns; ++column)
                if (KanaKeyCaption(arrangement, row, column) == kana)
                    return KanaKeyCell(arrangement, row, column, docked);
        ADD_FAILURE() << Utf8(std::u16string(kana));
        return KeyCell{-1, -1};
    };
    const struct {
        int arrangement;
        const char16_t* kana;
        int row, column;
    } cases[] = {
        {kKanaRows, u"あ", 0, 0},         {kKanaRows, u"ほ", 0, 9},         {kKanaRows, u"が", 5, 0},
        {kKanaRows, u"ぅ", 5, 7},         {kKanaRows, u"。", 9, 6},         {kKanaRows, u"ん", 4, 7},
        {kKanaColumnsLeft, u"あ", 0, 0},  {kKanaColumnsLeft, u"わ", 0, 9},  {kKanaColumnsLeft, u"ん", 2, 9},
        {kKanaColumnsLeft, u"が", 5, 0},  {kKanaColumnsLeft, u"ゐ", 5, 7},  {kKanaColumnsLeft, u"ー", 9, 6},
        // Mirrored: あ at the right of the upper band; the lower one reads ゐ ゃ ぁ … が.
        {kKanaColumnsRight, u"あ", 0, 9}, {kKanaColumnsRight, u"わ", 0, 0}, {kKanaColumnsRight, u"ゐ", 5, 0},
        {kKanaColumnsRight, u"が", 5, 7}, {kKanaColumnsRight, u"お", 4, 9},
    };
    for (const auto& c : cases) {
        const KeyCell cell = cellOf(c.arrangement, c.kana, true);
        EXPECT_EQ(cell.row, c.row) << c.arrangement << " " << Utf8(c.kana);
        EXPECT_EQ(cell.column, c.column) << c.arrangement << " " << Utf8(c.kana);
        const KeyCell floating = cellOf(c.arrangement, c.kana, false);
        EXPECT_LT(floating.row, kKanaKeyRows) << "floating: as laid out";
    }
    for (int arrangement : {kKanaRows, kKanaColumnsLeft, kKanaColumnsRight}) {
        std::vector<bool> taken(2 * kKanaKeyRows * kDockedBandColumns, false);
        for (int row = 0; row < kKanaKeyRows; ++row)
            for (int column = 0; column < kKanaKeyColumns; ++column) {
                const KeyCell cell = KanaKeyCell(arrangement, row, column, true);
                ASSERT_GE(cell.column, 0);
                ASSERT_LT(cell.column, kDockedBandColumns) << arrangement << " " << row << "," << column;
                ASSERT_GE(cell.row, 0);
                ASSERT_LT(cell.row, 2 * kKanaKeyRows);
                const std::size_t at = static_cast<std::size_t>(cell.row * kDockedBandColumns + cell.column);
                EXPECT_FALSE(taken[at]) << "two keys in one cell: " << arrangement << " " << row << "," << column;
                taken[at] = true;
            }
    }
}

// The alphanumeric keys fold the same way: digits and letters above, the
// symbol cells (rows 1-4) right under them.
TEST(KanaKeyLayoutTest, DockedTheSymbolsGoUnderTheDigitsAndLetters) {
    const struct {
        int row, column;
        bool docked;
        int placedRow, placedColumn;
    } cases[] = {
        {0, 0, true, 0, 0},  {4, 9, true, 4, 9},  {1, 10, true, 5, 0},
        {4, 17, true, 8, 7}, {1, 10, false, 1, 10}, {4, 17, false, 4, 17},
    };
    for (const auto& c : cases) {
        const KeyCell cell = AlphaKeyCell(c.row, c.column, c.docked);
        EXPECT_EQ(cell.row, c.placedRow) << c.row << "," << c.column << " docked " << c.docked;
        EXPECT_EQ(cell.column, c.placedColumn) << c.row << "," << c.column << " docked " << c.docked;
    }
}

}  // namespace
