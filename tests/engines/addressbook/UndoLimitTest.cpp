// Undo and the book's limits over a generated book of 200 people: undo never
// passes the record limit, entries that do not fit change nothing, filters and
// sort undo with the step, the list after an undone delete, selection writes
// on what is displayed, cut texts, deletion counts and the group limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "addressbook/core/BookFile.h"
#include "addressbook/core/BookView.h"
#include "addressbook/core/ImportSheet.h"
#include "addressbook/core/KanaIndex.h"

using namespace qn::adl;

namespace {

// These are the item numbers that readItem, writeItem, the filters and the sort keys take. They
// must match the numbers the book itself uses.
constexpr int kRelation = 17;
constexpr int kHomeAddress1 = 34;
constexpr int kMemo = 36;
constexpr int kUserMemo1 = 112;
constexpr int kWorkCompany = 46;
constexpr int kWorkAddress1 = 50;

const char16_t* const kFamilies[] = {u"佐藤", u"鈴木", u"高橋", u"田中", u"伊藤",
                                      u"渡辺", u"山本", u"中村", u"小林", u"加藤"};
// Runs parallel to kFamilies: Fill uses one index for both, so a name added or moved in one array
// needs the same change in the other.
const char16_t* const kFamilyReadings[] = {u"サトウ", u"スズキ", u"タカハシ", u"タナカ", u"イトウ",
                                            u"ワタナベ", u"ヤマモト", u"ナカムラ", u"コバヤシ", u"カトウ"};
const char16_t* const kGiven[] = {u"太郎", u"花子", u"一郎", u"美咲", u"健太", u"陽子", u"翔", u"由美", u"大輔", u"真由美"};
const char16_t* const kGivenReadings[] = {u"タロウ", u"ハナコ", u"イチロウ", u"ミサキ", u"ケンタ",
                                           u"ヨウコ", u"ショウ", u"ユミ", u"ダイスケ", u"マユミ"};
// Handed out by i % 3. Of 200 people, 67 are friends (0, 3, ... 198), 67 relatives (1, 4, ... 199)
// and 66 from the company.
const char16_t* const kRelations[] = {u"友人", u"親戚", u"会社"};
const char16_t* const kPlaces[] = {u"東京都港区芝公園4-2-8", u"大阪府大阪市北区梅田1-1", u"三重県津市広明町13",
                                    u"北海道札幌市中央区北1条西2"};

// A fixed date in place of the clock, so that the tests run the same on every day.
Date Today() { return {2026, 12, 14}; }

// std::to_string gives plain ASCII digits, so widening each char to a char16_t is enough to
// convert them.
std::u16string Numbered(std::u16string prefix, size_t n)
{
    const std::string digits = std::to_string(n);
    return prefix + std::u16string(digits.begin(), digits.end());
}

// Each test starts from a new book of 200 people. Tests that need a full book or their own
// contents build further Book objects with Fill.
class UndoLimitTest : public testing::Test {
protected:
    // The book must stay declared before the view: members are constructed in declaration order,
    // and the view is built from the book.
    Book book{Today};
    BookView view{book};
    std::vector<int32_t> rids;  // in making order

    // n people; person i is in relation i % 3, in group 1 when i % 4 == 0 and
    // group 2 when i % 5 == 0, works at a company when i % 6 == 0.
    static std::vector<int32_t> Fill(Book& b, int n, bool withGroups = true)
    {
        std::vector<int32_t> made;
        made.reserve(static_cast<size_t>(n));
        // The groups have to exist before the loop, since addMembership below refers to them by
        // position 1 and 2. The leading 0 of a row marks a new group.
        if (withGroups) b.editGroups({{0, u"家族", {}, {}}, {0, u"年賀状仲間", {}, {}}});
        for (int i = 0; i < n; ++i) {
            // Person 37, for example, gets family 7 (中村) and given name 3 (美咲).
            const size_t f = static_cast<size_t>(i % 10), g = static_cast<size_t>(i / 10 % 10);
            ItemValues values{{kItemName, Value::OfText(std::u16string(kFamilies[f]) + u"　" + kGiven[g])},
                              {kItemReading, Value::OfText(std::u16string(kFamilyReadings[f]) + u" " + kGivenReadings[g])},
                              {kRelation, Value::OfText(kRelations[i % 3])},
                              {kHomeAddress1, Value::OfText(kPlaces[i % 4])}};
            // Among 200 people this gives 34 a company and a work address (0, 6, ... 198).
            // DeletionCountsMatchWhatTheDeletionClears relies on there being some.
            if (i % 6 == 0) {
                values.emplace_back(kWorkCompany, Value::OfText(u"株式会社みなと商事"));
                values.emplace_back(kWorkAddress1, Value::OfText(u"神奈川県横浜市西区みなとみらい2-2-1"));
            }
            // Record id 0 asks for a new record, and the answer is its id.
            const int32_t rid = b.writeItems(0, values);
            // A refused write ends the filling early. The caller sees it only in the length of the
            // returned list, which is why the tests compare that with the number they asked for.
            if (rid <= 0) return made;
            made.push_back(rid);
            if (withGroups && i % 4 == 0) b.addMembership(rid, 1);
            if (withGroups && i % 5 == 0) b.addMembership(rid, 2);
        }
        return made;
    }

