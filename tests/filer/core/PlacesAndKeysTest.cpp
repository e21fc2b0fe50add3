// The folder combo's places and the dialogs' shortcut keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filer/core/FileDialogKeys.h"
#include "filer/core/FileMenuRules.h"
#include "filer/core/ListRowsText.h"
#include "filer/core/NamePattern.h"
#include "filer/core/PlaceList.h"

namespace {

using filer::Place;

std::vector<Place> Tops() { return {{u"C:\\users\\山田\\Desktop", u"デスクトップ", 0}}; }

TEST(PlaceList, ChainHangsUnderItsDrive)
{
    const filer::PlaceList list = filer::BuildPlaceList(Tops(), {u"C:\\", u"D:\\"}, u"C:\\年賀状\\2027年");
    ASSERT_EQ(list.places.size(), 5u);
    EXPECT_EQ(list.places[1].path, u"C:\\");
    EXPECT_EQ(list.places[2].name, u"年賀状");
    EXPECT_EQ(list.places[2].indent, 1);
    EXPECT_EQ(list.places[3].name, u"2027年");
    EXPECT_EQ(list.places[3].path, u"C:\\年賀状\\2027年");
    EXPECT_EQ(list.places[3].indent, 2);
    EXPECT_EQ(list.places[4].path, u"D:\\");
    EXPECT_EQ(list.current, 3u);
}

TEST(PlaceList, CurrentAtATopADriveOrAShare)
{
    filer::PlaceList list = filer::BuildPlaceList(Tops(), {u"C:\\"}, u"c:\\USERS\\山田\\Desktop");
    EXPECT_EQ(list.current, 0u);
    EXPECT_EQ(list.places.size(), 2u);
    list = filer::BuildPlaceList(Tops(), {u"C:\\", u"D:\\"}, u"d:\\");
    EXPECT_EQ(list.current, 2u);
    EXPECT_EQ(list.places.size(), 3u);
    list = filer::BuildPlaceList({}, {u"C:\\"}, u"\\\\server\\share\\名簿");
    ASSERT_EQ(list.places.size(), 3u);
    EXPECT_EQ(list.places[1].path, u"\\\\server\\share");
    EXPECT_EQ(list.places[2].name, u"名簿");
    EXPECT_EQ(list.current, 2u);
    list = filer::BuildPlaceList(Tops(), {u"C:\\"}, u"");
    EXPECT_EQ(list.current, list.places.size());
}

TEST(FileDialogKeys, CommandsByFocus)
{
    using filer::FocusPane;
    const struct {
        filer::KeyPress key;
        std::uint32_t options;
        FocusPane focus;
        int command;
    } cases[] = {
        {{0x08}, 0, FocusPane::List, filer::kCmdUp},
        {{0x08}, filer::kKeysNoUp, FocusPane::List, filer::kCmdNone},
        {{0x08}, 0, FocusPane::Other, filer::kCmdNone},  // Backspace edits the name
        {{0x2E}, 0, FocusPane::List, filer::kCmdDelete},
        {{0x2E}, 0, FocusPane::Other, filer::kCmdNone},
        {{0x74}, 0, FocusPane::Other, filer::kCmdRefresh},
        {{'C', true}, 0, FocusPane::Other, filer::kCmdNone},  // the name box copies its text
        {{'C', true}, 0, FocusPane::List, filer::kCmdCopy},
        {{'C', true, true}, 0, FocusPane::List, filer::kCmdNone},
        {{'D', true}, 0, FocusPane::Other, filer::kCmdDetailsView},
        {{'A', true}, filer::kKeysSeveralNames, FocusPane::List, filer::kCmdSelectAll},
        {{'A', true}, filer::kKeysSeveralNames, FocusPane::Tree, filer::kCmdBeep},
        {{'A', true}, 0, FocusPane::List, filer::kCmdNone},
        {{'W', true}, 0, FocusPane::Places, filer::kCmdNone},
        {{'F', true}, 0, FocusPane::List, filer::kCmdNone},
        {{'F', true}, filer::kKeysSearch, FocusPane::Other, filer::kCmdSearchPanel},
        {{0x71}, 0, FocusPane::Tree, filer::kCmdRename},
        {{0x71, false, false, true}, 0, FocusPane::Tree, filer::kCmdNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filer::CommandForKey(c.key, c.options, true, c.focus), c.command) << c.key.key;
    EXPECT_EQ(filer::CommandForKey({0x73}, 0, true, FocusPane::List), filer::kCmdOpenPlaces);
    EXPECT_EQ(filer::CommandForKey({0x73}, 0, false, FocusPane::List), filer::kCmdNone);
}

TEST(FileDialogKeys, TheViewButtonStepsThroughTheViews)
{
    const struct {
        int shown;
        bool noPaneViews;
        int next, timer, viewOfTimer;
    } cases[] = {
        // The button showing a view, pressed: the next view shows, and its
        // timer applies the view the button then shows.
        {60278, false, 60279, 2005, 2}, {60279, false, 60280, 2006, 3},
        {60280, false, 60281, 2007, 4}, {60281, false, 60278, 2008, 1},
        // Without the views beside a pane: list and details only.
        {60278, true, 60279, 2005, 2},  {60279, true, 60278, 2006, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(filer::NextViewButton(c.shown, c.noPaneViews), c.next) << c.shown;
        EXPECT_EQ(filer::ViewButtonTimer(c.shown), c.timer) << c.shown;
        EXPECT_EQ(filer::ViewOfViewButtonTimer(c.timer, c.noPaneViews), c.viewOfTimer) << c.timer;
    }
    EXPECT_EQ(filer::ViewOfViewButtonTimer(2004, false), 0);
    EXPECT_EQ(filer::ViewOfViewButtonTimer(2009, false), 0);
}

TEST(FileMenuRules, ItemsByFocusSelectionAndAvailability)
{
    using filer::MenuItemShown;
    filer::MenuContext fileInList;
    fileInList.openDialog = true;
    fileInList.listFocused = true;
    fileInList.fileSelected = true;
    filer::MenuContext folderInList = fileInList;
    folderInList.fileSelected = false;
    filer::MenuContext nameBox = fileInList;
    nameBox.listFocused = false;
    filer::MenuContext saving = fileInList;
    saving.openDialog = false;
    filer::MenuContext locked = saving;
    locked.availability = filer::kAvailNoDelete | filer::kAvailNoRename | filer::kAvailNoNewFolder;
    filer::MenuContext noViews = fileInList;
    noViews.availability = filer::kAvailNoViewer | filer::kAvailNoDocInfo;
    filer::MenuContext severalNoUp = saving;
    severalNoUp.options = filer::kKeysSeveralNames | filer::kKeysNoUp;
    const struct {
        const char* label;
        int command;
        const filer::MenuContext& context;
        MenuItemShown shown;
    } cases[] = {
        {"read-only open of a file", filer::kCmdOpenReadOnly, fileInList, MenuItemShown::Enabled},
        {"open of a file", filer::kCmdOpen, fileInList, MenuItemShown::Enabled},
        {"a folder is not opened read-only", filer::kCmdOpenReadOnly, folderInList, MenuItemShown::Greyed},
        {"the list must have the focus", filer::kCmdOpenReadOnly, nameBox, MenuItemShown::Greyed},
        {"no open items when saving", filer::kCmdOpenReadOnly, saving, MenuItemShown::Removed},
        {"an open dialog makes no folders", filer::kCmdNewFolder, fileInList, MenuItemShown::Greyed},
        {"a save dialog does", filer::kCmdNewFolder, saving, MenuItemShown::Enabled},
        {"delete not available", filer::kCmdDelete, locked, MenuItemShown::Greyed},
        {"rename not available", filer::kCmdRename, locked, MenuItemShown::Greyed},
        {"new folder not available", filer::kCmdNewFolder, locked, MenuItemShown::Greyed},
        {"delete available", filer::kCmdDelete, saving, MenuItemShown::Enabled},
        {"select all needs several names", filer::kCmdSelectAll, saving, MenuItemShown::Removed},
        {"select all with several names", filer::kCmdSelectAll, severalNoUp, MenuItemShown::Enabled},
        {"up removed with its option", filer::kCmdUp, severalNoUp, MenuItemShown::Removed},
        {"viewer of a file", filer::kCmdViewer, fileInList, MenuItemShown::Enabled},
        {"document information of a file", filer::kCmdDocInfo, fileInList, MenuItemShown::Enabled},
        {"document information of a file, item menu", filer::kCmdDocInfoOfItem, fileInList, MenuItemShown::Enabled},
        {"no viewer for a folder", filer::kCmdViewer, folderInList, MenuItemShown::Greyed},
        {"no document information for a folder", filer::kCmdDocInfo, folderInList, MenuItemShown::Greyed},
        {"viewer needs the list's focus", filer::kCmdViewerOfItem, nameBox, MenuItemShown::Greyed},
        {"viewer not available", filer::kCmdViewer, noViews, MenuItemShown::Greyed},
        {"document information not available", filer::kCmdDocInfo, noViews, MenuItemShown::Greyed},
        {"the associated program is always offered", filer::kCmdRunAssociated, folderInList, MenuItemShown::Enabled},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filer::RuleForMenuItem(c.command, c.context).shown, c.shown) << c.label;
    filer::MenuContext details = saving;
    details.viewMode = 2;
    details.treeShown = true;
    EXPECT_TRUE(filer::RuleForMenuItem(filer::kCmdDetailsView, details).checked);
    EXPECT_FALSE(filer::RuleForMenuItem(filer::kCmdListView, details).checked);
    EXPECT_TRUE(filer::RuleForMenuItem(filer::kCmdTree, details).checked);
}

TEST(FileMenuRules, CopyingNamesAndFolderOrderFollowTheListing)
{
    using filer::MenuItemShown;
    filer::MenuContext emptyFolder;
    emptyFolder.availability = filer::kAvailListEmpty | filer::kAvailNothingSelected;
    filer::MenuContext nothingPicked;
    nothingPicked.availability = filer::kAvailNothingSelected;
    filer::MenuContext picked;
    filer::MenuContext searchList = picked;
    searchList.availability = filer::kAvailNoFolderOrder;
    const struct {
        const char* label;
        int command;
        const filer::MenuContext& context;
        MenuItemShown shown;
    } cases[] = {
        {"an empty folder has no names to copy", filer::kCmdCopyAllNames, emptyFolder, MenuItemShown::Greyed},
        {"nor selected ones", filer::kCmdCopySelectedNames, emptyFolder, MenuItemShown::Greyed},
        {"all names without a selection", filer::kCmdCopyAllNames, nothingPicked, MenuItemShown::Enabled},
        {"selected names need a selection", filer::kCmdCopySelectedNames, nothingPicked, MenuItemShown::Greyed},
        {"selected names of a selection", filer::kCmdCopySelectedNames, picked, MenuItemShown::Enabled},
        {"folder order where the listing has one", filer::kCmdFoldersByName, picked, MenuItemShown::Enabled},
        {"folder order not available", filer::kCmdFoldersByName, searchList, MenuItemShown::Greyed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filer::RuleForMenuItem(c.command, c.context).shown, c.shown) << c.label;
    filer::MenuContext byName = picked;
    byName.foldersByName = true;
    EXPECT_TRUE(filer::RuleForMenuItem(filer::kCmdFoldersByName, byName).checked);
    EXPECT_FALSE(filer::RuleForMenuItem(filer::kCmdFoldersByName, picked).checked);
}

TEST(FileMenuRules, ClipFolderItemsNameTheSelectionAndFollowTheFocus)
{
    using filer::MenuItemShown;
    const struct {
        const char* label;
        std::u16string name;
        std::u16string text;
    } texts[] = {
        {"one card", u"髙橋先生へ.pcu", u"髙橋先生へ.pcuを登録(&S)"},
        {"an ampersand in a name is no access key", u"山田&佐藤.pcu", u"山田&&佐藤.pcuを登録(&S)"},
        {"none or several", u"", u"選択されたオブジェクトを登録(&S)"},
    };
    for (const auto& t : texts)
        EXPECT_EQ(filer::RegisterSelectionText(t.name), t.text) << t.label;

    filer::MenuContext list;
    list.availability = filer::kAvailNoRegisterSelection;
    filer::MenuContext tree = list;
    tree.treeFocused = true;
    filer::MenuContext treeLocked;
    treeLocked.treeFocused = true;
    treeLocked.availability = filer::kAvailNoRegisterLocation;
    const struct {
        const char* label;
        int command;
        const filer::MenuContext& context;
        MenuItemShown shown;
    } cases[] = {
        {"nothing to register in the list", filer::kCmdRegisterSelection, list, MenuItemShown::Greyed},
        {"the tree registers its folder", filer::kCmdRegisterSelection, tree, MenuItemShown::Enabled},
        {"unless the location cannot be", filer::kCmdRegisterSelection, treeLocked, MenuItemShown::Greyed},
        {"the location", filer::kCmdRegisterLocation, list, MenuItemShown::Enabled},
        {"the location not available", filer::kCmdRegisterLocation, treeLocked, MenuItemShown::Greyed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filer::RuleForMenuItem(c.command, c.context).shown, c.shown) << c.label;
}

TEST(FileMenuRules, TheFourViewsOfTheViewMenu)
{
    using filer::MenuItemShown;
    filer::MenuContext viewer;
    viewer.viewMode = 4;
    filer::MenuContext noPanes = viewer;
    noPanes.viewMode = 2;
    noPanes.options = filer::kKeysNoPaneViews;
    filer::MenuContext foundFiles;  // a listing that offers neither pane
    foundFiles.availability = filer::kAvailNoViewer | filer::kAvailNoDocInfo | filer::kAvailNoDetailsView;
    const struct {
        const char* label;
        int command;
        const filer::MenuContext& context;
        MenuItemShown shown;
        bool checked;
    } cases[] = {
        {"the viewer list is the current view", filer::kCmdViewerView, viewer, MenuItemShown::Enabled, true},
        {"document information list beside it", filer::kCmdDocInfoView, viewer, MenuItemShown::Enabled, false},
        {"the list not current", filer::kCmdListView, viewer, MenuItemShown::Enabled, false},
        {"no panes: no document information list", filer::kCmdDocInfoView, noPanes, MenuItemShown::Removed, false},
        {"no panes: no viewer list", filer::kCmdViewerView, noPanes, MenuItemShown::Removed, false},
        {"no panes: details current", filer::kCmdDetailsView, noPanes, MenuItemShown::Enabled, true},
        {"viewer not available", filer::kCmdViewerView, foundFiles, MenuItemShown::Greyed, false},
        {"document information not available", filer::kCmdDocInfoView, foundFiles, MenuItemShown::Greyed, false},
        {"details not available", filer::kCmdDetailsView, foundFiles, MenuItemShown::Greyed, false},
        {"the list is", filer::kCmdListView, foundFiles, MenuItemShown::Enabled, true},
    };
    for (const auto& c : cases) {
        const filer::MenuItemRule rule = filer::RuleForMenuItem(c.command, c.context);
        EXPECT_EQ(rule.shown, c.shown) << c.label;
        if (rule.shown != MenuItemShown::Removed) {
            EXPECT_EQ(rule.checked, c.checked) << c.label;
        }
    }
}

TEST(ListRowsText, RowsOfCellsBecomeTabbedLines)
{
    const struct {
        const char* label;
        std::vector<std::vector<std::u16string>> rows;
        std::u16string text;
    } cases[] = {
        {"nothing", {}, u""},
        {"names only", {{u"年賀状2027.pcu"}, {u"ｶﾞｲﾄﾞ.pcu"}}, u"年賀状2027.pcu\r\nｶﾞｲﾄﾞ.pcu\r\n"},
        {"details: no tab after the last column",
         {{u"𠮷田家", u"", u"ﾌｧｲﾙ ﾌｫﾙﾀﾞ", u"2026/12/17 9:05"}, {u"髙橋.qnr", u"12KB", u"住所録", u"2026/12/01 18:30"}},
         u"𠮷田家\t\tﾌｧｲﾙ ﾌｫﾙﾀﾞ\t2026/12/17 9:05\r\n髙橋.qnr\t12KB\t住所録\t2026/12/01 18:30\r\n"},
        {"an empty name still ends its line", {{u""}}, u"\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filer::ListRowsText(c.rows), c.text) << c.label;
}

}  // namespace

namespace {

TEST(NamePattern, FilterOfTheTypeBox)
{
    const auto patterns = filer::SplitPatterns(u"*.pco; *.PCU ;;");
    ASSERT_EQ(patterns.size(), 2u);
    const struct {
        const char16_t* name;
        bool shown;
    } cases[] = {
        {u"三重県.pco", true}, {u"年賀状.PCO", true}, {u"案内.pcu", true}, {u"住所録.csv", false},
        {u"pco", false},       {u"写真.pco.bak", false}, {u"𠮷野.pco", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filer::MatchesAnyPattern(c.name, patterns), c.shown);
    EXPECT_TRUE(filer::MatchesAnyPattern(u"拡張子なし", {}));
    EXPECT_TRUE(filer::MatchesPattern(u"拡張子なし", u"*.*"));
    EXPECT_TRUE(filer::MatchesPattern(u"年賀状", u"年賀?.*"));
    EXPECT_TRUE(filer::MatchesPattern(u"年賀状2027.pco", u"年賀*2027*"));
    EXPECT_FALSE(filer::MatchesPattern(u"年賀", u"年賀?"));
    // Many stars against a long name end quickly.
    EXPECT_FALSE(filer::MatchesPattern(std::u16string(200, u'あ'), u"*あ*あ*あ*あ*あ*い"));
}

}  // namespace
