// The file dialog's search: names found as the user types them, the panel's
// date ranges and the conditions together.
#include <gtest/gtest.h>

#include <string>

#include "filer/core/DateRange.h"
#include "filer/core/SearchSpec.h"
#include "filer/core/SearchText.h"

namespace {

using qn::misc::CalendarDate;

struct NameCase {
    const char16_t* name;
    const char16_t* typed;
    bool found;
};

class SearchNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SearchNameTest, FoundAsTyped)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(filer::NameContains(c.name, c.typed), c.found);
}

INSTANTIATE_TEST_SUITE_P(Names, SearchNameTest, ::testing::Values(
    NameCase{u"𠮷田家の年賀状2027.pcu", u"𠮷田", true},
    NameCase{u"𠮷田家の年賀状2027.pcu", u"吉田", false},      // 𠮷 is its own character
    NameCase{u"吉田家.pcu", u"𠮷", false},
    NameCase{u"髙橋\u3000住所録.qnr", u"髙橋", true},
    NameCase{u"髙橋 住所録.qnr", u"住所録", true},
    NameCase{u"ソフト会社一覧.qnr", u"ｿﾌﾄ", true},
    NameCase{u"ｿﾌﾄ会社一覧.qnr", u"ソフト", true},
    NameCase{u"ｿﾌﾄ会社一覧.qnr", u"そふと", true},
    NameCase{u"ＡＢＣ商事.qnr", u"abc", true},
    NameCase{u"abc商事.qnr", u"ＡＢＣ", true},
    NameCase{u"年賀状２０２７.pcu", u"2027", true},
    // Voicing is part of the character.
    NameCase{u"ガイドブック.pcu", u"ｶﾞｲﾄﾞ", true},
    NameCase{u"ｶﾞｲﾄﾞﾌﾞｯｸ.pcu", u"ガイド", true},
    NameCase{u"ガイドブック.pcu", u"カイト", false},
    NameCase{u"カイト.pcu", u"ガイド", false},
    NameCase{u"ｶｲﾄ.pcu", u"ｶﾞ", false},
    NameCase{u"パン屋.pcu", u"ﾊﾟﾝ", true},
    NameCase{u"パン屋.pcu", u"バン", false},
    NameCase{u"ﾊﾞﾝ屋.pcu", u"パン", false},
    // Names written with a separate combining mark (copied from other systems).
    NameCase{u"カ\u3099イドブック.pcu", u"ガイド", true},
    NameCase{u"ハ\u309Aン屋.pcu", u"ﾊﾟﾝ", true},
    NameCase{u"ハ\u3099ン屋.pcu", u"パン", false},
    NameCase{u"ウ\u3099ァイオリン教室.qnr", u"ヴァイオリン", true},
    NameCase{u"カ\u3099イド.pcu", u"カイ", false},
    // Kanji numerals are not digits.
    NameCase{u"三重県の住所録.qnr", u"3重", false},
    NameCase{u"三重県の住所録.qnr", u"三重", true},
    NameCase{u"年賀状2027.pcu", u"", true}));

struct RangeCase {
    int choice;
    CalendarDate today;
    CalendarDate from;
    CalendarDate to;
};

class DateRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(DateRangeTest, FromAndTo)
{
    const RangeCase& c = GetParam();
    const filer::DateRange range = filer::RangeOf(c.choice, c.today);
    EXPECT_EQ(range.from.year, c.from.year);
    EXPECT_EQ(range.from.month, c.from.month);
    EXPECT_EQ(range.from.day, c.from.day);
    EXPECT_EQ(range.to.year, c.to.year);
    EXPECT_EQ(range.to.month, c.to.month);
    EXPECT_EQ(range.to.day, c.to.day);
}

