// The automatic conversion of other makers' books: the products say when
// nothing reads their files and Start says so; with a reader (the test's),
// the chosen drive is searched, each file found converted under the first
// free name, the progress window names each folder searched and each file
// with its new name, and the results page lists what was converted.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "address/assist/OtherFileAutoConvertDlg.h"
#include "controls/dialog/DialogControls.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/dialog/QxMessageDialog.h"
#include "uilib/text/WideString.h"

namespace {

namespace fs = std::filesystem;
using Dialog = COtherFileAutoConvertDlg;

std::vector<std::wstring> g_boxes;
void AnswerBox(HWND box, const MessageBoxData& data)
{
    std::wstring text;
    for (int i = 0; i < data.lineCount; ++i)
        text += Cp932ToWide(data.lines[i].GetString());
    g_boxes.push_back(text);
    ::PostMessageW(box, WM_COMMAND, IDC_QX_MSG_BUTTON1, 0);
}

constexpr int kPhase = 10473, kPath = 10474, kArrow = 10478, kOutput = 10475;

BOOL CALLBACK TakeProgressWindow(HWND window, LPARAM found)
{
    if (!::GetDlgItem(window, kPhase))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The progress window while a run shows it.
HWND ProgressWindow()
{
    HWND found = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &TakeProgressWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::wstring ItemText(HWND window, int id)
{
    wchar_t text[512] = {};
    ::GetDlgItemTextW(window, id, text, 512);
    return text;
}

// What the progress window said at one moment: its phase, the folder or file
// shown, and the new name when the arrow to it is shown.
struct ProgressShown {
    std::wstring phase, path, output;
    bool operator==(const ProgressShown&) const = default;
};

void PrintTo(const ProgressShown& shown, std::ostream* out)
{
    *out << ::testing::PrintToString(shown.phase) << " " << ::testing::PrintToString(shown.path) << " "
         << ::testing::PrintToString(shown.output);
}

ProgressShown ProgressNow()
{
    HWND progress = ProgressWindow();
    if (!progress)
        return {L"(no progress window)", L"", L""};
    const bool converting = ::IsWindowVisible(::GetDlgItem(progress, kArrow));
    return {ItemText(progress, kPhase), ItemText(progress, kPath), converting ? ItemText(progress, kOutput) : L""};
}

// Reads 筆まめ and 筆王 files; a file named 偽物 is not one; a conversion
// writes the target.
class CTestBooks : public IOtherMakerBooks {
public:
    bool Reads(int product) const override { return product == 0 || product == 2; }
    bool Convertible(const std::wstring& path) override { return path.find(L"偽物") == std::wstring::npos; }
    bool Convert(const std::wstring& source, const std::wstring& target) override
    {
        converted.emplace_back(source, target);
        shown.push_back(ProgressNow());
        if (converted.size() == 1)
            if (HWND progress = ProgressWindow()) {
                ::RedrawWindow(progress, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                pctest::SaveScreenshot(pctest::CaptureClient(progress), "auto-convert-progress");
            }
        pctest::WriteFileBytes(fs::path(target), "converted");
        return true;
    }
    std::vector<std::pair<std::wstring, std::wstring>> converted;
    std::vector<ProgressShown> shown;  // at each conversion
};

// The same, and the user presses 中止 once two files are converted.
class CStoppedAfterTwo : public CTestBooks {
public:
    bool Convert(const std::wstring& source, const std::wstring& target) override
    {
        CTestBooks::Convert(source, target);
        if (converted.size() == 2)
            ::PostMessageW(ProgressWindow(), WM_COMMAND, IDCANCEL, 0);
        return true;
    }
};

// Drive C: as the test lays it out; other drives are empty.
class CTestDrive : public qn::assist::IFolderLister {
public:
    std::vector<qn::assist::FolderEntry> List(const std::u16string& folder) override
    {
        shown.push_back(ProgressNow());
        const auto found = folders.find(folder);
        return found == folders.end() ? std::vector<qn::assist::FolderEntry>{} : found->second;
    }
    std::map<std::u16string, std::vector<qn::assist::FolderEntry>> folders = {
        {u"C:\\", {{u"old", true}, {u"年賀", true}, {u"Windows", true, false, true}}},
        {u"C:\\old\\", {{u"list.fwa"}, {u"偽物.fwa"}, {u"隠し.fwa", false, true}}},
        {u"C:\\年賀\\", {{u"住所.fzd"}, {u"住所.mdb"}, {u"住所.fdm"}}},
        {u"C:\\Windows\\", {{u"system.fwa"}}},
    };
    std::vector<ProgressShown> shown;  // at each folder listed
};

class OtherFileAutoConvert : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDialogControls();
        FreeMessageTables();
        AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str());
        SetMessageBoxObserver(&AnswerBox);
        g_boxes.clear();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\115");
    }
    void TearDown() override
    {
        SetMessageBoxObserver(nullptr);
        FreeMessageTables();
    }
    static void Press(Dialog& dialog, int id)
    {
        ::SendMessageW(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, id)));
        pctest::PumpPending();
    }
    static HWND Control(Dialog& dialog, int page, int id) { return ::GetDlgItem(dialog.PageWindow(page), id); }
    static std::wstring Text(HWND control)
    {
        wchar_t text[512] = {};
        ::GetWindowTextW(control, text, 512);
        return text;
    }
};

