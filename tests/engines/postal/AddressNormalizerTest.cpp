/*
 * Pins down the text forms that address matching rests on: the folded key, the stricter key, the
 * normalised text with its map back to the input, kanji numbers, postal codes and house numbers.
 * The functions are called directly on literals and share no state between tests. The house-number
 * functions are given text that NormalizeKey has already folded, and that order matters because
 * they are tested on its output alone. U8 turns UTF-16 into UTF-8 so that a failure prints
 * readable text.
 */
#include <gtest/gtest.h>

#include "PostalTestSupport.h"
#include "postal/core/AddressNormalizer.h"

using namespace qn::postal;
using postaltest::U8;

namespace {

// The label becomes the test's name through the generator at the end of the table, so it must be
// unique and made of letters and digits. The views point at string literals, which live as long as
// the program.
struct NormCase {
    const char* label;
    std::u16string_view input;
    std::u16string_view expected;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const NormCase& c, std::ostream* os) { *os << c.label; }

class NormalizeAddressTest : public testing::TestWithParam<NormCase> {};

TEST_P(NormalizeAddressTest, GivesTheMatchingForm)
{
    EXPECT_EQ(U8(NormalizeKey(GetParam().input)), U8(GetParam().expected));
}

// Several rows come in pairs that mark where a rule stops. A ケ goes between two kanji (阿佐ヶ谷 gives
// 阿佐谷) but stays at the end or before kana. A kanji numeral becomes digits before a marker such as
// 丁目, 条 or 番地, while 千代田 keeps its 千. A long vowel mark is a hyphen after a digit, not inside
// センター.
INSTANTIATE_TEST_SUITE_P(Rules, NormalizeAddressTest,
    testing::Values(
        NormCase{"Plain", u"東京都千代田区千代田", u"東京都千代田区千代田"},
        NormCase{"SmallKe", u"霞ヶ関", u"霞関"},
        NormCase{"HiraganaGa", u"霞が関", u"霞関"},
        NormCase{"KatakanaGa", u"自由ガ丘", u"自由丘"},
        NormCase{"HalfWidthKe", u"自由ｹ丘", u"自由丘"},
        NormCase{"KeBetweenKanjiLeftOut", u"阿佐ヶ谷", u"阿佐谷"},
        NormCase{"KeAtTheEndStays", u"三ケ", u"三ケ"},
        NormCase{"KeBeforeKanaStays", u"ケヤキ台", u"ケヤキ台"},
        NormCase{"HiraganaNo", u"虎の門", u"虎ノ門"},
        NormCase{"KanjiNo", u"森之宮", u"森ノ宮"},
        NormCase{"SmallTsu", u"三ッ沢", u"三ツ沢"},
        NormCase{"KyotoAgaru", u"烏丸通二条上がる", u"烏丸通2条上ル"},
        NormCase{"KyotoAgaruShort", u"烏丸通二条上る", u"烏丸通2条上ル"},
        NormCase{"KyotoSagaru", u"寺町通御池下がる", u"寺町通御池下ル"},
        NormCase{"KyotoHigashiIru", u"四条通烏丸東入る", u"4条通烏丸東入"},
        NormCase{"KyotoNishiIruKatakana", u"今出川通寺町西入ル", u"今出川通寺町西入"},
        NormCase{"OazaAndAza", u"大字上野字北", u"上野北"},
        NormCase{"KanjiChome", u"緑町三丁目３０－８", u"緑町3丁目30-8"},
        NormCase{"KanjiJo", u"北六条東", u"北6条東"},
        NormCase{"KanjiTensBanchi", u"二十三番地", u"23番地"},
        NormCase{"KanjiWithoutMarker", u"千代田", u"千代田"},
        NormCase{"Spaces", u"東京都　千代田区 丸の内\t", u"東京都千代田区丸ノ内"},
        NormCase{"FullWidthLetters", u"ＡｂＣビル", u"ABCビル"},
        NormCase{"LongVowelAfterDigit", u"１ー２", u"1-2"},
        NormCase{"LongVowelInWord", u"センター", u"センター"},
        NormCase{"DashForms", u"1−2‐3ｰ4", u"1-2-3-4"},
        NormCase{"PostMark", u"〒100", u"100"}),
    [](const testing::TestParamInfo<NormCase>& info) { return std::string(info.param.label); });

// The strict key still makes ヶ and ケ one letter but does not drop it, and it leaves 之 as written.
// That keeps 榴ケ岡 and 榴岡 apart, which the loose key turns into the same text.
TEST(NormalizeAddressStrict, KeepsTheSpellingsThatTheKeyFolds)
{
    EXPECT_EQ(U8(StrictKey(u"榴ヶ岡")), "榴ケ岡");
    EXPECT_EQ(U8(StrictKey(u"日之出")), "日之出");
    EXPECT_NE(StrictKey(u"榴ケ岡"), StrictKey(u"榴岡"));
    EXPECT_EQ(NormalizeKey(u"榴ケ岡"), NormalizeKey(u"榴岡"));
}

TEST(NormalizeAddressOrigin, ADroppedKeLeavesTheOtherSpans)
{
    const NormalizedText n = NormalizeAddress(u"阿佐ヶ谷北");
    ASSERT_EQ(U8(n.text), "阿佐谷北");
    // The input positions are 阿 0, 佐 1, ヶ 2, 谷 3, so a dropped character leaves a gap in the map
    // and does not shift what follows.
    EXPECT_EQ(n.begin[2], 3u);  // 谷 after the ヶ
    EXPECT_EQ(U8(n.input), "阿佐ヶ谷北");
}

TEST(NormalizeAddressOrigin, MapsEveryCharacterToItsInputSpan)
{
    const NormalizedText n = NormalizeAddress(u"大字上野 三丁目");
    ASSERT_EQ(U8(n.text), "上野3丁目");
    // 上 is the third input character (after 大字); 3 comes from 三; the space is gone.
    EXPECT_EQ(n.begin[0], 2u);
    // Spans are half open: the blank is input 4, 三 is 5 to 6, and 丁 starts at 6.
    EXPECT_EQ(n.begin[2], 5u);
    EXPECT_EQ(n.end[2], 6u);
    EXPECT_EQ(n.begin[3], 6u);
}

// Three input characters become two digits, so the digits cannot map one to one: the first begins
// at 0, the last ends at 3, and 番 begins where the run ended.
TEST(NormalizeAddressOrigin, AMultiDigitValueSharesTheRunsSpan)
{
    const NormalizedText n = NormalizeAddress(u"二十三番");
    ASSERT_EQ(U8(n.text), "23番");
    EXPECT_EQ(n.begin[0], 0u);
    EXPECT_EQ(n.end[1], 3u);
    EXPECT_EQ(n.begin[2], 3u);
}

// Multipliers add up (三万二千 is 3 x 10000 + 2 x 1000), a bare 十 counts as one ten, and a run without
// multipliers is read by position, so 一〇二 is 102.
TEST(KanjiNumber, ValuesByDigitsAndMultipliers)
{
    const std::pair<std::u16string_view, std::uint64_t> cases[] = {
        {u"二十三", 23}, {u"百五", 105}, {u"三万二千", 32000}, {u"十", 10}, {u"〇", 0}, {u"一〇二", 102}};
    for (const auto& [run, value] : cases) {
        EXPECT_EQ(KanjiNumberValue(run), value) << U8(run);
    }
}

// Exactly seven digits are needed once mark, hyphen and blank are set aside. The value is a plain
// integer, so 004-0000 comes back as 40000 and its leading zeros are lost.
TEST(PostalCode, AcceptsTheUsualFormsAndRefusesTheRest)
{
    const std::pair<std::u16string_view, std::optional<std::uint32_t>> cases[] = {
        {u"1000001", 1000001},      {u"100-0001", 1000001},   {u"１００－０００１", 1000001},
        {u"〒100-0001", 1000001},   {u"004-0000", 40000},     {u"100-00011", std::nullopt},
        {u"100000", std::nullopt},  {u"", std::nullopt},      {u"abc0001", std::nullopt},
        {u"1000001x", std::nullopt}, {u"100 0001", 1000001}};
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(ParsePostalCode(text), value) << U8(text);
    }
}