    // A list shorter than 200 would make the fixed indexes in the tests, up to rids[199], run past
    // its end.
    void SetUp() override { rids = Fill(book, 200); ASSERT_EQ(rids.size(), 200u); }

    std::vector<int32_t> Displayed() const { return book.view().list.rids(book.records()); }
    std::u16string Text(int32_t rid, int item)
    {
        // The result of readItem is not looked at: if it leaves v as constructed, the answer is an
        // empty text.
        Value v;
        book.readItem(rid, item, v);
        return v.text;
    }
    // One step as the program brackets it.
    template <typename F>
    void Step(F&& f)
    {
        // A failing ASSERT leaves only the function it stands in. One inside f ends the lambda and
        // endUndo still runs; one here ends Step, and the calling test goes on.
        ASSERT_EQ(book.startUndo(), 0);
        f();
        ASSERT_EQ(book.endUndo(), 0);
    }
};

// ---- 1. the record limit ----

struct LimitCase {
    const char* label;
    int kept;  // records the step removes from a full book
    bool cut;  // by cutting the selection, else by deleting
};

// The step takes records out of a full book and new ones fill the room, so undoing would end at
// kMaxRecords + 1 or + 10. The undo must be refused without changing anything and must keep the
// step, which works once the same number of records is deleted.
TEST_F(UndoLimitTest, UndoNeverTakesAFullBookPastItsLimit)
{
    const LimitCase cases[] = {{"delete one", 1, false}, {"cut ten", 10, true}};
    for (const LimitCase& c : cases) {
        Book full(Today);
        ASSERT_EQ(Fill(full, kMaxRecords, false).size(), static_cast<size_t>(kMaxRecords)) << c.label;
        ASSERT_EQ(full.startUndo(), 0);
        if (c.cut) {
            // Positions count from 1. This picks the records at 100, 200, ... 1000, so the limit
            // has to be at least 1000 for the case to work.
            for (int n = 1; n <= c.kept; ++n) full.selectRecord(full.ridAt(n * 100), 0);
            ASSERT_EQ(full.copySelected(true), 0) << c.label;
        } else {
            ASSERT_EQ(full.deleteRecord(full.ridAt(5)), 0);
        }
        ASSERT_EQ(full.endUndo(), 0);
        // Records entered outside the step (as imports run) fill the room again.
        for (int n = 0; n < c.kept; ++n) ASSERT_GT(full.writeItem(0, kItemName, Value::OfText(u"取込")), 0);
        ASSERT_EQ(full.recordCount(-2), kMaxRecords);

        EXPECT_EQ(full.undo(), -1) << c.label;
        EXPECT_EQ(full.lastError(), kErrRecordLimit) << c.label;
        EXPECT_EQ(full.recordCount(-2), kMaxRecords) << c.label;
        // Counts the records by listing them as well, so that a stored count and the actual
        // records cannot drift apart unnoticed.
        EXPECT_EQ(BookFile::RangeRecords(full, -2).size(), static_cast<size_t>(kMaxRecords)) << c.label;

        // With room made the same step undoes.
        for (int n = 0; n < c.kept; ++n) ASSERT_EQ(full.deleteRecord(full.ridAt(full.recordCount(-3))), 0);
        // This succeeds only if the refused undo kept its step and the deletions made outside a
        // step did not replace it.
        EXPECT_EQ(full.undo(), 0) << c.label;
        EXPECT_EQ(full.recordCount(-2), kMaxRecords) << c.label;
    }
}

// The numbers are chosen around the limit: kMaxRecords - 5 people less six deleted leave room for
// 11, so 12 rows or 12 appended records are one too many.
TEST_F(UndoLimitTest, AnEntryThatDoesNotFitLeavesTheBookAsItWas)
{
    Book full(Today);
    ASSERT_EQ(Fill(full, kMaxRecords - 5, false).size(), static_cast<size_t>(kMaxRecords - 5));
    // An earlier step: six records deleted.
    ASSERT_EQ(full.startUndo(), 0);
    // Position 1 each time, because the next record moves up after a deletion.
    for (int n = 0; n < 6; ++n) ASSERT_EQ(full.deleteRecord(full.ridAt(1)), 0);
    ASSERT_EQ(full.endUndo(), 0);
    const int before = full.recordCount(-2);
    // Moves the cursor to a known record, so that the check after the refused entry can tell
    // whether it was disturbed.
    ASSERT_EQ(full.jumpRecord(full.ridAt(7)), 1);
    const Cursor cursor = full.cursor();

    ImportSheet sheet;
    std::vector<CsvRow> rows;
    for (int n = 0; n < 12; ++n) rows.push_back({u"取込　太郎", u"トリコミ タロウ", u"三重県四日市市"});
    sheet.set(rows);
    // Starts at -1 so that the 0 expected below must have been written by enter.
    int entered = -1;
    TransferReport report;
    EXPECT_EQ(sheet.enter(full, {kItemName, kItemReading, kHomeAddress1}, false, {}, entered, report), -1);
    EXPECT_EQ(full.lastError(), kErrRecordLimit);
    EXPECT_EQ(entered, 0);
    EXPECT_EQ(full.recordCount(-2), before);
    EXPECT_EQ(full.recordCount(-3), before);
    EXPECT_EQ(full.cursor().rid, cursor.rid);

    // Filled with its two groups, while the full book was filled without any. A group showing up
    // there could only come from the append.
    Book appended(Today);
    ASSERT_EQ(Fill(appended, 12).size(), 12u);
    EXPECT_EQ(BookFile::Append(full, appended), -1);
    EXPECT_EQ(full.lastError(), kErrRecordLimit);
    EXPECT_EQ(full.recordCount(-2), before);
    EXPECT_TRUE(full.groups().empty()) << "no group is made for records that were not added";

    // The earlier step is still there and brings the book to its limit, not past it.
    EXPECT_EQ(full.undo(), 0);
    // The six deleted records come back, which also shows that neither refused entry replaced the
    // stored step.
    EXPECT_EQ(full.recordCount(-2), kMaxRecords - 5);

    // An entry that fits goes in whole.
    sheet.set({rows.begin(), rows.begin() + 5});
    // Exactly five places are free now, so this entry ends on the limit itself, which is still
    // allowed.
    EXPECT_EQ(sheet.enter(full, {kItemName, kItemReading, kHomeAddress1}, false, {}, entered, report), 0);
    EXPECT_TRUE(report.empty());
    EXPECT_EQ(entered, 5);
    EXPECT_EQ(full.recordCount(-2), kMaxRecords);
}

// ---- 2. filters and sort undo with their step ----

struct ViewCase {
    const char* label;
    // A plain function pointer is enough because the lambdas capture nothing; the view and the
    // book are passed in.
    void (*change)(BookView& v, Book& b);
};

TEST_F(UndoLimitTest, FilterAndSortChangesAreUndoneWithTheirStep)
{
    const ViewCase cases[] = {
        {"sort by reading, descending", [](BookView& v, Book&) { v.sort({{kItemReading, 2, 0}}); }},
        {"header sort", [](BookView& v, Book&) { v.sortByHeader(kHomeAddress1); }},
        {"cancel sort", [](BookView& v, Book&) { v.cancelSort(); }},
        {"relation filter", [](BookView& v, Book&) { v.filterText(1, {kRelation, u"親戚", 3, 0}); }},
        {"narrowing filter", [](BookView& v, Book&) { v.filterText(2, {kHomeAddress1, u"三重県", 5, 0}); }},
        {"group filter", [](BookView& v, Book&) { v.filterGroups({1, 2}, true); }},
        {"kana index", [](BookView& v, Book&) { v.filterKana(2); }},
        {"clear every filter", [](BookView& v, Book&) { v.clearFilters(false, false, false); }},
        {"selection filter",
         [](BookView& v, Book& b) {
             // The selection is made inside the step, since the starting state of each case has
             // none and the filter needs something to show.
             b.selectRecord(b.ridAt(3), 0);
             v.filterSelected();
         }},
    };
    for (const ViewCase& c : cases) {
        // A state to come back to: sorted by name and filtered to friends.
        view.clearFilters(false, false, false);
        view.sort({{kItemName, 1, 0}});
        // Leaves the 67 friends of the 200 on display. This state is set outside a step, so undo
        // has to return to it and not to the unfiltered book.
        view.filterText(1, {kRelation, u"友人", 3, 0});
        book.clearSelection();
        const std::vector<int32_t> before = Displayed();
        const std::vector<SortKey> keys = book.sortKeys();
        ASSERT_FALSE(before.empty());

        Step([&] { c.change(view, book); });
        // Without this check a change that does nothing would pass, as the list after the undo
        // would equal the one before in any case.
        ASSERT_NE(Displayed(), before) << c.label << ": the change must show";
        EXPECT_EQ(book.undo(), 0) << c.label;
        EXPECT_EQ(Displayed(), before) << c.label;
        EXPECT_EQ(book.sortKeys(), keys) << c.label;
        EXPECT_EQ(view.status(true, true, true), 1) << c.label;
        // The undo above used up the step, and the changes that set up the starting state were not
        // recorded as one.
        EXPECT_EQ(book.undo(), -1) << c.label << ": one step only";
    }
}

// Person 7 is a relative (7 % 3 is 1) and Fill gives nobody the relation 恩師, so the edit and the
// filter together leave this one record on display.
TEST_F(UndoLimitTest, AStepWithAnEditAndAFilterUndoesBoth)
{
    const int32_t rid = rids[7];
    Step([&] {
        ASSERT_GT(book.writeItem(rid, kRelation, Value::OfText(u"恩師")), 0);
        view.filterText(1, {kRelation, u"恩師", 3, 0});
    });
    ASSERT_EQ(Displayed(), std::vector<int32_t>{rid});
    EXPECT_EQ(book.undo(), 0);
    EXPECT_EQ(Text(rid, kRelation), u"親戚");
    // There was no filter before the step, so all 200 must be displayed again, not just the edited
    // record.
    EXPECT_EQ(Displayed().size(), 200u);
}

// ---- 3 and 7. the displayed list after an undone delete; selection acts on what is displayed ----

struct ListCase {
    const char* label;
    bool filter;
    bool sort;
};

TEST_F(UndoLimitTest, UndoingADeleteRebuildsTheListUnderItsFilterAndSort)
{
    const ListCase cases[] = {{"filtered", true, false}, {"sorted", false, true}, {"both", true, true}};
    for (const ListCase& c : cases) {
        view.clearFilters(false, false, false);
        view.cancelSort();
        book.clearSelection();
        // Selects persons 7, 14, ... 140, twenty in all. Seven of them are relatives (7, 28, ...
        // 133), so the filtered cases delete seven and leave 193 records, while the sorted case
        // deletes all twenty.
        for (int n = 1; n <= 20; ++n) book.selectRecord(rids[static_cast<size_t>(n * 7)], 0);
        if (c.filter) view.filterText(1, {kRelation, u"親戚", 3, 0});
        if (c.sort) view.sort({{kItemReading, 2, 0}});
        const std::vector<int32_t> before = Displayed();
        std::vector<int32_t> shownSelected;
        for (int32_t rid : before)
            if (book.isSelected(rid)) shownSelected.push_back(rid);
        ASSERT_FALSE(shownSelected.empty()) << c.label;

        Step([&] { ASSERT_EQ(book.deleteSelected(), 0); });
        EXPECT_EQ(book.recordCount(-2), 200 - static_cast<int>(shownSelected.size()))
            << c.label << ": only the selected records on display go";
        // chkNullRecord answers 0 for a record that is gone.
        for (int32_t rid : shownSelected) EXPECT_EQ(book.chkNullRecord(rid), 0) << c.label;

        ASSERT_EQ(book.undo(), 0) << c.label;
        EXPECT_EQ(book.recordCount(-2), 200) << c.label;
        EXPECT_EQ(Displayed(), before) << c.label;
        for (int32_t rid : Displayed()) {
            // With a sort alone the list holds every relation, so the check below applies only to
            // the filtered cases.
            if (!c.filter) break;
            EXPECT_EQ(Text(rid, kRelation), u"親戚") << c.label;
        }
    }
}

TEST_F(UndoLimitTest, SelectionNumbersFollowTheDisplayOrderAfterASort)
{
    const std::vector<int32_t> picked = {rids[3], rids[50], rids[120], rids[199]};
    for (int32_t rid : picked) book.selectRecord(rid, 0);
    ASSERT_EQ(book.selectedAt(1), rids[3]);  // read once in storage order
    view.sort({{kItemReading, 2, 0}});
    // The expected order comes from walking the displayed list and keeping the selected records.
    // selectedAt counts from 1, hence the + 1 in the comparison.
    std::vector<int32_t> expected;
    for (int32_t rid : Displayed())
        if (book.isSelected(rid)) expected.push_back(rid);
    ASSERT_EQ(expected.size(), picked.size());
    for (size_t n = 0; n < expected.size(); ++n) EXPECT_EQ(book.selectedAt(static_cast<int>(n) + 1), expected[n]) << n;
}

// write runs one bulk operation on the selection, and touched tells for a single record whether
// the effect of that operation can be seen on it.
struct SelectionWriteCase {
    const char* label;
    int (*write)(Book& b);
    bool (*touched)(Book& b, int32_t rid);
};

TEST_F(UndoLimitTest, SelectionWritesActOnTheDisplayedSelectedRecords)
{
    const SelectionWriteCase cases[] = {
        {"group bulk (range 4)", [](Book& b) { return b.bulkGroups(1, {2}, 4, 0, 0); },
         [](Book& b, int32_t rid) {
             // Group 2 is also the group that Fill gives to every fifth person, so this is already
             // true for some records before the write.
             std::vector<int> g;
             b.recordGroups(rid, g);
             return std::find(g.begin(), g.end(), 2) != g.end();
         }},
        {"send mark bulk (range 4)", [](Book& b) { return b.bulkMimai(164, 4, 0, 0, 1, 1, 2027); },
         [](Book& b, int32_t rid) {
             MimaiData d;
             b.mimaiData(rid, 1, 2027, d);
             return d.send == kMimaiDone;
         }},
        {"comment bulk (range 4)", [](Book& b) { return b.bulkMimaiComment(1, 4, 0, 0, u"ご無沙汰しています", 2027); },
         [](Book& b, int32_t rid) {
             std::u16string t;
             b.mimaiComment(rid, 1, 2027, t);
             return !t.empty();
         }},
        {"cut", [](Book& b) { return b.copySelected(true); },
         [](Book& b, int32_t rid) { return b.chkNullRecord(rid) == 0; }},
    };
    for (const SelectionWriteCase& c : cases) {
        // A new book for each case, because the cut removes records and the other writes leave
        // marks that a later case would meet.
        Book b(Today);
        BookView v(b);
        const std::vector<int32_t> made = Fill(b, 60);
        // Twenty friends and two relatives selected; the filter shows only relatives.
        for (size_t i = 0; i < made.size(); i += 3) b.selectRecord(made[i], 0);
        // Persons 1 and 4 are relatives and neither is in group 2 yet (not divisible by 5), so
        // each of the four writes makes a visible change to them.
        b.selectRecord(made[1], 0);
        b.selectRecord(made[4], 0);
        ASSERT_EQ(v.filterText(1, {kRelation, u"親戚", 3, 0}), 0);
        std::vector<bool> before;
        // Taken before the write so that only a change counts. Persons 0, 15, 30 and 45, for
        // example, are selected friends who are in group 2 from the start.
        for (int32_t rid : made) before.push_back(c.touched(b, rid));

        ASSERT_EQ(c.write(b), 0) << c.label;
        std::vector<int32_t> changed;
        for (size_t i = 0; i < made.size(); ++i)
            if (c.touched(b, made[i]) != before[i]) changed.push_back(made[i]);
        EXPECT_EQ(changed, (std::vector<int32_t>{made[1], made[4]})) << c.label;
    }
}

// ---- 4 and 8. the group limit ----

TEST_F(UndoLimitTest, TheGroupLimitHasItsOwnCodeAndAnAppendThatWouldPassItChangesNothing)
{
    // A row with a position keeps the existing group there, and a row with 0 adds one. The two
    // groups from Fill come first and new ones follow until the book has kMaxGroups.
    std::vector<GroupEdit> rows{{1, u"家族", {}, {}}, {2, u"年賀状仲間", {}, {}}};
    while (rows.size() < static_cast<size_t>(kMaxGroups)) rows.push_back({0, Numbered(u"班", rows.size()), {}, {}});
    ASSERT_EQ(book.editGroups(rows), 0);
    ASSERT_EQ(book.groups().size(), static_cast<size_t>(kMaxGroups));
    std::vector<GroupEdit> tooMany;
    // Keeps all existing groups by position and name, so the one new row after them is the only
    // thing that passes the limit.
    for (int p = 1; p <= kMaxGroups; ++p) tooMany.push_back({p, book.groups()[static_cast<size_t>(p - 1)].name, {}, {}});
    tooMany.push_back({0, u"ひとつ多い", {}, {}});
    EXPECT_EQ(book.editGroups(tooMany), -1);
    EXPECT_EQ(book.lastError(), kErrGroupLimit);
    EXPECT_EQ(book.groups().size(), static_cast<size_t>(kMaxGroups));

    struct AppendCase {
        const char* label;
        std::vector<std::u16string> groups;  // of the appended book; its records are in all of them
        int result;
    };
    // In a book full of groups, an append can succeed only if it needs no new one. The second case
    // uses names the book already has.
    const AppendCase cases[] = {
        {"groups the book lacks", {u"同窓会", u"町内会"}, -1},
        {"groups the book has", {u"家族", u"年賀状仲間"}, 0},
    };
    for (const AppendCase& c : cases) {
        Book other(Today);
        std::vector<GroupEdit> edits;
        for (const auto& g : c.groups) edits.push_back({0, g, {}, {}});
        ASSERT_EQ(other.editGroups(edits), 0);
        // Filled without groups, as this book has already been given the groups of its case; the
        // loop below adds the memberships.
        const std::vector<int32_t> made = Fill(other, 17, false);
        for (int32_t rid : made)
            for (int p = 1; p <= static_cast<int>(c.groups.size()); ++p) other.addMembership(rid, p);
        const int count = book.recordCount(-2);
        EXPECT_EQ(BookFile::Append(book, other), c.result) << c.label;
        if (c.result < 0) {
            EXPECT_EQ(book.lastError(), kErrGroupLimit) << c.label;
            EXPECT_EQ(book.recordCount(-2), count) << c.label;
            EXPECT_EQ(book.groups().size(), static_cast<size_t>(kMaxGroups)) << c.label;
            continue;
        }
        EXPECT_EQ(book.recordCount(-2), count + 17) << c.label;
        // The appended records come last in registration order, each in both groups.
        const std::vector<int32_t> all = BookFile::RangeRecords(book, -2);
        for (size_t i = all.size() - 17; i < all.size(); ++i) {
            std::vector<int> positions;
            book.recordGroups(all[i], positions);
            // The two names stand at positions 1 and 2 in both books, so the memberships must
            // arrive under the same numbers.
            EXPECT_EQ(positions, (std::vector<int>{1, 2})) << c.label;
        }
    }
}

// ---- 5. texts longer than their item ----

struct CutCase {
    // Lengths are counted in UTF-16 units, not in characters. A text of exactly the item's length
    // is stored whole and gives no warning.
    const char* label;
    int item;
    int length;  // of the text written
    int kept;  // what is stored
    bool warned;
};

TEST_F(UndoLimitTest, WritesLongerThanTheItemAreCutAndSaySo)
{
    const std::u16string memoLine = u"年末年始は実家に帰省します。";  // 14 units
    const CutCase cases[] = {
        {"memo of 1,001", kMemo, 1001, 1000, true},
        {"memo of exactly 1,000", kMemo, 1000, 1000, false},
        {"name of 101", kItemName, 101, 100, true},
        {"user memo of 251", kUserMemo1, 251, 250, true},
        {"user memo of 250", kUserMemo1, 250, 250, false},
    };
    for (const CutCase& c : cases) {
        // Repeats the line until it is long enough and trims the rest: for 1,001 units, 72 copies
        // make 1,008. No character in the line takes two units, so the trimming cannot split one.
        std::u16string text;
        while (static_cast<int>(text.size()) < c.length) text += memoLine;
        text.resize(static_cast<size_t>(c.length));
        ASSERT_GT(book.writeItem(rids[0], kItemName, Value::OfText(u"佐藤　太郎")), 0);  // clears a warning
        const int32_t result = book.writeItem(rids[1], c.item, Value::OfText(text));
        EXPECT_EQ(result, rids[1]) << c.label << ": the write still succeeds";
        EXPECT_EQ(Text(rids[1], c.item), text.substr(0, static_cast<size_t>(c.kept))) << c.label;
        // Compares the two truth values, so a warning that is missing and one given for a text
        // that fits both fail.
        EXPECT_EQ(book.lastError() == kErrValueCut, c.warned) << c.label;
    }
    // A pair of surrogates is never split; a new record answers its id and the warning.
    std::u16string name(99, u'田');
    name += u"\U00020BB7";  // 𠮷 takes two units: units 100 and 101
    // Only the first half of the pair would fit as unit 100. The whole character is dropped
    // instead, which leaves 99 units rather than 100.
    const int32_t fresh = book.writeItem(0, kItemName, Value::OfText(name));
    EXPECT_GT(fresh, 0);
    EXPECT_EQ(book.lastError(), kErrValueCut);
    EXPECT_EQ(Text(fresh, kItemName), std::u16string(99, u'田'));
    // The next write that fits clears the warning.
    ASSERT_GT(book.writeItem(fresh, kRelation, Value::OfText(u"友人")), 0);
    EXPECT_NE(book.lastError(), kErrValueCut);

    // Comments are cut in the same manner as items: the call still answers with a positive result
    // and the cut shows only in lastError.
    std::u16string comment(251, u'あ');
    ASSERT_GT(book.setMimaiComment(rids[2], 1, 2027, comment), 0);
    EXPECT_EQ(book.lastError(), kErrValueCut);
    ASSERT_EQ(book.setUserItemName(112, u"とても長いユーザー項目の名前"), 0);
    EXPECT_EQ(book.lastError(), kErrValueCut);
}

// ---- 6. what a deletion clears, and the undo step kept when it is refused ----

TEST_F(UndoLimitTest, DeletionCountsMatchWhatTheDeletionClears)
{
    ASSERT_EQ(book.addTab(13, u"実家", true), 0);
    ASSERT_EQ(book.setMimaiKind(3, {true, false, u"寒中見舞"}), 0);
    // The expected counts grow along with the writes below. The loop visits 23 people (0, 9, ...
    // 198): 46 item values plus 12 addressee settings give 58 for the tab, and 69 values for the
    // kind.
    int expectTab = 0, expectTabValues = 0, expectKind = 0, expectKindValues = 0;
    for (size_t i = 0; i < rids.size(); i += 9) {
        ASSERT_GT(book.writeItems(rids[i], {{123, Value::OfText(u"三重県伊勢市")}, {119, Value::OfText(u"伊勢製作所")}}), 0);
        ++expectTab;
        expectTabValues += 2;
        if (i % 2 == 0) {
            // The choice of this tab as addressee counts as a value too, since it cannot outlive
            // the tab. It is set only for even i, so that the number of values is not a plain
            // multiple of the records.
            ASSERT_GE(book.setAddresseeTab(rids[i], 13), 0);
            ++expectTabValues;
        }
        ASSERT_GT(book.setMimaiData(rids[i], 3, {2027, kMimaiDone, kMimaiDone}), 0);
        ASSERT_GT(book.setMimaiComment(rids[i], 3, 2027, u"寒さ厳しき折"), 0);
        ++expectKind;
        // The two marks and the comment count as three values.
        expectKindValues += 3;
    }
    // Counted from the book itself. These people also have a work address, but the case below
    // expects one value each, so the address is not among the company items.
    int workCompany = 0;
    for (int32_t rid : rids)
        if (!Text(rid, kWorkCompany).empty()) ++workCompany;

    struct ImpactCase {
        const char* label;
        // what chooses the deletion: 1 a group, 2 a tab, 3 the company items of a tab, 4 a kind.
        // key is then the group's position, the tab's number or the kind's number.
        int what, key, records, values;
    };
    const ImpactCase cases[] = {
        {"group 1", 1, 1, 50, 50},
        {"group 2", 1, 2, 40, 40},
        {"third tab", 2, 13, expectTab, expectTabValues},
        {"third tab's company items", 3, 13, expectTab, expectTab},
        {"work tab's company items", 3, 12, workCompany, workCompany},
        {"kind 3", 4, 3, expectKind, expectKindValues},
    };
    // Asking for the impact must clear nothing: the cases run one after the other on the same
    // book, and the company items of the third tab are counted after the whole tab.
    for (const ImpactCase& c : cases) {
        int records = -1, values = -1;
        ASSERT_EQ(book.deletionImpact(c.what, c.key, records, values), 0) << c.label;
        EXPECT_EQ(records, c.records) << c.label;
        EXPECT_EQ(values, c.values) << c.label;
    }
    const ImpactCase refused[] = {
        {"home tab", 2, 11, 0, 0}, {"work tab", 2, 12, 0, 0}, {"fixed kind", 4, 1, 0, 0},
        {"unused kind", 4, 5, 0, 0}, {"no such group", 1, 3, 0, 0}, {"tab without company items", 3, 11, 0, 0},
    };
    for (const ImpactCase& c : refused) {
        int records = 0, values = 0;
        EXPECT_EQ(book.deletionImpact(c.what, c.key, records, values), -1) << c.label;
    }

    // The counts are what the deletions then clear.
    ASSERT_EQ(book.deleteTab(13), 0);
    for (int32_t rid : rids) EXPECT_NE(book.addresseeTab(rid), 13);
    // An empty kind in the call removes kind 3 along with its data, after which reading that data
    // answers -1.
    ASSERT_EQ(book.setMimaiKind(3, {}), 0);
    for (size_t i = 0; i < rids.size(); i += 9) {
        MimaiData d;
        EXPECT_EQ(book.mimaiData(rids[i], 3, 2027, d), -1);
    }
}

struct RefusedCase {
    const char* label;
    int (*deletion)(Book& b);
};

// Each case records a step, has a deletion refused and then undoes. If the refused call had
// dropped or replaced the stored step, the address would not come back.
TEST_F(UndoLimitTest, ARefusedDeletionKeepsThePreviousUndoStep)
{
    const RefusedCase cases[] = {
        {"home tab", [](Book& b) { return b.deleteTab(11); }},
        {"work tab", [](Book& b) { return b.deleteTab(12); }},
        {"company items of the home tab", [](Book& b) { return b.deleteCompanyItems(11); }},
        {"fixed kind", [](Book& b) { return b.setMimaiKind(1, {}); }},
        {"groups past the limit",
         [](Book& b) {
             std::vector<GroupEdit> rows;
             // The loop runs up to and including kMaxGroups, which makes one row too many.
             for (int n = 0; n <= kMaxGroups; ++n) rows.push_back({0, Numbered(u"班", static_cast<size_t>(n)), {}, {}});
             return b.editGroups(rows);
         }},
    };
    for (const RefusedCase& c : cases) {
        Step([&] { ASSERT_GT(book.writeItem(rids[10], kHomeAddress1, Value::OfText(u"三重県鈴鹿市")), 0); });
        EXPECT_EQ(c.deletion(book), -1) << c.label;
        EXPECT_EQ(book.undo(), 0) << c.label;
        // Person 10 was given kPlaces[2], the address in 津市, by Fill. With it restored, the next
        // case starts from the same book.
        EXPECT_EQ(Text(rids[10], kHomeAddress1), kPlaces[10 % 4]) << c.label;
    }
}

}  // namespace
