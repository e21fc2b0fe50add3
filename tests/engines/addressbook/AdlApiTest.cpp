// The ADL_* interface: result conventions, last errors, and values in the
// data run time's types. Runs on host and, through Wine, on win64.
#include <gtest/gtest.h>

#include <string>

#include "addressbook/Adl.h"
#include "runtime/core/SprArray.h"

namespace {

// Drives one address book through the ADL_* calls and checks return values, last error codes and
// the types of the values handed back. The calls take no book handle: engine and book are shared
// state, which the fixture starts before each test and ends after it. A write to record id 0, the
// null record, makes a new record and returns the id that later calls use. Keyed lists carry the
// structured arguments and results; small helpers build them and read them back with markers for
// missing entries. Success is not one value throughout: some calls answer 0, others a nonzero
// value, an id or a count.
#define W(s) reinterpret_cast<const AdlChar*>(u##s)

// Expected after calls outside the engine's lifetime, for a tab that was not added and for values
// of the wrong type.
constexpr std::uint32_t kGeneral = 0x01010001;

CSprData Text(std::u16string_view s)
{
    CSprData v;
    v.SetText(s);
    return v;
}

CSprData Int(int n)
{
    CSprData v;
    v.SetLong(n);
    return v;
}

CSprData List(std::initializer_list<std::pair<int, CSprData>> items)
{
    CSprData v;
    // MakeAssoc turns v itself into a keyed list and a refers into it, so filling a fills the
    // value returned. Items are values too, which is how lists nest.
    auto& a = v.MakeAssoc();
    for (const auto& [key, value] : items) a.Insert(qn::spr::Key::Int(key)) = value;
    return v;
}

std::u16string TextAt(const CSprData& list, int key)
{
    const CSprData* e = list.Find(key);
    // The marker keeps a missing key apart from an entry whose text is empty.
    return e ? e->ToText().Str() : u"<missing>";
}

int IntAt(const CSprData& list, int key)
{
    const CSprData* e = list.Find(key);
    // -999 is expected by no test, so a missing key cannot pass for a real number.
    return e ? e->ToInt32() : -999;
}

class AdlApi : public testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against an
    // engine that did not start.
    void SetUp() override { ASSERT_EQ(ADL_AppInit(), 0); }
    void TearDown() override { ADL_AppTerm(); }

    // Answers the record's id, a new one when rid is 0, and -1 on failure; tests compare with rid
    // to see both success and the right record.
    int Write(int rid, int item, const CSprData& value) { return ADL_ChgRecordItem(rid, 2, item, value); }
    std::u16string Read(int rid, int item)
    {
        CSprData v;
        // Here nonzero means success, unlike the many ADL_* calls that answer 0.
        EXPECT_NE(ADL_GetRecordItem(rid, 2, item, v), 0);
        return v.ToText().Str();
    }
};

TEST_F(AdlApi, CallsOutsideTheEngineLifetimeFail)
{
    ASSERT_EQ(ADL_AppGetFocus(), 0);
    ASSERT_EQ(ADL_AppLostFocus(), 0);
    // Ends the engine SetUp started. It is started again below, which also leaves TearDown an
    // engine to end.
    ASSERT_EQ(ADL_AppTerm(), 0);
    // -1 tells a failed count from the 0 that an empty book gives after the restart.
    EXPECT_EQ(ADL_GetRecordCount(-2, -2, 0), -1);
    EXPECT_EQ(ADL_GetLastError(), kGeneral);
    EXPECT_EQ(ADL_JmpRecord(0), 0);
    ASSERT_EQ(ADL_AppInit(), 0);
    EXPECT_EQ(ADL_GetRecordCount(-2, -2, 0), 0);
    // A closed book answers -1 until a new one is made.
    ASSERT_EQ(ADL_TermJyusyo(), 0);
    EXPECT_EQ(ADL_ChkJyusyoState(), -1);
    EXPECT_EQ(ADL_GetRecordCount(-3, -3, -1), -1);
    ASSERT_EQ(ADL_InitJyusyo(), 0);
    EXPECT_EQ(ADL_ChkJyusyoState(), 0);
}

