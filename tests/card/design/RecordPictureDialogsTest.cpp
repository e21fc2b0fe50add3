// The record picture's dialogs on the sample book: the image file chooser
// gives the picture chosen by Enter in a folder named 𠮷田家の写真, says
// so when OK finds no picture and stays open, and comes back on its last
// tab; the image data dialog shows the record's picture (a small one at its
// own size, a wide one across the room), sets another through the chooser
// and clears it.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "PictureFixtures.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "services/records/RecordItems.h"
#include "addressbook/Adl.h"
#include "card/design/ImageDataDialog.h"
#include "card/design/ImageFileChooserDialog.h"
#include "engines/addressbook/AdlTestValues.h"
#include "engines/addressbook/SampleBook.h"
#include "framework/String.h"
#include "imageviewer/ImageViewer.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/dialog/QxMessageDialog.h"
#include "uilib/text/WideString.h"

namespace {

namespace fs = std::filesystem;

// The message box observer and the timer procedure are plain functions with no user pointer, so
// what they share with the tests goes through these globals. SetUp empties the box texts; the
// steps are used up by the tick that runs them.
std::vector<std::wstring> g_pictureBoxes;
std::function<void(HWND)> g_onDialog;
const wchar_t* g_dialogTitle = nullptr;

void RecordPictureBox(HWND box, const MessageBoxData& data)
{
    std::wstring text;
    for (int i = 0; i < data.lineCount; ++i)
        text += Cp932ToWide(data.lines[i].GetString());
    g_pictureBoxes.push_back(text);
    // Presses the box's first button. Posting lets this observer return first; without the press
    // the box would wait for a user and the test would hang.
    PostMessageW(box, WM_COMMAND, IDC_QX_MSG_BUTTON1, 0);
}

// Runs from the dialog's own message loop while Run blocks the test. Until a dialog with the title
// is visible it returns with the timer still running, and the next tick looks again.
void CALLBACK DrivePictureDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = FindWindowW(L"#32770", g_dialogTitle);
    if (!dialog || !IsWindowVisible(dialog))
        return;
    // Stopped before the steps run, because they can pump messages and open further dialogs, and
    // another tick would then come in the middle of them.
    KillTimer(nullptr, timer);
    // The steps are moved out before they are called, since they may call WhenShown themselves and
    // fill g_onDialog again. A moved-from std::function has no specified content, hence the
    // explicit null.
    auto steps = std::move(g_onDialog);
    g_onDialog = nullptr;
    if (steps)
        steps(dialog);
}

// The steps run once the dialog with the title shows.
void WhenShown(const wchar_t* title, std::function<void(HWND)> steps)
{
    // There is one title and one set of steps, so a second call before the first has fired
    // replaces it. Call this before Run, or before the command that opens a dialog, as neither
    // returns until the dialog closes. Only the title's pointer is kept, so it must outlive the
    // wait.
    g_dialogTitle = title;
    g_onDialog = std::move(steps);
    // With no window the id 0 is ignored: the system picks one and passes it to the procedure,
    // which kills the timer by it.
    SetTimer(nullptr, 0, 50, DrivePictureDialog);
}

