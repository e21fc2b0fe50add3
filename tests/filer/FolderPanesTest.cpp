// The folder tree and the folder box inside the file dialog: the tree follows
// the list and the list the tree, subfolders arrive when a folder is opened,
// files and folders dragged between list and tree move, the box offers the
// chain of folders and goes where it is told.
#include <gtest/gtest.h>

#include "FileDialogTestKit.h"
#include "FilerTestKit.h"
#include "WindowTestKit.h"
#include "filer/FileDropData.h"
#include "filer/FilerEnumWnd.h"
#include "framework/FwOleDataSource.h"
#include "uilib/accessibility/QxAccessibleBase.h"
#include "filer/QxFileOpenDialog.h"
#include "filer/core/FileDialogKeys.h"

using namespace filertest;
using filer::CQxFileBaseDialog;

namespace {

// An opened list's row follows the real pointer: where an earlier test left
// it, it could rest over the list and choose a row. It goes to the screen's
// far corner first.
void MovePointerOffTheDialog()
{
    const POINT corner{GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1};
    // The display server may drop a motion: it is sent again until the pointer is there.
    pctest::WaitUntil([&] {
        pctest::MoveMouse(corner);
        pctest::PumpFor(50);
        POINT at{};
        return GetCursorPos(&at) && at.x == corner.x && at.y == corner.y;
    }, 5000);
}

class FolderPanes : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadDialogMessages();
        ASSERT_TRUE(MakeFolder(dir / L"東京都"));
        ASSERT_TRUE(MakeFolder(dir / L"三重県"));
        ASSERT_TRUE(MakeFolder(dir / L"三重県\\津市"));
        ASSERT_TRUE(MakeFolder(dir / L"三重県\\𠮷田町"));
        ASSERT_TRUE(MakeFile(dir / L"三重県\\名簿.pco", "card"));
        ASSERT_TRUE(MakeFile(dir / L"年賀状.pco", "card"));
        filer::FileDialogOptions options;
        options.title = L"読込";
        options.startFolder = dir.Path();
        options.treeShownAtStart = true;
        options.options |= filer::kOptRememberNothing;
        run = std::make_unique<DialogRun>(std::make_unique<filer::CQxFileOpenDialog>(options));
        ASSERT_TRUE(run->WaitListing(dir.Path(), L"三重県"));
    }
    filer::CFilerFolderTree& Tree() { return (**run).Tree(); }
    int TreeFolder(const std::wstring& path) { return Tree().FindFolder(path); }
    bool WaitChildren(const std::wstring& path, const std::vector<std::wstring>& names)
    {
        return pctest::PumpUntil([&] {
            const int f = TreeFolder(path);
            return f >= 0 && Tree().ShownChildren(f) == names;
        }, 20000);
    }
    // Operations the tests make fail on purpose say so in a message box.
    MessageAnswers failures{1};
    Scratch dir;
    std::unique_ptr<DialogRun> run;
};

TEST_F(FolderPanes, TheTreeFollowsTheList)
{
    const int folder = TreeFolder(dir.Path());
    ASSERT_GE(folder, 0);
    EXPECT_EQ(Tree().SelectedFolder(), folder);
    // Its subfolders come in, sorted, once read.
    ASSERT_TRUE(WaitChildren(dir.Path(), {L"三重県", L"東京都"}));
    (**run).Listing()->BrowsePath(dir / L"三重県\\津市");
    ASSERT_TRUE(pctest::PumpUntil([&] { return Tree().SelectedFolder() >= 0 &&
                                               Tree().FolderPath(Tree().SelectedFolder()) == dir / L"三重県\\津市"; }, 20000));
    ASSERT_TRUE(WaitChildren(dir / L"三重県", {L"津市", L"𠮷田町"}));
}

