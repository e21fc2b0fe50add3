// The paper underlay dialog on a postcard: it opens on the standard
// underlay; a picture chosen in a folder named 𠮷田家の写真 (Enter on it)
// becomes the card's underlay and closes the dialog; OK with no picture
// chosen says so and stays open; the standard underlay chosen again clears
// the picture; the dialog comes back at the size and on the tab it was left.
#include "print/PaperUnderlayDlg.h"
#include "print/PrintProfiles.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PrintTestSupport.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "card/design/UnderlayBrowserPage.h"
#include "framework/String.h"
#include "imageviewer/ImageViewer.h"
#include "uilib/dialog/QxMessageDialog.h"
#include "uilib/text/WideString.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

namespace fs = std::filesystem;

struct UnderlayScript {
    CPaperUnderlayDlg* dialog = nullptr;
    bool startedStandard = false;
    bool tabsHiddenAtStart = false;
    bool tabsShownForPicture = false;
    std::wstring picture;      // chosen by Enter in the folder page; empty: none
    bool pressOkWithout = false;
    bool stillOpenAfterOk = false;
    bool chooseStandard = false;
    bool stillOpenAfterChoice = false;  // seen a moment after Enter
    SIZE grow{};               // the user's resize before closing
    RECT closedAt{};
    int tabShown = -1;
    std::string screenshot;
};
UnderlayScript g_script;
std::vector<std::wstring> g_boxes;

void RecordBox(HWND box, const MessageBoxData& data)
{
    std::wstring text;
    for (int i = 0; i < data.lineCount; ++i)
        text += Cp932ToWide(data.lines[i].GetString());
    g_boxes.push_back(text);
    PostMessageW(box, WM_COMMAND, IDC_QX_MSG_BUTTON1, 0);
}

// As a mouse click: a radio is checked, then the dialog hears of it.
void PressUnderlayButton(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

void ChooseTab(HWND dialog, int tab)
{
    HWND tabs = GetDlgItem(dialog, CPaperUnderlayDlg::kTabs);
    SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
    NMHDR change{tabs, static_cast<UINT_PTR>(CPaperUnderlayDlg::kTabs), static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(dialog, WM_NOTIFY, CPaperUnderlayDlg::kTabs, reinterpret_cast<LPARAM>(&change));
}

void CALLBACK DriveUnderlay(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = printtest::TakeShownDialog(L"用紙下絵の設定", timer);
    if (!dialog)
        return;
    UnderlayScript& s = g_script;
    s.startedStandard = IsDlgButtonChecked(dialog, CPaperUnderlayDlg::kStandard) == BST_CHECKED;
    s.tabsHiddenAtStart = !IsWindowVisible(GetDlgItem(dialog, CPaperUnderlayDlg::kTabs));
    s.tabShown = TabCtrl_GetCurSel(GetDlgItem(dialog, CPaperUnderlayDlg::kTabs));
    GetWindowRect(dialog, &s.closedAt);
    if (s.chooseStandard) {
        PressUnderlayButton(dialog, CPaperUnderlayDlg::kStandard);
        PressUnderlayButton(dialog, IDOK);
        return;
    }
    PressUnderlayButton(dialog, CPaperUnderlayDlg::kOwnPicture);
    s.tabsShownForPicture = IsWindowVisible(GetDlgItem(dialog, CPaperUnderlayDlg::kTabs)) &&
                            !IsWindowVisible(GetDlgItem(dialog, CPaperUnderlayDlg::kStandardPicture));
    ChooseTab(dialog, 1);
    CUnderlayBrowserPage* page = s.dialog->Page(1);
    if (!page) {
        EndDialog(dialog, IDCANCEL);
        return;
    }
    if (s.grow.cx || s.grow.cy) {
        RECT now{};
        GetWindowRect(dialog, &now);
        SetWindowPos(dialog, nullptr, 0, 0, now.right - now.left + s.grow.cx, now.bottom - now.top + s.grow.cy,
                     SWP_NOMOVE | SWP_NOZORDER);
        GetWindowRect(dialog, &s.closedAt);
    }
    if (s.pressOkWithout) {
        PressUnderlayButton(dialog, IDOK);
        pctest::PumpFor(100);
        s.stillOpenAfterOk = IsWindow(dialog) && IsWindowVisible(dialog);
        PressUnderlayButton(dialog, IDCANCEL);
        return;
    }
    HWND viewer = page->Viewer();
    const fs::path picture(s.picture);
    const std::wstring folder = picture.parent_path().wstring();
    SendMessageW(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_GO, reinterpret_cast<LPARAM>(folder.c_str()));
    HWND list = GetDlgItem(viewer, 100);
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[MAX_PATH] = {};
        LVITEMW item{};
        item.pszText = text;
        item.cchTextMax = MAX_PATH;
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        if (picture.filename().wstring() == text) {
            LVITEMW state{};
            state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
            SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&state));
        }
    }
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pctest::PumpFor(300);
    if (!s.screenshot.empty())
        pctest::SaveScreenshot(pctest::CaptureClient(dialog), s.screenshot);
    // Enter on the picture chooses it: the dialog takes it as its OK. Posted,
    // the key goes through the dialog's own loop, as a typed one does.
    SetFocus(list);
    PostMessageW(list, WM_KEYDOWN, VK_RETURN, 0);
    pctest::PumpFor(300);
    s.stillOpenAfterChoice = IsWindow(dialog) && IsWindowVisible(dialog);
    if (s.stillOpenAfterChoice)
        PressUnderlayButton(dialog, IDCANCEL);
}

