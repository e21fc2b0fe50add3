// The address-book model on small books built in code: the default item
// catalogue, the null record, item values by kind, marks, send/receive cells,
// address tabs, groups, choice lists, undo and the clipboards.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "addressbook/core/Book.h"
#include "addressbook/core/DateText.h"
#include "addressbook/core/ImportSheet.h"
#include "misc/core/Cp932.h"
#include "TestText.h"

using namespace qn::adl;
using qn::misc::Utf8ToUtf16;

namespace {

using pctest::U;
Value T(const char* utf8) { return Value::OfText(U(utf8)); }

class BookTest : public testing::Test {
protected:
    // The clock handed to the book reads this member through the fixture, so a test that assigns a
    // new date changes what the book takes for today from then on. It is declared before the book
    // so that it holds its date when the book is constructed.
    Date today{2026, 12, 14};
    Book book{[this] { return today; }};
    std::vector<int32_t> rids;

    // Eight people, each written through the null record like a user types them.
    void Fill()
    {
        // The ids are pushed in the order written, so rids[0] stands at position 1 and rids[7] at
        // position 8. Tests rely on that offset of one when they mix ids and positions. A failed
        // assertion leaves only this helper, not the calling test, because gtest returns from the
        // current function.
        static const char* kNames[] = {"青木一郎", "井上花子", "上田次郎", "江藤三郎",
                                       "小川四郎", "加藤五郎", "木村六子", "久保七海"};
        for (const char* name : kNames) {
            const int32_t rid = book.writeItem(0, kItemName, T(name));
            ASSERT_GT(rid, 0);
            rids.push_back(rid);
        }
    }
    // A failed read is reported here and yields an empty text. An item the record does not hold is
    // no failure: it reads as an empty text as well.
    std::u16string Text(int32_t rid, int item)
    {
        Value v;
        EXPECT_TRUE(book.readItem(rid, item, v));
        return v.text;
    }
};

// Every way a record is made marks a saved book changed and moves its change
// count, which backups compare: typed into the null record, a new record,
// a row of an import.
TEST_F(BookTest, EveryNewRecordMarksASavedBookChanged)
{
    struct Way {
        const char* label;
        void (*make)(Book&);
    };
    const Way ways[] = {
        {"typed into the null record", [](Book& b) { b.writeItem(0, kItemName, T("青木一郎")); }},
        {"several items at once", [](Book& b) { b.writeItems(0, {{kItemName, T("井上花子")}, {kItemReading, T("イノウエハナコ")}}); }},
        {"a new record", [](Book& b) { b.newRecord(); }},
        {"an imported row",
         [](Book& b) {
             // Column 0 of the row goes to the name and column 1 to item 33, following the order
             // of the item list passed to enter.
             ImportSheet sheet;
             sheet.set(std::vector<CsvRow>{{U("上田次郎"), U("514-0001")}});
             int entered = 0;
             TransferReport report;
             sheet.enter(b, {kItemName, 33}, false, {}, entered, report);
         }},
    };
    for (const Way& way : ways) {
        // The mark is cleared before each way, otherwise the change made by the previous one would
        // satisfy the check. The serial is read after markSaved, so the difference can come from
        // the new record alone.
        book.markSaved();
        const std::uint64_t before = book.changeSerial();
        const int records = book.recordCount(-2);
        way.make(book);
        EXPECT_EQ(book.recordCount(-2), records + 1) << way.label;
        EXPECT_TRUE(book.modified()) << way.label;
        EXPECT_NE(book.changeSerial(), before) << way.label;
    }
}

// ---- default catalogue ----

struct AttrCase {
    // The label serves twice: as the name of the generated test, so it may hold only letters,
    // digits and underscores, and as the text gtest prints for the parameter.
    const char* label;
    int item;
    int attr;
    Value expected;
};

// gtest finds this overload by argument-dependent lookup and prints the label instead of the bytes
// of the struct.
void PrintTo(const AttrCase& c, std::ostream* os) { *os << c.label; }

class Catalogue : public BookTest, public testing::WithParamInterface<AttrCase> {};

TEST_P(Catalogue, DefaultBookAnswers)
{
    const AttrCase& c = GetParam();
    Value v;
    // The first argument chooses how the second is read: 2 takes an item id, while 1 takes a
    // column position, as the column test below uses it.
    ASSERT_EQ(book.itemAttribute(2, c.item, c.attr, v), 0);
    EXPECT_EQ(v, c.expected);
}

// The years in the names follow the fixture's clock: on 14 December 2026 items 103 to 105 show
// 2027, and 106 to 108 show 2026. For kAttrState the rows expect 1 for a shown item, 0 for a
// hidden one and -1 for one that is not offered.
INSTANTIATE_TEST_SUITE_P(
    Items, Catalogue,
    testing::Values(AttrCase{"front_print_kind", 10, kAttrKind, Value::OfInt(3)},
                    AttrCase{"front_print_role", 10, kAttrRole, Value::OfInt(305)},
                    AttrCase{"addressee_role", 12, kAttrRole, Value::OfInt(301)},
                    AttrCase{"name_max", 14, kAttrMaxLength, Value::OfInt(100)},
                    AttrCase{"name_shown", 14, kAttrState, Value::OfInt(1)},
                    AttrCase{"honorific_list", 16, kAttrList, Value::OfInt(1)},
                    AttrCase{"honorific_max", 16, kAttrMaxLength, Value::OfInt(6)},
                    AttrCase{"joint3_print_role", 26, kAttrRole, Value::OfInt(303)},
                    AttrCase{"home_postal_tab", 33, kAttrTab, Value::OfInt(11)},
                    AttrCase{"home_postal_role", 33, kAttrRole, Value::OfInt(105)},
                    AttrCase{"memo_keeps_breaks", 36, kAttrKeepsBreaks, Value::OfInt(1)},
                    AttrCase{"memo_hidden", 36, kAttrState, Value::OfInt(0)},
                    AttrCase{"picture_kind", 45, kAttrKind, Value::OfInt(9)},
                    AttrCase{"company_list", 46, kAttrList, Value::OfInt(3)},
                    AttrCase{"department2_role", 178, kAttrRole, Value::OfInt(103)},
                    AttrCase{"work_line1_name", 50, kAttrName, T("勤務先住所1")},
                    AttrCase{"work_mail2_role", 59, kAttrRole, Value::OfInt(115)},
                    AttrCase{"birthday_kind", 64, kAttrKind, Value::OfInt(4)},
                    AttrCase{"joint1_sex_name", 69, kAttrName, T("連名1性別")},
                    AttrCase{"joint4_blood_list", 91, kAttrList, Value::OfInt(8)},
                    AttrCase{"send_column_name", 103, kAttrName, T("2027年賀状送")},
                    AttrCase{"last_year_receive", 107, kAttrName, T("2026年賀状受")},
                    AttrCase{"summer_comment", 111, kAttrName, T("2027暑中見舞ひと言")},
                    AttrCase{"send_column_kind", 103, kAttrKind, Value::OfInt(7)},
                    AttrCase{"user_memo_max", 116, kAttrMaxLength, Value::OfInt(250)},
                    AttrCase{"user_check_role", 118, kAttrRole, Value::OfInt(307)},
                    AttrCase{"new_year_kind_item", 164, kAttrKind, Value::OfInt(6)},
                    AttrCase{"summer_kind_item_name", 165, kAttrName, T("暑中見舞")},
                    AttrCase{"kind_item_not_offered", 164, kAttrState, Value::OfInt(-1)},
                    AttrCase{"document_not_offered", 175, kAttrState, Value::OfInt(-1)},
                    AttrCase{"updated_read_only", 176, kAttrReadOnly, Value::OfInt(1)},
                    AttrCase{"export_descriptor", 37, kAttrExport, Value::OfInt(37)}),
    [](const testing::TestParamInfo<AttrCase>& info) { return std::string(info.param.label); });

TEST_F(BookTest, ItemsOfAbsentTabsAndKindsAreUndefined)
{
    // Ids have gaps: 134, for example, exists only after tab 14 has been added with company items,
    // and 166 only once kind 3 is in use. Code that walks a range of ids must expect -1 from the
    // ones in between.
    for (int id : {13, 52, 119, 126, 134, 149, 166, 177, 182, 249}) {
        Value v = T("untouched");
        EXPECT_EQ(book.itemAttribute(2, id, kAttrKind, v), -1) << id;
        EXPECT_EQ(v, T("untouched")) << "a failed read leaves the value alone";
    }
    // The code read here was left by the last failing call of the loop.
    EXPECT_EQ(book.lastError(), kErrGeneral);
}

TEST_F(BookTest, ColumnsStartWithPrintFlagsAndDocumentMarks)
{
    const std::vector<int>& cols = book.items().columns();
    ASSERT_GE(cols.size(), 6u);
    // Index 5 of this vector is the name, item 14. Column positions count from 1, so the calls
    // below find it at column 6.
    EXPECT_EQ(std::vector<int>(cols.begin(), cols.begin() + 6), (std::vector<int>{10, 11, 174, 175, 12, 14}));
    Value v;
    ASSERT_EQ(book.itemAttribute(1, 6, kAttrId, v), 0);
    EXPECT_EQ(v.number, 14);
    EXPECT_EQ(book.items().columnOf(14), 6);
    EXPECT_EQ(book.items().itemAt(6), 14);
    // Since positions start at 1, columnOf can use 0 to say that the item has no column.
    EXPECT_EQ(book.items().columnOf(13), 0);
}

struct MarkCase {
    const char* label;
    int item;
    std::vector<const char*> marks;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.label; }

class MarkLists : public BookTest, public testing::WithParamInterface<MarkCase> {};

TEST_P(MarkLists, ListThePositions)
{
    std::vector<std::u16string> marks;
    // The result has three meanings: 1 when the item has a list of marks, 0 when it is defined but
    // has none, and -1 when it is undefined.
    ASSERT_EQ(book.markArray(2, GetParam().item, marks), 1);
    std::vector<std::u16string> expected;
    for (const char* m : GetParam().marks) expected.push_back(U(m));
    EXPECT_EQ(marks, expected);
    // Position n reads the same text; position 0 is the null record's default.
    for (size_t i = 0; i < expected.size(); ++i) {
        Value v;
        ASSERT_EQ(book.markValue(GetParam().item, static_cast<int>(i) + 1, v), 0);
        EXPECT_EQ(v.text, expected[i]);
    }
    Value v;
    // One past the last mark is refused. Item 12 has two marks, so position 3 fails until another
    // address tab adds a third.
    EXPECT_EQ(book.markValue(GetParam().item, static_cast<int>(expected.size()) + 1, v), -1);
}

// An empty string in a list is a mark of its own and takes a position: for item 10, position 1
// reads 済, position 2 reads the empty text and position 3 reads ×. Leaving it out would shift the
// marks behind it.
INSTANTIATE_TEST_SUITE_P(
    Items, MarkLists,
    testing::Values(MarkCase{"front_print", 10, {"済", "", "×"}},
                    MarkCase{"addressee", 12, {"自宅", "勤務先"}},
                    MarkCase{"joint_print", 20, {"○", ""}},
                    MarkCase{"head_person", 61, {"氏名", "連名1", "連名2", "連名3", "連名4"}},
                    MarkCase{"user_check", 117, {"○", ""}},
                    MarkCase{"new_year_send", 103, {"○", "", "喪"}},
                    MarkCase{"summer_send", 109, {"○", ""}},
                    MarkCase{"document",
                             174,
                             {"設定なし", "①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨", "⑩", "⑪", "⑫",
                              "⑬", "⑭", "⑮", "⑯"}}),
    [](const testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.label); });

