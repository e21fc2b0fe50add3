// The displayed list over one small book: filters of every kind, the kana
// index, sort, positions, cursor moves, search and replace, bulk changes and
// the address walks.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "addressbook/core/BookFile.h"
#include "addressbook/core/BookView.h"
#include "addressbook/core/BulkEdit.h"
#include "addressbook/core/KanaIndex.h"
#include "addressbook/core/SearchReplace.h"
#include "addressbook/core/TextMatch.h"
#include "misc/core/Cp932.h"
#include "TestText.h"

using namespace qn::adl;
using qn::misc::Utf16ToUtf8;
using qn::misc::Utf8ToUtf16;

namespace {

using pctest::U;

// Item numbers as the book addresses them, written out as literals. Later tests do the same for
// items 33 and 36, so a renumbering of the items has to be carried over here by hand.
constexpr int kAddress1 = 34;
constexpr int kTel = 37;
constexpr int kBirthday = 64;
// One fixed year shared by the book's clock and the year given to the mimai filter. Both must
// agree, because that filter tells this year's data from last year's.
constexpr int32_t kYear = 2026;

// Plain literals in UTF-8 that SetUp turns into UTF-16 with U. An empty string becomes an empty
// text value and {} an empty date; the blank, existence and sort cases rely on those gaps.
struct Person {
    const char* name;
    const char* reading;
    const char* address;
    const char* tel;
    Date birthday;
    const char* printed;  // item 10
};

// Eight people whose values cover the filters' edge cases: half-width and
// voiced readings, a Latin reading, an empty one, birthdays on both sides of
// the year end, blanks.
const Person kPeople[] = {
    {"青木一郎", "あおき いちろう", "東京都港区", "06-123-4567", {1980, 12, 20}, "済"},
    {"井上花子", "イノウエ ハナコ", "大阪府大阪市", "06-6123-4567", {1975, 1, 10}, "×"},
    {"上田次郎", "ｳｴﾀﾞ ｼﾞﾛｳ", "京都府", "", {1990, 6, 15}, ""},
    {"Smith John", "smith", "Ｎｅｗ Ｙｏｒｋ", "", {}, ""},
    {"加藤五郎", "ガトウ", "", "0886-66-1000", {1975, 12, 31}, "済"},
    {"渡辺六子", "わたなべ", "北海道", "", {}, ""},
    {"山田七海", "", "東京都新宿区", "", {}, ""},
    {"佐藤八郎", "さとう", "大阪府堺市", "", {1985, 6, 1}, ""},
};

// Gives each test its own book with the same eight records, so a test may write, delete or undo
// freely. BookView is built from the book, so book has to stay declared before view; members are
// constructed in declaration order.
class BookViewTest : public testing::Test {
protected:
    // The book takes its date from this function. Returning a fixed 14 December keeps results
    // independent of the day the tests run.
    Book book{[] { return Date{kYear, 12, 14}; }};
    BookView view{book};
    // Record ids in the order of kPeople: rids[i] belongs to kPeople[i]. Rid depends on that
    // pairing, and records a test adds itself are not entered here.
    std::vector<int32_t> rids;