TEST_F(AdlApi, NullRecordWriteReturnsTheNewId)
{
    EXPECT_EQ(ADL_GetRidNow(), 0);
    EXPECT_EQ(ADL_ChkNullRecordNow(), 0);
    const int rid = Write(0, 14, Text(u"山田太郎"));
    ASSERT_GT(rid, 0);
    // The write also moved the cursor to the new record; before it the cursor stood on the null
    // record, id 0.
    EXPECT_EQ(ADL_GetRidNow(1), rid);
    // -4 marks a record that holds data; ids 0 and -1 both count as the null record.
    EXPECT_EQ(ADL_ChkNullRecord(rid), -4);
    EXPECT_EQ(ADL_ChkNullRecord(0), 0);
    EXPECT_EQ(ADL_ChkNullRecord(-1), 0);
    EXPECT_EQ(ADL_ChkNullRecordNow(), -4);
    EXPECT_EQ(ADL_GetRecordCount(-3, -3, -1), 1);
    // The null record's row follows the last real one: with one record it is row 2.
    EXPECT_EQ(ADL_ChgRid2Rdno(0, -3, -3, -1), 2);
    EXPECT_EQ(ADL_ChgRdno2Rid(1, -3, -3, -1), rid);
    EXPECT_EQ(Read(rid, 14), u"山田太郎");

    // Name and reading in one change, through a keyed list.
    const int second = ADL_ChgRecord(0, 2, List({{14, Text(u"佐藤")}, {15, Text(u"サトウ")}}), 1);
    ASSERT_GT(second, rid);
    EXPECT_EQ(Read(second, 15), u"サトウ");
    EXPECT_EQ(ADL_GetRidNext(rid, -3, -3, -1), second);
    // -1 marks the end of the walk, which loops over records rely on to stop.
    EXPECT_EQ(ADL_GetRidNext(second, -3, -3, -1), -1);

    // Reading fails with 0 (not -1) and leaves the value alone.
    CSprData v = Text(u"untouched");
    EXPECT_EQ(ADL_GetRecordItem(rid, 2, 13, v), 0);
    EXPECT_EQ(v.ToText().Str(), u"untouched");
    EXPECT_EQ(ADL_GetRecordItem(9999, 2, 14, v), 0);
    EXPECT_EQ(Write(rid, 176, Text(u"2020/01/01")), -1);
    EXPECT_EQ(ADL_GetLastError(), 0x01011502u);

    CSprData cell;
    // 0 is success here, the reverse of ADL_GetRecordItem. The cell describes the cursor's place:
    // item under key 1, record id under 22, text under 24.
    ASSERT_EQ(ADL_GetRecordItemNow(cell), 0);
    EXPECT_EQ(IntAt(cell, 1), 14);
    EXPECT_EQ(IntAt(cell, 2), 1);
    EXPECT_EQ(IntAt(cell, 22), second);
    EXPECT_EQ(TextAt(cell, 24), u"佐藤");
}