std::wstring ListText(HWND list, int line, int column = 0)
{
    wchar_t text[512] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 512;
    ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&item));
    return text;
}

TEST_F(OtherFileAutoConvert, WithoutAReaderTheProductsAndStartSaySo)
{
    Dialog dialog(nullptr);
    ASSERT_TRUE(dialog.Create(Dialog::kTemplateId));
    dialog.ShowWindow(SW_SHOW);
    pctest::PumpPending();
    HWND products = Control(dialog, 0, Dialog::kProducts);
    ASSERT_EQ(ListView_GetItemCount(products), 7);
    const wchar_t* names[] = {L"筆まめ", L"筆自慢", L"筆王", L"はがきスタジオ", L"宛名職人", L"筆休め", L"筆ぐるめ"};
    for (int line = 0; line < 7; ++line)
        EXPECT_EQ(ListText(products, line), std::wstring(names[line]) + L"（読み込む機能がありません）");
    HWND drives = Control(dialog, 0, Dialog::kDrives);
    ASSERT_GE(::SendMessageW(drives, CB_GETCOUNT, 0, 0), 2) << "every drive and at least one of its own";
    wchar_t first[64] = {};
    ::SendMessageW(drives, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    EXPECT_STREQ(first, L"すべてのドライブ");
    EXPECT_FALSE(Text(Control(dialog, 0, Dialog::kFolder)).empty()) << "the default data folder";
    EXPECT_EQ(Text(::GetDlgItem(dialog.m_hWnd, IDCANCEL)), L"キャンセル");
    EXPECT_EQ(::GetWindowContextHelpId(dialog.m_hWnd), 11267u);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog.m_hWnd), "auto-convert-no-reader");

    Press(dialog, IDOK);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].find(L"対象製品が選ばれていません"), std::wstring::npos);
    ListView_SetCheckState(products, 0, TRUE);
    ListView_SetCheckState(products, 6, TRUE);
    Press(dialog, IDOK);
    ASSERT_EQ(g_boxes.size(), 2u);
    EXPECT_NE(g_boxes[1].find(L"読み込む機能がないため、変換できません"), std::wstring::npos);
    EXPECT_EQ(dialog.Page(), 0);
    EXPECT_TRUE(dialog.Found().empty()) << "nothing searched for";
    dialog.DestroyWindow();
}