INSTANTIATE_TEST_SUITE_P(Choices, DateRangeTest, ::testing::Values(
    // A Sunday's last week is the week before, not the day itself.
    RangeCase{filer::kDateRangeLastWeek, {2026, 12, 13}, {2026, 12, 6}, {2026, 12, 12}},
    RangeCase{filer::kDateRangeLastWeek, {2027, 1, 3}, {2026, 12, 27}, {2027, 1, 2}},
    RangeCase{filer::kDateRangeThisWeek, {2026, 12, 16}, {2026, 12, 13}, {2026, 12, 19}},
    RangeCase{filer::kDateRangeThisWeek, {2027, 1, 2}, {2026, 12, 27}, {2027, 1, 2}},
    RangeCase{filer::kDateRangeLastMonth, {2027, 1, 15}, {2026, 12, 1}, {2026, 12, 31}},
    RangeCase{filer::kDateRangeLastMonth, {2028, 3, 31}, {2028, 2, 1}, {2028, 2, 29}},
    RangeCase{filer::kDateRangeThisMonth, {2028, 2, 10}, {2028, 2, 1}, {2028, 2, 29}},
    RangeCase{filer::kDateRangeLastYear, {2027, 1, 1}, {2026, 1, 1}, {2026, 12, 31}},
    RangeCase{filer::kDateRangeThisYear, {2027, 6, 30}, {2027, 1, 1}, {2027, 12, 31}},
    RangeCase{filer::kDateRangeWeekToDate, {2027, 1, 3}, {2026, 12, 27}, {2027, 1, 3}},
    RangeCase{filer::kDateRangeMonthToDate, {2027, 3, 31}, {2027, 2, 28}, {2027, 3, 31}},
    RangeCase{filer::kDateRangeMonthToDate, {2028, 3, 31}, {2028, 2, 29}, {2028, 3, 31}},
    RangeCase{filer::kDateRangeMonthToDate, {2027, 1, 10}, {2026, 12, 10}, {2027, 1, 10}},
    RangeCase{filer::kDateRangeYearToDate, {2028, 2, 29}, {2027, 2, 28}, {2028, 2, 29}},
    RangeCase{filer::kDateRangeEntered, {2027, 5, 5}, {2027, 5, 5}, {2027, 5, 5}}));

struct SpecCase {
    const char16_t* name;
    CalendarDate written;
    bool listed;
};

// 年賀状 cards written in December 2026.
filer::SearchSpec DecemberCards()
{
    filer::SearchSpec spec;
    spec.flags = filer::kSearchName | filer::kSearchText | filer::kSearchDates;
    spec.namePattern = u"*.pcu";
    spec.text = u"ﾈﾝｶﾞ";
    spec.from = {2026, 12, 1};
    spec.to = {2026, 12, 31};
    return spec;
}

TEST(SearchSpec, EveryConditionInUseMustHold)
{
    const SpecCase cases[] = {
        {u"ネンガ状2027.pcu", {2026, 12, 1}, true},
        {u"ねんが2027.PCU", {2026, 12, 31}, true},
        {u"ネンガ状2027.pcu", {2027, 1, 1}, false},
        {u"ネンガ状2027.pcu", {2026, 11, 30}, false},
        {u"ネンカ状2027.pcu", {2026, 12, 15}, false},
        {u"ネンガ状2027.qnr", {2026, 12, 15}, false},
    };
    const filer::SearchSpec spec = DecemberCards();
    for (const SpecCase& c : cases)
        EXPECT_EQ(filer::SearchMatches(spec, c.name, c.written), c.listed);
}

TEST(SearchSpec, PartsNotInUseAreIgnored)
{
    filer::SearchSpec spec = DecemberCards();
    spec.flags = filer::kSearchText;
    EXPECT_TRUE(filer::SearchMatches(spec, u"ネンガ.qnr", {1999, 1, 1}));
    spec.flags = 0;
    EXPECT_FALSE(spec.Narrows());
    EXPECT_TRUE(filer::SearchMatches(spec, u"住所録.qnr", {1999, 1, 1}));
    spec.flags = filer::kSearchSubfolders;
    EXPECT_TRUE(spec.Narrows());
}

}  // namespace