    void SetUp() override
    {
        // The insertion order matters beyond the ids: it is the display order when nothing is
        // sorted, and it decides ties in a stable sort. Moving a row in kPeople changes most
        // expected lists.
        for (const Person& p : kPeople) {
            ItemValues values{{kItemName, Value::OfText(U(p.name))}, {kItemReading, Value::OfText(U(p.reading))},
                              {kAddress1, Value::OfText(U(p.address))}, {kTel, Value::OfText(U(p.tel))},
                              {kBirthday, Value::OfDate(p.birthday)},
                              {kItemFrontPrinted, Value::OfText(U(p.printed))}};
            // Record id 0 asks for a new record; the id given to it comes back and is positive on
            // success.
            const int32_t rid = book.writeItems(0, values);
            // A fatal check, so a failed write ends the setup before a bad id gets into rids and
            // shifts the pairing with kPeople.
            ASSERT_GT(rid, 0);
            rids.push_back(rid);
        }
    }
    // Turns a readable name into an id by its index in kPeople. A name outside the table, such as
    // one written by the test itself, gives -1, so tests keep the returned id of the records they
    // add.
    int32_t Rid(const char* name) const
    {
        for (size_t i = 0; i < std::size(kPeople); ++i)
            if (std::string(kPeople[i].name) == name) return rids[i];
        return -1;
    }
    // The read is checked without stopping the test, so a failed read is reported and the caller
    // still gets the text of v. Where a record may be gone, callers look it up in book.records()
    // first.
    std::u16string Text(int32_t rid, int item)
    {
        Value v;
        EXPECT_TRUE(book.readItem(rid, item, v));
        return v.text;
    }
    // Names of the displayed records in display order, joined by ",".
    std::string Shown()
    {
        // Builds one string so that a single comparison checks membership and order together. An
        // empty display gives an empty string, which is how cases with no match are written.
        std::string out;
        // Positions start at 1, and -3 asks for the number of displayed records, against -2 for
        // the whole book. The null line after the last record is not in that count, so it does not
        // show up in the string.
        for (int p = 1; p <= book.recordCount(-3); ++p) {
            if (!out.empty()) out += ",";
            out += Utf16ToUtf8(Text(book.ridAt(p), kItemName));
        }
        return out;
    }
};

// ---- text filter ----

struct TextCase {
    const char* label;
    int item;
    const char* text;
    // Odd codes are the positive tests (1 contains, 3 equals, 5 starts with, 7 ends with) and the
    // even code after each is its negation. Search and replace number their modes differently, so
    // the codes cannot be shared.
    int match;
    // Folding flags joined with |; 0 compares the texts exactly as stored.
    unsigned fold;
    const char* expected;
};

// The suites here that have no name generator number their tests, so this printer, which the test
// framework finds by argument lookup, is what puts the label in a failure message. The other case
// types have one for the same reason.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.label; }

class TextFilter : public BookViewTest, public testing::WithParamInterface<TextCase> {};

TEST_P(TextFilter, KeepsTheMatchingRecords)
{
    const TextCase& c = GetParam();
    // The leading 1 is the method that starts a new condition set; the test of methods below shows
    // 2 and 3.
    ASSERT_EQ(view.filterText(1, TextCondition{c.item, U(c.text), c.match, c.fold}), 0);
    EXPECT_EQ(Shown(), c.expected);
    // The three status flags ask about the group filter, the conditions and the kana index, in
    // that order. Here only the conditions are asked about, and the text filter just set makes the
    // answer 1.
    EXPECT_EQ(view.status(false, true, false), 1);
}

// The negated modes keep 加藤五郎, whose address is blank. A "<>" at the head of the text turns
// "equals" into "not equals", giving the same list as mode 4. The date case compares against year
// * 65536 + month * 256 + day: 1980 * 65536 = 129761280, plus 12 * 256 = 3072, plus 20, is
// 129764372. Folding width alone turns "Ｎｅｗ" into "New", which still differs from "new" until case
// is folded too.
INSTANTIATE_TEST_SUITE_P(
    Modes, TextFilter,
    testing::Values(
        TextCase{"contains", kAddress1, "東京", 1, 0, "青木一郎,山田七海"},
        TextCase{"not_contains", kAddress1, "東京", 2, 0,
                 "井上花子,上田次郎,Smith John,加藤五郎,渡辺六子,佐藤八郎"},
        TextCase{"equals", kAddress1, "京都府", 3, 0, "上田次郎"},
        TextCase{"not_equals", kAddress1, "京都府", 4, 0,
                 "青木一郎,井上花子,Smith John,加藤五郎,渡辺六子,山田七海,佐藤八郎"},
        TextCase{"starts", kAddress1, "大阪府", 5, 0, "井上花子,佐藤八郎"},
        TextCase{"not_starts", kAddress1, "大阪府", 6, 0,
                 "青木一郎,上田次郎,Smith John,加藤五郎,渡辺六子,山田七海"},
        TextCase{"ends", kAddress1, "区", 7, 0, "青木一郎,山田七海"},
        TextCase{"not_ends", kAddress1, "区", 8, 0, "井上花子,上田次郎,Smith John,加藤五郎,渡辺六子,佐藤八郎"},
        TextCase{"empty_equals_blank", kAddress1, "", 3, 0, "加藤五郎"},
        TextCase{"quick_not_equal", kAddress1, "<>京都府", 3, 0,
                 "青木一郎,井上花子,Smith John,加藤五郎,渡辺六子,山田七海,佐藤八郎"},
        TextCase{"exact_width_differs", kAddress1, "new", 1, 0, ""},
        TextCase{"width_and_case_folded", kAddress1, "new", 1, kFoldWidth | kFoldCase, "Smith John"},
        TextCase{"width_without_case", kAddress1, "new", 1, kFoldWidth, ""},
        TextCase{"kana_folded", kItemReading, "いのうえ", 5, kFoldKana, "井上花子"},
        TextCase{"half_width_voiced_kana", kItemReading, "ウエダ", 5, kFoldWidth, "上田次郎"},
        TextCase{"dates_as_packed_numbers", kBirthday, "129764372", 3, 0, "青木一郎"}));

// Method 1 replaces the conditions, 2 narrows the result and 3 adds to it. The set is read in the
// order given: (東京 and 青木) or 堺, so 佐藤八郎 joins although he fails both earlier conditions.
TEST_F(BookViewTest, MethodsNarrowAndAddToTheConditionSet)
{
    // Before a filter is set, asking about the three kinds at once answers 0.
    EXPECT_EQ(view.status(true, true, true), 0);
    ASSERT_EQ(view.filterText(1, {kAddress1, U("東京"), 1, 0}), 0);
    ASSERT_EQ(view.filterText(2, {kItemName, U("青木"), 5, 0}), 0);
    EXPECT_EQ(Shown(), "青木一郎");
    ASSERT_EQ(view.filterText(3, {kAddress1, U("堺"), 1, 0}), 0);
    EXPECT_EQ(Shown(), "青木一郎,佐藤八郎");
    // A new filter starts from the whole book again.
    ASSERT_EQ(view.filterText(1, {kAddress1, U("府"), 1, 0}), 0);
    EXPECT_EQ(Shown(), "井上花子,上田次郎,佐藤八郎");
    // Refused input in turn: an unknown method, an unknown match code, and an item number that
    // cannot be filtered. Each gives -1 rather than an empty list.
    EXPECT_EQ(view.filterText(4, {kAddress1, U("府"), 1, 0}), -1);
    EXPECT_EQ(view.filterText(1, {kAddress1, U("府"), 9, 0}), -1);
    EXPECT_EQ(view.filterText(1, {250, U("府"), 1, 0}), -1);
}

// ---- send/receive, mark, date and existence filters ----

struct MimaiCase {
    const char* label;
    // 1 looks at what was sent and 2 at what was received.
    int side;
    // 1 done, 3 mourning and 6 any mark at all, with 2, 4 and 5 as their opposites. A record
    // without data for the year counts as having no mark, so the opposites keep it.
    int match;
    const char* expected;
};

void PrintTo(const MimaiCase& c, std::ostream* os) { *os << c.label; }

class MimaiFilter : public BookViewTest, public testing::WithParamInterface<MimaiCase> {
protected:
    void SetUp() override
    {
        // The base setup has to run first: Rid reads the ids it collects, and before that there is
        // nothing to look up.
        BookViewTest::SetUp();
        // The triple is year, sent code, received code, where 0 is nothing, 1 is done and 2 is
        // mourning. The four people thus cover both sides done, mourning on the sent side,
        // received only, and a mark that belongs to another year.
        ASSERT_GT(book.setMimaiData(Rid("青木一郎"), 1, {kYear, 1, 1}), 0);
        ASSERT_GT(book.setMimaiData(Rid("井上花子"), 1, {kYear, 2, 0}), 0);
        ASSERT_GT(book.setMimaiData(Rid("上田次郎"), 1, {kYear, 0, 1}), 0);
        ASSERT_GT(book.setMimaiData(Rid("佐藤八郎"), 1, {kYear - 1, 1, 1}), 0);  // another year
    }
};

TEST_P(MimaiFilter, ByMarkOfOneSideAndYear)
{
    const MimaiCase& c = GetParam();
    // The year is part of the condition. 佐藤八郎 has both marks for the year before, so he must be
    // missing from "sent" and present in "nothing".
    ASSERT_EQ(view.filterMimai(1, MimaiCondition{kFirstMimaiKindItem, c.side, c.match, kYear}), 0);
    EXPECT_EQ(Shown(), c.expected);
}

// "sent" and "received" differ in 上田次郎, whose data is on the received side only. "anything" adds
// 井上花子 because mourning is a mark too, although it is not "sent".
INSTANTIATE_TEST_SUITE_P(
    Codes, MimaiFilter,
    testing::Values(MimaiCase{"sent", 1, 1, "青木一郎"},
                    MimaiCase{"not_sent", 1, 2, "井上花子,上田次郎,Smith John,加藤五郎,渡辺六子,山田七海,佐藤八郎"},
                    MimaiCase{"mourning", 1, 3, "井上花子"},
                    MimaiCase{"not_mourning", 1, 4,
                              "青木一郎,上田次郎,Smith John,加藤五郎,渡辺六子,山田七海,佐藤八郎"},
                    MimaiCase{"nothing", 1, 5, "上田次郎,Smith John,加藤五郎,渡辺六子,山田七海,佐藤八郎"},
                    MimaiCase{"anything", 1, 6, "青木一郎,井上花子"},
                    MimaiCase{"received", 2, 1, "青木一郎,上田次郎"}));

// Three conditions, each wrong in one field: a kind five after the first, a side beyond 2 and a
// match code beyond 6. The other fields are valid, so the refusal can be traced to that field.
TEST_F(BookViewTest, MimaiFilterRefusesUnusedKindsAndSides)
{
    EXPECT_EQ(view.filterMimai(1, {kFirstMimaiKindItem + 5, 1, 1, kYear}), -1);
    EXPECT_EQ(view.filterMimai(1, {kFirstMimaiKindItem, 3, 1, kYear}), -1);
    EXPECT_EQ(view.filterMimai(1, {kFirstMimaiKindItem, 1, 7, kYear}), -1);
}

struct MarkCase {
    const char* label;
    int item;
    // Counted from 1 in the item's list of marks. For the printed mark that is 1 for 済, 2 for
    // blank and 3 for ×.
    int position;
    // False keeps the records whose mark is a different one, including those with a blank mark.
    bool equal;
    const char* expected;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.label; }

class MarkFilter : public BookViewTest, public testing::WithParamInterface<MarkCase> {};

TEST_P(MarkFilter, ByPositionInTheMarkList)
{
    const MarkCase& c = GetParam();
    ASSERT_EQ(view.filterMark(1, MarkCondition{c.item, c.position, c.equal}), 0);
    EXPECT_EQ(Shown(), c.expected);
}

// A blank is a mark with a position of its own, so position 2 finds the five people whose printed
// text is empty. The addressee item is not written by the setup, yet position 1 matches all eight:
// an unset addressee reads as the first entry.
INSTANTIATE_TEST_SUITE_P(
    Positions, MarkFilter,
    testing::Values(MarkCase{"printed", kItemFrontPrinted, 1, true, "青木一郎,加藤五郎"},
                    MarkCase{"not_printed", kItemFrontPrinted, 1, false,
                             "井上花子,上田次郎,Smith John,渡辺六子,山田七海,佐藤八郎"},
                    MarkCase{"blank_mark", kItemFrontPrinted, 2, true,
                             "上田次郎,Smith John,渡辺六子,山田七海,佐藤八郎"},
                    MarkCase{"cross", kItemFrontPrinted, 3, true, "井上花子"},
                    MarkCase{"addressee_home", kItemAddressee, 1, true,
                             "青木一郎,井上花子,上田次郎,Smith John,加藤五郎,渡辺六子,山田七海,佐藤八郎"},
                    MarkCase{"addressee_work", kItemAddressee, 2, true, ""}));

struct DateCase {
    const char* label;
    // The parts to compare, as a sum: year 4, month 2, day 1. So 7 is the full date, 3 month and
    // day, 2 the month and 4 the year. A level of 0 compares nothing and is refused.
    int level;
    // 1 is equal, 2 a range from first to second with both ends included, 3 on or before first, 4
    // on or after first. The second date matters for the range.
    int comparison;
    // Parts outside the level are left at 0 in these cases, for example {0, 12, 15} for a month
    // and day.
    Date first;
    Date second;
    const char* expected;
};

void PrintTo(const DateCase& c, std::ostream* os) { *os << c.label; }

class DateFilter : public BookViewTest, public testing::WithParamInterface<DateCase> {};

TEST_P(DateFilter, ByLevelAndComparison)
{
    const DateCase& c = GetParam();
    ASSERT_EQ(view.filterDate(1, DateCondition{kBirthday, c.level, c.comparison, c.first, c.second}), 0);
    EXPECT_EQ(Shown(), c.expected);
}

// A month-day range whose start is later than its end runs over the year end: 12/15 to 1/15 takes
// in 12/20, 12/31 and 1/10. A year range given backwards, 1985 to 1975, is instead read as 1975 to
// 1985. People without a birthday appear in none of the results, not even "on or before".
INSTANTIATE_TEST_SUITE_P(
    Levels, DateFilter,
    testing::Values(DateCase{"the_date", 7, 1, {1980, 12, 20}, {}, "青木一郎"},
                    DateCase{"month_day_over_year_end", 3, 2, {0, 12, 15}, {0, 1, 15}, "青木一郎,井上花子,加藤五郎"},
                    DateCase{"month_day_inside_year", 3, 2, {0, 6, 1}, {0, 6, 30}, "上田次郎,佐藤八郎"},
                    DateCase{"month_only", 2, 1, {0, 12, 0}, {}, "青木一郎,加藤五郎"},
                    DateCase{"years_range", 4, 2, {1985, 0, 0}, {1975, 0, 0}, "青木一郎,井上花子,加藤五郎,佐藤八郎"},
                    DateCase{"on_or_before", 7, 3, {1975, 12, 31}, {}, "井上花子,加藤五郎"},
                    DateCase{"on_or_after", 7, 4, {1985, 6, 1}, {}, "上田次郎,佐藤八郎"}));

// Existence with false keeps the records where the item is blank, so the two filters on different
// items show both directions. The second call uses method 1 and therefore does not combine with
// the telephone condition.
TEST_F(BookViewTest, ExistenceFilterAndRefusedDateFilters)
{
    ASSERT_EQ(view.filterExist(1, {kTel, true}), 0);
    EXPECT_EQ(Shown(), "青木一郎,井上花子,加藤五郎");
    ASSERT_EQ(view.filterExist(1, {kBirthday, false}), 0);
    EXPECT_EQ(Shown(), "Smith John,渡辺六子,山田七海");
    EXPECT_EQ(view.filterDate(1, {kAddress1, 7, 1, {1980, 1, 1}, {}}), -1);  // not a date item
    EXPECT_EQ(view.filterDate(1, {kBirthday, 0, 1, {1980, 1, 1}, {}}), -1);
}

// ---- kana index ----

struct KanaCase {
    const char* reading;
    // 1 to 10 are the rows from あ to わ, 11 is Latin letters and 12 is everything else, including
    // an empty reading.
    int row;
};

void PrintTo(const KanaCase& c, std::ostream* os) { *os << "row" << c.row; }

class KanaRows : public testing::TestWithParam<KanaCase> {};

// KanaRow is a free function of the text, so these cases need no book and use no fixture.
TEST_P(KanaRows, FirstCharacterOfTheReading)
{
    EXPECT_EQ(KanaRow(U(GetParam().reading)), GetParam().row) << GetParam().reading;
}

// Width, voicing, small size and katakana are folded before the row is chosen: が, ガ and ｶﾞ all
// land in row 2 and っ in row 4. ヴ belongs with ウ in row 1. Leading spaces, full or half width, are
// passed over, so the row comes from the first character after them. Kanji, digits and lone marks
// such as ー fall to row 12.
INSTANTIATE_TEST_SUITE_P(
    Readings, KanaRows,
    testing::Values(KanaCase{"あべ", 1}, KanaCase{"アベ", 1}, KanaCase{"ｱﾍﾞ", 1}, KanaCase{"ぉ", 1},
                    KanaCase{"がとう", 2}, KanaCase{"ガトウ", 2}, KanaCase{"ｶﾞﾄｳ", 2}, KanaCase{"ヴィ", 1},
                    KanaCase{"じろう", 3}, KanaCase{"っと", 4}, KanaCase{"ぬま", 5}, KanaCase{"ぱく", 6},
                    KanaCase{"ﾊﾟｸ", 6}, KanaCase{"もり", 7}, KanaCase{"ゆき", 8}, KanaCase{"ろく", 9},
                    KanaCase{"わだ", 10}, KanaCase{"を", 10}, KanaCase{"ん", 10}, KanaCase{"smith", 11},
                    KanaCase{"Ｓｍｉｔｈ", 11}, KanaCase{"", 12}, KanaCase{"山田", 12}, KanaCase{"1ばん", 12},
                    // ゔ and ヶ as their katakana forms; spaces and marks as the order reads them.
                    KanaCase{"ゔぃとん", 1}, KanaCase{"ｳﾞｨﾄﾝ", 1}, KanaCase{"ヶ", 2}, KanaCase{"ヵ", 2},
                    KanaCase{"　あおき", 1}, KanaCase{" さとう", 3}, KanaCase{"ゞ", 12}, KanaCase{"ー", 12},
                    KanaCase{"ゐ", 10}, KanaCase{"ヷ", 10}));

TEST_F(BookViewTest, KanaIndexFiltersByRowAndStacksWithConditions)
{
    // Each call replaces the row chosen before; rows do not add up. Row 12 finds 山田七海 through her
    // empty reading, not through her name.
    ASSERT_EQ(view.filterKana(2), 0);
    EXPECT_EQ(Shown(), "加藤五郎");
    ASSERT_EQ(view.filterKana(12), 0);
    EXPECT_EQ(Shown(), "山田七海");
    ASSERT_EQ(view.filterKana(1), 0);
    EXPECT_EQ(Shown(), "青木一郎,井上花子,上田次郎");
    // The condition is joined with the kana row by "and". 佐藤八郎 has 府 in his address but reads as
    // row 3, so he stays hidden until the index is cleared.
    ASSERT_EQ(view.filterText(1, {kAddress1, U("府"), 1, 0}), 0);
    EXPECT_EQ(Shown(), "井上花子,上田次郎");
    EXPECT_EQ(view.status(false, false, true), 1);
    // Rows end at 12, so 13 is refused.
    EXPECT_EQ(view.filterKana(13), -1);
    // The flags say what to keep, in the same order as for status: groups, conditions, kana index.
    ASSERT_EQ(view.clearFilters(false, true, false), 0);  // keep the condition only
    EXPECT_EQ(Shown(), "井上花子,上田次郎,佐藤八郎");
    EXPECT_EQ(view.status(true, false, true), 0);
}

// ---- groups, selection, clearing ----

TEST_F(BookViewTest, GroupFilterAllOrAnySelectionFilterAndClearing)
{
    // Group id 0 makes a new group. The two get ids 1 and 2 in the order given, which the
    // memberships below use as literals.
    ASSERT_EQ(book.editGroups({GroupEdit{0, U("友人"), {}, {}}, GroupEdit{0, U("仕事"), {}, {}}}), 0);
    book.addMembership(Rid("青木一郎"), 1);
    book.addMembership(Rid("青木一郎"), 2);
    book.addMembership(Rid("井上花子"), 1);
    book.addMembership(Rid("佐藤八郎"), 2);
    // False asks for members of all the listed groups and true for members of at least one. 青木一郎
    // is in both groups, the other two in one each.
    ASSERT_EQ(view.filterGroups({1, 2}, false), 0);
    EXPECT_EQ(Shown(), "青木一郎");
    ASSERT_EQ(view.filterGroups({1, 2}, true), 0);
    EXPECT_EQ(Shown(), "青木一郎,井上花子,佐藤八郎");
    EXPECT_EQ(view.status(true, false, false), 1);
    EXPECT_EQ(view.status(false, true, true), 0);
    // Group 3 was not made, and an unknown id is refused even in the "any" form.
    EXPECT_EQ(view.filterGroups({3}, true), -1);

    book.selectRecord(Rid("佐藤八郎"), 0);
    // 山田七海 is selected but in no group. She is the record that would appear if the selection
    // filter replaced the group filter instead of working within it.
    book.selectRecord(Rid("山田七海"), 0);
    ASSERT_EQ(view.filterSelected(), 0);
    EXPECT_EQ(Shown(), "佐藤八郎");  // the group filter still applies
    // The selection filter is kept among the conditions, so it shows up under the condition flag
    // and clearConditions is enough to remove it. The group filter survives that call and needs
    // clearFilters.
    EXPECT_EQ(view.status(false, true, false), 1);
    ASSERT_EQ(view.clearConditions(), 0);
    EXPECT_EQ(Shown(), "青木一郎,井上花子,佐藤八郎");
    ASSERT_EQ(view.clearFilters(false, false, false), 0);
    EXPECT_EQ(book.recordCount(-3), 8);
    EXPECT_EQ(view.status(true, true, true), 0);
}

// ---- positions and the cursor over a filtered, sorted list ----

TEST_F(BookViewTest, PositionsAndIdsOverAFilteredSortedList)
{
    // Three of eight records stay, and the sort then turns them round, so display order, record
    // order and the whole book all differ. That keeps a mix-up of the three from passing
    // unnoticed.
    ASSERT_EQ(view.filterText(1, {kAddress1, U("府"), 1, 0}), 0);  // 井上, 上田, 佐藤
    ASSERT_EQ(view.sort({SortKey{kItemName, 2, 2}}), 0);          // by reading, descending
    EXPECT_EQ(Shown(), "佐藤八郎,上田次郎,井上花子");
    EXPECT_EQ(book.recordCount(-3), 3);
    // The whole book still counts 8, since a filter hides records without removing them.
    EXPECT_EQ(book.recordCount(-2), 8);
    EXPECT_EQ(book.positionOf(Rid("上田次郎")), 2);
    // A hidden record has no position, which is -1. The null line does have one, the displayed
    // count plus one.
    EXPECT_EQ(book.positionOf(Rid("青木一郎")), -1);
    EXPECT_EQ(book.positionOf(0), 4);  // the null line
    EXPECT_EQ(book.ridAt(1), Rid("佐藤八郎"));
    // Position 4 is the null line, but it has no record id, so asking by position gives -1 even
    // though positionOf(0) answers 4.
    EXPECT_EQ(book.ridAt(4), -1);
    EXPECT_EQ(book.firstRid(-3), Rid("佐藤八郎"));
    EXPECT_EQ(book.nextRid(Rid("上田次郎")), Rid("井上花子"));
    // Walking by id ends with -1 after the last record and does not step onto the null line,
    // unlike the cursor move toNext. Starting from a hidden record also gives -1.
    EXPECT_EQ(book.nextRid(Rid("井上花子")), -1);
    EXPECT_EQ(book.nextRid(Rid("青木一郎")), -1);
    EXPECT_EQ(book.jumpRecord(Rid("青木一郎")), 0);  // not displayed

    book.selectRecord(Rid("青木一郎"), 0);  // hidden: comes after the displayed ones
    // Selected in an order that is not the display order, to show that selectedAt goes by display
    // position and not by the time of selection.
    book.selectRecord(Rid("井上花子"), 0);
    book.selectRecord(Rid("佐藤八郎"), 0);
    EXPECT_EQ(book.selectedAt(1), Rid("佐藤八郎"));
    EXPECT_EQ(book.selectedAt(2), Rid("井上花子"));
    EXPECT_EQ(book.selectedAt(3), Rid("青木一郎"));
    EXPECT_EQ(book.selectedAt(4), -1);

    // A filter that keeps the cursor's record keeps the cursor; one that drops it moves it to the top.
    ASSERT_EQ(book.jumpRecord(Rid("上田次郎")), 1);
    // Method 2 leaves the addresses holding both 府 and 都, which is 京都府 alone. The cursor is
    // already on that record and must not move.
    ASSERT_EQ(view.filterText(2, {kAddress1, U("都"), 1, 0}), 0);
    EXPECT_EQ(book.currentRid(), Rid("上田次郎"));
    ASSERT_EQ(view.filterText(1, {kAddress1, U("大阪"), 1, 0}), 0);
    // Top means the top of the sorted list. 大阪 keeps 井上花子 and 佐藤八郎, and the descending sort, which
    // outlives the new filter, puts 佐藤八郎 first.
    EXPECT_EQ(book.currentRid(), Rid("佐藤八郎"));
    ASSERT_EQ(view.filterText(1, {kAddress1, U("存在しない"), 1, 0}), 0);
    // With nothing displayed the cursor has no record to go to and rests on the null line, id 0.
    EXPECT_EQ(book.currentRid(), 0);
    EXPECT_EQ(book.firstRid(-3), -1);
    EXPECT_EQ(book.firstRid(-2), rids[0]);  // the book still has records
}

TEST_F(BookViewTest, RecordsMadeOrDeletedWhileFilteredKeepTheRowsInPlace)
{
    ASSERT_EQ(view.filterText(1, {kAddress1, U("府"), 1, 0}), 0);
    // The new record has a name but no address, so it does not meet the condition. It is displayed
    // all the same, which lets a user finish typing it.
    const int32_t added = book.writeItem(0, kItemName, Value::OfText(U("新人")));
    EXPECT_EQ(book.positionOf(added), 4);  // shown at the end until the next filter
    // Deleting takes the row out of the displayed list at once, without filtering again, and the
    // rows after it move up.
    ASSERT_EQ(book.deleteRecord(Rid("上田次郎")), 0);
    EXPECT_EQ(Shown(), "井上花子,佐藤八郎,新人");
    ASSERT_EQ(view.filterKana(0), 0);  // rebuilding drops the record the condition never saw
    EXPECT_EQ(Shown(), "井上花子,佐藤八郎");
}

// ---- sort ----

struct SortCase {
    const char* label;
    // Each key is item, direction (1 ascending, 2 descending) and place of blanks (1 first, 2
    // last). Keys are applied in order, a later one deciding only where the earlier ones are
    // equal.
    std::vector<SortKey> keys;
    const char* expected;
};

void PrintTo(const SortCase& c, std::ostream* os) { *os << c.label; }

class Sorting : public BookViewTest, public testing::WithParamInterface<SortCase> {};

TEST_P(Sorting, OrdersTheDisplayedList)
{
    ASSERT_EQ(view.sort(GetParam().keys), 0);
    EXPECT_EQ(Shown(), GetParam().expected);
}

// Blanks go where the third field says, whatever the direction. For marks this means × comes
// before blank although blank stands earlier in the mark list. A key with item 0 is passed over.
// In "dates_then_second_key" the three people without a birthday come first and are then ordered
// by reading descending, which puts わたなべ, smith and the blank reading in that order.
INSTANTIATE_TEST_SUITE_P(
    Keys, Sorting,
    testing::Values(
        SortCase{"reading_folds_kana_and_width",
                 {{kItemName, 1, 2}},
                 "Smith John,青木一郎,井上花子,上田次郎,加藤五郎,佐藤八郎,渡辺六子,山田七海"},
        SortCase{"blanks_last_by_default",
                 {{kItemReading, 1, 2}},
                 "Smith John,青木一郎,井上花子,上田次郎,加藤五郎,佐藤八郎,渡辺六子,山田七海"},
        SortCase{"blanks_first_descending",
                 {{kItemReading, 2, 1}},
                 "山田七海,渡辺六子,佐藤八郎,加藤五郎,上田次郎,井上花子,青木一郎,Smith John"},
        SortCase{"marks_by_position_then_stable",
                 {{kItemFrontPrinted, 1, 2}},
                 "青木一郎,加藤五郎,井上花子,上田次郎,Smith John,渡辺六子,山田七海,佐藤八郎"},
        SortCase{"dates_then_second_key",
                 {{kBirthday, 1, 1}, {0, 1, 1}, {kItemReading, 2, 2}},
                 "渡辺六子,Smith John,山田七海,井上花子,加藤五郎,青木一郎,佐藤八郎,上田次郎"},
        SortCase{"three_keys",
                 {{kItemFrontPrinted, 2, 2}, {kTel, 1, 2}, {kItemReading, 1, 1}},
                 "井上花子,青木一郎,加藤五郎,山田七海,Smith John,上田次郎,佐藤八郎,渡辺六子"}));

// Three spellings of one surname read alike: the reading cannot part them,
// the name (after its reading) or a later key does, and the reading's key
// serves the reading and the name of the same sort. Two addresses that fold
// alike are one key, which the next key parts.
TEST_F(BookViewTest, SameReadingsPartedByTheNameOrALaterKey)
{
    // These records and the next two are not in rids, so they are checked through Shown and not
    // through Rid.
    for (const char* name : {"斉藤一郎", "斎藤一郎", "齋藤一郎"})
        ASSERT_GT(book.writeItems(0, {{kItemName, Value::OfText(U(name))},
                                      {kItemReading, Value::OfText(U("さいとう いちろう"))},
                                      {kAddress1, Value::OfText(U("東京都港区"))}}),
                  0);
    for (const auto& [name, reading, address] :
         {std::tuple{"山本一", "やまもと はじめ", "港区ＡＢＣビル"}, std::tuple{"木村二", "きむら じろう", "港区abcビル"}})
        ASSERT_GT(book.writeItems(0, {{kItemName, Value::OfText(U(name))},
                                      {kItemReading, Value::OfText(U(reading))},
                                      {kAddress1, Value::OfText(U(address))}}),
                  0);
    // One table run over the same book: each sort replaces the keys of the one before, so the
    // cases also show that no order is carried over. Kanji addresses come out in code order: 京
    // (U+4EAC), 北 (U+5317), 大 (U+5927), 東 (U+6771), 港 (U+6E2F). Where the keys leave records
    // equal, as with the three spellings under an address and reading sort, they stay in the order
    // they were made.
    const SortCase cases[] = {
        {"reading_then_name_descending",
         {{kItemReading, 1, 2}, {kItemName, 2, 2}},
         "Smith John,青木一郎,井上花子,上田次郎,加藤五郎,木村二,齋藤一郎,斎藤一郎,斉藤一郎,佐藤八郎,山本一,渡辺六子,"
         "山田七海"},
        {"name_alone",
         {{kItemName, 1, 2}},
         "Smith John,青木一郎,井上花子,上田次郎,加藤五郎,木村二,斉藤一郎,斎藤一郎,齋藤一郎,佐藤八郎,山本一,渡辺六子,"
         "山田七海"},
        {"address_then_reading_descending",
         {{kAddress1, 1, 2}, {kItemReading, 2, 2}},
         "Smith John,上田次郎,渡辺六子,佐藤八郎,井上花子,山田七海,斉藤一郎,斎藤一郎,齋藤一郎,青木一郎,"
         "山本一,木村二,加藤五郎"},
        // Full- and half-width letters fold alike: the two buildings are one key.
        {"addresses_folding_alike_then_reading",
         {{kAddress1, 1, 2}, {kItemReading, 1, 2}},
         "Smith John,上田次郎,渡辺六子,佐藤八郎,井上花子,山田七海,青木一郎,斉藤一郎,斎藤一郎,齋藤一郎,"
         "木村二,山本一,加藤五郎"},
    };
    for (const SortCase& c : cases) {
        ASSERT_EQ(view.sort(c.keys), 0) << c.label;
        // The label is streamed because one test covers the whole table and its name does not tell
        // the cases apart.
        EXPECT_EQ(Shown(), c.expected) << c.label;
    }
}

TEST_F(BookViewTest, CancelSortAndHeaderClicks)
{
    ASSERT_EQ(view.sort({{kItemReading, 2, 2}}), 0);
    // Cancelling rearranges the list to record order and also empties the stored keys, so a later
    // filter has no old sort to apply.
    ASSERT_EQ(view.cancelSort(), 0);
    EXPECT_EQ(Shown(), "青木一郎,井上花子,上田次郎,Smith John,加藤五郎,渡辺六子,山田七海,佐藤八郎");
    EXPECT_TRUE(book.sortKeys().empty());
    // A header click sorts ascending with blanks last; a second click turns it round.
    ASSERT_EQ(view.sortByHeader(kAddress1), 0);
    EXPECT_EQ(book.ridAt(1), Rid("Smith John"));
    EXPECT_EQ(book.ridAt(8), Rid("加藤五郎"));
    ASSERT_EQ(view.sortByHeader(kAddress1), 0);
    // Turning the direction round sends the first record to place 7, not 8: the blank address of
    // 加藤五郎 keeps the last place in both directions.
    EXPECT_EQ(book.ridAt(7), Rid("Smith John"));
    EXPECT_EQ(book.ridAt(8), Rid("加藤五郎"));
}

// ---- cursor moves ----

TEST_F(BookViewTest, CursorMovesStopAtTheEnds)
{
    // The visible columns in display order. The expected cells below are taken from its ends, so
    // the test does not depend on which columns are shown.
    const std::vector<int> shown = view.shownItems();
    ASSERT_GE(shown.size(), 3u);
    ASSERT_EQ(view.filterText(1, {kAddress1, U("府"), 1, 0}), 0);  // 井上, 上田, 佐藤
    // A member function pointer with the cell it should reach. The steps form one continuous walk,
    // each starting where the one before ended, so a step cannot be moved or removed without
    // redoing those after it.
    struct Step {
        int (BookView::*move)();
        int32_t rid;
        int item;
    };
    const int32_t inoue = Rid("井上花子"), ueda = Rid("上田次郎"), sato = Rid("佐藤八郎");
    const std::vector<Step> steps = {
        {&BookView::toBottom, sato, kItemName},
        {&BookView::toNext, 0, kItemName},  // the null line follows the last record
        {&BookView::toNext, 0, kItemName},
        {&BookView::toPrev, sato, kItemName},
        {&BookView::toTop, inoue, kItemName},
        {&BookView::toPrev, inoue, kItemName},
        {&BookView::toNextFirstItem, ueda, shown.front()},
        {&BookView::toLastItem, ueda, shown.back()},
        {&BookView::toFirstItem, ueda, shown.front()},
        {&BookView::toBottomLastItem, sato, shown.back()},
        {&BookView::toTopFirstItem, inoue, shown.front()},
        {&BookView::toNullFirstItem, 0, shown.front()},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        // A move that has nowhere to go still returns 0. toPrev on the first record and toNext on
        // the null line leave the cursor in place and are not errors.
        ASSERT_EQ((view.*steps[i].move)(), 0) << i;
        EXPECT_EQ(book.currentRid(), steps[i].rid) << i;
        // Moves without an item in their name keep the column, so the first six steps stay in the
        // name column.
        EXPECT_EQ(book.cursor().item, steps[i].item) << i;
    }
}

TEST_F(BookViewTest, LastCellChecksScrollAndAutoMove)
{
    const std::vector<int> shown = view.shownItems();
    ASSERT_EQ(view.toTopFirstItem(), 0);
    // The codes ask for the top row, the bottom, the first column and the last column, 1 to 4. At
    // the first cell of the first row 1 and 3 hold.
    EXPECT_EQ(view.atEnd(1), 1);
    EXPECT_EQ(view.atEnd(2), 0);
    EXPECT_EQ(view.atEnd(3), 1);
    EXPECT_EQ(view.atEnd(4), 0);
    // Scroll takes a direction and a number of steps: 2 is down, so three steps from position 1
    // reach position 4. Direction 1 is up and 4 is right.
    ASSERT_EQ(view.scroll(2, 3), 0);
    EXPECT_EQ(book.positionOf(book.currentRid()), 4);
    // Twenty steps are more than the eight records, and the move stops on the null line instead of
    // failing. That line counts as the bottom for atEnd(2).
    ASSERT_EQ(view.scroll(2, 20), 0);
    EXPECT_EQ(book.currentRid(), 0);
    EXPECT_EQ(view.atEnd(2), 1);
    ASSERT_EQ(view.scroll(1, 20), 0);
    EXPECT_EQ(book.positionOf(book.currentRid()), 1);
    ASSERT_EQ(view.scroll(4, 100), 0);
    EXPECT_EQ(view.atEnd(4), 1);
    EXPECT_EQ(view.scroll(5, 1), -1);

    struct AutoCase {
        int option;
        int position;
        // Index into the shown columns from 0, while position counts from 1.
        size_t column;
    };
    // From position 2, second shown column.
    for (const AutoCase& c : {AutoCase{0, 2, 1}, AutoCase{1, 1, 1}, AutoCase{2, 3, 1}, AutoCase{3, 2, 0},
                              AutoCase{4, 2, 2}}) {
        // The cursor is put back to position 2, second column, for each option, since autoMove
        // itself moves it. Option 0 stays, 1 goes up, 2 down, 3 left and 4 right; from the middle
        // each direction has room to show.
        ASSERT_EQ(book.jumpRecord(rids[1]), 1);
        ASSERT_EQ(book.setCursorItem(shown[1]), 0);
        ASSERT_EQ(book.setOption(6, c.option), 0);
        ASSERT_EQ(view.autoMove(), 0);
        EXPECT_EQ(book.positionOf(book.currentRid()), c.position) << c.option;
        EXPECT_EQ(book.cursor().item, shown[c.column]) << c.option;
    }
}

// ---- search and replace ----

TEST_F(BookViewTest, FindMovesDownAndUpOverShownTextColumns)
{
    SearchReplace search(book);
    // Item 0 searches the shown text columns; the remaining fields are text, replacement, whether
    // it is a replace, match mode and folding.
    ASSERT_EQ(search.start({0, U("大阪"), U("浪速"), true, 1, 0}), 0);
    ASSERT_EQ(view.toTopFirstItem(), 0);
    ASSERT_EQ(search.findNext(true), 1);
    EXPECT_EQ(book.currentRid(), Rid("井上花子"));
    EXPECT_EQ(book.cursor().item, kAddress1);
    // A hit is a cell, not an occurrence. 大阪府大阪市 holds the text twice, yet the next find goes on
    // to 佐藤八郎.
    ASSERT_EQ(search.findNext(true), 1);
    EXPECT_EQ(book.currentRid(), Rid("佐藤八郎"));
    EXPECT_EQ(search.findNext(true), 0);
    EXPECT_EQ(book.currentRid(), Rid("佐藤八郎"));  // stays on not found
    ASSERT_EQ(search.findNext(false), 1);
    EXPECT_EQ(book.currentRid(), Rid("井上花子"));

    // Hidden columns are not searched when every column is asked for.
    ASSERT_EQ(search.start({0, U("1980"), {}, false, 1, 0}), 0);
    ASSERT_EQ(view.toTopFirstItem(), 0);
    EXPECT_EQ(search.findNext(true), 0);
    // Naming the item searches that column alone. Mode 3 is "starts with", and with no folding the
    // half-width text has to be given exactly as it is stored.
    ASSERT_EQ(search.start({kItemReading, U("ｳｴﾀﾞ"), {}, false, 3, 0}), 0);
    ASSERT_EQ(view.toTopFirstItem(), 0);
    EXPECT_EQ(search.findNext(true), 1);
    EXPECT_EQ(book.currentRid(), Rid("上田次郎"));
    // An empty search text and a mode beyond 4 are refused when the search starts, before it can
    // visit a cell.
    EXPECT_EQ(search.start({0, U(""), {}, false, 1, 0}), -1);
    EXPECT_EQ(search.start({0, U("x"), {}, false, 5, 0}), -1);
}

struct ReplaceCase {
    const char* label;
    // The search modes: 1 anywhere, 2 the whole text, 3 at the start, 4 at the end.
    int match;
    const char* text;
    const char* replacement;
    const char* before;
    const char* after;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.label; }

class Replacing : public BookViewTest, public testing::WithParamInterface<ReplaceCase> {};

TEST_P(Replacing, ReplacesTheMatchInTheCurrentCell)
{
    const ReplaceCase& c = GetParam();
    const int32_t rid = Rid("青木一郎");
    // The address is overwritten for the case, so the fixture's own value has no part in the
    // result.
    ASSERT_GT(book.writeItem(rid, kAddress1, Value::OfText(U(c.before))), 0);
    SearchReplace search(book);
    ASSERT_EQ(search.start({kAddress1, U(c.text), U(c.replacement), true, c.match, kFoldWidth}), 0);
    ASSERT_EQ(book.jumpRecord(rid), 1);
    ASSERT_EQ(book.setCursorItem(kAddress1), 0);
    // The return value has to tell whether the cell changed. Comparing before with after derives
    // that from the case, so "whole_text_no_match" checks for 0 and the rest for a non-zero
    // result.
    EXPECT_EQ(search.replaceHere() != 0, std::string(c.before) != c.after);
    EXPECT_EQ(Utf16ToUtf8(Text(rid, kAddress1)), c.after);
}

// The match is found in the folded text but replaced in the stored one, so lengths must be mapped
// back. In "ｶﾞｶﾞ町" each ガ covers two stored characters, and both have to go or a loose voicing
// mark would remain. Mode 4 replaces the last 区 of 港区区 and leaves the one before it.
INSTANTIATE_TEST_SUITE_P(
    Modes, Replacing,
    testing::Values(ReplaceCase{"every_occurrence", 1, "1", "一", "1-1-1", "一-一-一"},
                    ReplaceCase{"folded_width_maps_back", 1, "1-1", "二", "１－１番", "二番"},
                    ReplaceCase{"voiced_half_width", 1, "ガ", "カ", "ｶﾞｶﾞ町", "カカ町"},
                    ReplaceCase{"whole_text", 2, "港区", "中央区", "港区", "中央区"},
                    ReplaceCase{"whole_text_no_match", 2, "港", "中央区", "港区", "港区"},
                    ReplaceCase{"start", 3, "東京都", "", "東京都港区", "港区"},
                    ReplaceCase{"end", 4, "区", "町", "港区区", "港区町"}));

TEST_F(BookViewTest, ReplaceAllOverDisplayedOrSelectedRecords)
{
    SearchReplace search(book);
    ASSERT_EQ(search.start({kAddress1, U("府"), U("県"), true, 1, 0}), 0);
    // Smith John is at position 4, between the 府 addresses: 井上花子 and 上田次郎 above, 佐藤八郎 below. That
    // makes the two directions give different counts.
    ASSERT_EQ(book.jumpRecord(Rid("Smith John")), 1);
    // The first argument is the direction, true for down; the second limits the work to selected
    // records.
    EXPECT_EQ(search.replaceAll(true, false), 1);  // only 佐藤 lies below
    EXPECT_EQ(Utf16ToUtf8(Text(Rid("佐藤八郎"), kAddress1)), "大阪県堺市");
    EXPECT_EQ(Utf16ToUtf8(Text(Rid("井上花子"), kAddress1)), "大阪府大阪市");
    EXPECT_EQ(search.replaceAll(false, false), 2);  // 上田 and 井上 above
    book.selectRecord(Rid("青木一郎"), 0);
    ASSERT_EQ(search.start({kAddress1, U("都"), U("ト"), true, 1, 0}), 0);
    EXPECT_EQ(search.replaceAll(true, true), 0);  // the cursor lies below 青木
    EXPECT_EQ(search.replaceAll(false, true), 1);
    EXPECT_EQ(Utf16ToUtf8(Text(Rid("青木一郎"), kAddress1)), "東京ト港区");
    // This address holds 都 as well but the record is not selected, so it shows that the limit
    // works.
    EXPECT_EQ(Utf16ToUtf8(Text(Rid("山田七海"), kAddress1)), "東京都新宿区");
    ASSERT_EQ(search.end(), 0);
    // After end there is no search to carry out, and the call answers 0 instead of using the last
    // texts.
    EXPECT_EQ(search.replaceAll(true, false), 0);
}

// The replace dialog over the selection calls down then up from the cursor:
// together they replace each selected record once, wherever the cursor is.
class ReplaceSelection : public BookViewTest, public testing::WithParamInterface<const char*> {};

// The replacement contains the text searched for, so a record handled by both passes would end as
// 一丁目（旧）（旧）. The sum of 3 and the final texts together rule that out, also when the cursor stands
// on a selected record.
TEST_P(ReplaceSelection, ReplacesEachSelectedRecordOnce)
{
    for (const char* name : {"青木一郎", "上田次郎", "山田七海"}) {
        ASSERT_GT(book.writeItem(Rid(name), kAddress1, Value::OfText(U("一丁目"))), 0);
        book.selectRecord(Rid(name), 0);
    }
    // The empty parameter stands for the null line, reached with id 0. From there the downward
    // pass has no records and the upward one has to find all three.
    if (*GetParam()) ASSERT_EQ(book.jumpRecord(Rid(GetParam())), 1);
    else ASSERT_EQ(book.jumpRecord(0), 1);
    SearchReplace search(book);
    ASSERT_EQ(search.start({kAddress1, U("丁目"), U("丁目（旧）"), true, 1, kFoldWidth | kFoldKana | kFoldCase}), 0);
    // Both passes lie between startUndo and endUndo, so the single undo below gives back all three
    // addresses.
    ASSERT_EQ(book.startUndo(), 0);
    EXPECT_EQ(search.replaceAll(true, true) + search.replaceAll(false, true), 3);
    ASSERT_EQ(book.endUndo(), 0);
    for (const char* name : {"青木一郎", "上田次郎", "山田七海"})
        EXPECT_EQ(Utf16ToUtf8(Text(Rid(name), kAddress1)), "一丁目（旧）") << name;
    EXPECT_EQ(Utf16ToUtf8(Text(Rid("井上花子"), kAddress1)), "大阪府大阪市");  // not selected
    ASSERT_EQ(book.undo(), 0);
    for (const char* name : {"青木一郎", "上田次郎", "山田七海"})
        EXPECT_EQ(Utf16ToUtf8(Text(Rid(name), kAddress1)), "一丁目") << name;
}

INSTANTIATE_TEST_SUITE_P(Cursor, ReplaceSelection,
                         testing::Values("青木一郎", "上田次郎", "Smith John", "佐藤八郎", ""),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Test names may hold only ASCII letters, digits and underscores,
                             // which the Japanese parameters do not, so the index is used.
                             return "at_" + std::to_string(info.index);
                         });

