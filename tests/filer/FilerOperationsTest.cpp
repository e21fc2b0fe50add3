// File operations from the list: rename through the label editor, delete,
// copy and move by dragging onto a folder, cut and paste; a name from
// outside never reaches beyond its folder and nothing is overwritten.
#include <gtest/gtest.h>

#include <functional>

#include "FilerTestKit.h"
#include "WindowTestKit.h"
#include "viewsupport/win/FileOperations.h"

using namespace filertest;

namespace {

// Drags the selection onto the item at target as the list would see it:
// the control's begin-drag report, the mouse moving over, the button let go.
void DragSelectionOnto(FilerHost& host, int target, bool copy)
{
    NMLISTVIEW begin{};
    begin.hdr = {host.List(), UINT_PTR(kListId), UINT(LVN_BEGINDRAG)};
    begin.iItem = ListView_GetNextItem(host.List(), -1, LVNI_SELECTED);
    SendMessageW(host.Owner(), WM_NOTIFY, kListId, reinterpret_cast<LPARAM>(&begin));
    const POINT p = host.ItemCentre(target);
    pctest::SetKeyHeld(VK_CONTROL, copy);
    SendMessageW(host.List(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    EXPECT_EQ(ListView_GetItemState(host.List(), target, LVIS_DROPHILITED), UINT(LVIS_DROPHILITED));
    SendMessageW(host.List(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    pctest::SetKeyHeld(VK_CONTROL, false);
}

class FilerOperations : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeFile(dir / L"年賀状2027.pco", "card"));
        ASSERT_TRUE(MakeFile(dir / L"住所録.csv", "book"));
        ASSERT_TRUE(MakeFolder(dir / L"保存先"));
        ASSERT_TRUE(host.BrowseAndWait(dir.Path()));
    }
    // Runs a step that starts an operation and waits for its new listing.
    void RunAndWait(const std::function<bool()>& step)
    {
        const int done = host.operationsDone;
        const int idle = host.idleCount;
        ASSERT_TRUE(step());
        ASSERT_TRUE(pctest::PumpUntil([&] { return host.operationsDone > done && host.idleCount > idle; }, 20000));
    }
    Scratch dir;
    FilerHost host;
};

TEST_F(FilerOperations, RenameThroughTheLabelEditor)
{
    host.SelectOnly({host.IndexOf(L"年賀状2027.pco")});
    RunAndWait([&] {
        if (!host.Listing().BeginRename())
            return false;
        HWND edit = ListView_GetEditControl(host.List());
        if (!edit)
            return false;
        SetWindowTextW(edit, L"年賀状２０２７（三重県）.pco");
        SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
        SendMessageW(edit, WM_CHAR, L'\r', 0);
        return true;
    });
    EXPECT_EQ(host.lastResult, S_OK);
    EXPECT_EQ(ReadText(dir / L"年賀状２０２７（三重県）.pco"), "card");
    EXPECT_FALSE(PathExists(dir / L"年賀状2027.pco"));
    EXPECT_GE(host.IndexOf(L"年賀状２０２７（三重県）.pco"), 0);
}

TEST_F(FilerOperations, RenameRefusesNamesThatLeaveTheFolderOrReplaceAFile)
{
    const struct {
        const wchar_t* name;
        HRESULT result;
    } cases[] = {
        {L"..\\逃げた.pco", qn::vda::kInvalidName},
        {L"保存先\\中へ.pco", qn::vda::kInvalidName},
        {L"CON.pco", qn::vda::kInvalidName},
        {L"..", qn::vda::kInvalidName},
        {L"住所録.csv", qn::vda::kAlreadyExists},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.name));
        const int index = host.IndexOf(L"年賀状2027.pco");
        ASSERT_GE(index, 0);
        RunAndWait([&] { return host.Listing().RenameItem(index, c.name); });
        EXPECT_EQ(host.lastResult, c.result);
        EXPECT_EQ(ReadText(dir / L"年賀状2027.pco"), "card");
        EXPECT_EQ(ReadText(dir / L"住所録.csv"), "book");
    }
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    EXPECT_FALSE(PathExists(std::wstring(temp) + L"逃げた.pco"));
    EXPECT_FALSE(PathExists(dir / L"保存先\\中へ.pco"));
}

TEST_F(FilerOperations, DeleteTakesTheSelectionOnly)
{
    host.SelectOnly({host.IndexOf(L"住所録.csv")});
    RunAndWait([&] { return host.Listing().DeleteSelection(); });
    EXPECT_EQ(host.lastResult, S_OK);
    EXPECT_FALSE(PathExists(dir / L"住所録.csv"));
    EXPECT_EQ(ReadText(dir / L"年賀状2027.pco"), "card");
    EXPECT_EQ(host.IndexOf(L"住所録.csv"), -1);
    // The up entry alone is never deleted (it names the parent folder).
    host.SelectOnly({0});
    EXPECT_FALSE(host.Listing().DeleteSelection());
    EXPECT_TRUE(PathExists(dir.Path()));
}

