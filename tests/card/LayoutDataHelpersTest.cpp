/*
 * Runs the small text, number and size helpers behind card layouts through tables of inputs and a
 * few direct checks. Each test stands alone. String outputs start with marker text, which tells a
 * helper that leaves them alone from one that clears them.
 */
#include "card/LayoutDataHelpers.h"

#include <gtest/gtest.h>

#include "card/DecimalValue.h"

namespace {

// The name has to match right up to the comma, so a blank before ",12" already prevents the
// replacement. What follows the comma is carried over unchanged.
TEST(LayoutDataHelpers, ConnectedFontsBecomeTheirPlainFormKeepingTheSize) {
    struct Case {
        const wchar_t* spec;
        bool replaced;
        const wchar_t* out;
    } const cases[] = {
        {L"CRC&G流麗連綿体,12", true, L"CRC&G流麗行書体,12"},
        {L"AR行楷連綿体H", true, L"AR行楷書体H"},
        {L"AR祥南真筆行書連綿体M,10.5,太字", true, L"AR祥南真筆行書体M,10.5,太字"},
        {L"ＭＳ 明朝,12", false, L"untouched"},
        {L"CRC&G流麗連綿体 ,12", false, L"untouched"},
        {L"", false, L"untouched"},
    };
    for (const Case& c : cases) {
        std::wstring out = L"untouched";
        EXPECT_EQ(SubstituteConnectedFont(c.spec, out), c.replaced);
        EXPECT_EQ(out, c.out);
    }
}

// The head keeps the blank, and later blanks stay in the tail. When nothing follows the blank, the
// head is emptied and the tail gets the whole text.
TEST(LayoutDataHelpers, NamesSplitAtTheirFirstBlank) {
    struct Case {
        const wchar_t* text;
        bool split;
        const wchar_t* head;
        const wchar_t* tail;
    } const cases[] = {
        {L"山田　太郎", true, L"山田　", L"太郎"},
        {L"Yamada Taro", true, L"Yamada ", L"Taro"},
        {L"髙橋　〜　様", true, L"髙橋　", L"〜　様"},
        {L"山田太郎", false, L"", L"山田太郎"},
        {L"山田太郎　", false, L"", L"山田太郎　"},  // the blank is the last character
        {L"", false, L"", L""},
    };
    for (const Case& c : cases) {
        std::wstring head = L"x", tail = L"y";
        EXPECT_EQ(SplitAtFirstBlank(c.text, head, tail), c.split);
        EXPECT_EQ(head, c.head);
        EXPECT_EQ(tail, c.tail);
    }
    // Without a blank the result is the text's length, here 5, not npos.
    EXPECT_EQ(FindFirstBlank(L"三重県　津市"), 3u);
    EXPECT_EQ(FindFirstBlank(L"三重県津市"), 5u);
}

// The value is scaled / 10^places: 1275 with 2 places is 12.75. The integer part is cut toward
// zero, so -3.5 gives -3, not -4.
TEST(LayoutDataHelpers, DecimalValuesFromNumbersAndTexts) {
    struct Case {
        CDecimalValue value;
        const wchar_t* text;
        std::int32_t scaled;
        int places;
        std::int32_t integer;
    } const cases[] = {
        {CDecimalValue(L".5"), L"0.5", 5, 1, 0},
        {CDecimalValue(L"12.75"), L"12.75", 1275, 2, 12},
        {CDecimalValue(L"20"), L"20", 20, 0, 20},
        {CDecimalValue(105, 1), L"10.5", 105, 1, 10},
        {CDecimalValue(5, 2), L"0.05", 5, 2, 0},
        {CDecimalValue(-35, 1), L"-3.5", -35, 1, -3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.Format(), c.text);
        EXPECT_EQ(c.value.GetScaled(), c.scaled);
        EXPECT_EQ(c.value.GetPlaces(), c.places);
        EXPECT_EQ(c.value.GetInteger(), c.integer);
    }
    EXPECT_DOUBLE_EQ(CDecimalValue(L"10.5").GetDouble(), 10.5);
}

TEST(LayoutDataHelpers, WideBuffersHalvesAndPaperSize) {
    wchar_t a[] = L"謹賀新年", b[] = L"謹賀新年", c[] = L"謹賀新春";
    EXPECT_EQ(CompareWideBuffers({a, 4}, {b, 4}), 0);
    // 年 (U+5E74) is below 春 (U+6625) and still gives 1, so 1 means different, not greater.
    EXPECT_EQ(CompareWideBuffers({a, 4}, {c, 4}), 1);
    EXPECT_EQ(CompareWideBuffers({a, 4}, {b, 3}), 1);
    EXPECT_EQ(CompareWideBuffers({nullptr, 0}, {a, 0}), 0);
    std::uint16_t high = 0, low = 0;
    SplitHiLo(0x12345678u, high, low);
    EXPECT_EQ(high, 0x1234);
    EXPECT_EQ(low, 0x5678);
    // MakeHiLo takes the low half first, the reverse of SplitHiLo's output order.
    EXPECT_EQ(MakeHiLo(low, high), 0x12345678u);

    PcxDocumentData record{};
    record.paperRect = {0, 0, 10000, 14800};
    EXPECT_EQ(GetDocPaperSize(record).cx, 10000);
    record.labelWord = 1;
    record.labelSize[0] = 9000;
    record.labelSize[1] = 5500;
    EXPECT_EQ(GetDocPaperSize(record).cx, 9000);
    // Orientation 1 swaps the label's sides: 9000 x 5500 becomes 5500 x 9000.
    record.paperOrientation = 1;
    EXPECT_EQ(GetDocPaperSize(record).cx, 5500);
    EXPECT_EQ(GetDocPaperSize(record).cy, 9000);
}

}  // namespace