// Voiced kana survive a replace-all with the dialogs' default folding.
TEST_F(BookViewTest, ReplaceAllKeepsVoicedKanaApart)
{
    // Each value is a near miss or a hit for さか and は: さが differs by voicing, ば is voiced, ﾊﾟ is a
    // half-width は followed by a separate mark, and はなさか holds both texts.
    const std::pair<const char*, const char*> values[] = {
        {"青木一郎", "さがわ"}, {"井上花子", "こばやし"}, {"上田次郎", "ﾊﾟｸ"}, {"加藤五郎", "はなさか"}};
    for (const auto& [name, text] : values) ASSERT_GT(book.writeItem(Rid(name), kAddress1, Value::OfText(U(text))), 0);
    SearchReplace search(book);
    constexpr unsigned kDefault = kFoldWidth | kFoldKana | kFoldCase;
    // The default folding makes hiragana and katakana equal but must keep か and が apart. One
    // replacement is expected, in はなさか; さがわ would make it two.
    ASSERT_EQ(search.start({kAddress1, U("さか"), U("サカ"), true, 1, kDefault}), 0);
    ASSERT_EQ(book.jumpRecord(Rid("青木一郎")), 1);
    EXPECT_EQ(search.replaceAll(true, false), 1);
    ASSERT_EQ(search.start({kAddress1, U("は"), U("ハ"), true, 1, kDefault}), 0);
    // は is found once again in the same record, now はなサカ. ﾊﾟｸ is the hard case: its first stored
    // character alone would match.
    EXPECT_EQ(search.replaceAll(true, false), 1);
    EXPECT_EQ(Utf16ToUtf8(Text(Rid("青木一郎"), kAddress1)), "さがわ");
    EXPECT_EQ(Utf16ToUtf8(Text(Rid("井上花子"), kAddress1)), "こばやし");
    EXPECT_EQ(Utf16ToUtf8(Text(Rid("上田次郎"), kAddress1)), "ﾊﾟｸ");
    EXPECT_EQ(Utf16ToUtf8(Text(Rid("加藤五郎"), kAddress1)), "ハなサカ");
}