TEST_F(FolderPanes, TheListFollowsTheTree)
{
    ASSERT_TRUE(WaitChildren(dir.Path(), {L"三重県", L"東京都"}));
    HWND tree = run->Item(CQxFileBaseDialog::kIdTree);
    // A selection made by the program's user (not by the listing) lists at once.
    TreeView_SelectItem(tree, Tree().Folder(TreeFolder(dir / L"三重県")).item);
    ASSERT_TRUE(run->WaitListing(dir / L"三重県", L"名簿.pco"));
    // The keyboard waits for the last move.
    SetFocus(tree);
    SendMessageW(tree, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ((**run).CurrentFolder(), dir / L"三重県");
    ASSERT_TRUE(run->WaitListing(dir.Path(), L"年賀状.pco"));
    // Leaving the tree lists what it shows at once.
    SendMessageW(tree, WM_KEYDOWN, VK_DOWN, 0);
    SetFocus(run->Item(CQxFileBaseDialog::kIdList));
    EXPECT_EQ((**run).CurrentFolder(), dir / L"三重県");
}

TEST_F(FolderPanes, ExpandingWaitsForTheSubfolders)
{
    ASSERT_TRUE(WaitChildren(dir.Path(), {L"三重県", L"東京都"}));
    const int mie = TreeFolder(dir / L"三重県");
    HWND tree = run->Item(CQxFileBaseDialog::kIdTree);
    EXPECT_FALSE(Tree().Folder(mie).childrenLoaded);
    TreeView_Expand(tree, Tree().Folder(mie).item, TVE_EXPAND);
    EXPECT_TRUE(Tree().ShownChildren(mie).empty());  // nothing until read
    ASSERT_TRUE(WaitChildren(dir / L"三重県", {L"津市", L"𠮷田町"}));
    EXPECT_TRUE(TreeView_GetItemState(tree, Tree().Folder(mie).item, TVIS_EXPANDED) & TVIS_EXPANDED);
    // A folder made since shows once the folder is read again.
    ASSERT_TRUE(MakeFolder(dir / L"三重県\\伊勢市"));
    Tree().ReloadFolder(dir / L"三重県");
    ASSERT_TRUE(WaitChildren(dir / L"三重県", {L"伊勢市", L"津市", L"𠮷田町"}));
}

TEST_F(FolderPanes, RenameInTheTree)
{
    MessageAnswers answers(1);
    ASSERT_TRUE(WaitChildren(dir.Path(), {L"三重県", L"東京都"}));
    HWND tree = run->Item(CQxFileBaseDialog::kIdTree);
    TreeView_SelectItem(tree, Tree().Folder(TreeFolder(dir / L"東京都")).item);
    ASSERT_TRUE(run->WaitListing(dir / L"東京都"));
    ASSERT_TRUE(Tree().BeginRename());
    HWND edit = TreeView_GetEditControl(tree);
    ASSERT_NE(edit, nullptr);
    SetWindowTextW(edit, L"東京都23区");
    SendMessageW(edit, WM_CHAR, VK_RETURN, 0);  // Enter ends the edit, not the dialog
    EXPECT_FALSE((**run).Ended());
    ASSERT_TRUE(WaitChildren(dir.Path(), {L"三重県", L"東京都23区"}));
    EXPECT_TRUE(PathExists(dir / L"東京都23区"));
    // The list follows the folder it was showing to its new name.
    ASSERT_TRUE(pctest::PumpUntil([&] { return (**run).CurrentFolder() == dir / L"東京都23区"; }, 20000));
    pctest::PumpFor(300);
    EXPECT_TRUE(answers.asked.empty()) << answers.asked.front();  // renamed once, nothing to report
}

TEST_F(FolderPanes, DragFromTheListOntoTheTree)
{
    ASSERT_TRUE(WaitChildren(dir.Path(), {L"三重県", L"東京都"}));
    HWND list = run->Item(CQxFileBaseDialog::kIdList);
    HWND tree = run->Item(CQxFileBaseDialog::kIdTree);
    TreeView_Expand(tree, Tree().Folder(TreeFolder(dir.Path())).item, TVE_EXPAND);
    const int index = run->ListIndex(L"年賀状.pco");
    ASSERT_GE(index, 0);
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    ListView_SetItemState(list, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SetFocus(list);
    NMLISTVIEW begin{};
    begin.hdr = {list, UINT_PTR(CQxFileBaseDialog::kIdList), UINT(LVN_BEGINDRAG)};
    begin.iItem = index;
    SendMessageW(run->Hwnd(), WM_NOTIFY, begin.hdr.idFrom, reinterpret_cast<LPARAM>(&begin));
    RECT item{};
    TreeView_GetItemRect(tree, Tree().Folder(TreeFolder(dir / L"東京都")).item, &item, TRUE);
    POINT p{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    MapWindowPoints(tree, list, &p, 1);  // the list holds the mouse
    SendMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    EXPECT_EQ(TreeView_GetDropHilight(tree), Tree().Folder(TreeFolder(dir / L"東京都")).item);
    SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    EXPECT_EQ(TreeView_GetDropHilight(tree), nullptr);
    ASSERT_TRUE(pctest::PumpUntil([&] { return PathExists(dir / L"東京都\\年賀状.pco"); }, 20000));
    EXPECT_EQ(ReadText(dir / L"東京都\\年賀状.pco"), "card");
    ASSERT_TRUE(pctest::PumpUntil([&] { return run->ListIndex(L"年賀状.pco") < 0; }, 20000));
}

TEST_F(FolderPanes, DragAFolderOfTheTreeIntoAnother)
{
    (**run).Listing()->BrowsePath(dir / L"三重県");
    ASSERT_TRUE(WaitChildren(dir / L"三重県", {L"津市", L"𠮷田町"}));
    ASSERT_TRUE(WaitChildren(dir.Path(), {L"三重県", L"東京都"}));
    HWND tree = run->Item(CQxFileBaseDialog::kIdTree);
    NMTREEVIEWW begin{};
    begin.hdr = {tree, UINT_PTR(CQxFileBaseDialog::kIdTree), UINT(TVN_BEGINDRAGW)};
    begin.itemNew.hItem = Tree().Folder(TreeFolder(dir / L"三重県\\𠮷田町")).item;
    begin.itemNew.mask = TVIF_HANDLE;
    SendMessageW(run->Hwnd(), WM_NOTIFY, begin.hdr.idFrom, reinterpret_cast<LPARAM>(&begin));
    RECT item{};
    TreeView_GetItemRect(tree, Tree().Folder(TreeFolder(dir / L"東京都")).item, &item, TRUE);
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    SendMessageW(tree, WM_MOUSEMOVE, MK_LBUTTON, at);
    SendMessageW(tree, WM_LBUTTONUP, 0, at);
    ASSERT_TRUE(pctest::PumpUntil([&] { return PathExists(dir / L"東京都\\𠮷田町"); }, 20000));
    ASSERT_TRUE(WaitChildren(dir / L"三重県", {L"津市"}));
    TreeView_Expand(tree, Tree().Folder(TreeFolder(dir / L"東京都")).item, TVE_EXPAND);
    ASSERT_TRUE(WaitChildren(dir / L"東京都", {L"𠮷田町"}));
    // A folder is never dropped into itself or below it.
    EXPECT_FALSE((**run).Listing()->DropPaths({dir / L"三重県"}, dir / L"三重県\\津市", false));
}

TEST_F(FolderPanes, TheFolderBoxOffersTheChainAndGoesThere)
{
    (**run).Listing()->BrowsePath(dir / L"三重県\\津市");
    HWND box = run->Item(CQxFileBaseDialog::kIdPlaces);
    wchar_t text[MAX_PATH] = {};
    // Closed, it holds the folder listed.
    ASSERT_TRUE(pctest::PumpUntil([&] {
        text[0] = 0;
        SendMessageW(box, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
        return SendMessageW(box, CB_GETCOUNT, 0, 0) == 1 && std::wstring(text) == L"津市";
    }, 20000));
    EXPECT_EQ(SendMessageW(box, CB_GETLBTEXTLEN, 0, 0), 2);
    SendMessageW(box, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"津市");
    EXPECT_EQ(SendMessageW(box, CB_GETLBTEXTLEN, 99, 0), -1);
    // Opened: the chain down to 津市, the current one selected.
    MovePointerOffTheDialog();
    SendMessageW(box, CB_SHOWDROPDOWN, TRUE, 0);
    // The box fills its places as it opens; a busy machine may read it while
    // the list and its selection are still being made.
    int count = 0, current = -1;
    EXPECT_TRUE(pctest::PumpUntil([&] {
        count = int(SendMessageW(box, CB_GETCOUNT, 0, 0));
        current = int(SendMessageW(box, CB_GETCURSEL, 0, 0));
        text[0] = 0;
        if (current >= 0 && SendMessageW(box, CB_GETLBTEXTLEN, WPARAM(current), 0) < MAX_PATH)
            SendMessageW(box, CB_GETLBTEXT, WPARAM(current), reinterpret_cast<LPARAM>(text));
        return std::wstring(text) == L"津市";
    }, 5000)) << "the selected place reads " << testing::PrintToString(std::wstring(text));
    ASSERT_GT(count, 3);
    ASSERT_GT(current, 0);
    SendMessageW(box, CB_GETLBTEXT, WPARAM(current - 1), reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"三重県");
    pctest::Capture shot = pctest::CaptureWithPopups(run->Hwnd(), {});
    pctest::SaveScreenshot(shot, "filer-tree-and-places");
    // Choosing 三重県 goes there; closing on the current one goes nowhere.
    SendMessageW(box, CB_SETCURSEL, WPARAM(current - 1), 0);
    SendMessageW(box, CB_SHOWDROPDOWN, FALSE, 0);
    ASSERT_TRUE(run->WaitListing(dir / L"三重県", L"名簿.pco"));
    // Backspace in the closed box goes up; Down opens it.
    SetFocus(box);
    SendMessageW(box, WM_KEYDOWN, VK_BACK, 0);
    ASSERT_TRUE(run->WaitListing(dir.Path(), L"年賀状.pco"));
    SendMessageW(box, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_TRUE(SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0));
    SendMessageW(box, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_EQ((**run).CurrentFolder(), dir.Path());
}

// With the menu bar shown the window is taller by the menu, the controls
// keep their places, and a folder clicked in the opened folder box is the
// one listed (not the one above or below it).
TEST_F(FolderPanes, WithTheMenuBarTheFolderBoxGoesWhereItIsClicked)
{
    RECT client{}, window{}, box{};
    GetClientRect(run->Hwnd(), &client);
    GetWindowRect(run->Hwnd(), &window);
    HWND places = run->Item(CQxFileBaseDialog::kIdPlaces);
    GetWindowRect(places, &box);
    const POINT boxInClient = [&] {
        POINT p{box.left, box.top};
        ScreenToClient(run->Hwnd(), &p);
        return p;
    }();
    ASSERT_TRUE((**run).RunCommand(filer::kCmdMenuBar));
    ASSERT_TRUE((**run).IsMenuBarShown());
    HMENU bar = GetMenu(run->Hwnd());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetMenuItemCount(bar), 2);
    RECT clientNow{}, windowNow{};
    GetClientRect(run->Hwnd(), &clientNow);
    GetWindowRect(run->Hwnd(), &windowNow);
    EXPECT_EQ(clientNow.bottom, client.bottom);
    EXPECT_GT(windowNow.bottom - windowNow.top, window.bottom - window.top);
    GetWindowRect(places, &box);
    POINT p{box.left, box.top};
    ScreenToClient(run->Hwnd(), &p);
    EXPECT_EQ(p.x, boxInClient.x);
    EXPECT_EQ(p.y, boxInClient.y);
    pctest::PumpFor(100);
    pctest::SaveScreenshot(pctest::CaptureClient(run->Hwnd()), "filer-menu-bar");

    (**run).Listing()->BrowsePath(dir / L"三重県\\津市");
    ASSERT_TRUE(pctest::PumpUntil([&] { return (**run).Places().CurrentName() == L"津市"; }, 20000));
    MovePointerOffTheDialog();
    SendMessageW(places, CB_SHOWDROPDOWN, TRUE, 0);
    pctest::PumpPending();
    const int current = int(SendMessageW(places, CB_GETCURSEL, 0, 0));
    ASSERT_GT(current, 0);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(places, &info));
    RECT item{};
    ASSERT_NE(SendMessageW(info.hwndList, LB_GETITEMRECT, WPARAM(current - 1), reinterpret_cast<LPARAM>(&item)), LB_ERR);
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    SendMessageW(info.hwndList, WM_MOUSEMOVE, 0, at);
    SendMessageW(info.hwndList, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(info.hwndList, WM_LBUTTONUP, 0, at);
    pctest::PumpPending();
    if (SendMessageW(places, CB_GETDROPPEDSTATE, 0, 0))
        SendMessageW(places, CB_SHOWDROPDOWN, FALSE, 0);
    ASSERT_TRUE(run->WaitListing(dir / L"三重県", L"名簿.pco"));

    // The menu bar's items follow the dialog: the tree is checked.
    HMENU view = GetSubMenu(bar, 1);
    SendMessageW(run->Hwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(view), MAKELPARAM(1, FALSE));
    EXPECT_EQ(GetMenuState(view, filer::kCmdTree, MF_BYCOMMAND) & MF_CHECKED, UINT(MF_CHECKED));
    EXPECT_EQ(GetMenuState(view, filer::kCmdStatusBar, MF_BYCOMMAND) & MF_CHECKED, UINT(MF_CHECKED));
    // Hidden again, the window is as before.
    ASSERT_TRUE((**run).RunCommand(filer::kCmdMenuBar));
    EXPECT_FALSE((**run).IsMenuBarShown());
    GetWindowRect(run->Hwnd(), &windowNow);
    EXPECT_EQ(windowNow.bottom - windowNow.top, window.bottom - window.top);
}

TEST_F(FolderPanes, TheStatusBarHidesAndTheWindowShrinksByItsHeight)
{
    HWND status = run->Item(CQxFileBaseDialog::kIdStatusBar);
    ASSERT_NE(status, nullptr);
    RECT bar{}, window{}, ok{}, list{};
    GetWindowRect(run->Item(CQxFileBaseDialog::kIdList), &list);
    GetWindowRect(status, &bar);
    GetWindowRect(run->Hwnd(), &window);
    GetWindowRect(run->Item(IDOK), &ok);
    ASSERT_TRUE((**run).IsStatusBarShown());
    ASSERT_TRUE((**run).RunCommand(filer::kCmdStatusBar));
    EXPECT_FALSE((**run).IsStatusBarShown());
    RECT windowNow{}, okNow{};
    GetWindowRect(run->Hwnd(), &windowNow);
    GetWindowRect(run->Item(IDOK), &okNow);
    EXPECT_EQ(windowNow.bottom - windowNow.top, window.bottom - window.top - (bar.bottom - bar.top));
    EXPECT_EQ(okNow.top - windowNow.top, ok.top - window.top);  // OK keeps its place from the top
    RECT listNow{};
    GetWindowRect(run->Item(CQxFileBaseDialog::kIdList), &listNow);
    EXPECT_EQ(listNow.bottom - listNow.top, list.bottom - list.top);  // the list keeps its height
    ASSERT_TRUE((**run).RunCommand(filer::kCmdStatusBar));
    EXPECT_TRUE((**run).IsStatusBarShown());
    GetWindowRect(run->Hwnd(), &windowNow);
    EXPECT_EQ(windowNow.bottom - windowNow.top, window.bottom - window.top);
}

// The panes with OLE running, as in the program: other programs can drop
// files on them.
class PanesWithOle : public FolderPanes {
protected:
    void SetUp() override
    {
        ole = SUCCEEDED(OleInitialize(nullptr));
        ASSERT_TRUE(ole);
        FolderPanes::SetUp();
    }
    void TearDown() override
    {
        run.reset();
        if (ole)
            OleUninitialize();
    }
    // What another program offers: the paths as CF_HDROP, or only text.
    static CFwOleDataSource* Offer(const std::vector<std::wstring>& paths)
    {
        auto* source = new CFwOleDataSource;
        source->CacheGlobal(CF_HDROP, filer::MakeFileDropBlock(paths));
        return source;
    }
    static POINTL Centre(HWND window, const RECT& r)
    {
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(window, &p);
        return {p.x, p.y};
    }
    POINTL TreeFolderPoint(const std::wstring& path)
    {
        RECT item{};
        TreeView_GetItemRect(run->Item(CQxFileBaseDialog::kIdTree), Tree().Folder(TreeFolder(path)).item, &item, TRUE);
        return Centre(run->Item(CQxFileBaseDialog::kIdTree), item);
    }
    POINTL ListFreeSpace()
    {
        HWND list = run->Item(CQxFileBaseDialog::kIdList);
        RECT client{};
        GetClientRect(list, &client);
        POINT p{client.right - 8, client.bottom - 8};
        ClientToScreen(list, &p);
        return {p.x, p.y};
    }
    bool ole = false;
    Scratch outside;
};

TEST_F(PanesWithOle, FilesFromAnotherProgramLandWhereDropped)
{
    ASSERT_TRUE(MakeFile(outside / L"𠮷田家.pcu", "yoshida"));
    ASSERT_TRUE(MakeFile(outside / L"ｶﾞｲﾄﾞ.txt", "guide"));
    IDropTarget* list = (**run).List().DropTarget();
    IDropTarget* tree = Tree().DropTarget();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(WaitChildren(dir.Path(), {L"三重県", L"東京都"}));
    TreeView_Expand(run->Item(CQxFileBaseDialog::kIdTree), Tree().Folder(TreeFolder(dir.Path())).item, TVE_EXPAND);

    // Onto the list's free space with Ctrl: copied into the folder listed.
    CFwOleDataSource* copy = Offer({outside / L"𠮷田家.pcu"});
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(list->DragEnter(copy->GetDataObject(), MK_LBUTTON | MK_CONTROL, ListFreeSpace(), &effect), S_OK);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_COPY));
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(list->Drop(copy->GetDataObject(), MK_CONTROL, ListFreeSpace(), &effect), S_OK);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_COPY));
    ASSERT_TRUE(run->WaitListing(dir.Path(), L"𠮷田家.pcu"));
    EXPECT_EQ(ReadText(dir / L"𠮷田家.pcu"), "yoshida");
    EXPECT_EQ(ReadText(outside / L"𠮷田家.pcu"), "yoshida");
    copy->ComRelease();

    // Onto a folder of the tree without Ctrl: moved there; the source is
    // told the move is done, so it never deletes anything itself.
    CFwOleDataSource* move = Offer({outside / L"ｶﾞｲﾄﾞ.txt"});
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    const POINTL tokyo = TreeFolderPoint(dir / L"東京都");
    ASSERT_EQ(tree->DragEnter(move->GetDataObject(), MK_LBUTTON, tokyo, &effect), S_OK);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_MOVE));
    EXPECT_EQ(TreeView_GetDropHilight(run->Item(CQxFileBaseDialog::kIdTree)), Tree().Folder(TreeFolder(dir / L"東京都")).item);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(run->Hwnd(), {}), "filer-drop-from-outside");
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(tree->Drop(move->GetDataObject(), 0, tokyo, &effect), S_OK);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(TreeView_GetDropHilight(run->Item(CQxFileBaseDialog::kIdTree)), nullptr);
    ASSERT_TRUE(pctest::PumpUntil([&] { return PathExists(dir / L"東京都\\ｶﾞｲﾄﾞ.txt"); }, 20000));
    EXPECT_EQ(ReadText(dir / L"東京都\\ｶﾞｲﾄﾞ.txt"), "guide");
    ASSERT_TRUE(pctest::PumpUntil([&] { return !PathExists(outside / L"ｶﾞｲﾄﾞ.txt"); }, 20000));
    move->ComRelease();

    // A source that allows only copying gets a copy even without Ctrl.
    ASSERT_TRUE(MakeFile(outside / L"髙橋.pcu", "takahashi"));
    CFwOleDataSource* copyOnly = Offer({outside / L"髙橋.pcu"});
    effect = DROPEFFECT_COPY;
    ASSERT_EQ(tree->Drop(copyOnly->GetDataObject(), 0, tokyo, &effect), S_OK);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_COPY));
    ASSERT_TRUE(pctest::PumpUntil([&] { return PathExists(dir / L"東京都\\髙橋.pcu"); }, 20000));
    EXPECT_TRUE(PathExists(outside / L"髙橋.pcu"));
    copyOnly->ComRelease();
}

