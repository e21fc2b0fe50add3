// Which records a card print run chooses and which the filter leaves out:
// deceased people, "×" and "済" marks per side, mourning notices of the
// receive year, over a real address book in list order.
#include "print/CardPrintJob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PrintTestSupport.h"

namespace {

constexpr int kRelationItem = 17, kFrontPrintedItem = 10, kBackPrintedItem = 11;
constexpr int kYear = 2027;

void SetItem(int rid, int item, const std::u16string& text)
{
    CSprData v;
    v.SetText(text);
    ASSERT_NE(ADL_ChgRecordItem(rid, 2, item, v), -1);
}

class CardPrintChoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ADL_AppInit(), 0);
        // 山田, 髙橋, 山﨑, 佐藤, 比嘉 in list order.
        ids = printtest::AddToBook(printtest::SampleRecords());
        ASSERT_EQ(ids.size(), 5u);
        SetItem(ids[1], kRelationItem, u"(故)父");       // 髙橋: deceased
        SetItem(ids[2], kFrontPrintedItem, u"済");       // 山﨑: front printed
        SetItem(ids[3], kBackPrintedItem, u"×");         // 佐藤: never the back
        const ADLT_MIMAI_DATA mourning{kYear, 0, 2};     // 比嘉: mourning notice
        ASSERT_NE(ADL_SetMimaiDataOne(ids[4], 1, &mourning), -1);
        // A relation that only mentions (故) later is not deceased.
        SetItem(ids[0], kRelationItem, u"友人(故人の知人)");
    }
    void TearDown() override { ADL_AppTerm(); }

    std::vector<int> Expect(std::initializer_list<int> indexes) const
    {
        std::vector<int> out;
        for (int i : indexes)
            out.push_back(ids[static_cast<std::size_t>(i)]);
        return out;
    }

    std::vector<int> Ids(const std::vector<int>& indexes) const
    {
        std::vector<int> out;
        for (int i : indexes)
            out.push_back(ids[static_cast<std::size_t>(i)]);
        return out;
    }

    std::vector<int> ids;
};

TEST_F(CardPrintChoiceTest, FilterPerSideAndOption)
{
    struct Case {
        const char* name;
        int side;
        bool skipPrinted, skipMourning;
        int receiveYear;
        std::vector<int> printed, skipped;
    };
    const Case cases[] = {
        {"front, nothing skipped by option", 0, false, false, kYear, {0, 2, 3, 4}, {1}},
        {"front, printed skipped", 0, true, false, kYear, {0, 3, 4}, {1, 2}},
        {"front, mourning skipped", 0, false, true, kYear, {0, 2, 3}, {1, 4}},
        {"mourning of another year", 0, false, true, kYear - 1, {0, 2, 3, 4}, {1}},
        {"back: × leaves 佐藤 out, 済 is the front's", 1, true, false, kYear, {0, 2, 4}, {1, 3}},
    };
    for (const Case& c : cases) {
        CardPrintChoice choice;
        choice.range = CardPrintChoice::kAllShown;
        choice.filter = {c.skipPrinted, c.skipMourning, c.receiveYear};
        std::vector<int> skipped;
        const auto chosen = ChoosePrintRecords(choice, c.side, &skipped);
        ASSERT_TRUE(chosen.has_value()) << c.name;
        std::vector<int> wantPrinted, wantSkipped;
        for (int i : c.printed)
            wantPrinted.push_back(ids[static_cast<std::size_t>(i)]);
        for (int i : c.skipped)
            wantSkipped.push_back(ids[static_cast<std::size_t>(i)]);
        EXPECT_EQ(*chosen, wantPrinted) << c.name;
        EXPECT_EQ(skipped, wantSkipped) << c.name;
    }
}

