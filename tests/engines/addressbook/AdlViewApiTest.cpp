// The view calls through ADL_*: status notifications held back while display
// is off, the command conditions, and the duplicate check's result lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "addressbook/Adl.h"
#include "runtime/core/SprArray.h"

namespace {

// Starts the ADL engine afresh for each test and checks what a view would see of it: callbacks,
// command conditions, duplicate groups and replace results. The status and index callbacks are
// plain functions with no user pointer, so they record into the two vectors here, which SetUp
// empties; condition changes go to an object inside the test that uses them. Tests add records
// through the fixture, make further calls that build on those records, and then compare what was
// recorded or read back.
std::vector<std::pair<int, std::u16string>> g_status;
std::vector<int> g_index;

int ADL_API OnStatus(int kind, int value, const AdlChar* text)
{
    // Packs both numbers into one code: kind 3 with value 0 becomes 30, and code / 10 gives the
    // kind back as long as value stays within 0 to 9. A null text is recorded as an empty string,
    // so expectations cannot tell the two apart.
    g_status.emplace_back(kind * 10 + value, text ? reinterpret_cast<const char16_t*>(text) : u"");
    return 0;
}

void ADL_API OnIndex(int state) { g_index.push_back(state); }

struct Conditions : IAdlCommandStatus {
    std::vector<std::pair<std::uint32_t, bool>> calls;
    void SetCondition(std::uint32_t id, bool set) override { calls.emplace_back(id, set); }
};

class AdlViewApi : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes googletest skip the test body, while TearDown still runs.
        ASSERT_EQ(ADL_AppInit(), 0);
        g_status.clear();
        g_index.clear();
    }
    void TearDown() override { ADL_AppTerm(); }
    static int Add(const char16_t* name)
    {
        CSprData v;
        v.SetText(name);
        // Record id 0 asks for a new record; the tests use the returned number as that record's
        // id.
        return ADL_ChgRecordItem(0, 2, 14, v, 1);
    }
};

TEST_F(AdlViewApi, StatusIsHeldBackWhileDisplayIsOff)
{
    ASSERT_EQ(ADL_SetW2StatusBar(OnStatus), 0);
    ASSERT_EQ(ADL_SetW2IndexBar(OnIndex), 0);
    g_status.clear();  // registering tells the current state
    g_index.clear();
    ASSERT_EQ(ADL_SetDispMode(0), 0);
    Add(u"あ");
    Add(u"い");
    ASSERT_EQ(ADL_ExeIndexAbstract(1), 0);
    EXPECT_TRUE(g_status.empty());
    EXPECT_TRUE(g_index.empty());
    ASSERT_EQ(ADL_SetDispMode(1), 0);
    // One update: the kana indicator and one record count.
    int counts = 0;
    // Adds 1 for each notification of kind 4, codes 40 to 49, so repeated record counts would show
    // as more than one.
    for (const auto& [code, text] : g_status) counts += code / 10 == 4;
    EXPECT_EQ(counts, 1);
    EXPECT_EQ(g_index, std::vector<int>{1});
    ASSERT_FALSE(g_status.empty());
    EXPECT_EQ(g_status.back().second, u"新規/0件");  // no reading starts with あ yet
    g_status.clear();
    ASSERT_EQ(ADL_ExeIndexAbstract(0), 0);
    EXPECT_EQ(ADL_GetIndexAbstractStatus(), 0);
    // Ending the filter must report an empty kind 3 text first and the full count last.
    EXPECT_EQ(g_status.front(), (std::pair<int, std::u16string>{30, u""}));
    EXPECT_EQ(g_status.back().second, u"新規/2件");
}

TEST_F(AdlViewApi, ConditionsFollowChangesFiltersAndClipboards)
{
    Conditions status;
    ASSERT_EQ(ADL_SetCP2CmdStatus(&status), 0);
    // Drops whatever registration reported, so that the searches below can only match calls caused
    // by adding the record.
    status.calls.clear();
    Add(u"青木");
    EXPECT_NE(std::find(status.calls.begin(), status.calls.end(), std::make_pair(0x0F800036u, false)),
              status.calls.end());
    EXPECT_NE(std::find(status.calls.begin(), status.calls.end(), std::make_pair(0x0F800027u, true)),
              status.calls.end());
    status.calls.clear();
    ASSERT_EQ(ADL_ExeIndexAbstract(12), 0);
    EXPECT_NE(std::find(status.calls.begin(), status.calls.end(), std::make_pair(0x0F80002Eu, true)),
              status.calls.end());
    EXPECT_EQ(ADL_GetAbstractStatus(1, 1, 1), 1);
    EXPECT_EQ(ADL_GetAbstractStatus(1, 1, 0), 0);
    ASSERT_EQ(ADL_ClsAbstract(0, 0, 0), 0);
    EXPECT_EQ(status.calls.back(), std::make_pair(0x0F80002Eu, false));
    ASSERT_EQ(ADL_JmpRecordTop(), 0);
    ASSERT_EQ(ADL_SelOneRecord(), 0);
    ASSERT_EQ(ADL_CpySelRecord(), 0);
    EXPECT_EQ(status.calls.back(), std::make_pair(0x0F80002Cu, false));
}