TEST_F(PanesWithOle, ADropNeverReplacesOrLeavesTheFolder)
{
    ASSERT_TRUE(MakeFile(outside / L"年賀状.pco", "outside card"));
    IDropTarget* list = (**run).List().DropTarget();
    ASSERT_NE(list, nullptr);
    // A file of the same name stays as it is, and so does the one dropped;
    // a bare name in the block is not taken from wherever the program stands.
    CFwOleDataSource* same = Offer({outside / L"年賀状.pco", L"..\\年賀状.pco", L""});
    EXPECT_EQ(filer::ReadDroppedFiles(same->GetDataObject()), std::vector<std::wstring>{outside / L"年賀状.pco"});
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(list->Drop(same->GetDataObject(), 0, ListFreeSpace(), &effect), S_OK);
    pctest::PumpFor(500);
    EXPECT_EQ(ReadText(dir / L"年賀状.pco"), "card");
    EXPECT_EQ(ReadText(outside / L"年賀状.pco"), "outside card");
    same->ComRelease();

    // Onto a file of the list: nowhere to land.
    RECT item{};
    HWND listWindow = run->Item(CQxFileBaseDialog::kIdList);
    ListView_GetItemRect(listWindow, run->ListIndex(L"年賀状.pco"), &item, LVIR_LABEL);
    CFwOleDataSource* onFile = Offer({outside / L"年賀状.pco"});
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(list->DragEnter(onFile->GetDataObject(), MK_LBUTTON, Centre(listWindow, item), &effect), S_OK);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE));
    list->DragLeave();
    onFile->ComRelease();

    // Text alone is no file.
    auto* text = new CFwOleDataSource;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 8);
    text->CacheGlobal(CF_TEXT, block);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(list->DragEnter(text->GetDataObject(), MK_LBUTTON, ListFreeSpace(), &effect), S_OK);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE));
    list->DragLeave();
    text->ComRelease();
}

