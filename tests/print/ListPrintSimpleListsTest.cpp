// The simple list print's fixed lists as the program first stores them,
// and the moves between the printed and the not-printed items.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "print/core/ListPrintSimpleLists.h"

namespace {

// A book of the standard columns with their default widths; 会社名 (46)
// and 部署名1 (47) are missing from the smaller book.
const std::map<std::int16_t, ListPrintColumnInfo> kColumns{
    {14, {1, 16, u"氏名"}},    {15, {1, 16, u"フリガナ"}}, {33, {1, 8, u"〒"}},       {34, {1, 30, u"住所1"}},
    {35, {1, 24, u"住所2"}},   {37, {1, 13, u"TEL"}},      {38, {1, 13, u"FAX"}},     {39, {1, 13, u"携帯"}},
    {42, {0, 24, u"メール1"}}, {46, {1, 20, u"会社名"}},   {47, {1, 16, u"部署名1"}}, {49, {1, 8, u"勤務先〒"}},
    {50, {1, 30, u"勤務先住所1"}}, {51, {1, 24, u"勤務先住所2"}}, {53, {1, 13, u"勤務先TEL"}},
    {36, {1, 30, u"メモ"}},
};

// The map is ordered, so the ids come out ascending. Without company, 46 and 47 are left out here
// only; LookUp still finds them. A seed for the smaller book can therefore drop those columns only
// by going by this id list.
std::vector<std::int16_t> Ids(bool company)
{
    std::vector<std::int16_t> ids;
    for (const auto& [id, info] : kColumns)
        if (company || (id != 46 && id != 47))
            ids.push_back(id);
    return ids;
}

// Serves as the look-up callback for both SimpleListSeed and LoadListPrintItems. An unknown id
// returns false and leaves info as it was, so info may be read only after true.
bool LookUp(std::int16_t id, ListPrintColumnInfo& info)
{
    const auto found = kColumns.find(id);
    if (found == kColumns.end())
        return false;
    info = found->second;
    return true;
}

// Loads the entries the way a stored list is loaded and flattens each printed item to
// "name:width", so one comparison covers names, widths and order. The not-printed items are loaded
// too but play no part in the result.
std::vector<std::u16string> PrintedNames(const std::vector<ListPrintBlobEntry>& entries, bool company)
{
    CListPrintItemArray printed, notPrinted;
    LoadListPrintItems(entries, Ids(company), LookUp, false, printed, notPrinted);
    std::vector<std::u16string> names;
    // The width is written as two digits built by hand: 8 gives 8 / 10 = 0 and 8 % 10 = 8, so
    // "08". This holds for widths 0 to 99; from 100 on the first character would no longer be a
    // digit.
    for (const CListPrintItem& item : printed)
        names.push_back(item.name + u":" + std::u16string(1, static_cast<char16_t>(u'0' + item.width / 10)) +
                        std::u16string(1, static_cast<char16_t>(u'0' + item.width % 10)));
    return names;
}

// Every expected list begins with "No.:05", though kColumns has no such column: its name and width
// come from the code under test, while the other widths are those of the book.
TEST(ListPrintSimpleLists, EachFixedListPrintsItsColumnsAtTheirDefaultWidths)
{
    using Names = std::vector<std::u16string>;
    struct Case {
        const char16_t* list;
        bool company;
        Names printed;
    } cases[] = {
        {u"住所録・自宅", true, {u"No.:05", u"氏名:16", u"〒:08", u"住所1:30", u"住所2:24", u"TEL:13"}},
        {u"ユーザー", true, {u"No.:05", u"氏名:16", u"〒:08", u"住所1:30", u"住所2:24", u"TEL:13"}},
        {u"住所録・勤務先", true,
         {u"No.:05", u"氏名:16", u"会社名:20", u"部署名1:16", u"勤務先〒:08", u"勤務先住所1:30", u"勤務先住所2:24",
          u"勤務先TEL:13"}},
        // A book without the company columns prints the rest.
        {u"住所録・勤務先", false,
         {u"No.:05", u"氏名:16", u"勤務先〒:08", u"勤務先住所1:30", u"勤務先住所2:24", u"勤務先TEL:13"}},
        {u"連絡先", true, {u"No.:05", u"氏名:16", u"フリガナ:16", u"TEL:13", u"FAX:13", u"携帯:13", u"メール1:24"}},
    };
    for (const Case& c : cases) {
        // The seed and the load in PrintedNames get the same id list, so a column missing from the
        // book is missing in both steps.
        const auto seed = SimpleListSeed(c.list, Ids(c.company), LookUp);
        EXPECT_EQ(PrintedNames(seed, c.company), c.printed) << testing::PrintToString(std::u16string(c.list));
    }
}

// The names are near misses on purpose: a shared beginning (住所録), a longer name (ユーザー項目), one
// character short (ユーザ) and a trailing space. Only a comparison of the whole name passes them all.
TEST(ListPrintSimpleLists, OtherNamesHaveNoSeedAndOnlyTheUserListIsEdited)
{
    for (const char16_t* name : {u"(初期設定)", u"住所録", u"", u"ユーザー項目"})
        EXPECT_TRUE(SimpleListSeed(name, Ids(true), LookUp).empty()) << testing::PrintToString(std::u16string(name));
    EXPECT_TRUE(IsUserListName(u"ユーザー"));
    for (const char16_t* name : {u"住所録・自宅", u"住所録・勤務先", u"連絡先", u"ユーザ", u"ユーザー "})
        EXPECT_FALSE(IsUserListName(name)) << testing::PrintToString(std::u16string(name));
}

// The printed forms are compared, not the raw entries, so what must survive is what the user would
// see. The encoding is an ASSERT because decoding a blob that was never filled would prove
// nothing.
TEST(ListPrintSimpleLists, ASeedSurvivesTheStoredForm)
{
    const auto seed = SimpleListSeed(u"連絡先", Ids(true), LookUp);
    std::uint8_t blob[kListPrintBlobSize] = {};
    ASSERT_TRUE(EncodeListPrintBlob(seed, blob));
    EXPECT_EQ(PrintedNames(DecodeListPrintBlob(blob), true), PrintedNames(seed, true));
}

// Ids count up from 14 and each width is 10; both are fillers, since the move tests compare names
// only.
CListPrintItemArray Items(std::initializer_list<const char16_t*> names)
{
    CListPrintItemArray items;
    std::int16_t id = 14;
    for (const char16_t* name : names)
        items.push_back({id++, 10, name});
    return items;
}

std::vector<std::u16string> NamesOf(const CListPrintItemArray& items)
{
    std::vector<std::u16string> names;
    for (const CListPrintItem& item : items)
        names.push_back(item.name);
    return names;
}

// The value returned is the item's new index in the target list. In the first case 〒 leaves index
// 1 of the source and lands at 0, ahead of メモ; with before equal to the target's size, 2, or with
// -1, the item lands at 2.
TEST(ListPrintSimpleLists, MovingAnItemAcrossPutsItBeforeTheSelectedLine)
{
    using Names = std::vector<std::u16string>;
    struct Case {
        int index, before;
        int at;
        Names from, to;
    } cases[] = {
        {1, 0, 0, {u"氏名", u"住所1"}, {u"〒", u"メモ", u"携帯"}},
        {0, 2, 2, {u"〒", u"住所1"}, {u"メモ", u"携帯", u"氏名"}},
        // The empty last line (or no selection) puts it at the end.
        {2, 2, 2, {u"氏名", u"〒"}, {u"メモ", u"携帯", u"住所1"}},
        {2, -1, 2, {u"氏名", u"〒"}, {u"メモ", u"携帯", u"住所1"}},
    };
    for (const Case& c : cases) {
        // Both lists are built anew for each case because a move changes both of them.
        CListPrintItemArray from = Items({u"氏名", u"〒", u"住所1"});
        CListPrintItemArray to = Items({u"メモ", u"携帯"});
        EXPECT_EQ(MoveListPrintItemAcross(from, c.index, to, c.before), c.at);
        EXPECT_EQ(NamesOf(from), c.from) << c.index << " before " << c.before;
        EXPECT_EQ(NamesOf(to), c.to) << c.index << " before " << c.before;
    }
    // With one item in the source, index 1 equals its size and so stands for the empty line below
    // the items. The move must return -1 and leave both lists as they were.
    CListPrintItemArray from = Items({u"氏名"}), to;
    EXPECT_EQ(MoveListPrintItemAcross(from, 1, to, 0), -1) << "the empty line moves nothing";
    EXPECT_EQ(from.size(), 1u);
    EXPECT_TRUE(to.empty());
}

}  // namespace