TEST_F(OtherFileAutoConvert, TheChosenDriveIsSearchedAndEachFileConvertedUnderTheFirstFreeName)
{
    pctest::TempDir dir;
    const fs::path books = dir.path() / L"変換した住所録";
    fs::create_directory(books);
    pctest::WriteFileBytes(books / L"list.qnr", "taken");
    pctest::WriteFileBytes(books / L"list_001.qnr", "taken");
    CTestBooks reader;
    CTestDrive drive;
    Dialog dialog(nullptr, reader, &drive);
    ASSERT_TRUE(dialog.Create(Dialog::kTemplateId));
    dialog.ShowWindow(SW_SHOW);
    pctest::PumpPending();
    HWND products = Control(dialog, 0, Dialog::kProducts);
    EXPECT_EQ(ListText(products, 0), L"筆まめ");
    EXPECT_EQ(ListText(products, 1), L"筆自慢（読み込む機能がありません）");
    for (int line : {0, 1, 2})
        ListView_SetCheckState(products, line, TRUE);
    // Drive C: alone.
    HWND drives = Control(dialog, 0, Dialog::kDrives);
    int driveC = -1;
    for (int line = 1, lines = static_cast<int>(::SendMessageW(drives, CB_GETCOUNT, 0, 0)); line < lines; ++line) {
        wchar_t text[128] = {};
        ::SendMessageW(drives, CB_GETLBTEXT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(text));
        if (std::wstring(text).rfind(L"C: [", 0) == 0)
            driveC = line;
    }
    ASSERT_GT(driveC, 0);
    ::SendMessageW(drives, CB_SETCURSEL, static_cast<WPARAM>(driveC), 0);
    // A folder that is a file is refused first, then the real one taken.
    ::SetWindowTextW(Control(dialog, 0, Dialog::kFolder), (books / L"list.qnr").c_str());
    Press(dialog, IDOK);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(dialog.Page(), 0);
    ::SetWindowTextW(Control(dialog, 0, Dialog::kFolder), books.c_str());
    Press(dialog, IDOK);
    EXPECT_EQ(g_boxes.size(), 1u) << (g_boxes.size() > 1 ? g_boxes.back() : L"");
    ASSERT_EQ(dialog.Page(), 1);

    // 筆まめ's file and 筆王's two, in that order; not the fake, the hidden
    // file, the system folder's file or 筆自慢's (not chosen, no reader).
    const std::vector<std::pair<std::wstring, std::wstring>> converted = {
        {L"C:\\old\\list.fwa", (books / L"list_002.qnr").wstring()},
        {L"C:\\年賀\\住所.fzd", (books / L"住所.qnr").wstring()},
        {L"C:\\年賀\\住所.mdb", (books / L"住所_001.qnr").wstring()},
    };
    EXPECT_EQ(reader.converted, converted);
    // While it searched, the progress window named each folder; while it
    // converted, each file and its new name.
    const std::wstring searching = L"他社製住所録ファイルを検索しています。";
    const std::wstring converting = L"ポルタカード住所録ファイルに変換しています。";
    ASSERT_FALSE(drive.shown.empty());
    for (const ProgressShown& shown : drive.shown) {
        EXPECT_EQ(shown.phase, searching);
        EXPECT_EQ(shown.path.rfind(L"C:\\", 0), 0u) << shown.path;
        EXPECT_EQ(shown.output, L"");
    }
    EXPECT_NE(std::find(drive.shown.begin(), drive.shown.end(), ProgressShown{searching, L"C:\\年賀\\", L""}),
              drive.shown.end());
    const std::vector<ProgressShown> convertingShown = {{converting, L"C:\\old\\list.fwa", L"list_002.qnr"},
                                                        {converting, L"C:\\年賀\\住所.fzd", L"住所.qnr"},
                                                        {converting, L"C:\\年賀\\住所.mdb", L"住所_001.qnr"}};
    EXPECT_EQ(reader.shown, convertingShown);
    HWND results = Control(dialog, 1, Dialog::kResults);
    ASSERT_EQ(ListView_GetItemCount(results), 3);
    const wchar_t* rows[][2] = {{L"list_002.qnr", L"筆まめ"}, {L"住所.qnr", L"筆王"}, {L"住所_001.qnr", L"筆王"}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            EXPECT_EQ(ListText(results, row, column), rows[row][column]) << row << " " << column;
    EXPECT_EQ(Text(Control(dialog, 1, Dialog::kResultFolder)), books.wstring());
    EXPECT_FALSE(::IsWindowVisible(Control(dialog, 1, Dialog::kLoadAtStart)));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog.m_hWnd, IDOK)));
    EXPECT_EQ(Text(::GetDlgItem(dialog.m_hWnd, IDCANCEL)), L"閉じる");
    EXPECT_EQ(::GetWindowContextHelpId(dialog.m_hWnd), 11282u);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog.m_hWnd), "auto-convert-results");
    Press(dialog, IDCANCEL);
    dialog.DestroyWindow();

    // The folder comes back the next time.
    Dialog again(nullptr, reader, &drive);
    ASSERT_TRUE(again.Create(Dialog::kTemplateId));
    pctest::PumpPending();
    EXPECT_EQ(Text(Control(again, 0, Dialog::kFolder)), books.wstring());
    again.DestroyWindow();
}

TEST_F(OtherFileAutoConvert, StoppedAfterTwoConversionsTheResultsListThoseTwo)
{
    pctest::TempDir dir;
    CStoppedAfterTwo reader;
    CTestDrive drive;
    Dialog dialog(nullptr, reader, &drive);
    ASSERT_TRUE(dialog.Create(Dialog::kTemplateId));
    dialog.ShowWindow(SW_SHOW);
    pctest::PumpPending();
    ListView_SetCheckState(Control(dialog, 0, Dialog::kProducts), 0, TRUE);
    ListView_SetCheckState(Control(dialog, 0, Dialog::kProducts), 2, TRUE);
    HWND drives = Control(dialog, 0, Dialog::kDrives);
    for (int line = 1, lines = static_cast<int>(::SendMessageW(drives, CB_GETCOUNT, 0, 0)); line < lines; ++line) {
        wchar_t text[128] = {};
        ::SendMessageW(drives, CB_GETLBTEXT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(text));
        if (std::wstring(text).rfind(L"C: [", 0) == 0)
            ::SendMessageW(drives, CB_SETCURSEL, static_cast<WPARAM>(line), 0);
    }
    ::SetWindowTextW(Control(dialog, 0, Dialog::kFolder), dir.path().c_str());
    Press(dialog, IDOK);
    EXPECT_EQ(g_boxes.size(), 0u);
    ASSERT_EQ(reader.converted.size(), 2u) << "the third file is not converted";
    ASSERT_EQ(dialog.Page(), 1);
    HWND results = Control(dialog, 1, Dialog::kResults);
    ASSERT_EQ(ListView_GetItemCount(results), 2);
    EXPECT_EQ(ListText(results, 0), L"list.qnr");
    EXPECT_EQ(ListText(results, 1), L"住所.qnr");
    dialog.DestroyWindow();
}

}  // namespace
