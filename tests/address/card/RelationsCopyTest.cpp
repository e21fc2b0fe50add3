// The relations wizard's working copy on the real engine: a marriage, a
// child and a death written back as one undo step; the relation list; the
// birthdays as the wizard stores them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/records/AddressUndo.h"
#include "services/records/RecordItems.h"
#include "address/card/core/RecordOperations.h"
#include "address/card/core/RelationsCopy.h"
#include "addressbook/Adl.h"
#include "engines/addressbook/AdlTestValues.h"
#include "engines/addressbook/SampleBook.h"

namespace {

std::u16string RelStored(int rid, int item)
{
    CSprData v;
    return ADL_GetRecordItem(rid, 2, item, v) ? v.ToText().Str() : u"<none>";
}

class RelationsCopyTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ADL_AppInit(), 0);
        ASSERT_EQ(adltest::FillSampleBook(8), 8);
        // Every test works on this one record, so a rid of 0 or below stops the set-up before
        // anything is written.
        rid_ = ADL_GetRidTop(-3, -3, -1);
        ASSERT_GT(rid_, 0);
        // Gives the items a known start, so that a check after an undo can tell the old value from
        // the new one. These writes go straight to the engine and stay outside the step the
        // wizard's write makes.
        for (const auto& [item, text] : {std::pair<int, const char16_t*>{14, u"髙橋　花子"}, {17, u"父"}, {18, u""},
                                         {19, u""}, {65, u""}, {71, u""}})
            ASSERT_EQ(ADL_ChgRecordItem(rid_, 2, item, adltest::Text(text)), rid_) << item;
    }
    // An undo level still open after a failed test is closed while the engine is running, before
    // it is shut down.
    void TearDown() override
    {
        while (AddressUndoDepth() > 0) EndAddressUndoMode();
        ADL_AppTerm();
    }
    int rid_ = 0;
};

TEST_F(RelationsCopyTest, AMarriageAndAChildAreWrittenAsOneUndoStep)
{
    CRelationsCopy copy;
    copy.Read(rid_);
    EXPECT_EQ(copy.Get(14), u"髙橋　花子");
    EXPECT_EQ(copy.Get(17), u"父");
    EXPECT_EQ(copy.Get(3), u"");  // not a wizard item
    // 𠮷 lies outside the 16-bit range and takes two UTF-16 units, so this also shows that such a
    // name comes back whole.
    copy.Set(14, u"𠮷田　花子");
    copy.Set(65, u"髙橋");
    copy.Set(18, u"𠮷田　翔太");
    copy.Set(19, u"くん");
    copy.Set(71, u"2015/04/05");
    copy.Set(61, u"連名1");
    copy.Set(112, u"〜七五三のお祝いを贈る〜");
    ASSERT_EQ(WriteRelationsCopy(rid_, copy), kRelationsWritten);
    const std::pair<int, const char16_t*> expected[] = {{14, u"𠮷田　花子"}, {65, u"髙橋"}, {18, u"𠮷田　翔太"},
                                                        {19, u"くん"},       {61, u"連名1"},
                                                        {112, u"〜七五三のお祝いを贈る〜"}};
    for (const auto& [item, text] : expected) EXPECT_EQ(RelStored(rid_, item), text) << item;
    // Read as the user sees it, with month and day padded to two digits, not as the raw stored
    // value.
    EXPECT_EQ(GetRecordItemText(rid_, 71), u"2015/04/05");
    // Nothing but what changed: the relation and the printed marks stay.
    EXPECT_EQ(RelStored(rid_, 17), u"父");
    EXPECT_EQ(AddressUndoDepth(), 0);
    // One undo has to bring back every item below; had the items been written as separate steps,
    // only the last would return.
    ASSERT_EQ(ADL_ExeUndo(), 0);
    EXPECT_EQ(RelStored(rid_, 14), u"髙橋　花子");
    EXPECT_EQ(RelStored(rid_, 65), u"");
    EXPECT_EQ(RelStored(rid_, 18), u"");
    EXPECT_EQ(GetRecordItemText(rid_, 71), u"");
}