TEST(FileDropBlock, LongAndJapanesePathsComeBackWhole)
{
    std::wstring deep = L"C:\\年賀状";
    for (int i = 0; i < 30; ++i)
        deep += L"\\𠮷田家と髙橋家の住所録";
    const std::vector<std::wstring> paths = {deep + L"\\ｶﾞｲﾄﾞ.txt", L"D:\\年賀状2027.pcu", L"\\\\server\\share\\三重県.csv"};
    ASSERT_GT(paths[0].size(), 300u);
    auto* source = new CFwOleDataSource;
    source->CacheGlobal(CF_HDROP, filer::MakeFileDropBlock(paths));
    EXPECT_TRUE(filer::OffersFiles(source->GetDataObject()));
    EXPECT_EQ(filer::ReadDroppedFiles(source->GetDataObject()), paths);
    source->ComRelease();
}

TEST_F(FolderPanes, TheFolderBoxReadsAsTheFolderShown)
{
    if (!IsAccessibilityAvailable())
        GTEST_SKIP() << "no accessibility library";
    (**run).Listing()->BrowsePath(dir / L"三重県\\𠮷田町");
    HWND box = run->Item(CQxFileBaseDialog::kIdPlaces);
    ASSERT_TRUE(pctest::PumpUntil([&] { return (**run).Places().CurrentName() == L"𠮷田町"; }, 20000));
    IAccessible* object = nullptr;
    ASSERT_EQ(CallAccessibleObjectFromWindow(box, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                             reinterpret_cast<void**>(&object)),
              S_OK);
    BSTR value = nullptr;
    ASSERT_EQ(object->get_accValue(ChildIdVariant(0), &value), S_OK);
    EXPECT_EQ(std::wstring(value ? value : L""), L"𠮷田町");
    SysFreeString(value);
    VARIANT missing;
    VariantInit(&missing);
    missing.vt = VT_ERROR;
    missing.scode = DISP_E_PARAMNOTFOUND;
    value = nullptr;
    EXPECT_EQ(object->get_accValue(missing, &value), S_OK);  // left out: the box itself
    SysFreeString(value);
    EXPECT_EQ(object->get_accValue(ChildIdVariant(99), &value), E_INVALIDARG);
    EXPECT_EQ(object->get_accValue(ChildIdVariant(0), nullptr), E_INVALIDARG);
    object->Release();
}

}  // namespace