TEST_F(AdlApi, DatesTravelAsDateValues)
{
    ADLT_DATE date{};
    // The text mixes full-width digits with 元年, the first year of an era; 令和 1 is 2019.
    EXPECT_NE(ADL_ChgDateStr2DateStruct(CSprString(u"令和元年５月１日"), &date), 0);
    EXPECT_EQ(date.year, 2019);
    EXPECT_EQ(date.month, 5);
    EXPECT_EQ(date.day, 1);
    EXPECT_EQ(ADL_ChgDateStr2DateStruct(CSprString(u"2025年2月29日"), &date), 0);
    EXPECT_EQ(ADL_GetLastError(), 0x01011511u);  // no such day
    EXPECT_EQ(ADL_ChgDateStr2DateStruct(CSprString(u"昭和64年1月8日"), &date), 0);
    EXPECT_EQ(ADL_GetLastError(), 0x01011516u);  // the day belongs to 平成

    CSprData value;
    // date still holds 2019-05-01: the two refused texts above must have left the struct alone,
    // and the packed value checked below proves it.
    ASSERT_EQ(ADL_ChgDateStruct2DateSprData(&date, value), 0);
    EXPECT_EQ(value.Tag(), qn::spr::kTagDate);
    const int rid = Write(0, 64, value);
    ASSERT_GT(rid, 0);
    CSprData back;
    ASSERT_NE(ADL_GetRecordItem(rid, 2, 64, back), 0);
    EXPECT_EQ(back.Tag(), qn::spr::kTagDate);
    EXPECT_EQ(back.u.w[0], qn::spr::PackDate(2019, 5, 1));
    // An empty date reads as the empty value.
    ASSERT_EQ(Write(rid, 64, CSprData()), rid);
    ASSERT_NE(ADL_GetRecordItem(rid, 2, 64, back), 0);
    EXPECT_TRUE(back.IsNil());

    const ADLT_DATE bad{2025, 2, 29};
    EXPECT_EQ(ADL_ChgDateStruct2DateSprData(&bad, value), -1);
    EXPECT_EQ(ADL_GetDateAge(&bad), -1);
    const ADLT_DATE born{1950, 1, 1};
    // The age depends on the clock, so only a lower bound can be tested; someone born in 1950
    // reaches 76 in 2026.
    EXPECT_GE(ADL_GetDateAge(&born), 76);
}

TEST_F(AdlApi, MarksTabsAndTheAddressee)
{
    CSprData v;
    ASSERT_EQ(ADL_GetMarkVal(2, 12, 0, v), 0);
    EXPECT_EQ(v.Tag(), qn::spr::kTagLong) << "the null record's addressee is a tab id";
    EXPECT_EQ(v.ToInt32(), 11);
    ASSERT_EQ(ADL_GetMarkVal(2, 10, 1, v), 0);
    EXPECT_EQ(v.ToText().Str(), u"済");
    CSprData marks;
    EXPECT_EQ(ADL_GetMarkArray(2, 10, marks), 1);
    EXPECT_EQ(marks.Count(), 3);
    // The result tells whether the item has marks at all: 1 for item 10, 0 for the name item.
    EXPECT_EQ(ADL_GetMarkArray(2, 14, marks), 0);

    CSprData tabs;
    EXPECT_EQ(ADL_GetAddrTabArray(tabs), 2);
    ASSERT_EQ(ADL_AddAddrTab(13, W("実家"), 1), 0);
    // A new book has two tabs; the added one becomes the third entry, and the list holds its id.
    EXPECT_EQ(ADL_GetAddrTabArray(tabs), 3);
    EXPECT_EQ(IntAt(tabs, 3), 13);
    EXPECT_NE(ADL_ChkExistAddrTab(13), 0);
    EXPECT_EQ(ADL_ChkExistAddrTab(14), 0);
    // Item ids are mapped per tab: 101 belongs to 119 on tab 13, and 122 leads back to the same
    // tab.
    EXPECT_EQ(ADL_GetAddrTab2Item(13, 101), 119);
    EXPECT_EQ(ADL_GetAddrItem2Tab(122), 13);
    EXPECT_EQ(ADL_GetAddrExistKaisya(13), 1);
    CSprString name;
    ASSERT_EQ(ADL_GetAddrTab2Name(13, name), 0);
    EXPECT_EQ(name.Str(), u"実家");

    const int rid = Write(0, 14, Text(u"田中"));
    ASSERT_EQ(ADL_SetAtesakiTab(rid, 13), 0);
    EXPECT_EQ(ADL_GetAtesakiTab(rid), 13);
    EXPECT_EQ(Read(rid, 12), u"実家");
    // The addressee can be set by tab id or by writing the tab's name to item 12; both change the
    // same state.
    ASSERT_EQ(Write(rid, 12, Text(u"勤務先")), rid);
    EXPECT_EQ(ADL_GetAtesakiTab(rid), 12);
    EXPECT_EQ(ADL_SetAtesakiTab(rid, 15), -1);
    EXPECT_EQ(ADL_GetLastError(), kGeneral);

    // Before the program confirms a deletion it asks what it would clear.
    ASSERT_EQ(Write(rid, 123, Text(u"三重県伊勢市")), rid);
    // The addressee stands on tab 12 after the write above. Moving it back to 13 makes it one of
    // the things deleting that tab would clear.
    ASSERT_EQ(ADL_SetAtesakiTab(rid, 13), 0);
    CSprData counts;
    ASSERT_EQ(ADL_GetDeleteDataCount(2, 13, counts), 0);
    EXPECT_EQ(IntAt(counts, 1), 1) << "records";
    EXPECT_EQ(IntAt(counts, 2), 2) << "the address line and the addressee";
    EXPECT_EQ(ADL_GetDeleteDataCount(2, 11, counts), -1) << "the home tab cannot be deleted";
}