// A replacement that would pass the item's limit leaves that record alone and
// is counted; the others are replaced and undone together.
TEST_F(BookViewTest, ReplaceAllSkipsRecordsThatWouldBeTooLong)
{
    const int limit = book.items().find(kAddress1)->maxLength;
    // limit - 5 characters plus the five of 総務部御中 make exactly the limit, so it can be stored,
    // while each 東 replaced by 東日本 would add two characters.
    const std::u16string longAddress = std::u16string(static_cast<size_t>(limit) - 5, u'東') + U("総務部御中");
    ASSERT_GT(book.writeItem(Rid("青木一郎"), kAddress1, Value::OfText(longAddress)), 0);
    ASSERT_GT(book.writeItem(Rid("山田七海"), kAddress1, Value::OfText(U("東京都新宿区西新宿"))), 0);
    SearchReplace search(book);
    ASSERT_EQ(search.start({kAddress1, U("東"), U("東日本"), true, 1, 0}), 0);
    ASSERT_EQ(book.jumpRecord(Rid("青木一郎")), 1);
    ASSERT_EQ(book.startUndo(), 0);
    // The downward pass begins with the cursor's own record, which is why the full address is met
    // and counted as skipped. The one replacement is in 山田七海.
    EXPECT_EQ(search.replaceAll(true, false), 1);
    ASSERT_EQ(book.endUndo(), 0);
    EXPECT_EQ(search.skipped(), 1);
    // The skip also leaves an error code on the book, although the call as a whole succeeded and
    // returned a count.
    EXPECT_EQ(book.lastError(), kErrReplaceTooLong);
    EXPECT_EQ(Text(Rid("青木一郎"), kAddress1), longAddress);
    EXPECT_EQ(Utf16ToUtf8(Text(Rid("山田七海"), kAddress1)), "東日本京都新宿区西新宿");
    ASSERT_EQ(book.undo(), 0);
    EXPECT_EQ(Utf16ToUtf8(Text(Rid("山田七海"), kAddress1)), "東京都新宿区西新宿");
    // The cell replace says "nothing replaced here" and counts the skip too.
    ASSERT_EQ(book.jumpRecord(Rid("青木一郎")), 1);
    ASSERT_EQ(book.setCursorItem(kAddress1), 0);
    EXPECT_EQ(search.replaceHere(), 0);
    // The skip count reads 1 and not 2, so it is not a running total over the life of the search
    // object.
    EXPECT_EQ(search.skipped(), 1);
    EXPECT_EQ(Text(Rid("青木一郎"), kAddress1), longAddress);
}

