// The places and sort columns the file dialogs' menus build when they open,
// and what the status bar says of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filer/core/FileMenuRules.h"
#include "filer/core/ListMenuItems.h"

namespace {

const std::vector<std::u16string> kColumns = {u"名前", u"サイズ", u"種類", u"更新日時"};

TEST(ListMenuItems, PlacesAreNumberedUpToNine)
{
    const std::vector<std::u16string> places = {u"デスクトップ", u"マイ ドキュメント", u"C:\\", u"D:\\",
                                                u"年賀状&喪中", u"E:\\", u"F:\\", u"G:\\", u"H:\\", u"Z:\\"};
    const std::vector<filer::BuiltMenuItem> items = filer::PlaceMenuItems(places);
    ASSERT_EQ(items.size(), 9u) << "a tenth place is not offered";
    const struct {
        std::size_t index;
        int command;
        std::u16string text;
    } cases[] = {
        {0, 60215, u"&1 デスクトップ"},
        {1, 60216, u"&2 マイ ドキュメント"},
        {2, 60217, u"&3 C:\\"},
        {4, 60219, u"&5 年賀状&&喪中"},
        {8, 60223, u"&9 H:\\"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(items[c.index].command, c.command) << c.index;
        EXPECT_EQ(items[c.index].text, c.text) << c.index;
        EXPECT_FALSE(items[c.index].radio);
    }
    EXPECT_TRUE(filer::PlaceMenuItems({}).empty());
}

TEST(ListMenuItems, SortColumnsMarkTheCurrentOneAndTheDirectionItemNamesTheOther)
{
    const struct {
        int current;
        bool descending;
        std::vector<bool> marks;
        std::u16string reverse;
    } cases[] = {
        {0, false, {true, false, false, false}, u"降順にする(&S)"},
        {1, true, {false, true, false, false}, u"昇順にする(&S)"},
        {3, false, {false, false, false, true}, u"降順にする(&S)"},
        {-1, false, {false, false, false, false}, u"降順にする(&S)"},
    };
    for (const auto& c : cases) {
        const std::vector<filer::BuiltMenuItem> items = filer::SortMenuItems(kColumns, c.current);
        ASSERT_EQ(items.size(), kColumns.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].command, 60225 + int(i));
            EXPECT_EQ(items[i].text, kColumns[i]);
            EXPECT_EQ(items[i].radio, c.marks[i]) << c.current << " " << i;
            filer::MenuContext context;
            context.sortColumn = c.current;
            EXPECT_EQ(filer::RuleForMenuItem(items[i].command, context).checked, c.marks[i]) << c.current << " " << i;
        }
        EXPECT_EQ(filer::ReverseSortText(c.descending), c.reverse) << c.current;
    }
}

// The program's save dialogs offer neither the document information nor the
// viewer of a file, nor Homenestの変更; open dialogs offer it when their
// options ask for it.
TEST(FileMenuRules, SaveDialogsLeaveOutTheFileViewsAndTheHomeFolderMove)
{
    using filer::MenuItemShown;
    filer::MenuContext open;
    open.openDialog = true;
    open.listFocused = open.fileSelected = true;
    open.options = filer::kMenuOfferHomeFolderMove;
    filer::MenuContext openWithout = open;
    openWithout.options = 0;
    filer::MenuContext save = open;
    save.openDialog = false;
    save.saveDialog = true;
    const struct {
        const char* label;
        int command;
        const filer::MenuContext& context;
        MenuItemShown shown;
    } cases[] = {
        {"open: document information", 60199, open, MenuItemShown::Enabled},
        {"open: viewer", 60200, open, MenuItemShown::Enabled},
        {"open: home folder move", 60292, open, MenuItemShown::Enabled},
        {"open without the option: no home folder move", 60292, openWithout, MenuItemShown::Removed},
        {"save: no document information", 60199, save, MenuItemShown::Removed},
        {"save: no viewer", 60200, save, MenuItemShown::Removed},
        {"save: no home folder move", 60292, save, MenuItemShown::Removed},
        {"save: the item menu's own viewer entry stays", 60162, save, MenuItemShown::Enabled},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filer::RuleForMenuItem(c.command, c.context).shown, c.shown) << c.label;
}

TEST(ListMenuItems, StatusTextsOfBuiltItems)
{
    const std::vector<std::u16string> places = {u"デスクトップ", u"C:\\"};
    const struct {
        const char* label;
        int command;
        int current;
        bool descending;
        std::u16string text;
    } cases[] = {
        {"a place", 60215, 0, false, u"デスクトップ に移動します。"},
        {"a drive", 60216, 0, false, u"C:\\ に移動します。"},
        {"past the places", 60217, 0, false, u""},
        {"a column", 60226, 0, false, u"サイズ順に並べ替えます。"},
        {"the last column", 60228, 0, false, u"更新日時順に並べ替えます。"},
        {"past the columns", 60229, 0, false, u""},
        {"turning an ascending list", 60234, 1, false, u"サイズの降順に並べ替えます。"},
        {"turning a descending list", 60234, 3, true, u"更新日時の昇順に並べ替えます。"},
        {"no column sorted", 60234, -1, false, u""},
        {"another command", 60224, 0, false, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filer::BuiltItemStatus(c.command, places, kColumns, c.current, c.descending), c.text) << c.label;
}

}  // namespace
