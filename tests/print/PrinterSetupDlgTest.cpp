// The printer setup dialog: the machine's printers listed with the current
// one chosen, its driver and port shown; Cancel puts back the printer (with
// its settings) that was current when the dialog opened, whatever changed it
// meanwhile (a choice in the list, the properties), OK keeps the change.
// (The test machine has one printer, so the choice itself changes nothing
// to see.)
#include "print/PrinterSetupDlg.h"
#include "printer/win/PrinterSelection.h"
#include "print/PrinterInfoCache.h"
#include "print/PrinterManagerLink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PrintTestSupport.h"
#include "TestSupport.h"
#include "WindowTestKit.h"

namespace {

// Runs the printer setup dialog and the printer manager link against a shared printer kept under a
// private registry key. The number of copies serves as the marker: the test stores one number, the
// timer procedure stores another while the dialog is open, and the number found afterwards tells
// whether the old settings came back. The dialog is modal, so DriveSetup works it from inside
// RunPrinterSetup, taking the button to press from one global and leaving what it saw in another.
constexpr wchar_t kSpoolerPrinter[] = L"PORTACD_PDF";

struct SetupSeen {
    bool opened = false;
    std::wstring chosen, driver;
    bool outputShown = true;
};
// Reset before each round and filled by DriveSetup; opened tells a dialog that never appeared from
// one that showed wrong texts.
SetupSeen g_setupSeen;
int g_setupAnswer = IDCANCEL;

// Different from each other and from the 0 that CurrentCopies gives on failure, so no two outcomes
// look alike.
constexpr short kStoredCopies = 7, kChangedCopies = 3;

// The spooler's printer with that many copies, stored as the shared printer.
bool StoreCopies(short copies)
{
    int code = 0;
    auto choice = qn::printer::OpenPrinterChoice(kSpoolerPrinter, nullptr, code);
    if (!choice || choice->devMode.empty())
        return false;
    auto* mode = reinterpret_cast<DEVMODEW*>(choice->devMode.data());
    mode->dmCopies = copies;
    // Without this bit the number of copies is not taken as set.
    mode->dmFields |= DM_COPIES;
    return qn::printer::StoreCurrentPrinter(*choice);
}

// 0 when there is no current printer or it has no device mode, which matches neither test number.
short CurrentCopies()
{
    int code = 0;
    const auto current = qn::printer::CurrentPrinter(code);
    return current && current->Mode() ? current->Mode()->dmCopies : 0;
}

// Returns at once on each tick until the dialog is shown, and must end with a button press so that
// RunPrinterSetup can return.
void CALLBACK DriveSetup(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = printtest::TakeShownDialog(L"プリンタの設定", timer);
    if (!dialog)
        return;
    g_setupSeen.opened = true;
    wchar_t text[256] = {};
    GetDlgItemTextW(dialog, CPrinterSetupDlg::kPrinterList, text, 256);
    g_setupSeen.chosen = text;
    GetDlgItemTextW(dialog, CPrinterSetupDlg::kDriverText, text, 256);
    g_setupSeen.driver = text;
    g_setupSeen.outputShown = IsWindowVisible(GetDlgItem(dialog, CPrinterSetupDlg::kOutput)) != FALSE;
    // The spooler's printer chosen again, then its settings changed.
    HWND list = GetDlgItem(dialog, CPrinterSetupDlg::kPrinterList);
    // Starting at -1 searches the whole list for the full name.
    const LRESULT at = SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(kSpoolerPrinter));
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    // Selecting by message sends the dialog no notification, so the one a user's choice would
    // cause is sent by hand.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(CPrinterSetupDlg::kPrinterList, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    // Comes after the choice in the list, so that this is the last change before the button and
    // what OK has to keep.
    StoreCopies(kChangedCopies);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "printer-setup-dialog");
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(g_setupAnswer, BN_CLICKED), 0);
}

class PrinterSetupDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string name = pctest::UniqueName("PrinterSetupDlgTest");
        key_ = L"Software\\Corvanta\\Test\\" + std::wstring(name.begin(), name.end());
        // The private key keeps the user's own printer choice out of reach; TearDown deletes it
        // and sets the usual one again.
        qn::printer::SetSharedPrinterKey(key_);
    }
    void TearDown() override
    {
        RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str());
        qn::printer::SetSharedPrinterKey(L"Software\\Corvanta\\Common\\Printer");
    }
    std::wstring key_;
};