// A search keeps copies of the searched texts from one search to the next:
// whatever changed the records in between, the next replace-all works on
// the texts as they are now.
struct ChangeCase {
    const char* label;
    // The class is named here before it is defined, because the fixture in turn needs ChangeCase
    // as its parameter type. The inline "class" declares it in this namespace.
    std::function<void(class ReplaceAfterAChange&)> change;
    int replaced;  // 県 → 府 after the change
    std::vector<std::pair<const char*, const char*>> addresses;  // after it
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.label; }

// The two using declarations make protected members public, so the lambdas in the case table can
// reach the book and Rid from outside the class.
class ReplaceAfterAChange : public BookViewTest, public testing::WithParamInterface<ChangeCase> {
public:
    using BookViewTest::book;
    using BookViewTest::Rid;
    // A fatal check can stand only in a function returning void, so this returns nothing; the
    // lambdas that use such checks follow the same rule.
    void Write(const char* name, const char* address)
    {
        ASSERT_GT(book.writeItem(Rid(name), kAddress1, Value::OfText(U(address))), 0);
    }
};

TEST_P(ReplaceAfterAChange, ReplacesTheTextsAsTheyAreNow)
{
    const ChangeCase& c = GetParam();
    // One search object serves the whole test. A new one for the second half would start with no
    // copies and would not show whether old texts are still used.
    SearchReplace search(book);
    ASSERT_EQ(search.start({kAddress1, U("府"), U("県"), true, 1, 0}), 0);
    ASSERT_EQ(book.jumpRecord(book.ridAt(1)), 1);
    ASSERT_EQ(book.startUndo(), 0);
    // This first pass makes the search read the addresses and then changes three of them, so the
    // copies have already had to follow one round of writes when the change comes.
    ASSERT_EQ(search.replaceAll(true, false), 3);  // 井上, 上田, 佐藤
    ASSERT_EQ(book.endUndo(), 0);
    c.change(*this);
    ASSERT_EQ(search.start({kAddress1, U("県"), U("府"), true, 1, 0}), 0);
    ASSERT_EQ(book.jumpRecord(book.ridAt(1)), 1);
    // Counting with findNext first checks the search on its own. The bound of 8 in the loop ends
    // the test if a find keeps returning 1 without moving on.
    int found = 0;  // each record holds 県 once at most
    while (found <= 8 && search.findNext(true) == 1) ++found;
    EXPECT_EQ(found, c.replaced);
    // The finds have moved the cursor to the last hit, so it goes back to the top before the
    // downward replace.
    ASSERT_EQ(book.jumpRecord(book.ridAt(1)), 1);
    EXPECT_EQ(search.replaceAll(true, false), c.replaced);
    for (const auto& [name, address] : c.addresses) {
        const int32_t rid = Rid(name);
        // The record is looked up before it is read, so a deleted one compares as "(no record)"
        // and does not fail inside Text.
        EXPECT_EQ(book.records().find(rid) ? Utf16ToUtf8(Text(rid, kAddress1)) : "(no record)", address) << name;
    }
}

