// The two-sided print dialog: the shared record choices on the left, the
// printer's option page on the right naming the printer, no copy count;
// OK gives one copy and the printer it was opened with, and Escape inside
// the page cancels the dialog.
#include "print/PrintRangeDlg.h"

#include <gtest/gtest.h>

#include <string>

#include "PrintTestSupport.h"
#include "SettingsTestRoot.h"
#include "WindowTestKit.h"

namespace {

// The defaults are the failing answers: not opened, no name, copies box present, page outside. If
// the timer never reaches the dialog, the checks fail rather than pass on untouched values.
struct Seen {
    bool opened = false;
    std::wstring printerName;
    bool hasCopiesBox = true;
    bool pageInsideDialog = false;
};
Seen g_seen;
int g_closeWith = IDOK;

void CALLBACK DriveDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = FindWindowW(L"#32770", L"印刷");
    if (!dialog || !IsWindowVisible(dialog))
        return;
    KillTimer(nullptr, timer);
    g_seen.opened = true;
    HWND name = nullptr;
    // GetDlgItem looks only at direct children, and the printer name sits one level deeper, inside
    // the page. So each child of the dialog is asked in turn until one has the control.
    for (HWND child = GetWindow(dialog, GW_CHILD); child && !name; child = GetWindow(child, GW_HWNDNEXT))
        name = GetDlgItem(child, CDuplexPropertiesPage::kPrinterName);
    if (name) {
        wchar_t text[128] = {};
        GetWindowTextW(name, text, 128);
        g_seen.printerName = text;
        RECT page{}, frame{};
        GetWindowRect(GetParent(name), &page);
        GetWindowRect(dialog, &frame);
        // Both rectangles are in screen coordinates. With a dialog from 300 to 900, the page must
        // start to the right of 500 and end at 900 or before.
        g_seen.pageInsideDialog = page.left > frame.left + (frame.right - frame.left) / 3 && page.right <= frame.right;
    }
    g_seen.hasCopiesBox = GetDlgItem(dialog, 2123) != nullptr;
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "print-two-sided-dialog");
    if (g_closeWith == IDOK) {
        // Clears the other buttons in the range and checks this one without a click notification.
        // OK then has to give kAllShown as the chosen range.
        CheckRadioButton(dialog, CPrintDialogBase::kShownCard, CPrintDialogBase::kFromTo, CPrintDialogBase::kAllShown);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    } else if (name) {
        // Escape inside the page.
        SendMessageW(GetParent(name), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
}

TEST(PrintRangeDlg, ShowsThePrinterPageAndPrintsOneCopy)
{
    SettingsTestRoot settings;
    ASSERT_EQ(ADL_AppInit(), 0);
    printtest::AddToBook(printtest::SampleRecords());
    BothSidesPrinter printer;
    printer.device = L"はがきプリンタ PX-1";
    printer.frontMode.assign(sizeof(DEVMODEW), 0);
    for (int closeWith : {IDOK, IDCANCEL}) {
        // Cleared on each pass, so the cancel pass can't succeed on what the OK pass saw.
        g_seen = {};
        g_closeWith = closeWith;
        SetTimer(nullptr, 0, 100, DriveDialog);
        CPrintRangeDlg dialog(nullptr, true);
        dialog.AttachPrinter(printer);
        EXPECT_EQ(dialog.Run(), closeWith);
        EXPECT_TRUE(g_seen.opened);
        EXPECT_EQ(g_seen.printerName, printer.device);
        EXPECT_TRUE(g_seen.pageInsideDialog);
        EXPECT_FALSE(g_seen.hasCopiesBox);
        if (closeWith == IDOK) {
            EXPECT_EQ(dialog.Choice().range, CardPrintChoice::kAllShown);
            EXPECT_EQ(dialog.Choice().copies, 1);
            EXPECT_EQ(dialog.Printer().device, printer.device);
            EXPECT_EQ(dialog.Printer().frontMode, printer.frontMode);
        }
    }
    ADL_AppTerm();
}

}  // namespace