TEST_F(AdlApi, SendReceiveCellsAndKinds)
{
    const int rid = Write(0, 14, Text(u"鈴木"));
    ADLT_MIMAI_DATA cell{2031, 1, 0};
    ASSERT_EQ(ADL_SetMimaiDataOne(rid, 1, &cell), rid);
    // -1 leaves that half of the cell as it is: after {1, 0} and then {-1, 2} the cell reads send
    // 1, receive 2.
    cell = {2031, -1, 2};
    ASSERT_EQ(ADL_SetMimaiDataOne(rid, 1, &cell), rid);
    ADLT_MIMAI_DATA read{};
    ASSERT_EQ(ADL_GetMimaiDataOne(rid, 1, 2031, &read), 0);
    EXPECT_EQ(read.send, 1);
    EXPECT_EQ(read.receive, 2);
    cell = {2031, 2, -1};
    EXPECT_EQ(ADL_SetMimaiDataOne(rid, 2, &cell), -1) << "no 喪 for summer greetings";
    ASSERT_EQ(ADL_SetMimaiComment(rid, 1, 2031, CSprString(u"ひさしぶり")), rid);
    CSprString comment;
    ASSERT_EQ(ADL_GetMimaiComment(rid, 1, 2031, comment), 0);
    EXPECT_EQ(comment.Str(), u"ひさしぶり");

    CSprData info;
    ASSERT_EQ(ADL_GetMimaiInfoFromCid(2, 104, info), 0);
    EXPECT_EQ(IntAt(info, 1), 1);
    EXPECT_EQ(IntAt(info, 3), 2);
    EXPECT_EQ(IntAt(info, 4), 1);
    EXPECT_NE(ADL_GetMimaiInfoFromCid(2, 14, info), 0);

    CSprData all;
    ASSERT_EQ(ADL_GetMimaiInfoAll(all), 0);
    // Must stop on failure, as the entries found below are dereferenced without a check.
    ASSERT_EQ(all.Count(), 10);
    EXPECT_EQ(TextAt(*all.Find(1), 3), u"年賀状");
    EXPECT_EQ(IntAt(*all.Find(3), 1), 0);
    ASSERT_EQ(ADL_SetMimaiInfoOne(3, List({{1, Int(1)}, {2, Int(0)}, {3, Text(u"寒中見舞")}})), 0);
    CSprData one;
    ASSERT_EQ(ADL_GetMimaiInfoOne(3, one), 0);
    EXPECT_EQ(TextAt(one, 3), u"寒中見舞");
    // The display slot shows the cell under its year and kind.
    ASSERT_EQ(ADL_SetMimaiDispInfoOne(1, List({{1, Int(1)}, {2, Int(2031)}})), 0);
    CSprData columnName;
    ASSERT_EQ(ADL_GetMandataOne(2, 103, 20, columnName), 0);
    EXPECT_EQ(columnName.ToText().Str(), u"2031年賀状送");
    // Item 104 shows the receive half of the display slot's cell, which was set to 2 above and
    // reads as 喪.
    EXPECT_EQ(Read(rid, 104), u"喪");
}