// Every person of the fixture, with the address 県 → 府 leaves them.
const std::vector<std::pair<const char*, const char*>> kAddressesAsWritten = {
    {"青木一郎", "東京都港区"}, {"井上花子", "大阪府大阪市"}, {"上田次郎", "京都府"},
    {"加藤五郎", ""},           {"渡辺六子", "北海道"},       {"佐藤八郎", "大阪府堺市"}};

// The counts start from the three records that now hold 県. Writing 千葉県市川市 to a fourth gives 4, and
// overwriting or deleting one gives 2. Undoing the replace brings 府 back everywhere, so 0 are
// found; a redo restores the 3. The book read in has 千葉県 in each of its eight records, giving 8.
INSTANTIATE_TEST_SUITE_P(
    Changes, ReplaceAfterAChange,
    testing::Values(
        ChangeCase{"nothing", [](ReplaceAfterAChange&) {}, 3, kAddressesAsWritten},
        ChangeCase{"a_text_written_with_the_text_searched",
                   [](ReplaceAfterAChange& t) { t.Write("青木一郎", "千葉県市川市"); }, 4,
                   {{"青木一郎", "千葉府市川市"}, {"井上花子", "大阪府大阪市"}}},
        ChangeCase{"a_text_written_without_it", [](ReplaceAfterAChange& t) { t.Write("井上花子", "大阪市北区"); },
                   2, {{"井上花子", "大阪市北区"}, {"上田次郎", "京都府"}}},
        ChangeCase{"a_text_grown_and_one_shrunk",
                   [](ReplaceAfterAChange& t) {
                       // One text becomes much longer and another shrinks to a single character in
                       // the same change, so neither fits the place and length it had before.
                       t.Write("上田次郎", "京都県京都市下京区烏丸通七条下る東塩小路町");
                       t.Write("佐藤八郎", "県");
                   },
                   3, {{"上田次郎", "京都府京都市下京区烏丸通七条下る東塩小路町"}, {"佐藤八郎", "府"}}},
        ChangeCase{"a_text_cleared",
                   [](ReplaceAfterAChange& t) {
                       ASSERT_GT(t.book.writeItem(t.Rid("佐藤八郎"), kAddress1, Value::OfText(u"")), 0);
                   },
                   2, {{"佐藤八郎", ""}, {"井上花子", "大阪府大阪市"}}},
        ChangeCase{"the_replace_undone", [](ReplaceAfterAChange& t) { ASSERT_EQ(t.book.undo(), 0); }, 0,
                   kAddressesAsWritten},
        ChangeCase{"undone_and_redone",
                   [](ReplaceAfterAChange& t) {
                       ASSERT_EQ(t.book.undo(), 0);
                       ASSERT_EQ(t.book.redo(), 0);
                   },
                   3, kAddressesAsWritten},
        ChangeCase{"a_record_deleted", [](ReplaceAfterAChange& t) { ASSERT_EQ(t.book.deleteRecord(t.Rid("佐藤八郎")), 0); },
                   2, {{"佐藤八郎", "(no record)"}, {"上田次郎", "京都府"}}},
        ChangeCase{"a_record_deleted_and_undone",
                   [](ReplaceAfterAChange& t) {
                       // The deletion is its own undo step. The undo therefore brings the record
                       // back but leaves the earlier replace in force, and its address still holds
                       // 県.
                       ASSERT_EQ(t.book.startUndo(), 0);
                       ASSERT_EQ(t.book.deleteRecord(t.Rid("佐藤八郎")), 0);
                       ASSERT_EQ(t.book.endUndo(), 0);
                       ASSERT_EQ(t.book.undo(), 0);
                   },
                   3, kAddressesAsWritten},
        // The same record ids in another book read into the same window.
        ChangeCase{"another_book_read_in",
                   [](ReplaceAfterAChange& t) {
                       // The other book gets its records in the same order, which leads to the
                       // same ids with different addresses. Ids alone cannot tell the search that
                       // its copies are stale.
                       Book other{[] { return Date{kYear, 12, 14}; }};
                       for (const Person& p : kPeople)
                           ASSERT_GT(other.writeItems(0, {{kItemName, Value::OfText(U(p.name))},
                                                          {kAddress1, Value::OfText(U("千葉県"))}}),
                                     0);
                       // Decoding writes into the existing book object, so the search keeps its
                       // reference to it while the contents are exchanged.
                       ASSERT_TRUE(BookFile::Decode(BookFile::Encode(other), t.book));
                   },
                   8, {{"青木一郎", "千葉府"}, {"井上花子", "千葉府"}, {"佐藤八郎", "千葉府"}}}));

// Texts that grow and shrink round after round leave their old copies behind;
// the copies are written anew now and then, and every round still replaces
// each text as it stands.
TEST_F(BookViewTest, ReplaceAllRoundAfterRoundAsTextsGrowAndShrink)
{
    SearchReplace search(book);
    // It contains 大阪市 exactly once, so the next round finds a single place to work on and the text
    // can go back and forth without growing.
    const std::u16string longer = U("大阪府大阪市北区梅田三丁目一番一号 大阪駅前第1ビル十二階");
    for (int round = 0; round < 400; ++round) {
        // Even rounds turn 大阪市 into the long text and odd rounds turn it back. Round 0 gives 大阪府 +
        // longer and round 1 gives 大阪府大阪市 again; the last round, 399, leaves the short form.
        const bool grow = round % 2 == 0;
        ASSERT_EQ(search.start({kAddress1, grow ? U("大阪市") : longer, grow ? longer : U("大阪市"), true, 1, 0}), 0);
        ASSERT_EQ(book.jumpRecord(book.ridAt(1)), 1);
        ASSERT_EQ(search.replaceAll(true, false), 1) << "round " << round;  // 井上 only
        // Fatal checks inside the loop stop at the first bad round, since each round builds on the
        // text left by the one before.
        ASSERT_EQ(Text(Rid("井上花子"), kAddress1), grow ? U("大阪府") + longer : U("大阪府大阪市")) << "round " << round;
        ASSERT_EQ(Utf16ToUtf8(Text(Rid("佐藤八郎"), kAddress1)), "大阪府堺市") << "round " << round;
    }
    // The texts never written since the first round are still found.
    for (const auto& [text, replacement, name, after] :
         {std::tuple{"堺市", "堺市北区", "佐藤八郎", "大阪府堺市北区"}, std::tuple{"港区", "港区赤坂", "青木一郎", "東京都港区赤坂"},
          std::tuple{"New", "Old", "Smith John", "Old Ｙｏｒｋ"}}) {
        // Width folding lets "New" find the full-width Ｎｅｗ. The characters outside the match stay
        // as stored, hence "Old Ｙｏｒｋ".
        ASSERT_EQ(search.start({kAddress1, U(text), U(replacement), true, 1, kFoldWidth}), 0);
        ASSERT_EQ(book.jumpRecord(book.ridAt(1)), 1);
        EXPECT_EQ(search.replaceAll(true, false), 1) << text;
        EXPECT_EQ(Utf16ToUtf8(Text(Rid(name), kAddress1)), after);
    }
}

// ---- bulk changes ----

TEST_F(BookViewTest, BulkTextAndMarksOverTheFourRanges)
{
    BulkEdit bulk(book);
    constexpr int kMemo = 36;
    ASSERT_EQ(view.filterText(1, {kAddress1, U("府"), 1, 0}), 0);  // 井上, 上田, 佐藤
    // The arguments after the item are range, first and last position. Range 3 is a span of
    // positions; the list has three rows, so 2 to 9 is cut at the end and reaches two of them.
    ASSERT_EQ(bulk.setText(kMemo, 3, 2, 9, U("メモ")), 0);
    EXPECT_EQ(Text(Rid("井上花子"), kMemo), u"");
    EXPECT_EQ(Text(Rid("上田次郎"), kMemo), U("メモ"));
    EXPECT_EQ(Text(Rid("佐藤八郎"), kMemo), U("メモ"));
    // Range 2 is the displayed list, not the book: the filter is still on, and hidden records keep
    // their text. The positions are not used and are 0.
    ASSERT_EQ(bulk.setText(kMemo, 2, 0, 0, U("全")), 0);
    EXPECT_EQ(Text(Rid("井上花子"), kMemo), U("全"));
    EXPECT_EQ(Text(Rid("青木一郎"), kMemo), u"");  // hidden
    book.selectRecord(Rid("青木一郎"), 0);  // selected but hidden: left alone
    book.selectRecord(Rid("上田次郎"), 0);
    ASSERT_EQ(bulk.setText(kMemo, 4, 0, 0, U("選")), 0);
    EXPECT_EQ(Text(Rid("上田次郎"), kMemo), U("選"));
    EXPECT_EQ(Text(Rid("青木一郎"), kMemo), u"");
    // The update date is not a text item and is refused, as is a range code beyond 4.
    EXPECT_EQ(bulk.setText(kItemUpdated, 2, 0, 0, U("x")), -1);
    EXPECT_EQ(bulk.setText(kMemo, 5, 0, 0, U("x")), -1);

    // Clearing only "済" keeps "×" (range 1 by condition mark).
    ASSERT_EQ(view.clearFilters(false, false, false), 0);
    // The last two arguments are the new mark and the mark a record must have now, both as
    // positions in the mark list. 2 is blank and 1 is 済, so × at position 3 is not touched.
    ASSERT_EQ(bulk.setMark(kItemFrontPrinted, 1, 0, 0, 2, 1), 0);
    EXPECT_EQ(Text(Rid("青木一郎"), kItemFrontPrinted), u"");
    EXPECT_EQ(Text(Rid("井上花子"), kItemFrontPrinted), U("×"));
    // With range 2 the condition mark is 0 and every displayed record gets 済, whatever it had.
    ASSERT_EQ(bulk.setMark(kItemFrontPrinted, 2, 0, 0, 1, 0), 0);
    EXPECT_EQ(Text(Rid("山田七海"), kItemFrontPrinted), U("済"));
    EXPECT_EQ(bulk.setMark(kAddress1, 2, 0, 0, 1, 0), -1);
}

struct PhoneCase {
    const char* label;
    const char* number;
    const char* expected;  // "" when no rule applies
};