TEST_F(BookTest, ItemsWithoutMarksAnswerNoList)
{
    // The vector starts with an entry so that the check for an empty list proves the call clears
    // it instead of leaving the old content.
    std::vector<std::u16string> marks{u"x"};
    EXPECT_EQ(book.markArray(2, 14, marks), 0);
    EXPECT_TRUE(marks.empty());
    EXPECT_EQ(book.markArray(2, 13, marks), -1);
    EXPECT_EQ(book.markArray(4, 8, marks), 1);
    EXPECT_EQ(marks.size(), 17u);
}

// ---- null record and record creation ----

TEST_F(BookTest, FirstWriteToTheNullRecordCreatesTheRecord)
{
    // 0 is the id of the null record and also the cursor value of an empty book, while -1 from
    // firstRid means there is no record at all. The two must not be confused when ids are passed
    // on.
    EXPECT_EQ(book.currentRid(), 0);
    EXPECT_EQ(book.recordCount(-2), 0);
    EXPECT_EQ(book.firstRid(-2), -1);
    const int32_t rid = book.writeItem(0, kItemName, T("山田太郎"));
    ASSERT_GT(rid, 0);
    EXPECT_EQ(book.currentRid(), rid);
    EXPECT_EQ(book.recordCount(-2), 1);
    EXPECT_EQ(book.recordCount(-3), 1);
    // An existing record answers -4. The null record, a negative id and an unknown id share the
    // answer 0, so the call cannot tell these three apart.
    EXPECT_EQ(book.chkNullRecord(rid), -4);
    EXPECT_EQ(book.chkNullRecord(0), 0);
    EXPECT_EQ(book.chkNullRecord(-1), 0);
    EXPECT_EQ(book.chkNullRecord(rid + 100), 0);
    // The second write uses the id from the first and adds no record.
    EXPECT_EQ(book.writeItem(rid, kItemReading, T("ヤマダタロウ")), rid);
    EXPECT_EQ(book.recordCount(-2), 1);
    // New records take the defaults the null record shows.
    EXPECT_EQ(Text(rid, kItemHonorific), u"様");
    EXPECT_EQ(Text(rid, kItemAddressee), u"自宅");
    EXPECT_EQ(book.addresseeTab(rid), 11);
}

TEST_F(BookTest, OneChangeWritesNameAndReadingTogether)
{
    const int32_t rid = book.writeItems(0, {{14, T("佐藤")}, {15, T("サトウ")}});
    ASSERT_GT(rid, 0);
    EXPECT_EQ(book.recordCount(-2), 1);
    EXPECT_EQ(Text(rid, 14), u"佐藤");
    EXPECT_EQ(Text(rid, 15), u"サトウ");
    // All or nothing: a refused value leaves the other one unwritten.
    EXPECT_EQ(book.writeItems(rid, {{14, T("鈴木")}, {176, T("2020/1/1")}}), -1);
    EXPECT_EQ(book.lastError(), kErrNotWritable);
    EXPECT_EQ(Text(rid, 14), u"佐藤");
    // 未 is not among the marks of item 10, so this change is refused. The name comes first and is
    // valid on its own, which shows that the values are checked before a record is made.
    EXPECT_EQ(book.writeItems(0, {{14, T("鈴木")}, {10, T("未")}}), -1);
    EXPECT_EQ(book.recordCount(-2), 1) << "a refused first write creates nothing";
}

// One change of several items, as an import or a dialog writes them: in any
// order, an item written twice keeps its last value, an empty value removes
// the item, the tab goes with them, and one undo puts everything back.
TEST_F(BookTest, OneChangeOfSeveralItemsActsAsWritesOneByOne)
{
    // Values are given out of id order on purpose. The last one empties toggle 98, which a new
    // record would otherwise start with, so the defaults have to be in place before the written
    // values are applied.
    const int32_t rid = book.writeItems(0, {{34, T("東京都港区芝公園4-2-8")}, {37, T("03-1111-2222")},
                                            {kItemName, T("佐藤花子")}, {98, T("")}});
    ASSERT_GT(rid, 0);
    struct Case {
        const char* what;
        int item;
        const char* expected;
    };
    const Case made[] = {
        {"address", 34, "東京都港区芝公園4-2-8"}, {"phone", 37, "03-1111-2222"}, {"name", kItemName, "佐藤花子"},
        {"toggle turned off", 98, ""}, {"toggle left on", 97, "○"}, {"honorific", kItemHonorific, "様"},
    };
    for (const Case& c : made) EXPECT_EQ(Text(rid, c.item), U(c.expected)) << c.what;
    // Only changes made between startUndo and endUndo become a step that undo can take back, so
    // the undo further down depends on this pair.
    ASSERT_EQ(book.startUndo(), 0);
    ASSERT_EQ(book.writeItems(rid, {{37, T("03-3333-4444")}, {kItemAddressee, T("勤務先")},
                                    {kItemReading, T("サトウハナコ")}, {34, T("")}, {37, T("090-5555-6666")},
                                    {98, T("○")}, {20, T("")}}),
              rid);
    ASSERT_EQ(book.endUndo(), 0);
    const Case changed[] = {
        {"phone written twice keeps the last", 37, "090-5555-6666"}, {"address removed", 34, ""},
        {"reading added", kItemReading, "サトウハナコ"}, {"name kept", kItemName, "佐藤花子"},
        {"toggle back on", 98, "○"}, {"joint toggle off", 20, ""}, {"honorific kept", kItemHonorific, "様"},
    };
    for (const Case& c : changed) EXPECT_EQ(Text(rid, c.item), U(c.expected)) << c.what;
    // Writing the text 勤務先 into the addressee item moved the record from tab 11 to tab 12. Both
    // belong to one change, and undo has to bring both back.
    EXPECT_EQ(book.addresseeTab(rid), 12);
    // The stored items are sorted by id with one entry per id. Item 37 was written twice in a
    // single change, so two entries for it would remain if duplicates were not merged.
    const auto& items = book.records().find(rid)->items;
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; }));
    EXPECT_EQ(std::adjacent_find(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
              items.end());

    ASSERT_EQ(book.undo(), 0);
    for (const Case& c : made) EXPECT_EQ(Text(rid, c.item), U(c.expected)) << "undone: " << c.what;
    // The reading did not exist before the step, so undoing it removes the item instead of
    // restoring an older text.
    EXPECT_EQ(Text(rid, kItemReading), u"");
    EXPECT_EQ(book.addresseeTab(rid), 11);
}

// Many values stored in one pass leave a record as storing them one by one
// does: new ids before, between and after the held ones, replaced values,
// empty values removing items (or nothing when the item is not held).
TEST(RecordItems, ManyValuesAtOnceActAsOneByOne)
{
    struct Case {
        const char* what;
        std::vector<int> held;
        std::vector<std::pair<int, const char*>> values;  // sorted, one per id
    };
    const Case cases[] = {
        {"into an empty record", {}, {{14, "佐藤"}, {34, "東京都港区"}}},
        {"nothing", {20, 97}, {}},
        {"before every held item", {20, 97, 98}, {{14, "佐藤"}, {15, "サトウ"}}},
        {"after every held item", {14, 15}, {{97, "○"}, {102, "○"}}},
        {"between held items", {14, 20, 97}, {{15, "サトウ"}, {34, "大阪府大阪市北区"}, {98, "○"}}},
        {"replacing the first and the last", {14, 20, 97}, {{14, "鈴木"}, {97, "×"}}},
        {"replacing every item", {14, 15}, {{14, "鈴木"}, {15, "スズキ"}}},
        {"empty values remove", {14, 20, 23, 97}, {{20, ""}, {97, ""}}},
        {"empty values of items not held", {14, 97}, {{15, ""}, {98, ""}}},
        {"mixed", {14, 20, 23, 26, 29, 97}, {{13, "様"}, {20, ""}, {24, "次郎"}, {29, "○"}, {98, "○"}, {120, "メモ"}}},
    };
    for (const Case& c : cases) {
        // The records are built without a book, so there are no defaults and no checks by kind:
        // what they hold comes from these calls alone.
        Record oneByOne, atOnce;
        for (int id : c.held) {
            // The held text ends in the last digit of the id, so 14 becomes 元4 and 97 becomes 元7.
            // Within each case these digits differ, which makes a value that ended up under the
            // wrong id visible in the comparison.
            oneByOne.setItem(id, Value::OfText(u"元" + std::u16string(1, static_cast<char16_t>(u'0' + id % 10))));
            atOnce.setItem(id, Value::OfText(u"元" + std::u16string(1, static_cast<char16_t>(u'0' + id % 10))));
        }
        std::vector<std::pair<int, Value>> values;
        for (const auto& [id, text] : c.values) {
            oneByOne.setItem(id, Value::OfText(U(text)));
            values.emplace_back(id, Value::OfText(U(text)));
        }
        // setItems gets the values sorted and one per id, as the table lists them. Loose order and
        // repeated ids are what Book::writeItems is tested with in the cases before and after this
        // one.
        atOnce.setItems(std::move(values));
        EXPECT_EQ(atOnce.items, oneByOne.items) << c.what;
    }
}