TEST_F(AdlApi, GroupsByPosition)
{
    // The first argument lists positions to delete, the second the new order. In each row key 1 is
    // the group's old position, 0 for a new group, and key 3 its name.
    ASSERT_EQ(ADL_EditGroupInfo(CSprData(), List({{1, List({{1, Int(0)}, {3, Text(u"家族")}})},
                                                  {2, List({{1, Int(0)}, {3, Text(u"仕事")}})}})),
              0);
    CSprData all;
    ASSERT_EQ(ADL_GetGroupInfoAll(all), 2);
    EXPECT_EQ(IntAt(*all.Find(2), 1), 2);
    EXPECT_EQ(TextAt(*all.Find(2), 3), u"仕事");
    EXPECT_EQ(ADL_GetGroupInfoCount(), 2);

    const int rid = ADL_AddGroupRecordOne(0, 2);
    ASSERT_GT(rid, 0) << "checking a group on the null record creates the record";
    CSprData list;
    ASSERT_EQ(ADL_GetGroupRecordAll(rid, list), 1);
    // The record's list holds group positions, so the number for one group changes when the groups
    // are reordered.
    EXPECT_EQ(IntAt(list, 1), 2);

    // Tick rows keyed by position change only the ticks.
    ASSERT_EQ(ADL_EditGroupInfo(CSprData(), List({{2, List({{7, Int(1)}})}})), 0);
    ASSERT_EQ(ADL_GetGroupInfoAll(all), 2);
    EXPECT_EQ(IntAt(*all.Find(2), 7), 1);
    EXPECT_EQ(TextAt(*all.Find(2), 3), u"仕事");
    // Reordered with 家族 deleted: the record keeps 仕事, now at position 1.
    ASSERT_EQ(ADL_EditGroupInfo(List({{1, Int(1)}}), List({{1, List({{1, Int(2)}, {3, Text(u"仕事")}})}})), 0);
    ASSERT_EQ(ADL_GetGroupRecordAll(rid, list), 1);
    EXPECT_EQ(IntAt(list, 1), 1);
}

TEST_F(AdlApi, NestedUndoBracketsAreOneStep)
{
    const int rid = Write(0, 14, Text(u"元の名前"));
    ASSERT_EQ(ADL_StartUndoMode(), 0);
    ASSERT_EQ(ADL_SaveUndoData(), 0);
    ASSERT_EQ(ADL_StartUndoMode(), 0);
    ASSERT_EQ(Write(rid, 14, Text(u"新しい名前")), rid);
    ASSERT_EQ(ADL_EndUndoMode(), 0);
    ASSERT_EQ(Write(rid, 17, Text(u"友人")), rid);
    ASSERT_EQ(ADL_EndUndoMode(), 0);
    // Both brackets are closed by now, so a third end has nothing to match and fails.
    EXPECT_NE(ADL_EndUndoMode(), 0);
    ASSERT_EQ(ADL_ExeUndo(), 0);
    EXPECT_EQ(Read(rid, 14), u"元の名前");
    // This write came after the inner bracket closed, yet it is undone together with the name: the
    // outermost bracket bounds the step.
    EXPECT_EQ(Read(rid, 17), u"");
    EXPECT_NE(ADL_ExeUndo(), 0);

    ASSERT_EQ(ADL_StartUndoMode(), 0);
    ASSERT_EQ(Write(rid, 14, Text(u"残す")), rid);
    ASSERT_EQ(ADL_EndUndoMode(), 0);
    // Drops the step without undoing it: afterwards there is nothing to undo and the new name
    // stays.
    ASSERT_EQ(ADL_CancelUndoData(), 0);
    EXPECT_NE(ADL_ExeUndo(), 0);
    EXPECT_EQ(Read(rid, 14), u"残す");
}