// 喪 means the same in the send and the receive column of the year's New
// Year cards; ○, another year and another kind do not keep a card back.
TEST_F(CardPrintChoiceTest, MourningInEitherColumnOfTheYearKeepsTheCardBack)
{
    struct Case {
        const char* name;
        int kind;
        ADLT_MIMAI_DATA cell;
        bool printed;
    };
    const Case cases[] = {
        {"喪 in 送", 1, {kYear, 2, 0}, false},
        {"喪 in 受", 1, {kYear, 0, 2}, false},
        {"喪 in both", 1, {kYear, 2, 2}, false},
        {"○ in 送 and 受", 1, {kYear, 1, 1}, true},
        {"喪 in 送 of the year before", 1, {kYear - 1, 2, 0}, true},
        {"○ in 送 of 暑中見舞", 2, {kYear, 1, 0}, true},
    };
    for (const Case& c : cases) {
        const std::vector<int> fresh = printtest::AddToBook({printtest::SampleRecords()[3]});
        ASSERT_EQ(fresh.size(), 1u);
        ASSERT_NE(ADL_SetMimaiDataOne(fresh[0], c.kind, &c.cell), -1) << c.name;
        CardPrintChoice choice;
        choice.range = CardPrintChoice::kAllShown;
        choice.filter = {false, true, kYear};
        const auto chosen = ChoosePrintRecords(choice, 0, nullptr);
        ASSERT_TRUE(chosen.has_value()) << c.name;
        const bool printed = std::find(chosen->begin(), chosen->end(), fresh[0]) != chosen->end();
        EXPECT_EQ(printed, c.printed) << c.name;
        ADL_DelRecord(fresh[0]);
    }
}

TEST_F(CardPrintChoiceTest, RangesKeepListOrder)
{
    // Selected back to front: printed in list order all the same.
    for (int i : {4, 2, 0, 1})
        ASSERT_EQ(ADL_SelRecord(ids[static_cast<std::size_t>(i)], 0), 0);
    struct Case {
        const char* name;
        int range, from, to;
        std::vector<int> printed;
    };
    const Case cases[] = {
        {"selection", CardPrintChoice::kSelected, 0, 0, {0, 2, 4}},
        {"positions 2-4", CardPrintChoice::kFromTo, 2, 4, {2, 3}},
        {"to beyond the list runs to its end", CardPrintChoice::kFromTo, 3, 99, {2, 3, 4}},
        {"one position", CardPrintChoice::kFromTo, 1, 1, {0}},
    };
    for (const Case& c : cases) {
        CardPrintChoice choice;
        choice.range = c.range;
        choice.rangeFrom = c.from;
        choice.rangeTo = c.to;
        std::vector<int> want;
        for (int i : c.printed)
            want.push_back(ids[static_cast<std::size_t>(i)]);
        const auto chosen = ChoosePrintRecords(choice, 0, nullptr);
        ASSERT_TRUE(chosen.has_value()) << c.name;
        EXPECT_EQ(*chosen, want) << c.name;
    }
}

TEST_F(CardPrintChoiceTest, CardShownIsLeftOutOnlyWhenDeceased)
{
    CardPrintChoice choice;
    choice.range = CardPrintChoice::kShownCard;
    choice.filter = {true, true, kYear};
    // 山﨑 is printed and 比嘉 in mourning: the card shown prints anyway.
    for (int i : {2, 4}) {
        ASSERT_NE(ADL_JmpRecord(ids[static_cast<std::size_t>(i)]), 0);
        EXPECT_EQ(ChoosePrintRecords(choice, 0, nullptr), Expect({i}));
    }
    ASSERT_NE(ADL_JmpRecord(ids[1]), 0);
    std::vector<int> skipped;
    EXPECT_EQ(ChoosePrintRecords(choice, 0, &skipped), std::vector<int>{});
    EXPECT_EQ(skipped, Expect({1}));
}

TEST_F(CardPrintChoiceTest, TwoSidedRecordsPassTheFilterForBothSides)
{
    struct Case {
        const char* name;
        bool skipPrinted;
        std::vector<int> printed, skipped;
    };
    // 山﨑's front is printed, his back is not: with printed records
    // skipped he is left out all the same. 佐藤's back is "×".
    const Case cases[] = {
        {"printed records skipped", true, {0, 4}, {1, 2, 3}},
        {"printed records printed again", false, {0, 2, 4}, {1, 3}},
    };
    for (const Case& c : cases) {
        CardPrintChoice choice;
        choice.range = CardPrintChoice::kAllShown;
        choice.filter = {c.skipPrinted, false, kYear};
        std::vector<int> skipped;
        const auto chosen = ChooseBothSidesRecords(choice, &skipped);
        ASSERT_TRUE(chosen.has_value()) << c.name;
        EXPECT_EQ(*chosen, Ids(c.printed)) << c.name;
        EXPECT_EQ(skipped, Ids(c.skipped)) << c.name;
    }
    // The card shown prints unfiltered, even a deceased person's.
    CardPrintChoice shown;
    shown.range = CardPrintChoice::kShownCard;
    shown.filter = {true, true, kYear};
    ASSERT_NE(ADL_JmpRecord(ids[1]), 0);
    EXPECT_EQ(ChooseBothSidesRecords(shown, nullptr), Expect({1}));
}

}  // namespace