// A person made by one write of many values holds what a new record written
// one value at a time holds: the honorific and the print toggles kept,
// replaced or cleared, and values before, between and after them.
TEST_F(BookTest, NewRecordFromManyValuesActsAsOneByOne)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> values;  // in the order written
    };
    const Case cases[] = {
        {"before the honorific only", {{kItemName, "高橋一郎"}, {kItemReading, "タカハシイチロウ"}}},
        {"the honorific cleared after the name",
         {{kItemName, "三木中"}, {kItemReading, "ﾐｷ ﾅｶ"}, {kItemHonorific, ""}, {34, "北海道札幌市中央区北2条西"}}},
        {"the honorific replaced", {{kItemHonorific, "殿"}, {kItemName, "株式会社高島屋"}}},
        {"the first and the last toggle off", {{20, ""}, {102, ""}, {kItemName, "山本花子"}}},
        {"every toggle off",
         {{97, ""}, {98, ""}, {99, ""}, {100, ""}, {101, ""}, {102, ""}, {20, ""}, {23, ""}, {26, ""}, {29, ""}}},
        {"a toggle written twice", {{98, ""}, {kItemName, "森田三郎"}, {98, "○"}}},
        {"between and after the toggles",
         {{33, "1000005"}, {34, "東京都千代田区丸の内1〜3丁目"}, {35, "丸の内ビル 1～3F"}, {64, "1980/02/29"}, {21, "翔太"}}},
        {"empty values of items no record holds", {{kItemName, "伊藤"}, {15, ""}, {36, ""}}},
        {"a long memo", {{kItemName, "長文"}, {36, "毎年ありがとう\r\n来年もよろしく。毎年ありがとう、来年もよろしく。毎年ありがとう"}}},
    };
    for (const Case& c : cases) {
        // The order of the case is kept, because the later of two writes to the same item wins: 98
        // is emptied, then set to ○, and must end up on.
        ItemValues values;
        for (const auto& [id, text] : c.values) values.emplace_back(id, T(text));
        const int32_t atOnce = book.writeItems(0, values);
        ASSERT_GT(atOnce, 0) << c.what;
        // The reference record begins with the defaults of newRecord and then gets the values one
        // at a time. The other record takes defaults and values in one call, and both must end
        // with identical item lists.
        const int32_t oneByOne = book.newRecord();
        ASSERT_GT(oneByOne, 0) << c.what;
        for (const auto& [id, value] : values) ASSERT_EQ(book.writeItem(oneByOne, id, value), oneByOne) << c.what;
        EXPECT_EQ(book.records().find(atOnce)->items, book.records().find(oneByOne)->items) << c.what;
    }
}

// A date value keeps its year, month and day, and is never equal to a
// number or to another date.
TEST(ItemValue, DatesKeepTheirFields)
{
    // Some of these are not calendar dates. Value keeps the fields without checking them: 70000
    // needs more than 16 bits, -5 needs a sign, and 255 fills a byte. Refusing an impossible date
    // such as 29 February 2025 happens later, when it is written into a book.
    const Date dates[] = {{1, 1, 1}, {1980, 2, 29}, {2026, 12, 31}, {9999, 12, 31}, {70000, 255, 255}, {-5, 0, 7}};
    for (const Date& d : dates) {
        const Value v = Value::OfDate(d);
        EXPECT_EQ(v.type, Value::Type::Date) << d.year;
        EXPECT_EQ(v.date(), d) << d.year;
        EXPECT_NE(v, Value::OfInt(d.year)) << d.year;
        // The second date differs in the day alone: day 1 is compared with day 2, and any other
        // day, such as 31, with day 1.
        EXPECT_NE(v, Value::OfDate({d.year, d.month, d.day == 1 ? 2 : 1})) << d.year;
    }
    // A default Date means no date and becomes an empty value. In return, date() on a value of
    // another type gives the default Date, even when its text reads like one.
    EXPECT_EQ(Value::OfDate({}).type, Value::Type::Empty);
    EXPECT_EQ(Value::OfInt(1980).date(), Date{});
    EXPECT_EQ(Value::OfText(u"1980/02/29").date(), Date{});
}

TEST_F(BookTest, NullRecordShowsTheOptionsDefaults)
{
    EXPECT_EQ(Text(0, kItemHonorific), u"様");
    EXPECT_EQ(Text(0, kItemAddressee), u"自宅");
    Value v;
    // Position 0 of item 12 gives the default as a tab id, a number, while the positions from 1 on
    // give the text of a mark. The check moves from 11 to 12 once the option names the second
    // address.
    ASSERT_EQ(book.markValue(12, 0, v), 0);
    EXPECT_EQ(v, Value::OfInt(11));
    ASSERT_EQ(book.setOption(1, U("殿")), 0);
    ASSERT_EQ(book.setOption(2, 2), 0);
    EXPECT_EQ(Text(0, kItemHonorific), u"殿");
    EXPECT_EQ(Text(0, kItemAddressee), u"勤務先");
    ASSERT_EQ(book.markValue(12, 0, v), 0);
    EXPECT_EQ(v, Value::OfInt(12));
    const int32_t rid = book.writeItem(0, 14, T("田中"));
    EXPECT_EQ(Text(rid, kItemHonorific), u"殿");
    EXPECT_EQ(book.addresseeTab(rid), 12);
    // Two refusals: an option number that is not accepted, and a text given to an option that
    // takes a number.
    EXPECT_EQ(book.setOption(8, 1), -1);
    EXPECT_EQ(book.setOption(2, U("x")), -1);
}

// The addressee side prints an item only while its print toggle is on: a
// person made in any way starts printed, and only the user turns it off.
TEST_F(BookTest, NewPeopleStartWithEveryPrintToggleOn)
{
    const int toggles[] = {97, 98, 99, 100, 101, 102, 20, 23, 26, 29};
    for (int item : toggles) EXPECT_EQ(Text(0, item), u"○") << "null record, item " << item;

    const int32_t typed = book.writeItem(0, kItemName, T("青木 花子"));
    const int32_t made = book.newRecord();
    ImportSheet sheet;
    sheet.set({CsvRow{u"井上 健一", u"大阪府大阪市北区梅田2-4-9"}}, {});
    int entered = 0;
    TransferReport report;
    ASSERT_EQ(sheet.enter(book, {kItemName, 34}, false, {}, entered, report), 0);
    // The import adds its row behind the records already there, so the last id in the displayed
    // order is the imported one.
    const int32_t imported = book.records().order().back();
    for (int32_t rid : {typed, made, imported})
        for (int item : toggles) EXPECT_EQ(Text(rid, item), u"○") << "record " << rid << ", item " << item;

    // Off stays off, and a copy keeps what its original had.
    ASSERT_EQ(book.writeItem(typed, 98, T("")), typed);
    EXPECT_EQ(Text(typed, 98), u"");
    ASSERT_EQ(book.clearSelection(), 0);
    ASSERT_EQ(book.selectRecord(typed, 0), 0);
    ASSERT_EQ(book.copySelected(false), 0);
    ASSERT_EQ(book.pasteRecords(), 0);
    // Pasting makes a new record but must not apply the defaults of one, or toggle 98 would come
    // back on. The pasted record is current after pasteRecords, which is how it is found here.
    EXPECT_EQ(Text(book.currentRid(), 98), u"");
    EXPECT_EQ(Text(book.currentRid(), 97), u"○");
}

TEST_F(BookTest, RecordLimitStopsCreation)
{
    // The same name is written each time: names need not be unique, and only the count matters for
    // the limit.
    for (int i = 0; i < kMaxRecords; ++i) ASSERT_GT(book.writeItem(0, 14, T("人")), 0);
    EXPECT_EQ(book.writeItem(0, 14, T("あふれ")), -1);
    EXPECT_EQ(book.lastError(), kErrRecordLimit);
    // Both ways of making a record check the limit, and the count stays at the maximum after the
    // two refusals.
    EXPECT_EQ(book.newRecord(), -1);
    EXPECT_EQ(book.recordCount(-2), kMaxRecords);
}

// ---- values by kind ----

struct WriteCase {
    const char* label;
    int item;
    Value written;
    // With a code other than 0 the write must be refused, and the value to read back is then not
    // compared, so those rows leave it empty.
    uint32_t error;  // 0: accepted
    Value read;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.label; }

class WriteItem : public BookTest, public testing::WithParamInterface<WriteCase> {};

TEST_P(WriteItem, StoresByKind)
{
    const WriteCase& c = GetParam();
    const int32_t rid = book.writeItem(0, 14, T("試験"));
    ASSERT_GT(rid, 0);
    // The record was made on 14 December 2026 and the clock moves before the write under test. The
    // update date therefore shows whether the write counted: 2 January 2027 when accepted, the old
    // date when refused.
    today = {2027, 1, 2};
    const int32_t result = book.writeItem(rid, c.item, c.written);
    Value updated;
    // This read comes between the write and the check of lastError, so a successful read has to
    // leave the error code of the write in place.
    ASSERT_TRUE(book.readItem(rid, kItemUpdated, updated));
    if (c.error != 0) {
        EXPECT_EQ(result, -1);
        EXPECT_EQ(book.lastError(), c.error);
        EXPECT_EQ(updated, Value::OfDate({2026, 12, 14})) << "a refused write is no change";
        return;
    }
    EXPECT_EQ(result, rid);
    Value v;
    ASSERT_TRUE(book.readItem(rid, c.item, v));
    EXPECT_EQ(v, c.read);
    EXPECT_EQ(updated, Value::OfDate({2027, 1, 2}));
}