// The text is rewritten in place and the result tells whether it was taken as a code. Three digits
// alone count as one and get no hyphen; a refused text must come back unchanged.
TEST(PostalCode, StoredForm)
{
    struct {
        std::u16string text;
        bool code;
        std::u16string stored;
    } const cases[] = {
        {u"1000001", true, u"100-0001"},          {u"100-0001", true, u"100-0001"},
        {u"〒１００－０００１", true, u"100-0001"}, {u"〒 060 0042", true, u"060-0042"},
        {u"１００", true, u"100"},                 {u"〒100", true, u"100"},
        {u"100-00", false, u"100-00"},            {u"東京都港区", false, u"東京都港区"},
        {u"100-00011", false, u"100-00011"},      {u"", false, u""},
        // Eight units that only look like the stored form.
        {u"1000-001", true, u"100-0001"},         {u"100-000a", false, u"100-000a"},
        {u"100ー0001", true, u"100-0001"},         {u"１00-0001", true, u"100-0001"}};
    for (const auto& c : cases) {
        std::u16string text = c.text;
        EXPECT_EQ(ToPostalCodeForm(text), c.code) << U8(c.text);
        EXPECT_EQ(text, c.stored) << U8(c.text);
    }
}

// The length covers the mark, the code and a following blank in UTF-16 units: 〒 1, 100-0001 8,
// blank 1, together 10. Zero means that no code leads the text.
TEST(PostalCode, WrittenInFrontOfAnAddress)
{
    struct {
        std::u16string_view text;
        std::size_t length;
        std::uint32_t code;
    } const cases[] = {
        {u"〒100-0001 東京都", 10, 1000001},     {u"〒１００－０００１　東京都", 10, 1000001},
        {u"100ー0001東京都", 8, 1000001},        {u"〒1000001東京都", 8, 1000001},
        {u" 〒 060-0042", 11, 600042},           {u"1000001東京都", 0, 0},  // bare digits: a house number
        {u"100-00012", 0, 0},                    {u"〒100-001 東京都", 0, 0},
        {u"東京都〒100-0001", 0, 0},             {u"", 0, 0}};
    for (const auto& c : cases) {
        std::uint32_t code = 0;
        EXPECT_EQ(LeadingPostalCodeLength(c.text, &code), c.length) << U8(c.text);
        EXPECT_EQ(code, c.code) << U8(c.text);
    }
    // The spans of what follows still point into the whole text.
    const NormalizedText n = NormalizeFullAddress(u"〒100-0001 東京都");
    EXPECT_EQ(U8(n.text), "東京都");
    EXPECT_EQ(n.begin[0], 10u);
}