// Enter on the picture in the folder tab, as a user chooses it.
void ChooseInFolderTab(CImageFileChooserDialog& chooser, const fs::path& picture)
{
    HWND dialog = chooser.Window();
    HWND tabs = GetDlgItem(dialog, CImageFileChooserDialog::kTabs);
    SendMessageW(tabs, TCM_SETCURSEL, 1, 0);
    // TCM_SETCURSEL sends no notification, so the TCN_SELCHANGE that tells the dialog to change
    // page is sent by hand.
    NMHDR change{tabs, static_cast<UINT_PTR>(CImageFileChooserDialog::kTabs), static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(dialog, WM_NOTIFY, CImageFileChooserDialog::kTabs, reinterpret_cast<LPARAM>(&change));
    CUnderlayBrowserPage* page = chooser.Page(1);
    ASSERT_NE(page, nullptr);
    const std::wstring folder = picture.parent_path().wstring();
    // The list is read right after this, so the request has to have filled it by the time
    // SendMessageW returns.
    SendMessageW(page->Viewer(), QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_GO, reinterpret_cast<LPARAM>(folder.c_str()));
    HWND list = GetDlgItem(page->Viewer(), 100);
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
    SetFocus(list);
    // Posted, so the key is handled only once messages are pumped again. The dialog is thus still
    // open for what a caller does next, such as taking a screenshot.
    PostMessageW(list, WM_KEYDOWN, VK_RETURN, 0);
}

// Each test works on a sample book of four records and on two real bitmaps in a temporary folder.
// rid_ is the record that is current after the jump to the top, and its item 45 holds the
// picture's path.
class RecordPictureDialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        FreeMessageTables();
        AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str());
        SetMessageBoxObserver(&RecordPictureBox);
        g_pictureBoxes.clear();
        ASSERT_EQ(ADL_AppInit(), 0);
        ASSERT_EQ(adltest::FillSampleBook(4), 4);
        ADL_JmpRecordTopItemTop();
        rid_ = ADL_GetRidNow(1);
        fs::create_directories(family_);
        Write(small_, pcxtest::BitmapOf(8, 6, 1));
        Write(wide_, pcxtest::BitmapOf(900, 150, 2));
        ASSERT_EQ(ADL_ChgRecordItem(rid_, 2, 45, adltest::Text(u"")), rid_);
    }
    void TearDown() override
    {
        SetMessageBoxObserver(nullptr);
        FreeMessageTables();
        ADL_AppTerm();
    }
    static void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes)
    {
        // The temporary stream is destroyed at the end of the statement, so the file is closed
        // before a dialog opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void SetPicture(const fs::path& path)
    {
        const std::wstring wide = path.wstring();
        ASSERT_EQ(ADL_ChgRecordItem(rid_, 2, 45, adltest::Text(std::u16string(wide.begin(), wide.end()))), rid_);
    }
    std::u16string Picture() const { return GetRecordItemText(rid_, 45); }
    static std::u16string U16(const fs::path& path)
    {
        // wchar_t is 16 bits on Windows, so the units are copied one for one and the surrogate
        // pair of 𠮷 survives.
        const std::wstring wide = path.wstring();
        return std::u16string(wide.begin(), wide.end());
    }

    pctest::TempDir dir_;
    // Members are initialised in declaration order: dir_ has to come before family_, and family_
    // before the two pictures built on it.
    fs::path family_ = dir_.path() / L"𠮷田家の写真";
    fs::path small_ = family_ / L"三重県四日市市の庭.bmp";
    fs::path wide_ = family_ / L"髙橋家の集合写真（横長）.bmp";
    int rid_ = 0;
};

TEST_F(RecordPictureDialogsTest, TheChooserGivesThePictureChosenWithItsTitle)
{
    CImageFileChooserDialog chooser(nullptr);
    chooser.SetTitle(L"画像データの設定");
    std::wstring caption;
    WhenShown(L"画像データの設定", [&](HWND dialog) {
        wchar_t text[128] = {};
        GetWindowTextW(dialog, text, 128);
        caption = text;
        ChooseInFolderTab(chooser, small_);
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        pctest::SaveScreenshot(pctest::CaptureClient(dialog), "card-image-chooser");
    });
    EXPECT_EQ(chooser.Run(), IDOK);
    EXPECT_EQ(caption, L"画像データの設定");
    EXPECT_EQ(fs::path(chooser.Result()), small_);
    EXPECT_TRUE(g_pictureBoxes.empty());
}