// Some rows traced: a packed date holds the year above bit 16, the month above bit 8 and the day
// below, so 129762831 reads as 15 June 1980. Shōwa 55 is 1925 + 55 = 1980. Heisei ended on 30
// April 2019, so the first of May in its year 31 gets a code of its own. Eight characters written
// to item 16 are cut to its maximum of six.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WriteItem,
    testing::Values(
        WriteCase{"text", 34, T("東京都千代田区"), 0, T("東京都千代田区")},
        WriteCase{"text_cut_at_max", 16, T("様様様様様様様様"), 0, T("様様様様様様")},
        WriteCase{"memo_keeps_breaks", 36, T("一行目\r\n二行目"), 0, T("一行目\r\n二行目")},
        WriteCase{"choice", 17, T("友人"), 0, T("友人")},
        WriteCase{"mark_text", 10, T("済"), 0, T("済")},
        WriteCase{"mark_position", 10, Value::OfInt(3), 0, T("×")},
        WriteCase{"mark_empty", 117, T(""), 0, T("")},
        WriteCase{"mark_foreign_text", 10, T("○"), kErrNotWritable, {}},
        WriteCase{"document_mark", 174, T("③"), 0, T("③")},
        WriteCase{"date_value", 64, Value::OfDate({1980, 6, 15}), 0, Value::OfDate({1980, 6, 15})},
        WriteCase{"date_text_era", 64, T("昭和55年6月15日"), 0, Value::OfDate({1980, 6, 15})},
        WriteCase{"date_packed", 64, Value::OfInt((1980 << 16) | (6 << 8) | 15), 0, Value::OfDate({1980, 6, 15})},
        WriteCase{"date_cleared", 64, T(""), 0, Value{}},
        WriteCase{"date_unreadable", 64, T("いつか"), kErrDateUnreadable, {}},
        WriteCase{"date_impossible", 64, Value::OfDate({2025, 2, 29}), kErrDateNotExist, {}},
        WriteCase{"date_past_era", 64, T("平成31年5月1日"), kErrDateInReiwa, {}},
        WriteCase{"date_into_text", 14, Value::OfDate({2020, 1, 1}), kErrNotWritable, {}},
        WriteCase{"picture_path", 45, T("C:\\写真\\a.jpg"), 0, T("C:\\写真\\a.jpg")},
        WriteCase{"addressee_by_name", 12, T("勤務先"), 0, T("勤務先")},
        WriteCase{"addressee_unknown", 12, T("別荘"), kErrNotWritable, {}},
        WriteCase{"send_mark", 103, T("○"), 0, T("○")},
        WriteCase{"receive_mourning", 104, T("喪"), 0, T("喪")},
        WriteCase{"any_text_is_sent", 103, T("x"), 0, T("○")},
        WriteCase{"summer_has_no_mourning", 109, T("喪"), kErrNotWritable, {}},
        WriteCase{"comment", 105, T("お元気で"), 0, T("お元気で")},
        WriteCase{"kind_item", 164, T("年賀状"), kErrNotWritable, {}},
        WriteCase{"updated_read_only", 176, Value::OfDate({2020, 1, 1}), kErrNotWritable, {}},
        WriteCase{"undefined_item", 13, T("x"), kErrGeneral, {}}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.label); });

TEST_F(BookTest, TextsAreCutWithoutSplittingSurrogatePairs)
{
    const int32_t rid = book.writeItem(0, 14, T("試験"));
    // Six units fit; the sixth would be the first half of 𠮷.
    ASSERT_EQ(book.writeItem(rid, 16, Value::OfText(u"様様様様様\U00020BB7")), rid);
    EXPECT_EQ(Text(rid, 16), u"様様様様様");
}

// Codes as people write them keep all seven digits in the eight-character
// item; a text that is no postal code is still cut and the cut reported.
TEST_F(BookTest, PostalCodesKeepEveryDigit)
{
    struct Case {
        const char16_t* written;
        const char16_t* stored;
        bool cut;
    } const cases[] = {
        {u"〒５１０－０８２２", u"510-0822", false},  // 四日市市
        {u"〒060-0042", u"060-0042", false},
        {u"〒 ９８０ー０８１１", u"980-0811", false},
        {u"1000001", u"100-0001", false},
        {u"514-0006", u"514-0006", false},
        {u"〒０６０", u"060", false},
        {u"三重県津市広明町", u"三重県津市広明町", false},
        {u"三重県四日市市諏訪町", u"三重県四日市市諏", true},
    };
    const int32_t rid = book.writeItem(0, kItemName, T("山田太郎"));
    for (const Case& c : cases) {
        const std::string label = qn::misc::Utf16ToUtf8(c.written);
        ASSERT_EQ(book.writeItem(rid, 33, Value::OfText(c.written)), rid) << label;
        EXPECT_EQ(Text(rid, 33), c.stored) << label;
        // A cut is not a refusal: the write still returns the record's id, and the error code is
        // the only sign that text was lost.
        EXPECT_EQ(book.lastError() == kErrValueCut, c.cut) << label;
    }
}

TEST_F(BookTest, RecordsReadByFormKeepColumnsAligned)
{
    Fill();
    ASSERT_EQ(book.writeItem(rids[0], 64, Value::OfDate({1990, 1, 2})), rids[0]);
    ItemValues byPosition, byId;
    // Form 1 keys the values by column position and form 2 by item id. Position n sits at index n
    // - 1, which holds only if empty items keep their entry, so the size is compared with the
    // number of columns.
    ASSERT_EQ(book.readRecord(rids[0], 1, byPosition), 0);
    ASSERT_EQ(book.readRecord(rids[0], 2, byId), 0);
    ASSERT_EQ(byPosition.size(), book.items().columns().size());
    EXPECT_EQ(byPosition[5].first, 6);
    EXPECT_EQ(byPosition[5].second, T("青木一郎"));  // column 6 is the name
    // An item that is not in the result comes back as the text "missing", which none of the
    // expected values equals.
    auto at = [&](int item) {
        for (const auto& [k, v] : byId)
            if (k == item) return v;
        return T("missing");
    };
    EXPECT_EQ(at(14), T("青木一郎"));
    EXPECT_EQ(at(64), Value::OfDate({1990, 1, 2}));
    // A kind item holds no value of the record. Reading it gives the name of the kind.
    EXPECT_EQ(at(165), T("暑中見舞"));
    EXPECT_EQ(book.readRecord(9999, 2, byId), -1);
}

// ---- positions, cursor and deletion ----

TEST_F(BookTest, PositionsFollowTheDisplayedOrder)
{
    Fill();
    EXPECT_EQ(book.positionOf(rids[0]), 1);
    EXPECT_EQ(book.positionOf(rids[7]), 8);
    EXPECT_EQ(book.positionOf(0), 9) << "the null line follows the last record";
    EXPECT_EQ(book.positionOf(9999), -1);
    EXPECT_EQ(book.ridAt(3), rids[2]);
    EXPECT_EQ(book.ridAt(0), -1);
    EXPECT_EQ(book.ridAt(9), -1);
    EXPECT_EQ(book.firstRid(-3), rids[0]);
    EXPECT_EQ(book.nextRid(rids[6]), rids[7]);
    EXPECT_EQ(book.nextRid(rids[7]), -1);
    // Inserting before the current record shifts the later positions.
    ASSERT_EQ(book.jumpRecord(rids[2]), 1);
    // A new record goes in front of the current one. With the cursor at position 3 it takes
    // position 3, the old third record becomes the fourth, and position 9, empty before, now holds
    // the last person.
    const int32_t inserted = book.newRecord();
    ASSERT_GT(inserted, 0);
    EXPECT_EQ(book.currentRid(), inserted);
    EXPECT_EQ(book.positionOf(inserted), 3);
    EXPECT_EQ(book.positionOf(rids[2]), 4);
    EXPECT_EQ(book.ridAt(9), rids[7]);
    // Deleting the current record moves the cursor to the next one.
    ASSERT_EQ(book.deleteRecord(inserted), 0);
    EXPECT_EQ(book.currentRid(), rids[2]);
    // The last record has no next one, so deleting it leaves the cursor on the null line, id 0.
    ASSERT_EQ(book.jumpRecord(rids[7]), 1);
    ASSERT_EQ(book.deleteRecord(rids[7]), 0);
    EXPECT_EQ(book.currentRid(), 0);
    EXPECT_EQ(book.deleteRecord(rids[7]), -1);
    EXPECT_EQ(book.jumpRecord(rids[7]), 0);
    EXPECT_EQ(book.recordCount(-2), 7);
}

TEST_F(BookTest, CountsRecordsHoldingAText)
{
    Fill();
    // Of eight records, three get 済 and one gets ×, which leaves 8 - 3 - 1 = 4 for the empty text.
    // Records that never had the item written are counted as empty.
    for (int i : {1, 4, 6}) ASSERT_GT(book.writeItem(rids[static_cast<size_t>(i)], 10, T("済")), 0);
    ASSERT_GT(book.writeItem(rids[0], 10, T("×")), 0);
    EXPECT_EQ(book.itemDataCount(10, U("済")), 3);
    EXPECT_EQ(book.itemDataCount(10, U("×")), 1);
    EXPECT_EQ(book.itemDataCount(10, U("")), 4);
    EXPECT_EQ(book.itemDataCount(13, U("")), -1);
}

// ---- send/receive ----