INT_PTR RunScripted(CPaperUnderlayDlg& dialog)
{
    g_script.dialog = &dialog;
    SetTimer(nullptr, 0, 100, DriveUnderlay);
    return dialog.Run();
}

std::wstring UnderlayFile(PCXDOC doc)
{
    PcxSitaeRecord record{};
    if (!PCX_GetSitae(doc, &record))
        return {};
    return std::wstring(reinterpret_cast<const wchar_t*>(record.fileName));
}

class PaperUnderlayDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FreeMessageTables();
        AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str());
        SetMessageBoxObserver(&RecordBox);
        g_boxes.clear();
        fs::create_directories(family_);
        // A small picture the engine reads: a 24-bit BMP of 8 x 6.
        std::vector<char> bmp(54 + 8 * 6 * 3, '\0');
        auto put32 = [&](std::size_t at, std::uint32_t v) {
            for (int i = 0; i < 4; ++i)
                bmp[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        };
        bmp[0] = 'B';
        bmp[1] = 'M';
        put32(2, static_cast<std::uint32_t>(bmp.size()));
        put32(10, 54);
        put32(14, 40);
        put32(18, 8);
        put32(22, 6);
        bmp[26] = 1;
        bmp[28] = 24;
        std::ofstream(picture_, std::ios::binary).write(bmp.data(), static_cast<std::streamsize>(bmp.size()));
        // The dialog opens at its own size, on the folder tab.
        CPaperUnderlayProfile profile;
        profile.left = profile.top = profile.width = profile.height = 0;
        profile.tab = 1;
        profile.Save();
        doc_ = printtest::OpenPostcard();
        ASSERT_NE(doc_, nullptr);
        g_script = {};
        g_script.picture = picture_.wstring();
    }
    void TearDown() override
    {
        SetMessageBoxObserver(nullptr);
        FreeMessageTables();
    }
    pctest::TempDir dir_;
    fs::path family_ = dir_.path() / L"𠮷田家の写真";
    fs::path picture_ = family_ / L"三重県四日市市の庭.bmp";
    PCXDOC doc_ = nullptr;
};

TEST_F(PaperUnderlayDlgTest, APictureChosenInAFolderBecomesTheUnderlayAndTheStandardOneClearsIt)
{
    ASSERT_TRUE(PCX_IsOrgSitae(doc_));
    g_script.grow = {90, 60};
    g_script.screenshot = "paper-underlay-dialog";
    {
        CPaperUnderlayDlg dialog(nullptr, doc_);
        EXPECT_EQ(RunScripted(dialog), IDOK);
    }
    EXPECT_TRUE(g_script.startedStandard);
    EXPECT_TRUE(g_script.tabsHiddenAtStart);
    EXPECT_TRUE(g_script.tabsShownForPicture);
    EXPECT_FALSE(PCX_IsOrgSitae(doc_));
    EXPECT_EQ(UnderlayFile(doc_), picture_.wstring());
    EXPECT_TRUE(PCX_GetSitaeVisible(doc_));
    const RECT left = g_script.closedAt;

    // Reopened: the picture's radio, the folder tab, the size it was left at.
    g_script.chooseStandard = true;
    {
        CPaperUnderlayDlg dialog(nullptr, doc_);
        EXPECT_EQ(RunScripted(dialog), IDOK);
    }
    EXPECT_FALSE(g_script.startedStandard) << "the card has a picture of its own";
    EXPECT_EQ(g_script.tabShown, 1);
    EXPECT_EQ(g_script.closedAt.right - g_script.closedAt.left, left.right - left.left);
    EXPECT_EQ(g_script.closedAt.bottom - g_script.closedAt.top, left.bottom - left.top);
    EXPECT_TRUE(PCX_IsOrgSitae(doc_)) << "the standard underlay again";
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(PaperUnderlayDlgTest, OkWithoutAPictureSaysSoAndStaysOpen)
{
    g_script.pressOkWithout = true;
    CPaperUnderlayDlg dialog(nullptr, doc_);
    EXPECT_EQ(RunScripted(dialog), IDCANCEL);
    EXPECT_TRUE(g_script.stillOpenAfterOk);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].find(L"下絵にする画像が選ばれていません"), std::wstring::npos);
    EXPECT_TRUE(PCX_IsOrgSitae(doc_)) << "nothing changed";
}

// A file the engine cannot read as a picture: the dialog says so and stays
// open for another choice, and the card keeps its underlay (closing as if it
// had been set would report a failure as success).
TEST_F(PaperUnderlayDlgTest, APictureTheEngineCannotReadKeepsTheDialogOpen)
{
    const fs::path broken = family_ / L"壊れた写真.jpg";
    std::ofstream(broken, std::ios::binary) << "not a picture";
    g_script.picture = broken.wstring();
    CPaperUnderlayDlg dialog(nullptr, doc_);
    EXPECT_EQ(RunScripted(dialog), IDCANCEL);
    EXPECT_TRUE(g_script.stillOpenAfterChoice);
    EXPECT_TRUE(PCX_IsOrgSitae(doc_));
}

}  // namespace