void PrintTo(const PhoneCase& c, std::ostream* os) { *os << c.label; }

class Renumbering : public testing::TestWithParam<PhoneCase> {};

TEST_P(Renumbering, FirstMatchingRuleWins)
{
    // The first and third rules have the same pattern with different results, so a result of
    // 06-9123-4567 would mean the order is not respected. The second writes its places in
    // upper-case X, which has to work as the lower-case x does.
    const std::vector<PhoneRule> rules = {{u"06-xxx-xxxx", u"06-6xxx-xxxx"},
                                          {u"0886-66-XXXX", u"088-666-XXXX"},
                                          {u"06-xxx-xxxx", u"06-9xxx-xxxx"}};
    std::u16string out;
    const bool changed = RenumberPhone(rules, U(GetParam().number), out);
    EXPECT_EQ(changed, *GetParam().expected != 0);
    // The output is compared only when the function reports a change; for the other cases no
    // result text is defined here.
    if (changed) {
        EXPECT_EQ(Utf16ToUtf8(out), GetParam().expected);
    }
}

// A match needs the right number of digits in each group. 06-6123-4567 has four where the pattern
// has three, so a number already converted is not converted again. Separators, brackets and width
// are taken from the number itself, which is why （０６） stays full width. Where the rule moves a
// digit between groups, 0886-66 to 088-666, the brackets stay around the same group.
INSTANTIATE_TEST_SUITE_P(
    Cases, Renumbering,
    testing::Values(PhoneCase{"osaka", "06-123-4567", "06-6123-4567"},
                    PhoneCase{"already_new", "06-6123-4567", ""},
                    PhoneCase{"other_area", "03-123-4567", ""},
                    PhoneCase{"upper_x_patterns", "0886-66-1000", "088-666-1000"},
                    PhoneCase{"six_digit_local", "088666", "088-666"},
                    PhoneCase{"six_digit_with_hyphen", "088666-", "088-666"},
                    PhoneCase{"six_digit_other", "123456", ""},
                    PhoneCase{"empty", "", ""},
                    // The number wherever it stands, in its own notation.
                    PhoneCase{"area_in_brackets", "(06)123-4567", "(06)6123-4567"},
                    PhoneCase{"exchange_in_brackets", "06(123)4567", "06(6123)4567"},
                    PhoneCase{"wide_brackets", "（０６）１２３－４５６７", "（０６）６１２３－４５６７"},
                    PhoneCase{"full_width", "０６－１２３－４５６７", "０６－６１２３－４５６７"},
                    PhoneCase{"label_before", "自宅 06-123-4567", "自宅 06-6123-4567"},
                    PhoneCase{"label_with_colon", "TEL:06-123-4567", "TEL:06-6123-4567"},
                    PhoneCase{"note_after", "06-123-4567（代表）", "06-6123-4567（代表）"},
                    PhoneCase{"two_numbers", "06-123-4567/06-987-6543", "06-6123-4567/06-6987-6543"},
                    PhoneCase{"only_the_matching_one", "携帯090-1234-5678 自宅06-123-4567",
                              "携帯090-1234-5678 自宅06-6123-4567"},
                    PhoneCase{"spaces_between_groups", "06 123 4567", "06 6123 4567"},
                    PhoneCase{"no_separators", "061234567", "0661234567"},
                    PhoneCase{"regrouped_in_brackets", "(0886)66-1000", "(088)666-1000"},
                    // Uncertain matches are left alone.
                    PhoneCase{"longer_subscriber", "06-123-45678", ""},
                    PhoneCase{"extra_group", "06-123-4567-89", ""},
                    PhoneCase{"digits_too_many", "0612345678", ""},
                    PhoneCase{"prefix_digits_make_four_groups", "1 06-123-4567", ""},
                    PhoneCase{"regrouped_exchange_in_brackets", "0886(66)1000", "088(666)1000"}));

TEST_F(BookViewTest, PhoneRenumberingWritesOnlyChangedNumbers)
{
    const int32_t before = book.records().find(Rid("井上花子"))->updated.packed();
    ASSERT_EQ(BulkEdit(book).renumberPhones({kTel}, {{u"06-xxx-xxxx", u"06-6xxx-xxxx"}}, 2, 0, 0), 0);
    EXPECT_EQ(Utf16ToUtf8(Text(Rid("青木一郎"), kTel)), "06-6123-4567");
    EXPECT_EQ(Utf16ToUtf8(Text(Rid("井上花子"), kTel)), "06-6123-4567");
    EXPECT_EQ(book.records().find(Rid("井上花子"))->updated.packed(), before);
    // The printed mark is not a telephone item, and the item is refused before the empty rule list
    // can matter.
    EXPECT_EQ(BulkEdit(book).renumberPhones({kItemFrontPrinted}, {}, 2, 0, 0), -1);
}

// A bulk change is one undo step: undoing it gives every value back.
TEST_F(BookViewTest, BulkChangesUndoInOneStep)
{
    // The addresses mix numerals that are numbers with ones inside place names, such as 六本木 and
    // 四日市, so the conversion changes parts of them and undo has to restore partly changed texts.
    const std::pair<const char*, const char*> values[] = {
        {"青木一郎", "港区六本木六丁目十番一号"}, {"井上花子", "三重県四日市市諏訪町二番五号"},
        {"上田次郎", "千代田区一番町二十三番地"}, {"佐藤八郎", "大阪府堺市三国ヶ丘御幸通一－五"}};
    std::vector<std::pair<int32_t, std::u16string>> before;
    for (const auto& [name, address] : values)
        ASSERT_GT(book.writeItem(Rid(name), kAddress1, Value::OfText(U(address))), 0);
    ASSERT_GT(book.writeItem(Rid("上田次郎"), kTel, Value::OfText(U("（０６）１２３－４５６７"))), 0);
    // Taken after the setup writes, which lie outside the undo steps below. Each undo must return
    // to these values and not to those of the fixture.
    for (int32_t rid : rids)
        for (int item : {kAddress1, kTel}) before.emplace_back(rid, Text(rid, item));
    // Walks ids and items in the same nesting as the loop that filled before, which is what lets a
    // running index pair them up. Changing one loop means changing both.
    auto unchanged = [&] {
        size_t k = 0;
        for (int32_t rid : rids)
            for (int item : {kAddress1, kTel}) EXPECT_EQ(Text(rid, item), before[k++].second) << rid << "/" << item;
    };
    BulkEdit bulk(book);
    ASSERT_EQ(book.startUndo(), 0);
    ASSERT_EQ(bulk.convert(kAddress1, ConvertMethod::ArabicDigits, kDigitsHalf, 2, 0, 0), 0);
    ASSERT_EQ(book.endUndo(), 0);
    EXPECT_EQ(Utf16ToUtf8(Text(Rid("青木一郎"), kAddress1)), "港区六本木6丁目10番1号");
    // Half-width digits are asked for, and the numerals become 1 and 5 while the full-width dash
    // between them is left as it is. The 三 of 三国ヶ丘 belongs to a name and stays.
    EXPECT_EQ(Utf16ToUtf8(Text(Rid("佐藤八郎"), kAddress1)), "大阪府堺市三国ヶ丘御幸通1－5");
    ASSERT_EQ(book.undo(), 0);
    unchanged();

    ASSERT_EQ(book.startUndo(), 0);
    ASSERT_EQ(bulk.renumberPhones({kTel}, {{u"06-xxx-xxxx", u"06-6xxx-xxxx"}}, 2, 0, 0), 0);
    ASSERT_EQ(book.endUndo(), 0);
    EXPECT_EQ(Utf16ToUtf8(Text(Rid("上田次郎"), kTel)), "（０６）６１２３－４５６７");
    EXPECT_EQ(Utf16ToUtf8(Text(Rid("青木一郎"), kTel)), "06-6123-4567");
    ASSERT_EQ(book.undo(), 0);
    unchanged();

    SearchReplace search(book);
    ASSERT_EQ(search.start({kAddress1, U("丁目"), U("丁目（旧）"), true, 1, kFoldWidth | kFoldKana | kFoldCase}), 0);
    ASSERT_EQ(book.jumpRecord(rids.front()), 1);
    ASSERT_EQ(book.startUndo(), 0);
    // Only one of the addresses holds 丁目, since the undo above has already given back 六丁目十番一号 in
    // its kanji form.
    EXPECT_EQ(search.replaceAll(true, false), 1);
    ASSERT_EQ(book.endUndo(), 0);
    ASSERT_EQ(book.undo(), 0);
    unchanged();
}

struct ConvertCase {
    const char* label;
    ConvertMethod method;
    // The meaning depends on the method. For the width methods it names the kinds of characters to
    // convert, for kanji numerals the digits to accept as input, and for Arabic digits the width
    // of the digits to write.
    unsigned flags;
    const char* in;
    const char* out;
};

void PrintTo(const ConvertCase& c, std::ostream* os) { *os << c.label; }

// Used by two instantiations: one goes through the methods and flags, the other through numerals
// in addresses. Neither needs a book, because the conversion is a plain function of text, method
// and flags.
class CharKinds : public testing::TestWithParam<ConvertCase> {};

TEST_P(CharKinds, ConvertsOnlyTheKindsAskedFor)
{
    EXPECT_EQ(Utf16ToUtf8(ConvertCharKinds(U(GetParam().in), GetParam().method, GetParam().flags)), GetParam().out);
}

// Kinds not asked for pass through, as in "ｱA1-" where only the digit changes. ガ becomes two
// characters in half width, and ｶﾞ one in full width. Kanji numerals are written digit by digit,
// 10 as 一〇, while the way back also reads units: 二十三 is 23 and 百五 is 105. 千 in 千葉 is a unit with
// no number around it and stays.
INSTANTIATE_TEST_SUITE_P(
    Methods, CharKinds,
    testing::Values(
        ConvertCase{"full_digits", ConvertMethod::FullWidth, kConvDigits, "ｱA1-", "ｱA１-"},
        ConvertCase{"full_kana_symbols", ConvertMethod::FullWidth, kConvKatakana | kConvSymbols, "ｶﾞA1-", "ガA1－"},
        ConvertCase{"full_letters", ConvertMethod::FullWidth, kConvLetters, "aZ1", "ａＺ1"},
        ConvertCase{"half_all", ConvertMethod::HalfWidth, kConvDigits | kConvKatakana | kConvLetters | kConvSymbols,
                    "ガＡ１－漢", "ｶﾞA1-漢"},
        ConvertCase{"half_digits_only", ConvertMethod::HalfWidth, kConvDigits, "ガ１", "ガ1"},
        ConvertCase{"kanji_from_half", ConvertMethod::KanjiNumerals, kDigitsHalf, "1丁目２番", "一丁目２番"},
        ConvertCase{"kanji_from_both", ConvertMethod::KanjiNumerals, kDigitsHalf | kDigitsFull, "10-２", "一〇-二"},
        ConvertCase{"arabic_positional", ConvertMethod::ArabicDigits, kDigitsHalf, "二十三番地", "23番地"},
        ConvertCase{"arabic_full", ConvertMethod::ArabicDigits, kDigitsFull, "三丁目百五", "３丁目１０５"},
        ConvertCase{"arabic_digit_by_digit", ConvertMethod::ArabicDigits, kDigitsHalf, "二〇二六年", "2026年"},
        ConvertCase{"unit_alone_is_a_word", ConvertMethod::ArabicDigits, kDigitsHalf, "千葉", "千葉"}));

