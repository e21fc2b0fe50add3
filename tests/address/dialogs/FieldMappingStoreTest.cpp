// The column mapping's store with the real engine and a settings root of the
// test's own: the alias lists, the automatic assignment of files whose first
// row holds headings (Shift-JIS and UTF-8), learning the user's headings and
// the named formats.
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "TestText.h"
#include "address/io/FieldMappingStore.h"
#include "addressbook/Adl.h"
#include "app/SettingsTestRoot.h"
#include "services/settings/UserSettings.h"

namespace {

using pctest::U;

// The item id whose display name is name, 0 when the book has none.
int ItemNamed(std::u16string_view name) {
    CSprData names;
    if (ADL_GetMandataRow(2, 20, names) != 0)
        return 0;
    for (int id = 1; id <= 255; ++id)
        if (const CSprData* value = names.Find(id); value && !value->IsNil() && value->ToText().View() == name)
            return id;
    return 0;
}

class MappingStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(ADL_AppInit(), 0);
        ASSERT_EQ(ADL_InitJyusyo(), 0);
    }
    void TearDown() override {
        ADL_CancelOrder();
        ADL_TermJyusyo();
        ADL_AppTerm();
    }
    // Reads a file of lines (UTF-8 here) into the import order, written in
    // Shift-JIS unless utf8.
    void ReadFile(const std::vector<std::string>& lines, bool utf8 = false) {
        const std::filesystem::path path = dir.path() / L"名簿.csv";
        std::ofstream out(path, std::ios::binary);
        if (utf8)
            out << "\xEF\xBB\xBF";
        for (const std::string& line : lines)
            out << (utf8 ? line : pctest::Cp932(line.c_str())) << "\r\n";
        out.close();
        ASSERT_EQ(ADL_ReadCsv(path.c_str()), 0);
    }
    // Per column, the item the automatic assignment gives it (0 none) and its slot.
    std::vector<std::pair<int, int>> Assigned(CFieldMappingStore& store) {
        CSprData record, result;
        std::vector<std::pair<int, int>> out;
        if (!store.AutoAssign(record, result))
            return out;
        for (int k = 1; k <= result.Count(); ++k) {
            const CSprData& row = *result.Find(k);
            const int cno = row.Find(1)->ToInt32();
            out.emplace_back(cno ? ADL_ChgCno2Item(cno) : 0, row.Find(2)->ToInt32());
        }
        return out;
    }

    SettingsTestRoot root;
    pctest::TempDir dir;
};

TEST(MappingAliases, ListsSplitAndLearnNewestFirst) {
    struct CountCase {
        const char* list;
        int count;
    };
    for (const CountCase& c : {CountCase{"", 0}, {"電話", 1}, {"電話;TEL", 2}, {"電話;TEL;", 2}, {"住所,!2;住所1", 2}})
        EXPECT_EQ(MappingAliasCount(U(c.list)), c.count) << c.list;
    EXPECT_EQ(MappingAliasAt(U("電話;TEL;携帯"), 2), u"TEL");
    EXPECT_EQ(MappingAliasParts(U("住所,!2")), (std::vector<std::u16string>{u"住所", u"!2"}));

    // Each step learns one heading over what the step before left.
    struct LearnCase {
        const char* before;
        const char* heading;
        const char* after;
    };
    const LearnCase steps[] = {
        {"電話;tel", "TEL", "TEL;電話;tel"},
        {"TEL;電話;tel", "郵便", "郵便;TEL;電話"},
        {"郵便;TEL;電話", "TEL", "郵便;TEL;電話"},
        {"", "ﾃﾞﾝﾜ", "ﾃﾞﾝﾜ"},
    };
    for (const LearnCase& c : steps)
        EXPECT_EQ(pctest::Utf8(MappingAliasesAfterLearning(U(c.before), U(c.heading))), c.after) << c.heading;
}

TEST(MappingAliases, HeadingsMatchWholeOrByParts) {
    struct Case {
        const char* heading;
        const char* alias;
        bool loose;
        bool matches;
    };
    const Case cases[] = {
        {"住所1", "住所,!2", true, true},
        {"住所2", "住所,!2", true, false},
        {"住所２", "住所,!2", true, false},  // a full-width 2 is the same 2
        {"勤務先住所", "住所,!勤務,!会社", true, false},
        {"住所", "!住所", true, false},  // one negated part matches nothing
        {"ﾌﾘｶﾞﾅ", "フリガナ", true, true},
        {"ﾌﾘｶﾅ", "フリガナ", true, false},  // the voicing mark counts
        {"ｔｅｌ", "TEL", true, true},
        {"tel", "TEL", false, false},  // the user's headings compare exactly
        {"郵便番号", "郵便番号", false, true},
        {"番号", "郵便番号,番号", true, false},  // a part longer than the heading fails
    };
    for (const Case& c : cases)
        EXPECT_EQ(MappingHeadingMatches(U(c.heading), MappingAliasParts(U(c.alias)), c.loose), c.matches)
            << c.heading << " / " << c.alias;
}