// While a step is open (nested or not) the state says so, and the book
// cannot be ended: the main window asks before its save question.
TEST_F(AdlApi, AnOpenUndoStepIsReportedAndKeepsTheBookFromEnding)
{
    const int rid = Write(0, 14, Text(u"佐藤 花子"));
    EXPECT_EQ(ADL_GetUndoState() & ADL_UNDO_RECORDING, 0);
    ASSERT_EQ(ADL_StartUndoMode(), 0);
    ASSERT_EQ(ADL_StartUndoMode(), 0);
    ASSERT_EQ(Write(rid, 17, Text(u"友人")), rid);
    ASSERT_EQ(ADL_EndUndoMode(), 0);
    EXPECT_EQ(ADL_GetUndoState() & ADL_UNDO_RECORDING, ADL_UNDO_RECORDING) << "the outer step is still open";
    // Refused because of the open step; the same call succeeds once the outer bracket is closed.
    EXPECT_NE(ADL_TermJyusyo(), 0);
    ASSERT_EQ(ADL_EndUndoMode(), 0);
    EXPECT_EQ(ADL_GetUndoState(), ADL_UNDO_CAN_UNDO);
    EXPECT_EQ(ADL_TermJyusyo(), 0);
}

TEST_F(AdlApi, PerPositionListsFilterByItemAttribute)
{
    CSprData kinds, names;
    ASSERT_EQ(ADL_GetMandataRow(1, 2, kinds), 0);
    ASSERT_EQ(ADL_GetMandataRow(1, 20, names), 0);
    int sendReceive = 0;
    for (int pos = 1; pos <= kinds.Count(); ++pos) {
        const int k = IntAt(kinds, pos);
        // Attributes 6, 7 and 8 are the ones filtered out below, so this count says how many
        // entries each result must lack.
        if (k == 6 || k == 7 || k == 8) ++sendReceive;
    }
    ASSERT_GT(sendReceive, 0);
    const CSprData filter = List({{1, Int(6)}, {2, Int(7)}, {3, Int(8)}});
    CSprData compact, keyed;
    // Form 5 numbers the remaining entries from 1, form 1 keeps each under its column position;
    // both drop the same ones.
    ASSERT_EQ(ADL_ChgArrayNotOnlyManid(1, 5, 2, filter, names, compact), 0);
    ASSERT_EQ(ADL_ChgArrayNotOnlyManid(1, 1, 2, filter, names, keyed), 0);
    EXPECT_EQ(compact.Count(), kinds.Count() - sendReceive);
    EXPECT_EQ(keyed.Count(), compact.Count());
    // Column 6 is the name; both forms keep it, the keyed one under 6.
    EXPECT_EQ(TextAt(keyed, 6), u"氏名");
    EXPECT_EQ(ADL_ChgCno2Item(6), 14);
    EXPECT_EQ(ADL_ChgItem2Cno(14), 6);
    CSprData only;
    // The filter may be a single number instead of a list of them.
    ASSERT_EQ(ADL_ChgArrayOnlyManid(1, 5, 2, Int(4), names, only), 0);
    EXPECT_EQ(TextAt(only, 1), u"生年月日") << "the first date item in column order";
}

TEST_F(AdlApi, WrongValueTypesFailWithoutThrowing)
{
    const int rid = Write(0, 14, Text(u"型"));
    EXPECT_EQ(Write(rid, 14, List({{1, Int(1)}})), -1);
    EXPECT_EQ(ADL_GetLastError(), kGeneral);
    // The reverse mismatch: a text where a keyed list belongs.
    EXPECT_EQ(ADL_SetMimaiDispInfoOne(1, Text(u"x")), -1);
    EXPECT_EQ(Read(rid, 14), u"型");
}

TEST_F(AdlApi, LaterFunctionsAnswerTheGeneralError)
{
    CSprData out;
    EXPECT_EQ(ADL_ReadJyusyo(W("a.qnr"), W(""), 0, 2, 0), -1);
    EXPECT_EQ(ADL_GetLastError(), kGeneral);
    ADL_GetRecordCount(-2, -2, 0);  // success does not clear the code
    EXPECT_EQ(ADL_GetLastError(), kGeneral);
    EXPECT_EQ(ADL_ReadCsv(W("a.csv")), -1);
    EXPECT_EQ(ADL_GetOrderRecord(1, out), -1);
}

}  // namespace
