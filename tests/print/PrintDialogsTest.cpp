// The print dialogs. Two-sided: the shared record choices on the left, the
// printer's option page on the right naming the printer, no copy count;
// OK gives one copy and the printer it was opened with, and Escape inside
// the page cancels the dialog. One document: a four-up sheet offers the
// label to start on and the print order, a plain postcard neither.
#include "print/PrintDlg.h"
#include "print/PrintRangeDlg.h"

#include <gtest/gtest.h>

#include <string>

#include "PrintTestSupport.h"
#include "SettingsTestRoot.h"
#include "WindowTestKit.h"

namespace {

// Filled by the timer callback while Run is still on the stack, then read by the test.
// hasCopiesBox starts true, so a callback that did no work fails the check for a missing box
// instead of passing it.
struct PrintDialogSeen {
    bool opened = false;
    std::wstring printerName;
    bool hasCopiesBox = true;
    bool pageInsideDialog = false;
};
PrintDialogSeen g_printSeen;
// A timer callback has no parameter for the test's own data, so the way to close the dialog is
// handed over in this global.
int g_closeWith = IDOK;

// Runs inside the dialog's own message loop. It reads everything before it sends the closing
// command, because SendMessageW returns after the dialog has handled it.
void CALLBACK DrivePrintDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = printtest::TakeShownDialog(L"印刷", timer);
    if (!dialog)
        return;
    g_printSeen.opened = true;
    HWND name = nullptr;
    // GetDlgItem looks at direct children, and the printer name sits one level deeper, on the
    // option page. So each child of the dialog is asked in turn until one has it.
    for (HWND child = GetWindow(dialog, GW_CHILD); child && !name; child = GetWindow(child, GW_HWNDNEXT))
        name = GetDlgItem(child, CDuplexPropertiesPage::kPrinterName);
    if (name) {
        wchar_t text[128] = {};
        GetWindowTextW(name, text, 128);
        g_printSeen.printerName = text;
        RECT page{}, frame{};
        GetWindowRect(GetParent(name), &page);
        GetWindowRect(dialog, &frame);
        // The page has to start beyond the left third of the dialog and end within its right edge.
        // With a frame from 100 to 700 the limit is 100 + 600 / 3 = 300, so a page at 300 fails
        // and one at 301 passes.
        g_printSeen.pageInsideDialog = page.left > frame.left + (frame.right - frame.left) / 3 && page.right <= frame.right;
    }
    g_printSeen.hasCopiesBox = GetDlgItem(dialog, 2123) != nullptr;
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "print-two-sided-dialog");
    if (g_closeWith == IDOK) {
        // This moves the radio mark without sending a click notification, so the range the test
        // expects has to come from the button's state at OK.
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
    // A block of exactly one DEVMODEW, with no driver data behind it. The whole vector is compared
    // after OK, so its size and bytes must both come back.
    printer.frontMode.assign(sizeof(DEVMODEW), 0);
    for (int closeWith : {IDOK, IDCANCEL}) {
        // Without the reset, the second pass could succeed on values left by the first.
        g_printSeen = {};
        g_closeWith = closeWith;
        // Set before Run, which blocks until the callback closes the dialog. With no window given,
        // the system picks the timer id and passes it to the callback.
        SetTimer(nullptr, 0, 100, DrivePrintDialog);
        CPrintRangeDlg dialog(nullptr, true);
        dialog.AttachPrinter(printer);
        // The loop value serves twice: as the command that closes the dialog and as the result Run
        // must give.
        EXPECT_EQ(dialog.Run(), closeWith);
        EXPECT_TRUE(g_printSeen.opened);
        EXPECT_EQ(g_printSeen.printerName, printer.device);
        EXPECT_TRUE(g_printSeen.pageInsideDialog);
        EXPECT_FALSE(g_printSeen.hasCopiesBox);
        if (closeWith == IDOK) {
            EXPECT_EQ(dialog.Choice().range, CardPrintChoice::kAllShown);
            EXPECT_EQ(dialog.Choice().copies, 1);
            EXPECT_EQ(dialog.Printer().device, printer.device);
            EXPECT_EQ(dialog.Printer().frontMode, printer.frontMode);
        }
    }
    ADL_AppTerm();
}