TEST_F(MappingStoreTest, HeadingsOfAShiftJisFileFindTheirItems) {
    ReadFile({"氏名,フリガナ,郵便番号,住所1,住所2,電話,誕生日",
              "髙橋 一郎,ﾀｶﾊｼ ｲﾁﾛｳ,510-0001,三重県四日市市八田1-2-3,ｶﾞｸｴﾝﾊｲﾂ101,059-331-0000,1975/04/01"});
    CFieldMappingStore store;
    const std::vector<std::pair<int, int>> expected = {
        {ItemNamed(u"氏名"), 1}, {ItemNamed(u"フリガナ"), 1}, {ItemNamed(u"〒"), 1}, {ItemNamed(u"住所1"), 1},
        {ItemNamed(u"住所2"), 1}, {ItemNamed(u"TEL"), 1}, {ItemNamed(u"生年月日"), 1}};
    EXPECT_EQ(Assigned(store), expected);
}

TEST_F(MappingStoreTest, NamesAndSecondAddressLinesJoinOtherItemsTakeOneColumn) {
    // UTF-8 with 𠮷田, a half-width heading and a quoted memo with a line break.
    ReadFile({"姓,名,ﾌﾘｶﾞﾅ,住所2,住所3,電話,電話,備考",
              "𠮷田,美咲,ﾖｼﾀﾞ ﾐｻｷ,ｻﾝﾊｲﾂ,101号,03-0000-0000,090-0000-0000,\"年賀状\r\n喪中\""},
             true);
    CFieldMappingStore store;
    const std::vector<std::pair<int, int>> expected = {
        {ItemNamed(u"氏名"), 1}, {ItemNamed(u"氏名"), 2},  {ItemNamed(u"フリガナ"), 1}, {ItemNamed(u"住所2"), 1},
        {ItemNamed(u"住所2"), 2}, {ItemNamed(u"TEL"), 1}, {0, 0},  {ItemNamed(u"メモ"), 1}};
    EXPECT_EQ(Assigned(store), expected);
}

TEST_F(MappingStoreTest, OfficeHeadingsStayOffTheHomeItems) {
    ReadFile({"会社名,勤務先郵便番号,勤務先住所,会社電話,自宅住所", "伊勢商事,514-0000,三重県津市1,059-000-0000,三重県伊勢市"});
    CFieldMappingStore store;
    const std::vector<std::pair<int, int>> expected = {
        {ItemNamed(u"会社名"), 1}, {ItemNamed(u"勤務先〒"), 1}, {ItemNamed(u"勤務先住所1"), 1},
        {ItemNamed(u"勤務先TEL"), 1}, {ItemNamed(u"住所1"), 1}};
    EXPECT_EQ(Assigned(store), expected);
}

TEST_F(MappingStoreTest, LearnedHeadingsPlaceColumnsTheShippedOnesLeave) {
    ReadFile({"お名前,ご自宅の番号,連絡先", "髙橋 一郎,059-331-0000,090-0000-0000"});
    CFieldMappingStore store;
    const int tel = ItemNamed(u"TEL"), name = ItemNamed(u"氏名");
    EXPECT_EQ(Assigned(store), (std::vector<std::pair<int, int>>{{name, 1}, {0, 0}, {0, 0}}));

    CSprData pairs;
    pairs.At(1).At(1).SetLong(tel);
    pairs.At(1).At(2).SetText(u"ご自宅の番号");
    pairs.At(2).At(1).SetLong(tel);
    pairs.At(2).At(2).SetText(u"𠮷田家");  // not kept: the list is Shift-JIS
    pairs.At(3).At(1).SetLong(ItemNamed(u"おもて印刷"));  // no shipped headings: nothing learned
    pairs.At(3).At(2).SetText(u"印刷");
    pairs.At(4).At(1).SetLong(name);
    pairs.At(4).At(2).SetText(u"連絡先");
    store.LearnHeadings(pairs);
    EXPECT_EQ(store.UserAliases(u"TEL"), u"ご自宅の番号");
    EXPECT_EQ(store.UserAliases(u"おもて印刷"), u"");
    // 連絡先 is now a heading of 氏名; the name took column 1 in the shipped
    // pass already, so column 3 joins it as the second name column.
    EXPECT_EQ(Assigned(store), (std::vector<std::pair<int, int>>{{name, 1}, {tel, 1}, {name, 2}}));
}