TEST_F(BookTest, SendReceiveCellsKeepTheOtherSide)
{
    Fill();
    const int32_t rid = rids[0];
    // Years past any old cap work like every other year.
    for (int32_t year : {2024, 2027, 2031}) {
        // The first call writes the sent side and the second the received side. kMimaiKeep leaves
        // its side as it was, so the second call must not reset what the first one stored.
        ASSERT_EQ(book.setMimaiData(rid, 1, {year, kMimaiDone, kMimaiNone}), rid);
        ASSERT_EQ(book.setMimaiData(rid, 1, {year, kMimaiKeep, kMimaiMourning}), rid);
        MimaiData cell;
        ASSERT_EQ(book.mimaiData(rid, 1, year, cell), 0);
        EXPECT_EQ(cell.send, kMimaiDone) << year;
        EXPECT_EQ(cell.receive, kMimaiMourning) << year;
    }
    MimaiData cell;
    // A cell that was never written is no error: the read succeeds, fills in the year asked for
    // and gives 0 for both sides. -1 is left for unknown records and unused kinds.
    ASSERT_EQ(book.mimaiData(rid, 1, 2030, cell), 0);
    EXPECT_EQ(cell.year, 2030);
    EXPECT_EQ(cell.send + cell.receive, 0);
    // The display columns show the same cells (slot 1 shows 2027 and 2026).
    EXPECT_EQ(Text(rid, 103), u"○");
    EXPECT_EQ(Text(rid, 104), u"喪");
    EXPECT_EQ(Text(rid, 106), u"");
    ASSERT_EQ(book.setMimaiComment(rid, 1, 2027, U("またね")), rid);
    EXPECT_EQ(Text(rid, 105), u"またね");
    std::u16string comment;
    ASSERT_EQ(book.mimaiComment(rid, 1, 2027, comment), 0);
    EXPECT_EQ(comment, u"またね");

    // Refusals: mourning on a kind without it, unused kinds, unknown records.
    EXPECT_EQ(book.setMimaiData(rid, 2, {2027, kMimaiMourning, kMimaiKeep}), -1);
    EXPECT_EQ(book.lastError(), kErrNotWritable);
    EXPECT_EQ(book.setMimaiData(rid, 3, {2027, kMimaiDone, kMimaiKeep}), -1);
    EXPECT_EQ(book.setMimaiData(rid, 1, {2027, 3, kMimaiKeep}), -1);
    EXPECT_EQ(book.mimaiData(9999, 1, 2027, cell), -1);
    EXPECT_EQ(book.mimaiData(rid, 4, 2027, cell), -1);

    // A cell written on the null record creates the record.
    const int count = book.recordCount(-2);
    // The new cell goes to kind 2 of record 0. As with an item write, the id returned is that of
    // the created record and the cursor moves to it.
    const int32_t created = book.setMimaiData(0, 2, {2027, kMimaiDone, kMimaiKeep});
    ASSERT_GT(created, 0);
    EXPECT_EQ(book.recordCount(-2), count + 1);
    EXPECT_EQ(book.currentRid(), created);
}

TEST_F(BookTest, ColumnInformationNamesTheCell)
{
    struct {
        // The slot is the slot of the kind, not of the display: 103 and 106 belong to different
        // display slots, yet both show kind 1 and differ by year. Sides run 1 for sent, 2 for
        // received and 3 for the comment.
        int item, slot, year, side;
        bool mourning;
    } const cases[] = {{103, 1, 2027, 1, true}, {104, 1, 2027, 2, true}, {105, 1, 2027, 3, true},
                       {106, 1, 2026, 1, true}, {110, 2, 2027, 2, false}};
    for (const auto& c : cases) {
        MimaiColumn col;
        ASSERT_EQ(book.mimaiColumn(c.item, col), 0) << c.item;
        EXPECT_EQ(col.slot, c.slot) << c.item;
        EXPECT_EQ(col.year, c.year) << c.item;
        EXPECT_EQ(col.side, c.side) << c.item;
        EXPECT_EQ(col.mourning, c.mourning) << c.item;
    }
    MimaiColumn col;
    // The name and a user memo are defined items, but no send/receive cell stands behind them, so
    // the call has to fail.
    EXPECT_NE(book.mimaiColumn(14, col), 0);
    EXPECT_NE(book.mimaiColumn(112, col), 0);
}

// A send/receive column starts wide enough for its heading, whichever kind and
// year it shows; a width the user set stays, and resetting it comes back to
// the heading's width. Widths are in half-width characters.
TEST_F(BookTest, SendReceiveColumnsStartAsWideAsTheirHeadings)
{
    ASSERT_EQ(book.setMimaiKind(3, {true, true, U("寒中見舞い")}), 0);
    struct {
        // A full-width character counts two and a digit one. 2027年賀状送 is 4 + 4 × 2 = 12, and with
        // ひと言 in place of 送 it is 4 + 6 × 2 = 16. The longest heading here, 2028寒中見舞いひと言, gives 4
        // + 8 × 2 = 20.
        const char* label;
        MimaiDisplay display;
        int widths[3];  // send, receive, comment
    } const cases[] = {
        {"new year 2027", {1, 2027}, {12, 12, 16}},      // 2027年賀状送 / 受 / ひと言
        {"summer 2031", {2, 2031}, {14, 14, 18}},        // 2031暑中見舞送
        {"own kind 2028", {3, 2028}, {16, 16, 20}},      // 2028寒中見舞い送
    };
    for (const auto& c : cases) {
        // Display slot 1 owns items 103 to 105, so the side is simply added to 103. Pointing the
        // slot at another kind or year must recompute the width and the default width together.
        ASSERT_EQ(book.setMimaiDisplay(1, c.display), 0) << c.label;
        for (int side = 0; side < 3; ++side) {
            Value width, fallback;
            ASSERT_EQ(book.itemAttribute(2, 103 + side, kAttrWidth, width), 0) << c.label;
            ASSERT_EQ(book.itemAttribute(2, 103 + side, kAttrDefaultWidth, fallback), 0) << c.label;
            EXPECT_EQ(width.number, c.widths[side]) << c.label << " side " << side;
            EXPECT_EQ(fallback.number, c.widths[side]) << c.label << " side " << side;
        }
    }
    ASSERT_EQ(book.setItemAttribute(2, 103, kAttrWidth, Value::OfInt(30)), 0);
    // Setting the display again recomputes the heading widths, so this call is what would
    // overwrite the 30 if a width chosen by the user were not kept apart from the default.
    ASSERT_EQ(book.setMimaiDisplay(1, {1, 2027}), 0);
    Value width;
    ASSERT_EQ(book.itemAttribute(2, 103, kAttrWidth, width), 0);
    EXPECT_EQ(width.number, 30) << "the user's width stays";
    ASSERT_EQ(book.resetColumnWidth(103), 0);
    ASSERT_EQ(book.itemAttribute(2, 103, kAttrWidth, width), 0);
    EXPECT_EQ(width.number, 12);
}

TEST_F(BookTest, KindsAreAddedFreedAndPacked)
{
    Fill();
    ASSERT_EQ(book.setMimaiKind(3, {true, true, U("寒中見舞")}), 0);
    ASSERT_EQ(book.setMimaiKind(4, {true, false, U("クリスマス")}), 0);
    // Using a kind brings its own item into the catalogue: 166 for slot 3 and 167 for slot 4.
    EXPECT_NE(book.items().find(166), nullptr);
    ASSERT_EQ(book.setMimaiData(rids[1], 4, {2027, kMimaiDone, kMimaiKeep}), rids[1]);
    ASSERT_EQ(book.setMimaiComment(rids[1], 4, 2027, U("メリー")), rids[1]);
    // The cell in slot 3 is given a value other than the one in slot 4. After packing, the read of
    // slot 3 must find the moved value and not this one.
    ASSERT_EQ(book.setMimaiData(rids[1], 3, {2027, kMimaiMourning, kMimaiKeep}), rids[1]);
    ASSERT_EQ(book.setMimaiDisplay(3, {4, 2027}), 0);

    // The two fixed kinds cannot be freed or renamed.
    EXPECT_EQ(book.setMimaiKind(2, {false, false, U("")}), -1);
    EXPECT_EQ(book.setMimaiKind(1, {true, true, U("年始")}), -1);
    // The call compares the kind with what is stored, so writing all kinds back unchanged works
    // even though the first two are fixed.
    EXPECT_EQ(book.setMimaiKind(1, {true, true, U("年賀状")}), 0) << "an unchanged kind is fine";

    // Freeing slot 3 drops its data and its item; packing moves slot 4 down.
    ASSERT_EQ(book.setMimaiKind(3, {false, false, U("")}), 0);
    EXPECT_EQ(book.items().find(166), nullptr);
    MimaiData cell;
    // The refusal comes from the unused slot. A cell that is merely empty would be read with
    // result 0.
    EXPECT_EQ(book.mimaiData(rids[1], 3, 2027, cell), -1);
    // Packing renumbers a kind, so whatever refers to it by number has to move along: the cells
    // and comments of each record, the kind's item, which goes from 167 to 166, and the display
    // slots.
    ASSERT_EQ(book.packMimaiKinds(), 0);
    EXPECT_TRUE(book.mimaiKind(3).used);
    EXPECT_EQ(book.mimaiKind(3).name, u"クリスマス");
    EXPECT_FALSE(book.mimaiKind(4).used);
    EXPECT_EQ(book.items().find(167), nullptr);
    ASSERT_NE(book.items().find(166), nullptr);
    EXPECT_EQ(book.items().find(166)->name, u"クリスマス");
    ASSERT_EQ(book.mimaiData(rids[1], 3, 2027, cell), 0);
    EXPECT_EQ(cell.send, kMimaiDone);
    std::u16string comment;
    ASSERT_EQ(book.mimaiComment(rids[1], 3, 2027, comment), 0);
    EXPECT_EQ(comment, u"メリー");
    // The display slot followed its kind.
    MimaiDisplay disp;
    ASSERT_EQ(book.mimaiDisplay(3, disp), 0);
    EXPECT_EQ(disp.slot, 3);
    EXPECT_EQ(book.items().find(109)->name, u"2027クリスマス送");
    EXPECT_EQ(Text(rids[1], 109), u"○");
}

TEST_F(BookTest, DisplaySlotsRenameTheirColumns)
{
    ASSERT_EQ(book.setMimaiDisplay(2, {2, 2031}), 0);
    EXPECT_EQ(book.items().find(106)->name, u"2031暑中見舞送");
    EXPECT_EQ(book.items().find(108)->name, u"2031暑中見舞ひと言");
    // The number is refused for two separate reasons below: here the kind is not in use, and on
    // the next line there is no fourth display slot.
    EXPECT_EQ(book.setMimaiDisplay(2, {5, 2031}), -1) << "unused kind";
    EXPECT_EQ(book.setMimaiDisplay(4, {1, 2031}), -1);
}