// orderEnabledOnShownCard starts true, so the four-up check fails if the callback did not get as
// far as reading it.
struct SheetSeen {
    bool opened = false;
    bool tackShown = false;
    std::wstring range;
    int orderEntries = 0;
    bool orderEnabledOnShownCard = true;
    int height = 0;
};
SheetSeen g_sheet;

// Records the dialog as it opened, then changes the range, label and order and presses OK. The
// readings must stay first, since the changes would alter what they report.
void CALLBACK DriveSheetDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = printtest::TakeShownDialog(L"印刷", timer);
    if (!dialog)
        return;
    g_sheet.opened = true;
    g_sheet.tackShown = IsWindowVisible(GetDlgItem(dialog, CPrintDlg::kTackBox)) != FALSE;
    wchar_t text[64] = {};
    GetDlgItemTextW(dialog, CPrintDlg::kTackRange, text, 64);
    g_sheet.range = text;
    const HWND order = GetDlgItem(dialog, CPrintDlg::kOrderCombo);
    g_sheet.orderEntries = static_cast<int>(SendMessageW(order, CB_GETCOUNT, 0, 0));
    g_sheet.orderEnabledOnShownCard = IsWindowEnabled(order) != FALSE;
    RECT frame{};
    GetWindowRect(dialog, &frame);
    g_sheet.height = frame.bottom - frame.top;
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), g_sheet.tackShown ? "print-dialog-four-up" : "print-dialog-postcard");
    // All displayed records, from the third label, 横置き order.
    CheckRadioButton(dialog, CPrintDialogBase::kShownCard, CPrintDialogBase::kFromTo, CPrintDialogBase::kAllShown);
    // CheckRadioButton does not notify the dialog, so the click is sent by hand to let it react to
    // the new range.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(CPrintDialogBase::kAllShown, BN_CLICKED), 0);
    // Also done for the postcard, where the box is hidden. The test then expects start label 1,
    // not the 3 written here.
    SetDlgItemInt(dialog, CPrintDlg::kTackBox, 3, FALSE);
    SendMessageW(order, CB_SETCURSEL, 2, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

TEST(PrintDlg, AFourUpSheetOffersTheStartLabelAndThePrintOrder)
{
    SettingsTestRoot settings;
    pctest::TempDir dir;
    printtest::UseShippedPaperDictionary(dir.path());
    ASSERT_EQ(ADL_AppInit(), 0);
    printtest::AddToBook(printtest::SampleRecords());
    PCXDOC doc = printtest::OpenPostcard();
    PcxDocumentData* data = PCX_GetDocumentData(doc);
    int heights[2] = {};
    for (int paper : {8, 2}) {
        data->paperId = paper;
        // Two by two gives four labels, which the dialog shows as (1～4). One by one leaves a
        // single label and nothing to choose.
        data->labelCounts[0] = data->labelCounts[1] = paper == 8 ? 2 : 1;
        g_sheet = {};
        SetTimer(nullptr, 0, 100, DriveSheetDialog);
        CPrintDlg dialog(nullptr, doc, true);
        ASSERT_EQ(dialog.Run(), IDOK) << paper;
        EXPECT_TRUE(g_sheet.opened);
        heights[paper == 8 ? 0 : 1] = g_sheet.height;
        if (paper == 8) {
            EXPECT_TRUE(g_sheet.tackShown);
            EXPECT_EQ(g_sheet.range, L"(1～4)");
            EXPECT_EQ(g_sheet.orderEntries, 3);
            EXPECT_FALSE(g_sheet.orderEnabledOnShownCard) << "the card shown has no order";
            EXPECT_EQ(dialog.Choice().tackStart, 3);
            // The callback picked index 2, the last of three entries, and it comes back as the
            // pair 2, 1. The postcard gets the same pick but must report 0.
            EXPECT_EQ(dialog.Choice().printOrder[0], 2);
            EXPECT_EQ(dialog.Choice().printOrder[1], 1);
        } else {
            EXPECT_FALSE(g_sheet.tackShown);
            EXPECT_EQ(dialog.Choice().tackStart, 1);
            EXPECT_EQ(dialog.Choice().printOrder[0], 0);
        }
    }
    EXPECT_LT(heights[1], heights[0]) << "the postcard's dialog closes the tack-seal gap";
    PCX_Close(doc);
    ADL_AppTerm();
}

struct RangeSeen {
    bool opened = false;
    bool shownCardEnabled = false;
    int checked = 0;
};
RangeSeen g_rangeSeen;

// Presses OK without touching a control, so the resulting range is the dialog's own starting
// choice.
void CALLBACK ReadRangeChoice(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = printtest::TakeShownDialog(L"印刷", timer);
    if (!dialog)
        return;
    g_rangeSeen.opened = true;
    g_rangeSeen.shownCardEnabled = IsWindowEnabled(GetDlgItem(dialog, CPrintDialogBase::kShownCard)) != FALSE;
    // checked stays 0 if none of the four is marked. If several were, the last in this list would
    // win.
    for (int id : {CPrintDialogBase::kShownCard, CPrintDialogBase::kAllShown, CPrintDialogBase::kSelected,
                   CPrintDialogBase::kFromTo})
        if (IsDlgButtonChecked(dialog, id) == BST_CHECKED)
            g_rangeSeen.checked = id;
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

TEST(PrintDlg, PerAddresseeOffersNoCardShownAndStartsOnTheRecords)
{
    SettingsTestRoot settings;
    pctest::TempDir dir;
    printtest::UseShippedPaperDictionary(dir.path());
    ASSERT_EQ(ADL_AppInit(), 0);
    const std::vector<int> ids = printtest::AddToBook(printtest::SampleRecords());
    PCXDOC doc = printtest::OpenPostcard();
    // 髙橋 (the second record) is the one selected; shown is the record on
    // the card (the current one).
    struct Case {
        const char* name;
        bool perRecord;
        bool selection;
        // An index into ids, not a record id: 1 is 髙橋, the record the selecting cases select.
        int shown;
        bool shownCardEnabled;
        int checked;
        int range;
    };
    // Per addressee, a selection gives the selected records and no selection gives all displayed.
    // For one document, the selection counts when the card shows that same record: shown 1 gives
    // kSelected, shown 0 gives kShownCard.
    const Case cases[] = {
        {"one document, nothing selected", false, false, 1, true, CPrintDialogBase::kShownCard,
         CardPrintChoice::kShownCard},
        {"per addressee, nothing selected", true, false, 1, false, CPrintDialogBase::kAllShown,
         CardPrintChoice::kAllShown},
        {"per addressee, 髙橋 selected", true, true, 1, false, CPrintDialogBase::kSelected, CardPrintChoice::kSelected},
        {"one document, 髙橋 selected and shown", false, true, 1, true, CPrintDialogBase::kSelected,
         CardPrintChoice::kSelected},
        // Another person's cell clicked: the card shows that person while
        // 髙橋's row stays highlighted.
        {"one document, 髙橋 selected, another shown", false, true, 0, true, CPrintDialogBase::kShownCard,
         CardPrintChoice::kShownCard},
        {"per addressee, 髙橋 selected, another shown", true, true, 2, false, CPrintDialogBase::kSelected,
         CardPrintChoice::kSelected},
    };
    for (const Case& c : cases) {
        // The cases share one address book, so a selection from the case before would otherwise
        // carry over.
        ADL_ClsSelRecord();
        if (c.selection) {
            ASSERT_EQ(ADL_SelRecord(ids[1], 0), 0) << c.name;
        }
        // Success is nonzero here, while ADL_SelRecord above reports it as 0.
        ASSERT_NE(ADL_JmpRecord(ids[static_cast<std::size_t>(c.shown)]), 0) << c.name;
        g_rangeSeen = {};
        SetTimer(nullptr, 0, 100, ReadRangeChoice);
        CPrintDlg dialog(nullptr, doc, true);
        // Has to precede Run, because the callback reads the radio buttons as soon as it finds the
        // dialog shown.
        dialog.SetPerRecord(c.perRecord);
        ASSERT_EQ(dialog.Run(), IDOK) << c.name;
        EXPECT_TRUE(g_rangeSeen.opened) << c.name;
        EXPECT_EQ(g_rangeSeen.shownCardEnabled, c.shownCardEnabled) << c.name;
        EXPECT_EQ(g_rangeSeen.checked, c.checked) << c.name;
        EXPECT_EQ(dialog.Choice().range, c.range) << c.name;
    }
    PCX_Close(doc);
    ADL_AppTerm();
}

}  // namespace