// Kanji numerals become digits only where they are numbers of the address.
INSTANTIATE_TEST_SUITE_P(
    Addresses, CharKinds,
    testing::Values(
        ConvertCase{"mie_prefecture", ConvertMethod::ArabicDigits, kDigitsHalf, "三重県津市栄町三丁目",
                    "三重県津市栄町3丁目"},
        ConvertCase{"hachioji", ConvertMethod::ArabicDigits, kDigitsHalf, "東京都八王子市明神町四丁目五番",
                    "東京都八王子市明神町4丁目5番"},
        ConvertCase{"roppongi", ConvertMethod::ArabicDigits, kDigitsHalf, "港区六本木六丁目十番一号",
                    "港区六本木6丁目10番1号"},
        ConvertCase{"yokkaichi", ConvertMethod::ArabicDigits, kDigitsHalf, "四日市市諏訪町二番五号",
                    "四日市市諏訪町2番5号"},
        ConvertCase{"ichibancho", ConvertMethod::ArabicDigits, kDigitsHalf, "千代田区一番町", "千代田区一番町"},
        ConvertCase{"ichibancho_numbered", ConvertMethod::ArabicDigits, kDigitsHalf, "千代田区一番町二十三番地",
                    "千代田区一番町23番地"},
        ConvertCase{"yonbancho_sendai", ConvertMethod::ArabicDigits, kDigitsHalf, "仙台市青葉区北四番丁",
                    "仙台市青葉区北四番丁"},
        ConvertCase{"azabu_juban", ConvertMethod::ArabicDigits, kDigitsHalf, "港区麻布十番二丁目",
                    "港区麻布十番2丁目"},
        ConvertCase{"kita_ichijo", ConvertMethod::ArabicDigits, kDigitsHalf, "札幌市中央区北一条西二丁目",
                    "札幌市中央区北一条西2丁目"},
        ConvertCase{"dashed", ConvertMethod::ArabicDigits, kDigitsHalf, "本町三丁目五－十二", "本町3丁目5－12"},
        ConvertCase{"after_counter", ConvertMethod::ArabicDigits, kDigitsHalf, "本町三丁目五 山田様方",
                    "本町3丁目5 山田様方"},
        ConvertCase{"floor_and_room", ConvertMethod::ArabicDigits, kDigitsFull, "一丁目二番三号 山田ビル三階三〇一号室",
                    "１丁目２番３号 山田ビル３階３０１号室"},
        ConvertCase{"unit_before_banchi", ConvertMethod::ArabicDigits, kDigitsHalf, "十番地", "10番地"},
        ConvertCase{"nikaido", ConvertMethod::ArabicDigits, kDigitsHalf, "鎌倉市二階堂", "鎌倉市二階堂"},
        ConvertCase{"igarashi", ConvertMethod::ArabicDigits, kDigitsHalf, "五十嵐一郎", "五十嵐一郎"},
        ConvertCase{"sanjusangendo", ConvertMethod::ArabicDigits, kDigitsHalf, "三十三間堂", "三十三間堂"},
        ConvertCase{"kujukuri", ConvertMethod::ArabicDigits, kDigitsHalf, "九十九里町", "九十九里町"},
        ConvertCase{"tokamachi", ConvertMethod::ArabicDigits, kDigitsHalf, "十日町市", "十日町市"},
        ConvertCase{"gotanda_after_chome", ConvertMethod::ArabicDigits, kDigitsHalf, "西五反田一丁目",
                    "西五反田1丁目"},
        ConvertCase{"person_name", ConvertMethod::ArabicDigits, kDigitsHalf, "三木一二三", "三木一二三"}));

TEST_F(BookViewTest, ConversionOverEveryTextItemOfTheRange)
{
    // Item 0 takes in every text item, and range 3 from 4 to 4 is the single row of Smith John.
    ASSERT_EQ(BulkEdit(book).convert(0, ConvertMethod::HalfWidth, kConvLetters, 3, 4, 4), 0);
    EXPECT_EQ(Utf16ToUtf8(Text(Rid("Smith John"), kAddress1)), "New York");
    EXPECT_EQ(BulkEdit(book).convert(kItemFrontPrinted, ConvertMethod::HalfWidth, kConvLetters, 2, 0, 0), -1);
}

TEST_F(BookViewTest, DuplicateGroupsOnOneTwoAndThreeItems)
{
    // The twin has the same name and address, a reading in katakana instead of hiragana, and no
    // telephone or birthday. Each check below turns on one of these differences.
    const int32_t twin = book.writeItems(0, {{kItemName, Value::OfText(U("青木一郎"))},
                                             {kItemReading, Value::OfText(U("アオキ イチロウ"))},
                                             {kAddress1, Value::OfText(U("東京都港区"))}});
    ASSERT_GT(twin, 0);
    std::vector<DuplicateGroup> groups;
    EXPECT_EQ(BulkEdit(book).duplicates({kItemName}, groups), 1);
    // The ids in a group come in record order, so the older record is first.
    EXPECT_EQ(groups[0].rids, (std::vector<int32_t>{Rid("青木一郎"), twin}));
    EXPECT_EQ(groups[0].values, std::vector<std::u16string>{U("青木一郎")});
    EXPECT_EQ(BulkEdit(book).duplicates({kItemName, kItemReading, kAddress1}, groups), 1);  // kana folded
    // Both items must agree. The names do, but one record has a number and the other has none, so
    // the pair falls apart.
    EXPECT_EQ(BulkEdit(book).duplicates({kItemName, kTel}, groups), 0);
    // Records that merely lack the value are no duplicates of each other.
    EXPECT_EQ(BulkEdit(book).duplicates({kTel}, groups), 0);
    ASSERT_GT(book.writeItem(twin, kTel, Value::OfText(U("06-123-4567"))), 0);
    ASSERT_EQ(BulkEdit(book).duplicates({kTel}, groups), 1);
    EXPECT_EQ(groups[0].rids, (std::vector<int32_t>{Rid("青木一郎"), twin}));
    // With two items, a record counts when either is filled.
    ASSERT_EQ(BulkEdit(book).duplicates({kTel, kBirthday}, groups), 0);
    ASSERT_EQ(BulkEdit(book).duplicates({kAddress1, kTel}, groups), 1);
    EXPECT_EQ(groups[0].rids, (std::vector<int32_t>{Rid("青木一郎"), twin}));
    // One to three items are accepted; an empty list and a list of four are both refused.
    EXPECT_EQ(BulkEdit(book).duplicates({}, groups), -1);
    EXPECT_EQ(BulkEdit(book).duplicates({14, 15, 34, 37}, groups), -1);
}

// ---- address walks ----

TEST_F(BookViewTest, SeekAddressCallsBackStoresChangesAndStops)
{
    std::vector<std::string> seen;
    // The address is passed by reference, and what the callback changes in it is stored in the
    // record afterwards. Returning 1 goes on to the next address and 0 stops the walk.
    auto visit = [&](AddressData& a) {
        seen.push_back(Utf16ToUtf8(a.name) + "#" + std::to_string(a.position));
        if (a.line1 == U("京都府")) {
            a.line1 = U("京都府京都市");
            a.postal = U("600-0000");
        }
        return 1;
    };
    ASSERT_EQ(BulkEdit(book).seekAddress(kAddress1, 2, 0, 0, visit), 0);
    EXPECT_EQ(seen.size(), 7u);  // 加藤 has no address
    EXPECT_EQ(seen[2], "上田次郎#3");
    // The position is the place in the displayed list, not a count of the calls. 加藤五郎 at 4 is
    // passed over, so the fifth call reports 5 and the one before it 3 and not 4.
    EXPECT_EQ(seen[4], "渡辺六子#5");
    EXPECT_EQ(Utf16ToUtf8(Text(Rid("上田次郎"), kAddress1)), "京都府京都市");
    // The postal code set in the callback lands in item 33, the one that goes with this address.
    EXPECT_EQ(Utf16ToUtf8(Text(Rid("上田次郎"), 33)), "600-0000");

    int calls = 0;
    // The second call returns 0, which ends the walk with -2. That value tells a stop by the
    // callback from refused arguments, which give -1.
    EXPECT_EQ(BulkEdit(book).seekAddress(kAddress1, 2, 0, 0, [&](AddressData&) { return ++calls < 2 ? 1 : 0; }), -2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(BulkEdit(book).seekAddress(kItemName, 2, 0, 0, visit), -1);  // no tab
}

TEST_F(BookViewTest, PostalFillWithDictionaryAndChooser)
{
    constexpr int kPostal = 33;
    ASSERT_GT(book.writeItem(Rid("青木一郎"), kPostal, Value::OfText(U("105-0001"))), 0);
    // One answer is used up for each question, so the list has to hold as many as there are
    // records with several candidates. An extra question would read the front of an empty vector.
    std::vector<int> answers;  // chooser answers in turn
    PostalServices services;
    // Stands in for the dictionary by prefix: two candidates for 大阪府, one for 東京都 and none for the
    // rest. A search from position 0 that must end at 0 is a "starts with" test.
    services.byAddress = [](const std::u16string& address) -> std::vector<PostalCandidate> {
        if (address.rfind(U("大阪府"), 0) == 0) return {{U("530-0001"), U("大阪府大阪市北区")}, {U("590-0001"), U("大阪府堺市")}};
        if (address.rfind(U("東京都"), 0) == 0) return {{U("100-0001"), U("東京都")}};
        return {};
    };
    // The chooser answers with an index from 0, -1 to skip this record or -2 to stop altogether.
    services.choose = [&](const AddressData&, const std::vector<PostalCandidate>&) {
        const int a = answers.front();
        answers.erase(answers.begin());
        return a;
    };
    answers = {1, -1};  // 井上 takes the second candidate, 佐藤 is skipped
    // The two flags after the items are overwrite and ask. 山田七海 has a single candidate, so it is
    // taken without a question and uses up no answer.
    ASSERT_EQ(BulkEdit(book).fillPostal(kAddress1, kPostal, false, true, 2, 2, 0, 0, services), 0);
    EXPECT_EQ(Utf16ToUtf8(Text(Rid("青木一郎"), kPostal)), "105-0001");  // kept without overwrite
    EXPECT_EQ(Utf16ToUtf8(Text(Rid("山田七海"), kPostal)), "100-0001");
    EXPECT_EQ(Utf16ToUtf8(Text(Rid("井上花子"), kPostal)), "590-0001");
    EXPECT_EQ(Utf16ToUtf8(Text(Rid("佐藤八郎"), kPostal)), "");
    // With overwrite on, 青木一郎 is changed first; the question then comes for 井上花子, and the answer
    // stops the walk before the later records.
    answers = {-2};
    EXPECT_EQ(BulkEdit(book).fillPostal(kAddress1, kPostal, true, true, 2, 2, 0, 0, services), -2);
    EXPECT_EQ(Utf16ToUtf8(Text(Rid("青木一郎"), kPostal)), "100-0001");  // overwritten before the stop
    EXPECT_EQ(Utf16ToUtf8(Text(Rid("佐藤八郎"), kPostal)), "");
    // Without choosing, several candidates skip the record.
    ASSERT_EQ(BulkEdit(book).fillPostal(kAddress1, kPostal, true, false, 2, 2, 0, 0, services), 0);
    // No answers are left at this point, so the test also depends on the chooser not being called
    // when asking is turned off.
    EXPECT_EQ(Utf16ToUtf8(Text(Rid("佐藤八郎"), kPostal)), "");
}

}  // namespace