TEST_F(BookTest, BulkSendReceiveAndPrintedMarks)
{
    Fill();
    ASSERT_EQ(book.selectRecord(rids[2], 0), 0);
    ASSERT_EQ(book.selectRecord(rids[5], 0), 0);
    // The second argument picks the records: 4 the selected ones, 3 a range of positions and 2 all
    // of them. The two after it are the range, used with 3. The fifth is the mark, 1 for ○, 2 for
    // 喪 and 3 to clear, and the sixth is the side, 1 sent and 2 received.
    ASSERT_EQ(book.bulkMimai(164, 4, 0, 0, 2, 2, 2027), 0);  // 喪 received for the selected
    ASSERT_EQ(book.bulkMimai(164, 3, 2, 3, 1, 1, 2027), 0);  // ○ sent for positions 2..3
    MimaiData cell;
    auto cellOf = [&](size_t i) {
        book.mimaiData(rids[i], 1, 2027, cell);
        return std::pair(cell.send, cell.receive);
    };
    // Index 1 is position 2 and lies in the range, so it is only sent. Index 2 is position 3 and
    // also selected, so it has both marks. Index 5 is selected but outside the range, and index 7
    // is neither.
    EXPECT_EQ(cellOf(1), std::pair(1, 0));
    EXPECT_EQ(cellOf(2), std::pair(1, 2));
    EXPECT_EQ(cellOf(5), std::pair(0, 2));
    EXPECT_EQ(cellOf(7), std::pair(0, 0));
    ASSERT_EQ(book.bulkMimai(164, 2, 0, 0, 3, 2, 2027), 0);  // clear every receive
    EXPECT_EQ(cellOf(2), std::pair(1, 0));
    EXPECT_EQ(book.bulkMimai(165, 2, 0, 0, 2, 1, 2027), -1) << "no mourning for summer";

    ASSERT_GT(book.writeItem(rids[6], 10, T("済")), 0);
    // This person has the second print mark, item 11, and not item 10. Since the call below looks
    // at the front mark alone, the record must stay unsent.
    ASSERT_GT(book.writeItem(rids[7], 11, T("済")), 0);
    ASSERT_EQ(book.mimaiFromPrinted(165, 2027, 1, 2), 0);  // front printed only
    book.mimaiData(rids[6], 2, 2027, cell);
    EXPECT_EQ(cell.send, 1);
    book.mimaiData(rids[7], 2, 2027, cell);
    EXPECT_EQ(cell.send, 0);
}

// ---- address tabs ----

struct TabRoleCase {
    // Item 0 in a row means that the tab has no item for the role, either because the role is not
    // offered there or because the tab does not exist.
    int tab, role, item;
};