TEST_F(PrinterSetupDlgTest, CancelPutsBackThePrinterOkKeepsTheChoice)
{
    const auto names = qn::printer::InstalledPrinterNames();
    ASSERT_NE(std::find(names.begin(), names.end(), kSpoolerPrinter), names.end());
    for (const int answer : {IDCANCEL, IDOK}) {
        // Stored anew for each round, so both start from 7 copies: Cancel must end with 7 and OK
        // with the 3 stored by DriveSetup.
        ASSERT_TRUE(StoreCopies(kStoredCopies));
        ASSERT_EQ(CurrentCopies(), kStoredCopies);
        g_setupSeen = {};
        g_setupAnswer = answer;
        SetTimer(nullptr, 0, 100, DriveSetup);
        EXPECT_EQ(RunPrinterSetup(nullptr), answer == IDOK);
        ASSERT_TRUE(g_setupSeen.opened);
        EXPECT_EQ(g_setupSeen.chosen, kSpoolerPrinter);
        EXPECT_FALSE(g_setupSeen.driver.empty());
        // This text stands in the driver's place when the printer cannot be used, so a driver text
        // that is merely not empty proves too little.
        EXPECT_NE(g_setupSeen.driver, L"使用できません");
        EXPECT_TRUE(g_setupSeen.outputShown) << "出力設定 opens the output settings";
        EXPECT_EQ(CurrentCopies(), answer == IDOK ? kChangedCopies : kStoredCopies) << answer;
    }
}

TEST_F(PrinterSetupDlgTest, TheSelectionObjectNamesAndChangesTheSharedPrinter)
{
    {
        const CPrinterManagerLink printers;
        ASSERT_FALSE(printers.IsEmpty());
        EXPECT_TRUE(HasPrinterManager());
        std::vector<std::wstring> names;
        ASSERT_TRUE(printers.GetNameList(names));
        EXPECT_EQ(names, qn::printer::InstalledPrinterNames()) << "every installed printer, in the spooler's order";
        ASSERT_TRUE(printers.SetCurrentName(kSpoolerPrinter));
        std::wstring name, driver, port;
        EXPECT_TRUE(printers.GetCurrentName(name));
        EXPECT_EQ(name, kSpoolerPrinter);
        int code = 0;
        // Asked past the link, to show that its choice was stored for every program.
        const auto shared = qn::printer::CurrentPrinter(code);
        ASSERT_TRUE(shared.has_value());
        EXPECT_EQ(shared->device, kSpoolerPrinter) << "the choice is every program's";
        EXPECT_TRUE(printers.GetCurrentDriver(driver));
        EXPECT_EQ(driver, shared->driver);
        EXPECT_TRUE(printers.GetCurrentPort(port));
        EXPECT_EQ(port, shared->port);
        int copies = 0;
        EXPECT_TRUE(printers.GetCurrentMaxCopies(copies));
        // The link hands on the number unclamped, while GetMaxCopiesFromNames limits it, so it is
        // clamped here before the two are compared.
        EXPECT_EQ(ClampMaxCopies(copies), GetMaxCopiesFromNames(shared->device.c_str(), shared->port.c_str()));

        // A printer that is not there changes nothing.
        EXPECT_FALSE(printers.SetCurrentName(L"事務所のプリンタ 2階"));
        // An empty name is refused like an unknown one, and the current printer stays after both.
        EXPECT_FALSE(printers.SetCurrentName(L""));
        EXPECT_TRUE(printers.GetCurrentName(name));
        EXPECT_EQ(name, kSpoolerPrinter);
        EXPECT_TRUE(printers.ChangePrinter());
        EXPECT_TRUE(printers.ChangeDevmode(kSpoolerPrinter));
    }
    EXPECT_TRUE(HasPrinterManager()) << "the object stays for the next link";
    // Ending the last link does not free the manager; this call does, and the next link builds it
    // again.
    ReleasePrinterManager();
    EXPECT_FALSE(HasPrinterManager());
    const CPrinterManagerLink again;
    EXPECT_FALSE(again.IsEmpty()) << "made again on the next use";
    ReleasePrinterManager();
}

}  // namespace