// A death rests the record: "(故)" before the relation and both printed
// marks "×"; carrying on again takes them away.
TEST_F(RelationsCopyTest, ADeathMarksTheRecordAndCarryingOnClearsIt)
{
    const struct {
        const char16_t* relation;
        const char16_t* marks;
    } steps[] = {{u"(故)父", u"×"}, {u"(故)父", u"×"}, {u"父", u""}};
    // The passes build on each other: each reads what the one before wrote and sets item 17 alone,
    // so the marks in 10 and 11 come from the write itself. The second pass shows that repeating a
    // death changes nothing.
    for (const auto& step : steps) {
        CRelationsCopy copy;
        copy.Read(rid_);
        copy.Set(17, step.relation);
        ASSERT_EQ(WriteRelationsCopy(rid_, copy), kRelationsWritten);
        EXPECT_EQ(RelStored(rid_, 17), step.relation);
        // The relation is named by the number of its first character, 40 for "(" and 29238 for 父,
        // because C++20 streams do not take char16_t.
        EXPECT_EQ(GetRecordItemText(rid_, 10), step.marks) << static_cast<int>(step.relation[0]);
        EXPECT_EQ(GetRecordItemText(rid_, 11), step.marks);
    }
}

TEST_F(RelationsCopyTest, ANewRelationJoinsTheBooksRelationList)
{
    std::vector<std::u16string> before;
    ASSERT_TRUE(ReadBookList(2, before));
    // Puts 父 at a known place. From there 叔父 goes in front of it, (故)叔父 goes to the end, and the
    // second 叔父 is already listed, so three writes add two entries.
    before.insert(before.begin(), u"父");
    ASSERT_TRUE(WriteBookList(2, before));
    for (const char16_t* relation : {u"叔父", u"(故)叔父", u"叔父"}) {
        CRelationsCopy copy;
        copy.Read(rid_);
        copy.Set(17, relation);
        ASSERT_EQ(WriteRelationsCopy(rid_, copy), kRelationsWritten);
    }
    std::vector<std::u16string> after;
    ASSERT_TRUE(ReadBookList(2, after));
    ASSERT_EQ(after.size(), before.size() + 2);
    EXPECT_EQ(after.front(), u"叔父");
    EXPECT_EQ(after[1], u"父");
    EXPECT_EQ(after.back(), u"(故)叔父");
}

TEST(RelationList, NewRelationsGoFirstDeceasedOnesLast)
{
    const struct {
        const char16_t* relation;
        std::vector<std::u16string> list;
    } rows[] = {
        {u"叔父", {u"叔父", u"父", u"母", u"(故)祖父"}},
        {u"(故)叔父", {u"父", u"母", u"(故)祖父", u"(故)叔父"}},
        {u"母", {u"父", u"母", u"(故)祖父"}},
        {u"(故)祖父", {u"父", u"母", u"(故)祖父"}},
        {u"", {u"父", u"母", u"(故)祖父"}},
    };
    for (const auto& row : rows) {
        // The list is changed in place, so each row starts from a new one.
        std::vector<std::u16string> list{u"父", u"母", u"(故)祖父"};
        const bool changed = AddRelationToList(list, row.relation);
        // Three entries to begin with, so a row expecting four is one where the relation was
        // added; a duplicate or an empty relation must report no change.
        EXPECT_EQ(changed, row.list.size() == 4) << static_cast<int>(row.relation[0]);
        EXPECT_EQ(list, row.list);
    }
}

TEST_F(RelationsCopyTest, BirthdaysAreStoredAsYearMonthDay)
{
    const struct {
        const char16_t* typed;
        bool readable;
        const char16_t* stored;
    } rows[] = {
        {u"2001/4/5", true, u"2001/04/05"},   {u"2015/04/05", true, u"2015/04/05"},
        {u"平成2年4月1日", true, u"1990/04/01"}, {u"", true, u""},
        {u"たんじょうび", false, u"-"},        {u"2001/13/40", false, u"-"},
    };
    for (const auto& row : rows) {
        // The "-" shows whether the output was touched: unreadable text leaves it, while an empty
        // birthday counts as readable and replaces it with empty text.
        std::u16string out = u"-";
        EXPECT_EQ(NormalizedBirthday(row.typed, out), row.readable) << static_cast<int>(row.typed[0]);
        EXPECT_EQ(out, row.stored);
    }
    EXPECT_EQ(BirthdayAgeText(u""), u"　歳");
    const std::u16string age = BirthdayAgeText(u"2001/04/05");
    // The age moves with today's date, so only its form is checked: two digits and 歳 make three
    // characters, against two for the blank form. Stopping here also keeps back() off an empty
    // string.
    ASSERT_GE(age.size(), 3u);
    EXPECT_EQ(age.back(), u'歳');
    EXPECT_NE(age, u"　歳");
}

}  // namespace
