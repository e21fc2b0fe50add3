// The tabbed list print's named item lists and the item moves both panels
// make between their printed and not-printed lists.
#include "print/core/ListPrintNamedLists.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::u16string>;

// The names built by ListPrintNameEntries go straight into PreselectedListPrintName, so the
// expected indexes count the fixed entries put before the stored names.
TEST(ListPrintNamedLists, TheNameListAndTheEntryANewPanelShows)
{
    const Names stored{u"(初期設定)", u"年賀状2027", u"喪中リスト", u"会社関係"};
    const Names withPrevious = ListPrintNameEntries(true, stored);
    EXPECT_EQ(withPrevious, (Names{u"(前回の設定)", u"(表示項目)", u"(初期設定)", u"年賀状2027", u"喪中リスト", u"会社関係"}));
    // Without a last print there is no (前回の設定) entry, and the other names move up one place: index
    // 0 is then the shown columns, which the new-user case below relies on.
    const Names withoutPrevious = ListPrintNameEntries(false, stored);
    EXPECT_EQ(withoutPrevious.front(), u"(表示項目)");

    struct {
        const char* what;
        Names entries;
        std::u16string lastUsed;
        // Zero-based index in entries. 喪中リスト is at 2 among the stored names and two fixed entries
        // come before it, so 4. A name that is not found gives 0, and so does (初期設定), although it
        // stands at index 2.
        int shown;
    } const cases[] = {
        {"the list last used", withPrevious, u"喪中リスト", 4},
        {"the last print's list after a rearranged print", withPrevious, u"(前回の設定)", 0},
        {"never the initial list itself", withPrevious, u"(初期設定)", 0},
        {"a name since deleted", withPrevious, u"旧リスト", 0},
        {"a new user", withoutPrevious, u"", 0},
        {"the names are matched exactly", withPrevious, u"会社", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreselectedListPrintName(c.entries, c.lastUsed), c.shown) << c.what;
}

TEST(ListPrintNamedLists, RegisteringFindsAnExistingNameInAnyLetterCase)
{
    const Names entries{u"(表示項目)", u"Family", u"ＯＢ会", u"年賀状"};
    EXPECT_EQ(FindListPrintName(entries, u"FAMILY"), 1);
    EXPECT_EQ(FindListPrintName(entries, u"family"), 1);
    // Full-width Latin letters are folded too, so a comparison that folds ASCII alone would fail
    // here.
    EXPECT_EQ(FindListPrintName(entries, u"ｏｂ会"), 2);
    EXPECT_EQ(FindListPrintName(entries, u"年賀状"), 3);
    // The whole name has to match: 年賀 is a mere prefix of 年賀状 and gives -1, the answer for a name
    // that may be registered as new.
    EXPECT_EQ(FindListPrintName(entries, u"年賀"), -1);
    EXPECT_EQ(FindListPrintName(entries, u"Families"), -1);
}

TEST(ListPrintNamedLists, ButtonsForTheSelectedName)
{
    // The three fixed entries count towards the limit of thirty, so the loop adds 27 names.
    Names thirty{u"(前回の設定)", u"(表示項目)", u"(初期設定)"};
    // The digit repeats after ten names (i = 1, 11 and 21 all give １), so i marks are appended to
    // keep the names distinct.
    for (int i = 1; thirty.size() < 30; ++i)
        thirty.push_back(u"リスト" + std::u16string(1, static_cast<char16_t>(u'０' + i % 10)) + std::u16string(i, u'゛'));
    // One name below the limit, with the same entries at the indexes used below.
    Names twentyNine(thirty.begin(), thirty.end() - 1);
    struct {
        const char* what;
        const Names& entries;
        // Index in entries, -1 for no selection. Indexes 0 to 2 are the fixed entries, which can
        // be neither stored over nor removed; 5 is the third generated name.
        int selected;
        bool store, remove, registerNew;
    } const cases[] = {
        {"the last print's list", twentyNine, 0, false, false, true},
        {"the shown columns", twentyNine, 1, false, false, true},
        {"the initial list", twentyNine, 2, false, false, true},
        {"a stored list", twentyNine, 5, true, true, true},
        {"nothing selected", twentyNine, -1, false, false, true},
        {"thirty names take no more", thirty, 5, true, true, false},
    };
    // registerNew follows the number of names and not the selection: index 5 allows it with 29
    // entries and refuses it with 30.
    for (const auto& c : cases) {
        const ListPrintNameButtons buttons = ListPrintNameButtonsOf(c.entries, c.selected);
        EXPECT_EQ(buttons.store, c.store) << c.what;
        EXPECT_EQ(buttons.remove, c.remove) << c.what;
        EXPECT_EQ(buttons.registerNew, c.registerNew) << c.what;
    }
}

TEST(ListPrintNamedLists, TheShownColumnsListFollowsTheListWindow)
{
    // The first number picks the list: 1 goes to the printed items, 0 to those not printed, and 2
    // to neither. The second is the width, so 〒 arrives with 8.
    const std::map<std::int16_t, ListPrintColumnInfo> columns{
        {14, {1, 16, u"氏名"}}, {15, {0, 16, u"フリガナ"}}, {33, {1, 8, u"〒"}},
        {34, {1, 30, u"住所1"}}, {42, {0, 24, u"メール1"}}, {60, {2, 10, u"内部項目"}},
    };
    // An id without an entry returns false and leaves info untouched. Id 77 takes this path and
    // must not show up in either list.
    const auto lookup = [&](std::int16_t id, ListPrintColumnInfo& info) {
        const auto found = columns.find(id);
        if (found == columns.end())
            return false;
        info = found->second;
        return true;
    };
    // Both lists start with an old item, so the sizes below also show that filling replaces the
    // contents instead of appending.
    CListPrintItemArray printed{{99, 3, u"古い項目"}}, notPrinted{{98, 3, u"古い項目2"}};
    // Of the seven ids, 14, 33 and 34 are printed, 15 and 42 are not, and 60 and 77 drop out. With
    // the number column in front that makes 4 and 2.
    FillShownColumnItems({14, 15, 33, 34, 42, 60, 77}, lookup, printed, notPrinted);
    ASSERT_EQ(printed.size(), 4u);
    // The number column is not among the ids passed in; FillShownColumnItems puts it first by
    // itself.
    EXPECT_EQ(printed[0].id, CListPrintItem::kNumberColumn);
    EXPECT_EQ(printed[0].name, u"No.");
    EXPECT_EQ(printed[0].width, 5);
    EXPECT_EQ(printed[1].name, u"氏名");
    EXPECT_EQ(printed[2].name, u"〒");
    EXPECT_EQ(printed[2].width, 8);
    EXPECT_EQ(printed[3].name, u"住所1");
    ASSERT_EQ(notPrinted.size(), 2u);
    EXPECT_EQ(notPrinted[0].name, u"フリガナ");
    EXPECT_EQ(notPrinted[1].name, u"メール1");
}

// Ids run from 14 in each call, so two lists made here share ids (No. and TEL are both 14).
// Compare such items by name.
CListPrintItemArray NamedItems(std::initializer_list<const char16_t*> names)
{
    CListPrintItemArray items;
    std::int16_t id = 14;
    for (const char16_t* name : names)
        items.push_back({id++, 10, name});
    return items;
}

// A comma follows the last name as well, so expected texts must end in one. A single comparison
// then covers both order and count.
std::u16string Joined(const CListPrintItemArray& items)
{
    std::u16string joined;
    for (const CListPrintItem& item : items)
        joined += item.name + u",";
    return joined;
}

TEST(ListPrintMoves, MovesWithinAndBetweenTheLists)
{
    struct {
        const char* what;
        ListPrintMove move;
        // Indexes in the two lists as they are before the move. An index equal to the list's size
        // is the empty last line: 4 for the printed items, 2 for the others.
        ListPrintSelection before;
        const char16_t* printed;
        const char16_t* notPrinted;
        // Within a list the selection follows the moved item. Between lists both indexes stay: the
        // target's index is now the moved item, the source's is the item that closed the gap, or
        // the empty line.
        ListPrintSelection after;
        bool moved;
    } const cases[] = {
        {"to the top", ListPrintMove::kTop, {2, 0}, u"〒,No.,氏名,住所1,", u"TEL,メモ,", {0, 0}, true},
        {"the first stays", ListPrintMove::kTop, {0, 0}, u"No.,氏名,〒,住所1,", u"TEL,メモ,", {0, 0}, false},
        {"up", ListPrintMove::kUp, {3, 0}, u"No.,氏名,住所1,〒,", u"TEL,メモ,", {2, 0}, true},
        {"down", ListPrintMove::kDown, {1, 0}, u"No.,〒,氏名,住所1,", u"TEL,メモ,", {2, 0}, true},
        {"the last goes no further down", ListPrintMove::kDown, {3, 0}, u"No.,氏名,〒,住所1,", u"TEL,メモ,", {3, 0}, false},
        {"the empty line does not move", ListPrintMove::kUp, {4, 0}, u"No.,氏名,〒,住所1,", u"TEL,メモ,", {4, 0}, false},
        {"out, before the selected other item", ListPrintMove::kOut, {1, 1}, u"No.,〒,住所1,", u"TEL,氏名,メモ,", {1, 1}, true},
        {"out onto the empty line: at the end", ListPrintMove::kOut, {2, 2}, u"No.,氏名,住所1,", u"TEL,メモ,〒,", {2, 2}, true},
        {"in, before the selected printed item", ListPrintMove::kIn, {1, 1}, u"No.,メモ,氏名,〒,住所1,", u"TEL,", {1, 1}, true},
        {"in onto the empty line: at the end", ListPrintMove::kIn, {4, 0}, u"No.,氏名,〒,住所1,TEL,", u"メモ,", {4, 0}, true},
        {"the empty other line does not move in", ListPrintMove::kIn, {1, 2}, u"No.,氏名,〒,住所1,", u"TEL,メモ,", {1, 2}, false},
    };
    for (const auto& c : cases) {
        // Fresh lists for each case, as the move changes them in place.
        CListPrintItemArray printed = NamedItems({u"No.", u"氏名", u"〒", u"住所1"});
        CListPrintItemArray notPrinted = NamedItems({u"TEL", u"メモ"});
        ListPrintSelection selection = c.before;
        bool moved = false;
        // A move stopped at an edge or on the empty line is no error: it also returns 0, and moved
        // alone tells the difference.
        EXPECT_EQ(MoveListPrintItem(c.move, printed, notPrinted, selection, moved), 0u) << c.what;
        EXPECT_EQ(moved, c.moved) << c.what;
        EXPECT_EQ(Joined(printed), c.printed) << c.what;
        EXPECT_EQ(Joined(notPrinted), c.notPrinted) << c.what;
        EXPECT_EQ(selection.printed, c.after.printed) << c.what;
        EXPECT_EQ(selection.notPrinted, c.after.notPrinted) << c.what;
    }
}

TEST(ListPrintMoves, TheLastPrintedItemStays)
{
    CListPrintItemArray printed = NamedItems({u"氏名"});
    CListPrintItemArray notPrinted = NamedItems({u"TEL"});
    ListPrintSelection selection{0, 0};
    // Starts as true, so the false checked below must have been written by the call.
    bool moved = true;
    // Taking out the sole printed item has a code of its own, unlike a move that merely stops at
    // an edge.
    EXPECT_EQ(MoveListPrintItem(ListPrintMove::kOut, printed, notPrinted, selection, moved), kNoPrintedItem);
    EXPECT_FALSE(moved);
    EXPECT_EQ(printed.size(), 1u);
}

TEST(ListPrintMoves, ButtonStates)
{
    struct {
        // Counts without the empty last line, so a selection equal to the count stands on that
        // line.
        int printed, notPrinted;
        ListPrintSelection selection;
        // Top and up need a real item below the first, down one above the last, and out a real
        // item among at least two. In depends on the other list's selection alone.
        ListPrintMoveStates states;
    } const cases[] = {
        // top, up, down, out, in
        {4, 2, {0, 0}, {false, false, true, true, true}},
        {4, 2, {2, 1}, {true, true, true, true, true}},
        {4, 2, {3, 2}, {true, true, false, true, false}},
        {4, 2, {4, 0}, {false, false, false, false, true}},  // the empty line
        {1, 2, {0, 0}, {false, false, false, false, true}},  // one printed item never leaves
        {2, 0, {1, 0}, {true, true, false, true, false}},
    };
    for (const auto& c : cases) {
        const ListPrintMoveStates s = ListPrintMoveStatesOf(c.printed, c.notPrinted, c.selection);
        // Names a failing case by printed count and both selections, such as "4/2,1" for the
        // second one.
        const std::string at = std::to_string(c.printed) + "/" + std::to_string(c.selection.printed) + "," +
                               std::to_string(c.selection.notPrinted);
        EXPECT_EQ(s.top, c.states.top) << at;
        EXPECT_EQ(s.up, c.states.up) << at;
        EXPECT_EQ(s.down, c.states.down) << at;
        EXPECT_EQ(s.out, c.states.out) << at;
        EXPECT_EQ(s.in, c.states.in) << at;
    }
}

}  // namespace