TEST_F(MappingStoreTest, ShippedPassComesFirstAndOnlyThreeUserAliasesCount) {
    ReadFile({"電話,メモ欄,控え", "059-331-0000,年賀状のみ,喪中"});
    const std::string user = ProductRootName() + "\\USER\\System";
    CProfileStore settings;
    ASSERT_TRUE(settings.Open(user.c_str(), 1));
    // The user once gave 電話 to the memo: the shipped TEL wins it.
    ASSERT_TRUE(settings.SetString("AUTOCNV\\User", pctest::Cp932("メモ").c_str(),
                                   pctest::Cp932("電話;メモ欄").c_str()));
    // A fourth alias is never tried.
    ASSERT_TRUE(settings.SetString("AUTOCNV\\User", pctest::Cp932("FAX").c_str(), pctest::Cp932("a;b;c;控え").c_str()));
    settings.Close();
    CFieldMappingStore store;
    EXPECT_EQ(Assigned(store), (std::vector<std::pair<int, int>>{{ItemNamed(u"TEL"), 1}, {ItemNamed(u"メモ"), 1}, {0, 0}}));
}

TEST_F(MappingStoreTest, FormatsKeepTheirBytesUnderTheirNames) {
    CFieldMappingStore store;
    const std::uint8_t nenga[] = {14, 1, 1, 14, 2, 0, 0, 0, 0, 34, 1, 0};
    const std::uint8_t family[] = {14, 1, 0};
    ASSERT_TRUE(store.SaveFormat(nenga, 4, L"年賀状用"));
    ASSERT_TRUE(store.SaveFormat(family, 1, L"ｶﾞｸｴﾝ名簿"));
    EXPECT_FALSE(store.SaveFormat(family, 1, L"𠮷田家")) << "a name Shift-JIS cannot hold";
    EXPECT_FALSE(store.SaveFormat(family, 1, L"a\\b")) << "a name that would make a key below the format";
    EXPECT_FALSE(store.SaveFormat(family, 1, L""));

    std::vector<std::wstring> names;
    EXPECT_EQ(store.EnumFormats(names), 2);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"年賀状用", L"ｶﾞｸｴﾝ名簿"}));  // code point order

    std::vector<std::uint8_t> data;
    EXPECT_EQ(store.GetFormatColumnCount(L"年賀状用"), 4);
    ASSERT_EQ(store.LoadFormat(data, L"年賀状用"), 4);
    EXPECT_EQ(data, std::vector<std::uint8_t>(std::begin(nenga), std::end(nenga)));

    // Overwritten by the same name: the new bytes and count.
    ASSERT_TRUE(store.SaveFormat(family, 1, L"年賀状用"));
    EXPECT_EQ(store.LoadFormat(data, L"年賀状用"), 1);

    // A count without its data loads nothing.
    const std::string user = ProductRootName() + "\\USER\\System";
    CProfileStore settings;
    ASSERT_TRUE(settings.Open(user.c_str(), 1));
    ASSERT_TRUE(settings.SetInt((std::string("CSVFORM\\") + pctest::Cp932("データなし")).c_str(), "Count", 5));
    settings.Close();
    EXPECT_EQ(store.GetFormatColumnCount(L"データなし"), 5);
    EXPECT_EQ(store.LoadFormat(data, L"データなし"), 0);

    EXPECT_TRUE(store.DeleteFormat(L"年賀状用"));
    EXPECT_FALSE(store.DeleteFormat(L""));
    names.clear();
    store.EnumFormats(names);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"データなし", L"ｶﾞｸｴﾝ名簿"}));
}

TEST_F(MappingStoreTest, KeyNamesAreTheDefaultNamesOfItems) {
    CFieldMappingStore store;
    std::u16string key;
    const int tel = ItemNamed(u"TEL");
    ASSERT_NE(tel, 0);
    EXPECT_TRUE(store.GetItemKeyName(CFieldMappingStore::kByItem, tel, key));
    EXPECT_EQ(key, u"TEL");
    EXPECT_TRUE(store.GetItemKeyName(CFieldMappingStore::kByColumn, ADL_ChgItem2Cno(tel), key));
    EXPECT_EQ(key, u"TEL");
    EXPECT_FALSE(store.GetItemKeyName(3, tel, key));
    EXPECT_FALSE(store.GetItemKeyName(CFieldMappingStore::kByItem, 0, key));
    EXPECT_TRUE(key.empty());
}

}  // namespace