TEST_F(AdlViewApi, CheckDataListsGroupsWithTheirValues)
{
    const int a = Add(u"同名");
    Add(u"別名");
    const int c = Add(u"同名");
    CSprData items;
    items.MakeAssoc().Insert(qn::spr::Key::Int(1)).SetLong(14);
    CSprData result;
    // Two of the three names are equal, so there is one group; its row holds the number of
    // members, then the list of their ids, then the shared text.
    ASSERT_EQ(ADL_CheckData(items, result, nullptr), 1);
    const CSprData* row = result.Find(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Find(1)->ToInt32(), 2);
    EXPECT_EQ(row->Find(2)->Find(1)->ToInt32(), a);
    EXPECT_EQ(row->Find(2)->Find(2)->ToInt32(), c);
    EXPECT_EQ(row->Find(3)->ToText().Str(), u"同名");
}

// The replace dialog's "全て置換" over the selection: (3, 1) then (3, 2) from
// the current record replace each selected record once; a value that would
// grow past its item's limit is skipped and counted.
TEST_F(AdlViewApi, ReplaceOverTheSelectionOnceAndSkipsWhatWouldNotFit)
{
    const int a = Add(u"山田一丁目");
    Add(u"田中一丁目");
    const int c = Add(u"佐藤一丁目");
    // The replacement is three characters longer than the search text, so this name would become
    // 101 characters.
    const std::u16string full = std::u16string(95, u'長') + u"一丁目";  // 98 of the name's 100
    const int d = Add(full.c_str());
    for (int rid : {a, c, d}) ASSERT_EQ(ADL_SelRecord(rid, 0), 0);
    ASSERT_NE(ADL_JmpRecord(c), 0);
    CSprData cond;
    auto& list = cond.MakeAssoc();
    list.Insert(qn::spr::Key::Int(1)).SetLong(14);
    list.Insert(qn::spr::Key::Int(2)).SetText(u"丁目");
    list.Insert(qn::spr::Key::Int(3)).SetText(u"丁目（旧）");
    list.Insert(qn::spr::Key::Int(4)).SetLong(1);
    CSprData options;
    auto& flags = options.MakeAssoc();
    for (int k = 1; k <= 22; ++k) flags.Insert(qn::spr::Key::Int(k)).SetLong(k >= 12 && k <= 17 ? 1 : 0);
    ASSERT_EQ(ADL_StartSearch(cond, 1, options), 0);
    ASSERT_EQ(ADL_StartUndoMode(), 0);
    EXPECT_EQ(ADL_ExeSearch(3, 1) + ADL_ExeSearch(3, 2), 2);
    EXPECT_EQ(ADL_GetReplaceSkipCount(), 0);  // the last call, (3, 2), skipped nothing
    ASSERT_EQ(ADL_EndUndoMode(), 0);
    auto name = [](int rid) {
        CSprData v;
        EXPECT_NE(ADL_GetRecordItem(rid, 2, 14, v), 0);
        return std::u16string(v.ToText().Str());
    };
    // The new text still contains the search text, so visiting a record twice would show as a
    // doubled suffix.
    EXPECT_EQ(name(a), u"山田一丁目（旧）");
    EXPECT_EQ(name(c), u"佐藤一丁目（旧）");
    EXPECT_EQ(name(d), full);
    ASSERT_NE(ADL_JmpRecord(d), 0);
    EXPECT_EQ(ADL_ExeSearch(3, 1), 0);
    EXPECT_EQ(ADL_GetReplaceSkipCount(), 1);
    EXPECT_EQ(ADL_GetReplaceSkipRecord(), d) << "the record left alone, to be named";
    EXPECT_EQ(ADL_GetLastError(), 0x01011518u);
    // A walk that leaves nothing alone names none.
    ASSERT_NE(ADL_JmpRecord(a), 0);
    EXPECT_EQ(ADL_ExeSearch(3, 2), 0);
    EXPECT_EQ(ADL_GetReplaceSkipRecord(), 0);
}

}  // namespace