TEST_F(FilerOperations, DragOntoAFolderMovesOrCopiesWithCtrl)
{
    host.SelectOnly({host.IndexOf(L"年賀状2027.pco")});
    RunAndWait([&] {
        DragSelectionOnto(host, host.IndexOf(L"保存先"), true);
        return true;
    });
    EXPECT_EQ(host.lastResult, S_OK);
    EXPECT_EQ(ReadText(dir / L"保存先\\年賀状2027.pco"), "card");
    EXPECT_EQ(ReadText(dir / L"年賀状2027.pco"), "card");

    host.SelectOnly({host.IndexOf(L"住所録.csv")});
    RunAndWait([&] {
        DragSelectionOnto(host, host.IndexOf(L"保存先"), false);
        return true;
    });
    EXPECT_EQ(host.lastResult, S_OK);
    EXPECT_EQ(ReadText(dir / L"保存先\\住所録.csv"), "book");
    EXPECT_FALSE(PathExists(dir / L"住所録.csv"));
    EXPECT_EQ(host.IndexOf(L"住所録.csv"), -1);
}

TEST_F(FilerOperations, MoveNeverReplacesAFileOfTheSameName)
{
    ASSERT_TRUE(MakeFile(dir / L"保存先\\住所録.csv", "older"));
    host.SelectOnly({host.IndexOf(L"住所録.csv")});
    RunAndWait([&] {
        DragSelectionOnto(host, host.IndexOf(L"保存先"), false);
        return true;
    });
    EXPECT_EQ(host.lastResult, qn::vda::kAlreadyExists);
    EXPECT_EQ(ReadText(dir / L"住所録.csv"), "book");
    EXPECT_EQ(ReadText(dir / L"保存先\\住所録.csv"), "older");
}

TEST_F(FilerOperations, DragOntoTheUpEntryMovesToTheParentAndAFolderNeverIntoItself)
{
    host.SelectOnly({host.IndexOf(L"保存先")});
    // Over itself nothing lights up, and letting go there does nothing.
    NMLISTVIEW begin{};
    begin.hdr = {host.List(), UINT_PTR(kListId), UINT(LVN_BEGINDRAG)};
    SendMessageW(host.Owner(), WM_NOTIFY, kListId, reinterpret_cast<LPARAM>(&begin));
    const POINT self = host.ItemCentre(host.IndexOf(L"保存先"));
    SendMessageW(host.List(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(self.x, self.y));
    EXPECT_EQ(ListView_GetItemState(host.List(), host.IndexOf(L"保存先"), LVIS_DROPHILITED), 0u);
    const int done = host.operationsDone;
    SendMessageW(host.List(), WM_LBUTTONUP, 0, MAKELPARAM(self.x, self.y));
    pctest::PumpFor(200);
    EXPECT_EQ(host.operationsDone, done);
    EXPECT_EQ(GetCapture(), nullptr);

    Scratch outer;
    ASSERT_TRUE(MakeFolder(outer / L"子"));
    ASSERT_TRUE(MakeFile(outer / L"子\\はがき.pco", "child"));
    ASSERT_TRUE(host.BrowseAndWait(outer / L"子"));
    host.SelectOnly({host.IndexOf(L"はがき.pco")});
    RunAndWait([&] {
        DragSelectionOnto(host, 0, false);
        return true;
    });
    EXPECT_EQ(host.lastResult, S_OK);
    EXPECT_EQ(ReadText(outer / L"はがき.pco"), "child");
}

TEST_F(FilerOperations, AFolderNeverGoesIntoItself)
{
    ASSERT_TRUE(MakeFolder(dir / L"保存先\\下"));
    const std::wstring folder = dir / L"保存先";
    for (const std::wstring& target : {folder, folder + L"\\下"}) {
        EXPECT_EQ(qn::vda::MoveItems({folder}, target), E_INVALIDARG) << Narrow(target);
        EXPECT_EQ(qn::vda::CopyItems({folder}, target), E_INVALIDARG) << Narrow(target);
    }
    EXPECT_TRUE(PathExists(dir / L"保存先\\下"));
    EXPECT_FALSE(PathExists(dir / L"保存先\\下\\保存先"));
}

TEST_F(FilerOperations, CutAndPasteIntoASelectedFolder)
{
    host.SelectOnly({host.IndexOf(L"年賀状2027.pco")});
    ASSERT_TRUE(host.Listing().CutSelection());
    EXPECT_EQ(ListView_GetItemState(host.List(), host.IndexOf(L"年賀状2027.pco"), LVIS_CUT), UINT(LVIS_CUT));
    host.SelectOnly({host.IndexOf(L"保存先")});
    RunAndWait([&] { return host.Listing().Paste(true); });
    EXPECT_EQ(host.lastResult, S_OK);
    EXPECT_EQ(ReadText(dir / L"保存先\\年賀状2027.pco"), "card");
    EXPECT_FALSE(PathExists(dir / L"年賀状2027.pco"));
    // What was cut is pasted once.
    EXPECT_FALSE(host.Listing().Paste(false));
}

TEST_F(FilerOperations, NewFolderTakesTheNextFreeName)
{
    RunAndWait([&] { return host.Listing().NewFolder(); });
    RunAndWait([&] { return host.Listing().NewFolder(); });
    EXPECT_GE(host.IndexOf(L"新しいフォルダー"), 0);
    EXPECT_GE(host.IndexOf(L"新しいフォルダー (2)"), 0);
}

}  // namespace
