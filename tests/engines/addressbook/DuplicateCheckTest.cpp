// The duplicate check over a small book of people entered twice the ways an
// import and a hand-typed entry differ: width, kana, blanks, case, dashes,
// kanji house numbers; and the differences that are other people (髙/高,
// 辺/邊, だ/た).
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "addressbook/core/BulkEdit.h"
#include "misc/core/Cp932.h"
#include "TestText.h"

namespace duplicatecheck {

using namespace qn::adl;

using pctest::U;

// A book is filled with the people of kBook, and BulkEdit's duplicates() is asked for groups under
// several choices of items. People are known by their number, counted from 1, and rids turns a
// number into the record's id, so expected groups can be written without ids. The parameterised
// test checks groups and shown values for each choice; the other test checks that deleting and
// undoing change the answer.
constexpr int kAddress1 = 34;
constexpr int kTel = 37;

// UTF-8 texts, converted when the record is written. The expected groups name people by position,
// so a new person belongs at the end of the table.
struct Person {
    const char* name;
    const char* reading;
    const char* address;
    const char* tel;
};

// Numbered 1.. in the order entered.
const Person kBook[] = {
    {"佐藤 健太", "さとう けんた", "東京都世田谷区桜新町1丁目2-3", "03-1234-5678"},            // 1
    {"佐藤健太", "サトウ ケンタ", "東京都世田谷区桜新町一丁目２－３", "０３－１２３４－５６７８"},  // 2
    {"佐藤　健太", "ｻﾄｳ ｹﾝﾀ", "大阪府大阪市北区梅田3-1", "06-6345-0000"},                     // 3
    {"髙橋 美咲", "たかはし みさき", "神奈川県横浜市西区みなとみらい2-2-1", "045-222-1111"},    // 4
    {"高橋 美咲", "たかはし みさき", "神奈川県横浜市西区みなとみらい2-2-1", "045‐222‐1111"},    // 5
    {"渡辺 ひな", "わたなべ ひな", "北海道札幌市中央区北一条西2丁目", "011-222-3333"},          // 6
    {"渡邊 ひな", "わたなべ ひな", "北海道札幌市中央区北一条西2丁目", "011-222-3334"},          // 7
    {"伊藤 大輔", "いとう だいすけ", "愛知県名古屋市中区栄3-4-5", "052-111-2222"},             // 8
    {"伊藤 大輔", "いとう たいすけ", "愛知県豊田市元城町1-1", "0565-31-1212"},                 // 9
    {"伊藤大輔", "イトウ ダイスケ", "愛知県名古屋市中区栄３－４－５", "052-111-2223"},           // 10
    {"Ｓｍｉｔｈ Ｊｏｈｎ", "すみす じょん", "Ｎｅｗ Ｙｏｒｋ", "+1 212 555 0100"},            // 11
    {"smith john", "スミス ジョン", "New York", "+1 212 555 0199"},                          // 12
    {"小林 誠", "こばやし まこと", "福岡県福岡市博多区博多駅前1-1", ""},                      // 13
    {"中村 愛", "なかむら あい", "福岡県福岡市博多区博多駅前1-1", ""},                        // 14
    {"山田 陽菜", "やまだ ひな", "京都府京都市左京区下鴨1", "075-701-0001"},                   // 15
    {"山田 陽菜", "やまだ はるな", "京都府京都市左京区下鴨2", "075-701-0002"},                 // 16
    {"吉田 拓也", "よしだ たくや", "宮城県仙台市青葉区一番町1-1", "022-261-0000"},             // 17
};

struct Case {
    const char* what;
    // Records must agree on each of these items to share a group.
    std::vector<int> items;
    std::vector<std::vector<int>> groups;  // people by number, in the book's order
};

// Adding an item narrows the groups. By name 8, 9 and 10 match; the reading drops 9 (た for だ), and
// it parts 15 from 16. The address drops 3, who lives in Osaka, from 1 and 2. People 13 and 14
// share an address and both have no telephone, yet the telephone case has no group for them: empty
// values do not match each other.
const Case kCases[] = {
    {"name", {kItemName}, {{1, 2, 3}, {8, 9, 10}, {11, 12}, {15, 16}}},
    {"name and reading", {kItemName, kItemReading}, {{1, 2, 3}, {8, 10}, {11, 12}}},
    {"name and address", {kItemName, kAddress1}, {{1, 2}, {8, 10}, {11, 12}}},
    {"telephone", {kTel}, {{1, 2}, {4, 5}}},
    {"address", {kAddress1}, {{1, 2}, {4, 5}, {6, 7}, {8, 10}, {11, 12}, {13, 14}}},
    {"reading, address and telephone", {kItemReading, kAddress1, kTel}, {{1, 2}, {4, 5}}},
};

class DuplicateBook : public testing::Test {
protected:
    Book book{[] { return Date{2026, 12, 17}; }};
    // Ids in kBook's order: person n is rids[n - 1].
    std::vector<int32_t> rids;

