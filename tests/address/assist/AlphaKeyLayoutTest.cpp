#include <gtest/gtest.h>

#include <string>

#include "TestText.h"
#include "address/assist/core/AlphaKeyLayout.h"
#include "address/assist/core/KanaKeys.h"

namespace {

using namespace qn::assist;

// The cells of a set as "text/span" joined by " ", a covered or empty cell as "-".
std::string DescribeSymbolCells(const SymbolCells& cells) {
    std::string text;
    for (const SymbolCell& cell : cells) {
        if (!text.empty())
            text += ' ';
        text += cell.span == 0 ? "-" : pctest::Utf8(std::u16string(cell.text)) + "/" + std::to_string(cell.span);
    }
    return text;
}

TEST(AlphaKeyLayoutTest, TheKeyFlagsChooseTheSymbolSetAndWideKeysCoverTheCellsAfterThem) {
    struct Case {
        const char* why;
        int flags;
        const char* cells;
    } cases[] = {
        {"address (the postal code and address fields)", 32,
         "丁目/2 - 番/1 号/1 番地/2 - の/1 室/1 階/1 Ｆ/1 - - - - - - - - - - - - - - - - - - - - - -"},
        {"address wins over mail", 48,
         "丁目/2 - 番/1 号/1 番地/2 - の/1 室/1 階/1 Ｆ/1 - - - - - - - - - - - - - - - - - - - - - -"},
        {"mail and web", 16,
         "@/1 ./1 ~/1 //1 _/1 -/1 (/1 )/1 http:///3 - - www./2 - jp/1 ac.jp/2 - co.jp/2 - go.jp/2 - gr.jp/2 - "
         "ne.jp/2 - or.jp/2 - com/2 - net/2 - org/2 -"},
        {"general", 0,
         "@/1 ./1 ~/1 //1 _/1 -/1 (/1 )/1 !/1 \"/1 #/1 $/1 %/1 &/1 '/1 ^/1 */1 +/1 =/1 ,/1 \\/1 `/1 ;/1 :/1 "
         "?/1 ･/1 [/1 ]/1 {/1 }/1 </1 >/1"},
        {"kanji digits and upper case keep the general set", 5,
         "@/1 ./1 ~/1 //1 _/1 -/1 (/1 )/1 !/1 \"/1 #/1 $/1 %/1 &/1 '/1 ^/1 */1 +/1 =/1 ,/1 \\/1 `/1 ;/1 :/1 "
         "?/1 ･/1 [/1 ]/1 {/1 }/1 </1 >/1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DescribeSymbolCells(SymbolCellsFor(c.flags)), c.cells) << c.why;
}

TEST(AlphaKeyLayoutTest, KeysShowTheirCharacterInTheKindAndCaseChosen) {
    EXPECT_TRUE(KeysInUpperCase(1));
    EXPECT_FALSE(KeysInUpperCase(5));  // upper case only as the whole value
    EXPECT_FALSE(KeysInUpperCase(33));
    EXPECT_TRUE(KeysInKanjiDigits(5));
    EXPECT_FALSE(KeysInKanjiDigits(32));

    struct Case {
        std::u16string shown, expected;
    } cases[] = {
        {DigitKeyText(5, false, kAlphaHalfWidth), u"5"},
        {DigitKeyText(5, false, kAlphaFullWidth), u"５"},
        {DigitKeyText(0, true, kAlphaHalfWidth), u"〇"},
        {DigitKeyText(9, true, kAlphaFullWidth), u"九"},
        {DigitKeyText(10, false, kAlphaHalfWidth), u""},
        {LetterKeyText('F', true, kAlphaHalfWidth), u"F"},
        {LetterKeyText('F', false, kAlphaHalfWidth), u"f"},
        {LetterKeyText('Z', false, kAlphaFullWidth), u"ｚ"},
        {LetterKeyText('a', true, kAlphaHalfWidth), u""},
        {SymbolKeyText(u"http://", kAlphaHalfWidth), u"http://"},
        {SymbolKeyText(u"http://", kAlphaFullWidth), u"ｈｔｔｐ：／／"},
        {SymbolKeyText(u"丁目", kAlphaFullWidth), u"丁目"},
        {SymbolKeyText(u"･", kAlphaFullWidth), u"・"},
        {SymbolKeyText(u"-", kAlphaFullWidth), u"－"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pctest::Utf8(c.shown), pctest::Utf8(c.expected));
}

TEST(AlphaKeyLayoutTest, TheFieldsInputStyleChoosesTheKind) {
    struct Case {
        int panel, style, current, kind;
    } cases[] = {
        {kKanaPanel, 4, kKanaHiragana, kKanaUnconfirmed},   {kKanaPanel, 5, kKanaHiragana, kKanaFullKatakana},
        {kKanaPanel, 6, kKanaHiragana, kKanaHalfKatakana},  {kKanaPanel, 0, kKanaFullKatakana, kKanaFullKatakana},
        {kKanaPanel, 7, kKanaHalfKatakana, kKanaHalfKatakana}, {kAlphaPanel, 4, kAlphaHalfWidth, kAlphaFullWidth},
        {kAlphaPanel, 5, kAlphaHalfWidth, kAlphaFullWidth}, {kAlphaPanel, 7, kAlphaHalfWidth, kAlphaFullWidth},
        {kAlphaPanel, 6, kAlphaFullWidth, kAlphaHalfWidth}, {kAlphaPanel, 0, kAlphaFullWidth, kAlphaHalfWidth},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KindForInputStyle(c.panel, c.style, c.current), c.kind) << c.panel << " " << c.style;
}

}  // namespace