TEST(HouseNumbers, OneNotationForEveryWayOfWritingThem)
{
    const std::pair<std::u16string_view, const char*> cases[] = {
        {u"2丁目7番2号", "2-7-2"},       {u"２－７－２", "2-7-2"},          {u"二丁目七番二号", "2-7-2"},
        {u"２丁目７－２", "2-7-2"},      {u"1丁目3番地3号", "1-3-3"},       {u"3番地の5", "3-5"},
        {u"2丁目 山田ビル", "2山田ビル"}, {u"25番18号合同庁舎", "25-18合同庁舎"}, {u"１－１－１パレスビル", "1-1-1パレスビル"}, {u"8号ノリタケ", "8ノリタケ"}};
    for (const auto& [text, key] : cases) {
        EXPECT_EQ(U8(HouseNumberKey(NormalizeKey(text))), key) << U8(text);
    }
    // Lengths are counted in the normalised text: 2丁目1番地 is 1 + 2 + 1 + 2 = 6 units, and the
    // building name after it is left out.
    EXPECT_EQ(HouseNumberLength(NormalizeKey(u"3-2-5霞が関ビル")), 5u);
    EXPECT_EQ(HouseNumberLength(NormalizeKey(u"2丁目1番地山田ビル")), 6u);
    EXPECT_EQ(HouseNumberLength(NormalizeKey(u"霞が関ビル")), 0u);
}

TEST(PostalCode, FormatsWithAHyphenAndLeadingZeros)
{
    EXPECT_EQ(U8(FormatPostalCode(1000001)), "100-0001");
    EXPECT_EQ(U8(FormatPostalCode(40000)), "004-0000");
}

}  // namespace