TEST_F(RecordPictureDialogsTest, OkWithoutAPictureSaysSoAndCancelGivesNothing)
{
    for (int tab : {0, 1}) {
        CImageFileChooserDialog chooser(nullptr);
        bool openAfterOk = false;
        WhenShown(L"画像ファイルを選択してください", [&](HWND dialog) {
            HWND tabs = GetDlgItem(dialog, CImageFileChooserDialog::kTabs);
            SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
            NMHDR change{tabs, static_cast<UINT_PTR>(CImageFileChooserDialog::kTabs), static_cast<UINT>(TCN_SELCHANGE)};
            SendMessageW(dialog, WM_NOTIFY, CImageFileChooserDialog::kTabs, reinterpret_cast<LPARAM>(&change));
            // This opens the message box, whose own loop handles the press RecordPictureBox posts,
            // so the send returns once the box is gone.
            SendMessageW(dialog, WM_COMMAND, IDOK, 0);
            // Gives a dialog that took the OK after all time to close before it is looked at.
            pctest::PumpFor(100);
            openAfterOk = IsWindow(dialog) && IsWindowVisible(dialog);
            SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(chooser.Run(), IDCANCEL) << tab;
        EXPECT_TRUE(openAfterOk) << tab;
        EXPECT_TRUE(chooser.Result().empty()) << tab;
        // The texts add up over the loop: one after tab 0, two after tab 1.
        ASSERT_EQ(g_pictureBoxes.size(), static_cast<std::size_t>(tab + 1));
        EXPECT_NE(g_pictureBoxes.back().find(L"画像"), std::wstring::npos) << g_pictureBoxes.back();
    }
}

TEST_F(RecordPictureDialogsTest, TheChooserComesBackOnItsLastTabAndSize)
{
    int shownTab = -1;
    RECT first{}, second{};
    for (int run = 0; run < 2; ++run) {
        // A new object each run, so the tab and the size have to be kept somewhere outside it.
        CImageFileChooserDialog chooser(nullptr);
        WhenShown(L"画像ファイルを選択してください", [&](HWND dialog) {
            HWND tabs = GetDlgItem(dialog, CImageFileChooserDialog::kTabs);
            if (run == 0) {
                SendMessageW(tabs, TCM_SETCURSEL, 1, 0);
                NMHDR change{tabs, static_cast<UINT_PTR>(CImageFileChooserDialog::kTabs),
                             static_cast<UINT>(TCN_SELCHANGE)};
                SendMessageW(dialog, WM_NOTIFY, CImageFileChooserDialog::kTabs, reinterpret_cast<LPARAM>(&change));
                // Grown far past the screen: it comes back no larger than the screen.
                GetWindowRect(dialog, &first);
                SetWindowPos(dialog, nullptr, 0, 0, 5000, (first.bottom - first.top) + 40, SWP_NOMOVE | SWP_NOZORDER);
                // Read back rather than computed, as Windows may give the window less than the
                // 5000 asked for. The 40 added pixels make the height differ from what it was, so
                // finding it again in the second run shows it was remembered.
                GetWindowRect(dialog, &first);
            } else {
                shownTab = TabCtrl_GetCurSel(tabs);
                GetWindowRect(dialog, &second);
            }
            SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        chooser.Run();
    }
    EXPECT_EQ(shownTab, 1);
    RECT screen{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
    EXPECT_LE(second.right - second.left, screen.right - screen.left);
    EXPECT_EQ(second.bottom - second.top, first.bottom - first.top);
}

TEST_F(RecordPictureDialogsTest, TheImageDataDialogShowsSetsAndClearsTheRecordsPicture)
{
    // A small picture at its own size; a wide one across the room.
    const struct {
        fs::path* picture;
        const char* screenshot;
    } rows[] = {{&small_, "card-image-data-small"}, {&wide_, "card-image-data-wide"}};
    for (const auto& row : rows) {
        SetPicture(*row.picture);
        CImageDataDialog dialog(nullptr);
        SIZE shown{}, room{};
        std::wstring path;
        WhenShown(L"画像データの表示・設定", [&](HWND window) {
            shown = dialog.ShownPictureSize();
            RECT frame{};
            GetClientRect(GetDlgItem(window, CImageDataDialog::kFrame), &frame);
            room = {frame.right, frame.bottom};
            wchar_t text[MAX_PATH] = {};
            GetDlgItemTextW(window, CImageDataDialog::kPath, text, MAX_PATH);
            path = text;
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            pctest::SaveScreenshot(pctest::CaptureClient(window), row.screenshot);
            SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
        });
        dialog.Run();
        SCOPED_TRACE(row.screenshot);
        if (row.picture == &small_) {
            EXPECT_EQ(shown.cx, 8);
            EXPECT_EQ(shown.cy, 6);
        } else {
            // One pixel of rounding in the height shifts the product by 6, which is the tolerance.
            EXPECT_NEAR(shown.cx, 6 * shown.cy, 6);  // 900 x 150 keeps its 6 : 1
            EXPECT_LT(shown.cx, room.cx);
            EXPECT_GT(shown.cx, room.cx / 2);
        }
        // The field is too narrow for the whole path: it keeps the file's name.
        EXPECT_NE(path, row.picture->wstring());
        // Four characters tell the two files apart, 三重県四 and 髙橋家の, and allow the end of the name
        // to be cut.
        EXPECT_NE(path.find(row.picture->filename().wstring().substr(0, 4)), std::wstring::npos) << path;
        EXPECT_EQ(Picture(), U16(*row.picture));
    }

    // 設定解除 empties the item; 設定... puts the chosen one in.
    CImageDataDialog dialog(nullptr);
    SIZE afterClear{1, 1};
    std::u16string clearedItem;
    WhenShown(L"画像データの表示・設定", [&](HWND window) {
        // The item is read while the dialog is still open: clearing changes the record at once,
        // not when the dialog closes.
        SendMessageW(window, WM_COMMAND, CImageDataDialog::kClear, 0);
        clearedItem = Picture();
        afterClear = dialog.ShownPictureSize();
        // The chooser opens over it with its title.
        WhenShown(L"画像データの設定", [&](HWND chooserWindow) {
            // The chooser is made inside the image data dialog, so the test reaches it through the
            // pointer its window keeps under DWLP_USER.
            auto* chooser = reinterpret_cast<CImageFileChooserDialog*>(GetWindowLongPtrW(chooserWindow, DWLP_USER));
            ChooseInFolderTab(*chooser, small_);
        });
        // Blocks until the chooser closes, so its steps had to be set above. The globals are free
        // for them because the outer steps were moved out before they ran.
        SendMessageW(window, WM_COMMAND, CImageDataDialog::kChoose, 0);
        // Closing with cancel does not take the chosen picture back, as the check after Run shows.
        SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
    });
    dialog.Run();
    EXPECT_EQ(clearedItem, u"");
    EXPECT_EQ(Picture(), U16(small_));
}

}  // namespace