    // A fatal failure here keeps the test body from running, so the tests can rely on rids being
    // complete.
    void SetUp() override
    {
        for (const Person& p : kBook) {
            // Record id 0 asks for a new record; the answer is its id.
            const int32_t rid =
                book.writeItems(0, {{kItemName, Value::OfText(U(p.name))}, {kItemReading, Value::OfText(U(p.reading))},
                                    {kAddress1, Value::OfText(U(p.address))}, {kTel, Value::OfText(U(p.tel))}});
            ASSERT_GT(rid, 0);
            rids.push_back(rid);
        }
    }
};

// Parameters are added in a derived class so that the undo test can use the same book without
// them.
class DuplicateCheck : public DuplicateBook, public testing::WithParamInterface<Case> {};

TEST_P(DuplicateCheck, GroupsThePeopleEnteredTwice)
{
    const Case& c = GetParam();
    std::vector<DuplicateGroup> groups;
    // Must stop on a wrong count, since the loop below indexes groups by the expected number.
    ASSERT_EQ(BulkEdit(book).duplicates(c.items, groups), static_cast<int>(c.groups.size()));
    for (size_t g = 0; g < c.groups.size(); ++g) {
        std::vector<int32_t> want;
        for (int person : c.groups[g])
            want.push_back(rids[static_cast<size_t>(person - 1)]);
        EXPECT_EQ(groups[g].rids, want) << "group " << g + 1;
        // The group shows the first record's own values, unfolded.
        const Person& first = kBook[c.groups[g][0] - 1];
        ASSERT_EQ(groups[g].values.size(), c.items.size());
        for (size_t k = 0; k < c.items.size(); ++k) {
            // Any item other than the first three falls through to the telephone; a case with a
            // further item needs its own branch here.
            const char* text = c.items[k] == kItemName      ? first.name
                               : c.items[k] == kItemReading ? first.reading
                               : c.items[k] == kAddress1    ? first.address
                                                            : first.tel;
            EXPECT_EQ(groups[g].values[k], U(text)) << "group " << g + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Book, DuplicateCheck, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             // Test names cannot hold blanks or commas, so each becomes an
                             // underscore: "name and reading" gives name_and_reading. The cast is
                             // needed because isalnum is undefined for negative char values.
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// After the extras are deleted the group is gone; undo brings it back.
TEST_F(DuplicateBook, DeletingTheExtrasLeavesNoGroupAndUndoBringsItBack)
{
    std::vector<DuplicateGroup> groups;
    // The deletion is enclosed in one undo step, which the single undo() below takes back.
    ASSERT_EQ(book.startUndo(), 0);
    ASSERT_EQ(book.deleteRecord(rids[1]), 0);  // 佐藤健太 (2)
    ASSERT_EQ(book.endUndo(), 0);
    // With person 2 gone, person 1 has no partner and the pair 4 and 5 moves up to first place.
    ASSERT_EQ(BulkEdit(book).duplicates({kTel}, groups), 1);
    EXPECT_EQ(groups[0].rids, (std::vector<int32_t>{rids[3], rids[4]}));
    ASSERT_EQ(book.undo(), 0);
    ASSERT_EQ(BulkEdit(book).duplicates({kTel}, groups), 2);
    // The restored record has its old id and its old place in the order.
    EXPECT_EQ(groups[0].rids, (std::vector<int32_t>{rids[0], rids[1]}));
}

}  // namespace duplicatecheck