TEST_F(BookTest, TabItemsByRole)
{
    const TabRoleCase cases[] = {{11, 105, 33}, {11, 106, 34}, {11, 107, 35}, {11, 109, 37}, {11, 116, 44},
                                 {11, 101, 0},  {12, 101, 46}, {12, 102, 47}, {12, 103, 178}, {12, 104, 48},
                                 {12, 105, 49}, {12, 107, 51}, {12, 110, 54}, {12, 116, 60}, {13, 105, 0},
                                 {16, 105, 0},  {12, 1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(book.tabItem(c.tab, c.role), c.item) << c.tab << "/" << c.role;
        if (c.item != 0) {
            // The lookup has to work in both directions: the item found for a tab and role must
            // name the same tab.
            EXPECT_EQ(book.itemTab(c.item), c.tab) << c.item;
        }
    }
    EXPECT_EQ(book.itemTab(14), 0);
    EXPECT_EQ(book.tabIds(), (std::vector<int>{11, 12}));
    EXPECT_EQ(book.tabHasCompany(11), 0);
    EXPECT_EQ(book.tabHasCompany(12), 1);
}

TEST_F(BookTest, TabsAndCompanyItemsComeAndGo)
{
    Fill();
    // With the last argument true the tab also gets its company items. Role 101 then answers 134
    // here, as it answers 46 for tab 12.
    ASSERT_EQ(book.addTab(14, U("実家"), true), 0);
    EXPECT_EQ(book.tabIds(), (std::vector<int>{11, 12, 14}));
    EXPECT_EQ(book.tabItem(14, 101), 134);
    EXPECT_EQ(book.tabItem(14, 103), 180);
    EXPECT_EQ(book.tabItem(14, 109), 141);
    EXPECT_EQ(book.items().find(137)->name, u"実家〒");
    EXPECT_EQ(book.addTab(14, U("別荘"), false), -1) << "exists";
    EXPECT_EQ(book.addTab(16, U("別荘"), false), -1);
    std::vector<std::u16string> marks;
    book.markArray(2, 12, marks);
    // The marks of the addressee item are built from the tabs that exist, so the new tab can be
    // chosen at once.
    EXPECT_EQ(marks, (std::vector<std::u16string>{u"自宅", u"勤務先", u"実家"}));

    // One value goes into a company item and one into an address item of the same tab, to show
    // that deleting the company items takes only the first. The record is also addressed to the
    // tab, which the rename and the deletion further down need.
    ASSERT_EQ(book.writeItem(rids[0], 134, T("実家商店")), rids[0]);
    ASSERT_EQ(book.writeItem(rids[0], 138, T("大阪府")), rids[0]);
    ASSERT_EQ(book.setAddresseeTab(rids[0], 14), 0);
    ASSERT_EQ(book.deleteCompanyItems(14), 0);
    EXPECT_EQ(book.tabHasCompany(14), 0);
    EXPECT_EQ(book.tabItem(14, 101), 0);
    EXPECT_EQ(book.items().find(134), nullptr);
    // Adding the items again brings back their definitions with the same ids. Had the old values
    // been left in the records, they would reappear under them.
    ASSERT_EQ(book.addCompanyItems(14), 0);
    EXPECT_EQ(Text(rids[0], 134), u"") << "removing company items deletes their values";
    EXPECT_EQ(Text(rids[0], 138), u"大阪府");

    // Renaming follows into item names and the addressee text.
    ASSERT_EQ(book.setTabName(14, U("故郷")), 0);
    EXPECT_EQ(book.items().find(137)->name, u"故郷〒");
    EXPECT_EQ(Text(rids[0], 12), u"故郷");

    ASSERT_EQ(book.deleteTab(14), 0);
    EXPECT_EQ(book.tabExists(14), false);
    EXPECT_EQ(book.items().find(138), nullptr);
    EXPECT_EQ(book.items().columnOf(138), 0);
    // The tab number kept in a record must not point to a deleted tab, so deleteTab moves such
    // records to the default, which is 11 here.
    EXPECT_EQ(book.addresseeTab(rids[0]), 11) << "records addressed to it fall back to the default";
    EXPECT_EQ(book.deleteTab(12), -1) << "home and work stay";
    EXPECT_EQ(book.addCompanyItems(11), -1);
}

TEST_F(BookTest, AddresseeTabAndItem12StayInStep)
{
    Fill();
    // The tab number and the text of item 12 are two views of one setting. It is changed through
    // one and read through the other, first by number and then by text.
    ASSERT_EQ(book.setAddresseeTab(rids[3], 12), 0);
    EXPECT_EQ(Text(rids[3], 12), u"勤務先");
    ASSERT_EQ(book.writeItem(rids[3], 12, T("自宅")), rids[3]);
    EXPECT_EQ(book.addresseeTab(rids[3]), 11);
    EXPECT_EQ(book.setAddresseeTab(rids[3], 13), -1);
    EXPECT_EQ(book.setAddresseeTab(9999, 12), -1);
    EXPECT_EQ(book.addresseeTab(9999), -1);

    ASSERT_EQ(book.writeItem(rids[3], 49, T("100-0001")), rids[3]);
    ASSERT_EQ(book.writeItem(rids[3], 50, T("千代田1-1")), rids[3]);
    ItemValues part;
    ASSERT_EQ(book.addressPart(rids[3], 12, part), 0);
    // The pairs are keyed by role and not by item id: item 49 appears as 105 and item 50 as 106.
    // The second address line was never written and is still listed, with an empty text.
    EXPECT_EQ(part, (ItemValues{{105, T("100-0001")}, {106, T("千代田1-1")}, {107, T("")}}));
}

// ---- groups ----

TEST_F(BookTest, GroupEditsKeepMemberships)
{
    Fill();
    // The first field of a row is the group's present position, and 0 asks for a new group. The
    // order of the rows becomes the order of the groups.
    ASSERT_EQ(book.editGroups({{0, U("家族"), {}, {}}, {0, U("会社"), {}, {}}, {0, U("趣味"), {}, {}}}), 0);
    ASSERT_EQ(book.addMembership(rids[0], 1), rids[0]);
    ASSERT_EQ(book.addMembership(rids[0], 3), rids[0]);
    ASSERT_EQ(book.addMembership(rids[1], 2), rids[1]);
    std::vector<int> positions;
    ASSERT_EQ(book.recordGroups(rids[0], positions), 2);
    EXPECT_EQ(positions, (std::vector<int>{1, 3}));

    // Reorder (趣味 first), rename 家族, delete 会社, add 旅行.
    ASSERT_EQ(book.editGroups({{3, U("趣味"), {}, {}}, {1, U("親族"), {}, {}}, {0, U("旅行"), {}, {}}}), 0);
    ASSERT_EQ(book.groups().size(), 3u);
    EXPECT_EQ(book.groups()[1].name, u"親族");
    ASSERT_EQ(book.recordGroups(rids[0], positions), 2);
    EXPECT_EQ(positions, (std::vector<int>{1, 2}));
    ASSERT_EQ(book.recordGroups(rids[1], positions), 0);

    // Ticks alone change only ticks.
    ASSERT_EQ(book.editGroups({{1, {}, true, {}}, {3, {}, {}, true}}), 0);
    EXPECT_TRUE(book.groups()[0].filterTick);
    EXPECT_TRUE(book.groups()[2].bulkTick);
    EXPECT_EQ(book.groups()[0].name, u"趣味");
    // The group is named by the first argument, so the position inside the row is left at 0 and
    // does not ask for a new group.
    ASSERT_EQ(book.setGroupInfo(1, {0, {}, false, {}}), 0);
    EXPECT_FALSE(book.groups()[0].filterTick);

    // Duplicates are looked for among the resulting names, and an empty name is refused too.
    // Neither edit may be applied in part.
    EXPECT_EQ(book.editGroups({{1, U("同じ"), {}, {}}, {2, U("同じ"), {}, {}}}), -1) << "duplicate names";
    EXPECT_EQ(book.editGroups({{1, U(""), {}, {}}}), -1);
    EXPECT_EQ(book.groups().size(), 3u) << "a refused edit changes nothing";

    // Membership on the null record creates the record.
    const int32_t created = book.addMembership(0, 2);
    ASSERT_GT(created, 0);
    ASSERT_EQ(book.recordGroups(created, positions), 1);
    EXPECT_EQ(book.removeMembership(created, 2), created);
    ASSERT_EQ(book.recordGroups(created, positions), 0);
    EXPECT_EQ(book.addMembership(rids[0], 4), -1);
}

TEST_F(BookTest, GroupLimit)
{
    std::vector<GroupEdit> rows;
    // Each name ends in a different character, counted up from U+4E00, because equal names would
    // be refused before the limit is reached.
    for (int i = 0; i < kMaxGroups; ++i) rows.push_back({0, u"グループ" + std::u16string(1, static_cast<char16_t>(0x4E00 + i)), {}, {}});
    ASSERT_EQ(book.editGroups(rows), 0);
    EXPECT_EQ(book.groups().size(), static_cast<size_t>(kMaxGroups));
    rows.push_back({0, U("あふれ"), {}, {}});
    // The list is one row too long and is refused as a whole, so the count stays at the maximum.
    EXPECT_EQ(book.editGroups(rows), -1);
    EXPECT_EQ(book.groups().size(), static_cast<size_t>(kMaxGroups));
}

TEST_F(BookTest, BulkGroupMethods)
{
    Fill();
    ASSERT_EQ(book.editGroups({{0, U("A"), {}, {}}, {0, U("B"), {}, {}}, {0, U("C"), {}, {}}}), 0);
    ASSERT_EQ(book.addMembership(rids[0], 3), rids[0]);
    // The first argument is the method: 1 adds the groups, 2 removes them and 3 replaces what the
    // record had. The third picks the records as in bulkMimai, so 3 with 1 and 2 means positions 1
    // to 2.
    ASSERT_EQ(book.bulkGroups(1, {1, 2}, 3, 1, 2), 0);
    std::vector<int> positions;
    book.recordGroups(rids[0], positions);
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(book.bulkGroups(2, {2}, 2, 0, 0), 0);
    book.recordGroups(rids[1], positions);
    EXPECT_EQ(positions, (std::vector<int>{1}));
    ASSERT_EQ(book.bulkGroups(3, {2}, 3, 1, 1), 0);
    book.recordGroups(rids[0], positions);
    // Before this call the first person was in 1 and 3, after group 2 had been removed from all.
    // Replacing leaves only 2, where adding would have given all three.
    EXPECT_EQ(positions, (std::vector<int>{2}));
    EXPECT_EQ(book.bulkGroups(4, {2}, 2, 0, 0), -1);
}

// ---- choice lists ----

TEST_F(BookTest, ListsLearnOnlyWhenAsked)
{
    ASSERT_EQ(book.setListArray(1, {u"様", u"", u"殿"}), 0);
    std::vector<std::u16string> list;
    // Form 2 finds the list through an item, here 16, and form 3 takes the number of the list.
    // Both reach list 1, and the result is the number of entries.
    EXPECT_EQ(book.listArray(2, 16, list), 2) << "empty entries are dropped";
    ASSERT_EQ(book.learnListEntry(16, U("先生")), 0);
    // With learning off the call still answers 0, so its result does not tell whether the entry
    // was stored.
    EXPECT_EQ(book.listArray(3, 1, list), 2) << "learning is off by default";
    ASSERT_EQ(book.setOption(3, 1), 0);
    ASSERT_EQ(book.learnListEntry(16, U("先生")), 0);
    ASSERT_EQ(book.learnListEntry(16, U("様")), 0);
    ASSERT_EQ(book.learnListEntry(16, U("")), 0);
    ASSERT_EQ(book.learnListEntry(19, U("御中")), 0);  // joint honorifics share list 1
    EXPECT_EQ(book.listArray(3, 1, list), 4);
    // Learned entries go to the front: 先生 comes before 様, then 御中 before both. 様 was in the list
    // already and is neither moved nor doubled, and the empty text is ignored.
    EXPECT_EQ(list, (std::vector<std::u16string>{u"御中", u"先生", u"様", u"殿"}));
    EXPECT_EQ(book.listArray(2, 14, list), 0) << "no list for a text item";
    EXPECT_EQ(book.listArray(3, 9, list), -1);
}

TEST_F(BookTest, ListFilesAreCp932WithCrlf)
{
    pctest::TempDir dir;
    const auto file = dir / "keisho.txt";
    // The last line ends in a bare line feed and one line is blank. Reading accepts both line ends
    // and drops the blank line, so three entries remain.
    pctest::WriteFileBytes(file, qn::misc::Utf16ToCp932(u"様\r\n殿\r\n\r\n御中\n"));
    ASSERT_EQ(book.setListFile(1, file.u16string()), 0);
    std::vector<std::u16string> list;
    EXPECT_EQ(book.listArray(3, 1, list), 3);
    EXPECT_EQ(list, (std::vector<std::u16string>{u"様", u"殿", u"御中"}));
    ASSERT_EQ(book.setListArray(1, {u"先生", u"様"}), 0);
    // Setting the list also rewrites the file it was read from, in CP932 with a carriage return
    // and line feed after each entry, including the last.
    EXPECT_EQ(pctest::ReadFileBytes(file), qn::misc::Utf16ToCp932(u"先生\r\n様\r\n"));

    const auto missing = dir / "kankei.txt";
    ASSERT_EQ(book.setListFile(2, missing.u16string()), 0) << "a missing file is an empty list";
    EXPECT_EQ(book.listArray(3, 2, list), 0);
    ASSERT_EQ(book.setOption(3, 1), 0);
    ASSERT_EQ(book.learnListEntry(17, U("友人")), 0);
    // The file did not exist until now. Learning the first entry creates it.
    EXPECT_EQ(pctest::ReadFileBytes(missing), qn::misc::Utf16ToCp932(u"友人\r\n"));
}

// ---- undo ----

TEST_F(BookTest, NestedBracketsMakeOneStep)
{
    Fill();
    ASSERT_EQ(book.jumpRecord(rids[4]), 1);
    // The cursor position is taken when the outermost bracket opens, with the cursor at the fifth
    // person. The jump inside the second inner bracket must not replace it.
    ASSERT_EQ(book.startUndo(), 0);
    ASSERT_EQ(book.startUndo(), 0);
    ASSERT_EQ(book.writeItem(rids[0], 14, T("変更A")), rids[0]);
    // Closing an inner bracket only lowers the depth. The step is complete at the last endUndo, so
    // one undo takes back both inner parts.
    ASSERT_EQ(book.endUndo(), 0);
    ASSERT_EQ(book.startUndo(), 0);
    ASSERT_EQ(book.writeItem(rids[1], 34, T("変更B")), rids[1]);
    ASSERT_EQ(book.setMimaiData(rids[1], 1, {2027, 1, 1}), rids[1]);
    ASSERT_EQ(book.addMembership(rids[2], 1) , -1);  // no groups: refused, nothing recorded
    ASSERT_EQ(book.setAddresseeTab(rids[2], 12), 0);
    ASSERT_EQ(book.jumpRecord(rids[6]), 1);
    ASSERT_EQ(book.endUndo(), 0);
    ASSERT_EQ(book.endUndo(), 0);
    EXPECT_EQ(book.endUndo(), -1) << "no bracket is open";

    // A write outside any bracket is not part of the step and survives it.
    ASSERT_EQ(book.writeItem(rids[0], 15, T("アオキ")), rids[0]);
    ASSERT_EQ(book.undo(), 0);
    EXPECT_EQ(Text(rids[0], 14), u"青木一郎");
    // This reading sits in the same record as the undone name. Undo therefore has to put back just
    // the items changed in the step, because restoring the whole record would lose it.
    EXPECT_EQ(Text(rids[0], 15), u"アオキ");
    EXPECT_EQ(Text(rids[1], 34), u"");
    MimaiData cell;
    book.mimaiData(rids[1], 1, 2027, cell);
    EXPECT_EQ(cell.send + cell.receive, 0);
    EXPECT_EQ(book.addresseeTab(rids[2]), 11);
    EXPECT_EQ(book.currentRid(), rids[4]) << "the cursor of the bracket's start";
    // Undoing uses the step up, and an earlier state cannot be reached by calling it again.
    EXPECT_EQ(book.undo(), -1) << "one step only";
}

TEST_F(BookTest, UndoRemovesCreatedAndRestoresDeletedRecords)
{
    Fill();
    ASSERT_EQ(book.startUndo(), 0);
    const int32_t created = book.writeItem(0, 14, T("新人"));
    ASSERT_GT(created, 0);
    // The record is renamed and then deleted within one step. Undo has to take back both changes,
    // or the record would return with the new name.
    ASSERT_EQ(book.writeItem(rids[3], 14, T("改名")), rids[3]);
    ASSERT_EQ(book.deleteRecord(rids[3]), 0);
    ASSERT_EQ(book.deleteRecord(rids[0]), 0);
    ASSERT_EQ(book.endUndo(), 0);
    // Eight people, one created and two deleted: 8 + 1 - 2 = 7.
    EXPECT_EQ(book.recordCount(-2), 7);
    ASSERT_EQ(book.undo(), 0);
    EXPECT_EQ(book.recordCount(-2), 8);
    EXPECT_EQ(book.chkNullRecord(created), 0);
    EXPECT_EQ(book.positionOf(rids[0]), 1);
    EXPECT_EQ(book.positionOf(rids[3]), 4);
    EXPECT_EQ(Text(rids[3], 14), u"江藤三郎") << "the deleted record comes back as it was before the step";
    // The whole order is compared, not just the two returned records, so a record put back in the
    // wrong place between its neighbours shows up.
    for (size_t i = 0; i + 1 < rids.size(); ++i) EXPECT_EQ(book.nextRid(rids[i]), rids[i + 1]);
}

TEST_F(BookTest, CancelledStepsAndOpenBracketsCannotBeUndone)
{
    Fill();
    ASSERT_EQ(book.startUndo(), 0);
    ASSERT_EQ(book.writeItem(rids[0], 14, T("取消")), rids[0]);
    EXPECT_EQ(book.undo(), -1) << "not while the bracket is open";
    ASSERT_EQ(book.endUndo(), 0);
    // Cancelling throws away the recorded step but leaves the data as changed, which the text read
    // below confirms.
    ASSERT_EQ(book.cancelUndo(), 0);
    EXPECT_EQ(book.undo(), -1);
    EXPECT_EQ(Text(rids[0], 14), u"取消");
    // An empty bracket keeps the earlier step; SaveUndoData keeps an empty one.
    ASSERT_EQ(book.startUndo(), 0);
    ASSERT_EQ(book.writeItem(rids[1], 14, T("残る")), rids[1]);
    ASSERT_EQ(book.endUndo(), 0);
    ASSERT_EQ(book.startUndo(), 0);
    ASSERT_EQ(book.endUndo(), 0);
    ASSERT_EQ(book.undo(), 0);
    EXPECT_EQ(Text(rids[1], 14), u"井上花子");
    ASSERT_EQ(book.startUndo(), 0);
    // saveUndo marks the bracket to be kept although nothing changed in it. The undo below then
    // succeeds, where a plain empty bracket would have left no new step.
    ASSERT_EQ(book.saveUndo(), 0);
    ASSERT_EQ(book.endUndo(), 0);
    EXPECT_EQ(book.undo(), 0);
}

TEST_F(BookTest, UserItemNamesAreUndoable)
{
    ASSERT_EQ(book.startUndo(), 0);
    // The name has fourteen characters and is stored with twelve. Names of user items belong to
    // the catalogue and not to a record, so undo has to cover that as well.
    ASSERT_EQ(book.setUserItemName(112, U("とても長い項目の名前ですよね")), 0);
    ASSERT_EQ(book.endUndo(), 0);
    std::u16string name;
    ASSERT_EQ(book.userItemName(112, name), 0);
    EXPECT_EQ(name, U("とても長い項目の名前です")) << "cut at 12";
    ASSERT_EQ(book.undo(), 0);
    ASSERT_EQ(book.userItemName(112, name), 0);
    EXPECT_EQ(name, u"ユーザーメモ1");
    EXPECT_EQ(book.setUserItemName(14, U("名前")), -1);
    EXPECT_EQ(book.userItemName(119, name), -1);
}

// ---- selection and clipboards ----

TEST_F(BookTest, RecordClipboardCopiesEverything)
{
    Fill();
    ASSERT_EQ(book.editGroups({{0, U("家族"), {}, {}}}), 0);
    ASSERT_EQ(book.addMembership(rids[1], 1), rids[1]);
    ASSERT_EQ(book.setMimaiData(rids[1], 1, {2027, 1, 2}), rids[1]);
    ASSERT_EQ(book.setAddresseeTab(rids[1], 12), 0);
    ASSERT_EQ(book.selectRecord(rids[1], 0), 0);
    ASSERT_EQ(book.selectRecord(rids[3], 2), 0);
    EXPECT_EQ(book.selectedCount(), 2);
    // Selected records are numbered from 1 in the order shown, so 2 names the second of the two.
    EXPECT_EQ(book.selectedAt(2), rids[3]);
    ASSERT_EQ(book.copySelected(false), 0);
    // With the cursor on the null line, pasting appends. The two copies take positions 9 and 10,
    // and the first of them becomes the current record.
    ASSERT_EQ(book.jumpRecord(0), 1);
    ASSERT_EQ(book.pasteRecords(), 0);
    EXPECT_EQ(book.recordCount(-2), 10);
    const int32_t copy = book.ridAt(9);
    EXPECT_EQ(book.currentRid(), copy);
    EXPECT_NE(copy, rids[1]);
    EXPECT_EQ(Text(copy, 14), u"井上花子");
    EXPECT_EQ(book.addresseeTab(copy), 12);
    std::vector<int> positions;
    EXPECT_EQ(book.recordGroups(copy, positions), 1);
    MimaiData cell;
    book.mimaiData(copy, 1, 2027, cell);
    EXPECT_EQ(cell.receive, 2);
    EXPECT_EQ(book.selectedCount(), 2) << "the pasted records are the selection";
    EXPECT_EQ(book.isSelected(copy), 1);
    EXPECT_EQ(book.isSelected(rids[1]), 0);

    // Cut removes; pasting before a record inserts there.
    ASSERT_EQ(book.clearSelection(), 0);
    ASSERT_EQ(book.selectRecord(rids[0], 0), 0);
    ASSERT_EQ(book.copySelected(true), 0);
    EXPECT_EQ(book.chkNullRecord(rids[0]), 0);
    ASSERT_EQ(book.jumpRecord(rids[5]), 1);
    ASSERT_EQ(book.pasteRecords(), 0);
    // Cutting the first person moves the sixth from position 6 to 5. The paste goes in front of
    // that record, so the copy takes position 5 and the record returns to 6.
    EXPECT_EQ(Text(book.ridAt(5), 14), u"青木一郎");
    EXPECT_EQ(book.ridAt(6), rids[5]);

    ASSERT_EQ(book.clearSelection(), 0);
    EXPECT_EQ(book.copySelected(false), -1) << "nothing selected";
    EXPECT_EQ(book.jumpRecord(0), 1);
    EXPECT_EQ(book.toggleCurrentSelection(), -1) << "the null line cannot be selected";
}

TEST_F(BookTest, CellPasteChecksTheTargetKind)
{
    Fill();
    ASSERT_EQ(book.writeItem(rids[0], 64, Value::OfDate({1980, 6, 15})), rids[0]);
    ASSERT_EQ(book.writeItem(rids[0], 10, T("済")), rids[0]);
    ASSERT_EQ(book.jumpRecord(rids[0]), 1);

    // The rows build on each other: a refused paste must leave the cell as it was, so the first
    // row still finds the name that the second and fourth copy from. A result of 1 means pasted
    // and 0 means refused.
    struct Paste {
        int from, to;
        int result;
        const char* expected;  // text read from the target afterwards
    } const cases[] = {
        {64, 14, 0, "青木一郎"},  // a date into a text cell
        {14, 10, 0, "済"},        // a foreign text into a mark cell
        {10, 11, 1, "済"},        // a mark into another mark item with that text
        {14, 34, 1, "青木一郎"},  // text into text
        {14, 176, 0, ""},         // read-only target
    };
    for (const Paste& p : cases) {
        ASSERT_EQ(book.setCursorItem(p.from), 0);
        ASSERT_EQ(book.copyCell(false), 0);
        ASSERT_EQ(book.setCursorItem(p.to), 0);
        EXPECT_EQ(book.pasteCell(), p.result) << p.from << "->" << p.to;
        // Item 176 holds a date, so there is no text to compare and the result alone is checked.
        if (p.to != 176) {
            EXPECT_EQ(Text(rids[0], p.to), U(p.expected)) << p.from << "->" << p.to;
        }
    }
    // Date into a date cell of the null line creates the record there.
    ASSERT_EQ(book.setCursorItem(64), 0);
    // A cut empties the cell, yet the clipboard keeps the date, which the paste on the null line
    // then writes into a new record.
    ASSERT_EQ(book.copyCell(true), 0);
    Value v;
    book.readItem(rids[0], 64, v);
    EXPECT_EQ(v, Value{}) << "cut empties the cell";
    ASSERT_EQ(book.jumpRecord(0), 1);
    EXPECT_EQ(book.pasteCell(), 1);
    ASSERT_GT(book.currentRid(), 0);
    book.readItem(book.currentRid(), 64, v);
    EXPECT_EQ(v, Value::OfDate({1980, 6, 15}));
}

TEST_F(BookTest, DocumentMarksSlideWhenADocumentCloses)
{
    Fill();
    // There is one entry for each of the eight people. The empty text is different from 設定なし: it
    // is no document mark, and the slide has to leave it alone.
    const char* marks[] = {"設定なし", "①", "②", "③", "②", "", "③", "①"};
    for (size_t i = 0; i < rids.size(); ++i) ASSERT_GT(book.writeItem(rids[i], 174, T(marks[i])), 0);
    // The bounds are positions in the mark list, where 設定なし is 1 and ① is 2. From 2 to 17 the six
    // numbered marks are counted, and from 3 to 4 the two ② and two ③.
    EXPECT_EQ(book.countDocMarks(174, 2, 17), 6);
    EXPECT_EQ(book.countDocMarks(174, 3, 4), 4);
    // Document ② closes: its records become "設定なし", ③ becomes ②.
    ASSERT_EQ(book.slideDocMarks(174, 3, 17, -1, 1), 0);
    const char* after[] = {"設定なし", "①", "設定なし", "②", "設定なし", "", "②", "①"};
    for (size_t i = 0; i < rids.size(); ++i) EXPECT_EQ(Text(rids[i], 174), U(after[i])) << i;
    ASSERT_EQ(book.setDocMarkCount(174, 3), 0);
    // The two document items keep separate counts, so changing 174 leaves 175 at 2. The list has
    // 17 marks, which makes 18 too many.
    EXPECT_EQ(book.docMarkCount(174), 3);
    EXPECT_EQ(book.docMarkCount(175), 2);
    EXPECT_EQ(book.setDocMarkCount(174, 18), -1);
}

TEST_F(BookTest, ClosedBookRefusesWithItsOwnCode)
{
    Fill();
    ASSERT_EQ(book.startUndo(), 0);
    // An open bracket blocks closing the book. After the refusal the book is still usable, since
    // endUndo succeeds on it.
    EXPECT_EQ(book.termBook(), -1) << "not while a bracket is open";
    ASSERT_EQ(book.endUndo(), 0);
    ASSERT_EQ(book.termBook(), 0);
    EXPECT_EQ(book.writeItem(0, 14, T("x")), -1);
    EXPECT_EQ(book.lastError(), kErrNoBook);
    // A closed book answers -1, which callers can tell from the 0 of an open book without records.
    EXPECT_EQ(book.recordCount(-2), -1);
    ASSERT_EQ(book.initBook(), 0);
    EXPECT_EQ(book.recordCount(-2), 0);
    EXPECT_EQ(book.writeItem(0, 14, T("x")), 1) << "a new book numbers from 1 again";
}

}  // namespace
