// The paper selection and paper size dialogs on the shipped dictionary, and
// the length fields all paper dialogs share: a postcard put on A5 turned
// sideways with its frames moved along, a maker whose usage filter leaves
// nothing to choose, a user size typed with full-width digits and kept to
// the 0.01 mm, a label sheet of twelve whose counts and gaps follow each
// other and which survives saving under a Japanese name.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "LayoutFixtures.h"
#include "PrintTestSupport.h"
#include "WindowTestKit.h"
#include "card/CardDocument.h"
#include "print/LabelSheetPaper.h"
#include "uilib/units/LengthFields.h"
#include "card/PaperPreview.h"
#include "print/PaperSelectDlg.h"
#include "print/PaperSizeDlg.h"
#include "print/PrintProfiles.h"

namespace {

// Gives an empty string when the control does not exist, as the buffer starts zeroed, and cuts
// text after 127 characters.
std::wstring ItemText(HWND window, int id)
{
    wchar_t text[128] = {};
    GetDlgItemTextW(window, id, text, 128);
    return text;
}

// Typed into a field and left, as a user does.
void TypeAndLeave(HWND window, int id, const wchar_t* text)
{
    SetDlgItemTextW(window, id, text);
    // Setting the text moves no focus, so the notification is sent by hand. SendMessageW returns
    // after the dialog has handled it, so the next ItemText reads the field as corrected.
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
}

void ChooseInList(HWND dialog, int id, const wchar_t* text)
{
    HWND list = GetDlgItem(dialog, id);
    // Searches the whole list for the full text, so "A4" does not stop at "A4 12面". A text that is
    // not there gives LB_ERR, which is -1, and LB_SETCURSEL with -1 takes the selection away.
    const LRESULT at = SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    SendMessageW(list, LB_SETCURSEL, at, 0);
    // LB_SETCURSEL sends no LBN_SELCHANGE of its own; without this line the dialog would not learn
    // of the choice.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

// Empty when nothing is selected, so a comparison with a product name fails instead of reading a
// stray entry.
std::wstring Chosen(HWND dialog, int id)
{
    HWND list = GetDlgItem(dialog, id);
    const LRESULT at = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (at == LB_ERR)
        return {};
    wchar_t text[128] = {};
    SendMessageW(list, LB_GETTEXT, at, reinterpret_cast<LPARAM>(text));
    return text;
}

// Sends the parent the message of a click but does not change the button's own check mark. A radio
// button or check box therefore has to be set with CheckRadioButton or CheckDlgButton as well.
void Press(HWND dialog, int id)
{
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The cards of one window with one postcard on the shipped dictionary's
// 通常はがき, its history cleared.
class PaperDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first, so that the dictionary is in place before a card or a dialog looks up a
        // paper.
        printtest::UseShippedPaperDictionary(dir_.path());
        host_ = CreateWindowExW(0, L"STATIC", L"cards", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
        // A fatal failure here skips the test body but not TearDown, which is why TearDown checks
        // host_ before destroying it.
        ASSERT_NE(host_, nullptr);
        cards_ = std::make_unique<CCardDocument>(host_, nullptr);
        doc_ = printtest::OpenPostcard();
        ASSERT_NE(doc_, nullptr);
        // 0 is the key of 通常はがき, as the FindEntry test shows, and not a mark for "no paper"; that
        // is -1.
        PCX_GetDocumentData(doc_)->paperId = 0;
        cards_->AddSheet(doc_);
        // History and edit flag are cleared last, after the sheet is added. The tests read a flag
        // of 1 as the dialog's doing, so nothing from the setup may be left in it.
        PCX_UndoClear(doc_);
        PCX_SetEditFlag(doc_, 0);
    }
    void TearDown() override
    {
        // The cards were given the window's handle, so they go before the window does.
        cards_.reset();
        if (host_)
            DestroyWindow(host_);
    }
    const PcxDocumentData& Data() const { return *PCX_GetDocumentData(doc_); }

    // Declared first and so destroyed last. It holds the dictionary's folder and the label file
    // that one test saves.
    pctest::TempDir dir_;
    HWND host_ = nullptr;
    std::unique_ptr<CCardDocument> cards_;
    PCXDOC doc_ = nullptr;
};

// What a timer saw in an open dialog, and what it does before it answers.
struct Drive {
    // The timer finds the dialog by this text, so it must match the dialog's caption.
    const wchar_t* title = L"";
    // May be empty; then the dialog is answered at once.
    std::function<void(HWND)> act;
    int answer = IDCANCEL;
    // Stays false if the timer never found the dialog. The tests assert it first, because
    // otherwise the values noted inside act would be mere starting values.
    bool opened = false;
};
// Global because a timer procedure gets no pointer of the caller's. One dialog can be driven at a
// time.
Drive g_drive;

// A timer's turn: once the dialog of that title is on screen, what the test
// does in it, then its answer.
void CALLBACK DriveDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    // Null while the dialog is not on screen yet; the timer repeats, so a later tick tries again.
    HWND dialog = printtest::TakeShownDialog(g_drive.title, timer);
    if (!dialog)
        return;
    g_drive.opened = true;
    if (g_drive.act)
        g_drive.act(dialog);
    // Sent after act has returned, so whatever act noted through its references is complete before
    // Run comes back to the test.
    Press(dialog, g_drive.answer);
}

// Run blocks until the dialog closes, so the test cannot act on it from outside. The timer is set
// beforehand and fires in the dialog's own message loop, on the same thread; there DriveDialog
// runs act and presses the answer, which lets Run return.
template <class Dialog>
INT_PTR RunDriven(Dialog& dialog, const wchar_t* title, std::function<void(HWND)> act, int answer)
{
    // Replaces the whole record, so opened from an earlier dialog in the same test cannot pass for
    // this one.
    g_drive = {title, std::move(act), answer, false};
    // A timer without a window belongs to the thread, and its procedure is called when a message
    // loop of this thread dispatches WM_TIMER.
    SetTimer(nullptr, 0, 100, DriveDialog);
    return dialog.Run();
}

INT_PTR RunSelect(CPaperSelectDlg& dialog, std::function<void(HWND)> act, int answer)
{
    return RunDriven(dialog, L"用紙選択", std::move(act), answer);
}

TEST(PaperSelectEntries, TheEntryOfAMakerAndProduct)
{
    pctest::TempDir dir;
    printtest::UseShippedPaperDictionary(dir.path());
    struct Case {
        const char16_t* maker;
        const char16_t* product;
        int key;
    };
    // Maker and product must both fit: 両面非対応はがき is 134 under 汎用 but -1 under 定型. As the postcard's
    // key is 0, a caller has to compare with -1 to see whether an entry was found, not with zero.
    const Case cases[] = {
        {u"定型", u"A4", 40},
        {u"定型", u"A5", 42},
        {u"定型", u"通常はがき", 0},
        {u"汎用", u"両面非対応はがき", 134},
        // Offered on the paper panels only.
        {u"汎用", u"A4 12面", -1},
        {u"定型", u"", -1},
        {u"定型", u"両面非対応はがき", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPaperSelectDlg::FindEntry(c.maker, c.product), c.key)
            << testing::PrintToString(std::u16string(c.maker)) << " " << testing::PrintToString(std::u16string(c.product));
}

TEST_F(PaperDialogTest, SelectingTurnedA5MovesTheFramesAndIsRemembered)
{
    // A copy of the rectangle, not the pointer, since the dialog is about to change the area
    // behind it.
    const PcxRect before = PCX_GetAreaData(doc_, 3)->rect;
    std::wstring sizeShown, countShown, product;
    BOOL usageEnabled = TRUE;
    // Takes the card through doc_, so Data() shows the result as soon as Run has returned.
    CPaperSelectDlg dialog(nullptr, *cards_, doc_);
    const INT_PTR result = RunSelect(
        dialog,
        [&](HWND d) {
            // The card's own standard paper is chosen and the usage filter is off.
            usageEnabled = IsWindowEnabled(GetDlgItem(d, CPaperSelectDlg::kUsage));
            product = Chosen(d, CPaperSelectDlg::kProducts);
            // Product first, then the direction, then the size text: the size read below must
            // reflect both choices.
            ChooseInList(d, CPaperSelectDlg::kProducts, L"A5");
            CheckRadioButton(d, CPaperSelectDlg::kPortrait, CPaperSelectDlg::kLandscape, CPaperSelectDlg::kLandscape);
            Press(d, CPaperSelectDlg::kLandscape);
            CheckDlgButton(d, CPaperSelectDlg::kReposition, BST_CHECKED);
            sizeShown = ItemText(d, CPaperSelectDlg::kSize);
            countShown = ItemText(d, CPaperSelectDlg::kLabelCount);
            // Gives the dialog time to paint what has just changed before it is captured.
            pctest::PumpFor(200);
            pctest::SaveScreenshot(pctest::CaptureClient(d), "paper-select-dialog");
        },
        IDOK);
    ASSERT_TRUE(g_drive.opened);
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(usageEnabled);
    EXPECT_EQ(product, L"通常はがき");
    EXPECT_EQ(sizeShown, L"210.0 x 148.0 mm");
    EXPECT_EQ(countShown, L"") << "a standard size has no labels";
    // 42 is the key of A5 in the FindEntry table.
    EXPECT_EQ(Data().paperId, 42);
    EXPECT_EQ(Data().paperOrientation, 1);
    EXPECT_EQ(Data().documentDirection, 3);
    // The stored rectangle stays upright, 14800 x 21000 in hundredths of a millimetre, although
    // the dialog showed 210.0 x 148.0 mm. The turn is carried by the orientation and the
    // direction, so code that needs the sheet as it lies has to take them into account.
    EXPECT_EQ(Data().paperRect.right, 14800);
    EXPECT_EQ(Data().paperRect.bottom, 21000);
    EXPECT_EQ(PCX_GetEditFlag(doc_), 1);
    EXPECT_EQ(PCX_Undo(doc_), 0) << "the undo history is cleared";
    // 100 x 148 became 210 x 148 as it lies: across 2.1 times, down the same.
    const PcxRect after = PCX_GetAreaData(doc_, 3)->rect;
    // The cast drops the fraction instead of rounding: an edge at 333 goes to 699.3 and is
    // expected at 699.
    EXPECT_EQ(after.left, static_cast<std::int32_t>(before.left * 2.1));
    EXPECT_EQ(after.right, static_cast<std::int32_t>(before.right * 2.1));
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.bottom, before.bottom);
    // A profile made now reads back what the dialog stored when it was closed with OK.
    const CPaperSelectProfile profile;
    EXPECT_EQ(profile.reposition, 1);

    // Opened again: the card's A5, turned, and the check box as left.
    bool reposition = false, landscape = false;
    CPaperSelectDlg again(nullptr, *cards_, doc_);
    EXPECT_EQ(RunSelect(
                  again,
                  [&](HWND d) {
                      product = Chosen(d, CPaperSelectDlg::kProducts);
                      reposition = IsDlgButtonChecked(d, CPaperSelectDlg::kReposition) == BST_CHECKED;
                      landscape = IsDlgButtonChecked(d, CPaperSelectDlg::kLandscape) == BST_CHECKED;
                  },
                  IDCANCEL),
              IDCANCEL);
    EXPECT_EQ(product, L"A5");
    EXPECT_TRUE(reposition);
    EXPECT_TRUE(landscape);
    // Still the 1 from the first dialog; cancelling the second does not take it back.
    EXPECT_EQ(PCX_GetEditFlag(doc_), 1);
}

TEST_F(PaperDialogTest, AMakerWithNothingOfTheUsageOffersNothing)
{
    struct Seen {
        BOOL usageEnabled, ok, preview, empty;
        LRESULT products;
    };
    // Two snapshots of the same controls, before and after the usage filter, so the test shows
    // that the filter made the difference and not the maker.
    Seen withProducts{}, filtered{};
    // IsWindowVisible also asks whether the parents are visible, so this gives a true picture only
    // while the dialog is on screen, as it is during act.
    const auto look = [](HWND d) {
        return Seen{IsWindowEnabled(GetDlgItem(d, CPaperSelectDlg::kUsage)), IsWindowEnabled(GetDlgItem(d, IDOK)),
                    IsWindowVisible(GetDlgItem(d, CPaperSelectDlg::kPreview)),
                    IsWindowVisible(GetDlgItem(d, CPaperSelectDlg::kNoProduct)),
                    SendDlgItemMessageW(d, CPaperSelectDlg::kProducts, LB_GETCOUNT, 0, 0)};
    };
    CPaperSelectDlg dialog(nullptr, *cards_, doc_);
    RunSelect(
        dialog,
        [&](HWND d) {
            ChooseInList(d, CPaperSelectDlg::kMakers, L"汎用");
            withProducts = look(d);
            HWND usage = GetDlgItem(d, CPaperSelectDlg::kUsage);
            // CB_SELECTSTRING takes the first entry that begins with the text and sends no
            // CBN_SELCHANGE, hence the message on the next line.
            SendMessageW(usage, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"名刺"));
            SendMessageW(d, WM_COMMAND, MAKEWPARAM(CPaperSelectDlg::kUsage, CBN_SELCHANGE), reinterpret_cast<LPARAM>(usage));
            filtered = look(d);
            pctest::PumpFor(200);
            pctest::SaveScreenshot(pctest::CaptureClient(d), "paper-select-dialog-empty");
        },
        IDCANCEL);
    ASSERT_TRUE(g_drive.opened);
    EXPECT_TRUE(withProducts.usageEnabled);
    EXPECT_TRUE(withProducts.ok);
    EXPECT_TRUE(withProducts.preview);
    EXPECT_FALSE(withProducts.empty);
    // No exact number, so adding a product to the dictionary does not break the test.
    EXPECT_GT(withProducts.products, 0);
    EXPECT_EQ(filtered.products, 0);
    // With an empty list OK must be disabled, since there would be no paper to put on the card.
    EXPECT_FALSE(filtered.ok);
    EXPECT_FALSE(filtered.preview);
    EXPECT_TRUE(filtered.empty);
    // Cancel: the card is as it was.
    EXPECT_EQ(Data().paperId, 0);
    EXPECT_EQ(PCX_GetEditFlag(doc_), 0);
}

// act receives the dialog's window alone, but the fields sit on page windows that are reached
// through the object's Page(). It points to a local of the running test, so it is good during that
// run and no longer.
CPaperSizeDlg* g_sizeDialog = nullptr;

INT_PTR RunSize(CPaperSizeDlg& dialog, std::function<void(HWND)> act, int answer)
{
    // Set before the dialog runs, because act may use it at the first tick.
    g_sizeDialog = &dialog;
    return RunDriven(dialog, L"用紙サイズの変更", std::move(act), answer);
}

TEST_F(PaperDialogTest, AUserSizeIsTakenAsTypedInFullWidthDigits)
{
    std::wstring widthShown, tooWide;
    BOOL tackPage = TRUE;
    LRESULT tabRefused = 0;
    CPaperSizeDlg dialog(nullptr, *cards_, doc_);
    const INT_PTR result = RunSize(
        dialog,
        [&](HWND d) {
            // Page 0 holds the sheet's width and length, page 1 the labels. Field ids must be
            // looked up on their page, not on the dialog.
            HWND info = g_sizeDialog->Page(0);
            tackPage = IsWindowEnabled(g_sizeDialog->Page(1));
            // The notification a tab control sends before it changes pages, made by hand so the
            // refusal can be seen without a click.
            NMHDR changing{GetDlgItem(d, CPaperSizeDlg::kTabs), static_cast<UINT_PTR>(CPaperSizeDlg::kTabs),
                           static_cast<UINT>(TCN_SELCHANGING)};
            SendMessageW(d, WM_NOTIFY, CPaperSizeDlg::kTabs, reinterpret_cast<LPARAM>(&changing));
            // A dialog procedure hands its answer to a notification back through DWLP_MSGRESULT;
            // TRUE for TCN_SELCHANGING forbids the change. It is read at once, before another
            // message can overwrite it.
            tabRefused = GetWindowLongPtrW(d, DWLP_MSGRESULT);
            // 2000 mm is beyond the limit and is brought down to 999.9, not refused; the next
            // entry replaces it.
            TypeAndLeave(info, CPaperSizeDlg::kWidth.value, L"２０００");
            tooWide = ItemText(info, CPaperSizeDlg::kWidth.value);
            TypeAndLeave(info, CPaperSizeDlg::kWidth.value, L"１２０．５");
            widthShown = ItemText(info, CPaperSizeDlg::kWidth.value);
            // Still being typed when OK is pressed.
            SetDlgItemTextW(info, CPaperSizeDlg::kLength.value, L"148.25");
            pctest::PumpFor(200);
            pctest::SaveScreenshot(pctest::CaptureClient(d), "paper-size-dialog");
        },
        IDOK);
    ASSERT_TRUE(g_drive.opened);
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(tackPage) << "a postcard has no labels";
    EXPECT_EQ(tabRefused, TRUE);
    EXPECT_EQ(tooWide, L"999.9");
    EXPECT_EQ(widthShown, L"120.5");
    // A size of the user's own has no entry in the dictionary, so the key turns from 0 to -1.
    EXPECT_EQ(Data().paperId, -1);
    EXPECT_EQ(Data().paperRect.right, 12050);
    // The hundredths must survive: 148.25 mm is 14825, where a field rounded to one decimal would
    // give 14820 or 14830.
    EXPECT_EQ(Data().paperRect.bottom, 14825) << "148.25 mm is not rounded";
    EXPECT_EQ(PCX_GetEditFlag(doc_), 1);
    EXPECT_EQ(PCX_Undo(doc_), 0);
}

TEST_F(PaperDialogTest, OkWithoutAChangeLeavesTheCard)
{
    // Copied before the dialog runs, as Data() returns a reference into the live card.
    const PcxRect paper = Data().paperRect;
    CPaperSizeDlg dialog(nullptr, *cards_, doc_);
    // No act, so the timer just presses OK. The dialog must notice that nothing differs: paper
    // key, size and edit flag all stay, and the postcard does not become a user size.
    EXPECT_EQ(RunSize(dialog, nullptr, IDOK), IDOK);
    ASSERT_TRUE(g_drive.opened);
    EXPECT_EQ(Data().paperId, 0);
    EXPECT_EQ(Data().paperRect.right, paper.right);
    EXPECT_EQ(Data().paperRect.bottom, paper.bottom);
    EXPECT_EQ(PCX_GetEditFlag(doc_), 0);
}

// The user's own A4 sheet of 2 x 6 labels of 86.4 x 42.3 mm.
LabelSheetRecord TwelveLabels()
{
    // Lengths in hundredths of a millimetre. Across, 1860 + 2 x 8640 leaves 1860 on the right, the
    // same as on the left; down, 2130 + 6 x 4230 leaves 2190 at the foot. The gaps are not set
    // here, and the dialog shows the one across as 0.0.
    LabelSheetRecord sheet;
    sheet.extentX = 21000;
    sheet.extentY = 29700;
    sheet.countX = 2;
    sheet.countY = 6;
    sheet.sizeX = 8640;
    sheet.sizeY = 4230;
    sheet.marginLeft = 1860;
    sheet.marginTop = 2130;
    return sheet;
}

TEST_F(PaperDialogTest, ALabelSheetOfTwelveKeepsItsLabelsAndSurvivesSavingUnderItsName)
{
    // The sheet has to be on the card before the dialog is made; it is what enables the label page
    // that the postcard test finds disabled.
    ASSERT_TRUE(ApplyLabelSheet(doc_, TwelveLabels()));
    PCX_UndoClear(doc_);
    PCX_SetEditFlag(doc_, 0);
    BOOL tackPage = FALSE, gapWithOne = TRUE, gapWithTwo = FALSE;
    std::wstring gapShown, countShown, maxShown, sheetShown;
    CPaperSizeDlg dialog(nullptr, *cards_, doc_);
    const INT_PTR result = RunSize(
        dialog,
        [&](HWND d) {
            HWND tack = g_sizeDialog->Page(1);
            tackPage = IsWindowEnabled(tack);
            // TabCtrl_SetCurSel moves the tab without sending TCN_SELCHANGE, so the notification
            // that makes the dialog change pages is sent below.
            TabCtrl_SetCurSel(GetDlgItem(d, CPaperSizeDlg::kTabs), 1);
            NMHDR changed{GetDlgItem(d, CPaperSizeDlg::kTabs), static_cast<UINT_PTR>(CPaperSizeDlg::kTabs),
                          static_cast<UINT>(TCN_SELCHANGE)};
            SendMessageW(d, WM_NOTIFY, CPaperSizeDlg::kTabs, reinterpret_cast<LPARAM>(&changed));
            // Goes to one label and back to two, to see the gap field follow in both directions.
            // The count is read in full-width digits as well.
            TypeAndLeave(tack, CPaperSizeDlg::kCountAcross[0], L"1");
            gapWithOne = IsWindowEnabled(GetDlgItem(tack, CPaperSizeDlg::kGapAcross.value));
            TypeAndLeave(tack, CPaperSizeDlg::kCountAcross[0], L"２");
            gapWithTwo = IsWindowEnabled(GetDlgItem(tack, CPaperSizeDlg::kGapAcross.value));
            gapShown = ItemText(tack, CPaperSizeDlg::kGapAcross.value);
            // Labels of 90.25 mm with 3 mm between them: the left margin is what is left.
            TypeAndLeave(tack, CPaperSizeDlg::kLeftMargin.value, L"0");
            TypeAndLeave(tack, CPaperSizeDlg::kLabelWidth.value, L"９０．２５");
            TypeAndLeave(tack, CPaperSizeDlg::kGapAcross.value, L"3");
            // Half of what is left across: 210 - 2 x 90.25 - 3 = 26.5 mm, so 13.25 mm remains on
            // the right too.
            TypeAndLeave(tack, CPaperSizeDlg::kLeftMargin.value, L"13.25");
            // The first id of a count is its field; the third, read next, is the text of its upper
            // limit.
            countShown = ItemText(tack, CPaperSizeDlg::kCountDown[0]);
            maxShown = ItemText(tack, CPaperSizeDlg::kCountDown[2]);
            sheetShown = ItemText(tack, CPaperSizeDlg::kSheetSize);
            pctest::PumpFor(200);
            pctest::SaveScreenshot(pctest::CaptureClient(d), "paper-size-dialog-labels");
        },
        IDOK);
    ASSERT_TRUE(g_drive.opened);
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(tackPage);
    EXPECT_FALSE(gapWithOne) << "one label across has no gap";
    EXPECT_TRUE(gapWithTwo);
    EXPECT_EQ(gapShown, L"0.0");
    EXPECT_EQ(countShown, L"6");
    EXPECT_EQ(maxShown, L"59");
    EXPECT_EQ(sheetShown, L"210.0 x 297.0 mm");

    // Used twice, on the card and on the file read back, so both are held to the same numbers;
    // when tells in a failure which of them it was.
    const auto expectSheet = [](const PcxDocumentData& data, const char* when) {
        EXPECT_EQ(data.paperId, -1) << when;
        // The counts are stored down first, then across, while size and gaps start with the one
        // across.
        EXPECT_EQ(data.labelCounts[1], 2) << when;
        EXPECT_EQ(data.labelCounts[0], 6) << when;
        EXPECT_EQ(data.labelSize[0], 9025) << when;
        EXPECT_EQ(data.labelSize[1], 4230) << when;
        EXPECT_EQ(data.labelGaps[0], 300) << when;
        EXPECT_EQ(data.labelMargins[0], 1325) << when;
        // The right margin is not typed anywhere but follows from the rest: 21000 - 1325 - 18050 -
        // 300 = 1325.
        EXPECT_EQ(data.labelMargins[2], 21000 - 1325 - 2 * 9025 - 300) << when;
        EXPECT_EQ(data.labelMargins[1], 2130) << when;
    };
    expectSheet(Data(), "set");
    // Saved under the user's name for the sheet and read back.
    const std::filesystem::path file = dir_.path() / L"自作ラベル１２面.pcu";
    pcxtest::Request request(file);
    ASSERT_NE(PCX_SaveAs(doc_, request.get(), 0), 0);
    // Read into a second document, so the values compared come from the file and not from the card
    // in memory. It was not added to cards_, so the test closes it itself.
    PCXDOC reread = PCX_Open();
    pcxtest::Request again(file);
    ASSERT_NE(PCX_Load(reread, again.get(), nullptr), 0);
    expectSheet(*PCX_GetDocumentData(reread), "read back");
    PCX_Close(reread);
}

// The paper dialogs' fields in millimetres, or switched once to inches.
CLengthFields PaperFields(bool inches)
{
    // Starts in millimetres; one step of NextUnit leads to inches.
    CLengthFields fields(CLengthFields::PaperFormat());
    if (inches)
        fields.NextUnit();
    return fields;
}

// A window holding one length field (id 100), as a dialog would.
HWND MakeLengthFieldWindow(HWND& edit)
{
    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 100, 50, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    // For a child window the menu argument is its id, here 100. If the parent could not be made
    // edit is null too, so the callers check just edit.
    edit = parent ? CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 80, 20, parent, reinterpret_cast<HMENU>(100),
                                    GetModuleHandleW(nullptr), nullptr)
                  : nullptr;
    return parent;
}

// Typed lengths in both units, full-width as a Japanese input method gives
// them; shown back without rounding.
TEST(LengthField, TypedLengthsAreReadExactlyOrRefused)
{
    HWND edit = nullptr;
    HWND parent = MakeLengthFieldWindow(edit);
    ASSERT_NE(edit, nullptr);
    struct Case {
        const wchar_t* typed;
        bool inches;
        bool ok;
        std::int32_t value;
    };
    // Values are hundredths of a millimetre: 12.55 gives 1255 and half an inch 1270. A third
    // decimal, as in 12.555, is refused rather than rounded, and so are kanji numerals and an
    // empty field; blanks around the number do no harm.
    const Case cases[] = {
        {L"12.5", false, true, 1250},     {L"１２．５", false, true, 1250}, {L"１２．５５", false, true, 1255},
        {L" 7 ", false, true, 700},       {L"12.555", false, false, 0},     {L"十二", false, false, 0},
        {L"", false, false, 0},           {L"1", true, true, 2540},         {L"０．５", true, true, 1270},
    };
    for (const Case& c : cases) {
        SetWindowTextW(edit, c.typed);
        std::int32_t value = -1;
        EXPECT_EQ(PaperFields(c.inches).Read(parent, 100, 0, value), c.ok) << testing::PrintToString(std::wstring(c.typed));
        // A refused text has no value to compare, so nothing is asked of value then.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << testing::PrintToString(std::wstring(c.typed));
        }
    }
    // Millimetres show a second decimal when the length needs it, 12.55 but 12.5, while inches
    // keep two, as in 1.00.
    EXPECT_EQ(PaperFields(false).Text(1255), L"12.55");
    EXPECT_EQ(PaperFields(false).Text(1250), L"12.5");
    EXPECT_EQ(PaperFields(true).Text(2540), L"1.00");
    DestroyWindow(parent);
}

// A unit button goes round the units the fields offer and every part of a
// field follows: the value, the button's caption and both limits.
TEST(LengthField, TheUnitButtonGoesRoundTheUnitsOffered)
{
    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 200, 50, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(parent, nullptr);
    // 100 is the value's edit field, 101 the unit's caption, 102 the lower and 103 the upper
    // limit, in the order in which Show takes them below.
    for (int id : {100, 101, 102, 103})
        CreateWindowExW(0, id == 100 ? L"EDIT" : L"STATIC", L"", WS_CHILD, 0, 0, 80, 20, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    const auto text = [&](int id) {
        wchar_t buffer[64] = {};
        GetDlgItemTextW(parent, id, buffer, 64);
        return std::wstring(buffer);
    };
    struct Shown {
        const wchar_t *value, *unit, *low, *high;
    };
    // A 3 mm margin between 0 and the 94 mm a postcard leaves it.
    const auto round = [&](CLengthFields fields, std::initializer_list<Shown> expected) {
        for (const Shown& shown : expected) {
            // The length handed in is 300 each time, not what the field showed, so rounding in one
            // unit does not build up in the next. 300 / 2540 is 0.118, shown as 0.12, and 9400 /
            // 2540 is 3.70.
            fields.Show(parent, {100, 101, 102, 103}, 300, {0, 9400});
            EXPECT_EQ(text(100), shown.value);
            EXPECT_EQ(text(101), shown.unit);
            EXPECT_EQ(text(102), shown.low);
            EXPECT_EQ(text(103), shown.high);
            fields.NextUnit();
        }
    };
    round(CLengthFields(CLengthFields::PaperFormat()),
          {{L"3.0", L"mm", L"0.0 ～", L"94.0 mm"}, {L"0.12", L"in", L"0.00 ～", L"3.70 in"}, {L"3.0", L"mm", L"0.0 ～", L"94.0 mm"}});
    // With one unit on offer NextUnit has nowhere to go, so the second row repeats the first.
    round(CLengthFields(CLengthFields::MillimetresOnly()), {{L"3.0", L"mm", L"0.0 ～", L"94.0 mm"}, {L"3.0", L"mm", L"0.0 ～", L"94.0 mm"}});
    // The true adds points as a third unit after inches. With one decimal, 3 mm is 8.5 points and
    // 94 mm is 266.46, shown as 266.5.
    LengthFormat points{{}, true};
    points.digits.mm = 2;
    points.digits.inch = 2;
    points.digits.point = 1;
    round(CLengthFields(points), {{L"3.0", L"mm", L"0.0 ～", L"94.0 mm"},
                                  {L"0.12", L"in", L"0.00 ～", L"3.70 in"},
                                  {L"8.5", L"P", L"0.0 ～", L"266.5 P"},
                                  {L"3.0", L"mm", L"0.0 ～", L"94.0 mm"}});
    DestroyWindow(parent);
}

// Leaving an inch field that still shows the rounded kept length must not
// move the length: 100 mm shows 3.94 in, which read back is 100.08 mm.
TEST(LengthField, AnUntouchedInchFieldKeepsTheExactLength)
{
    HWND edit = nullptr;
    HWND parent = MakeLengthFieldWindow(edit);
    ASSERT_NE(edit, nullptr);
    struct Case {
        std::int32_t kept;
        const wchar_t* typed;
        std::int32_t value;
    };
    // The first number is the kept length, the last what Read must give. Typing 3.94 over a kept
    // 10000 matches what that length shows, so 10000 stays instead of 10008. 3.95 differs and is
    // converted: 3.95 x 2540 = 10033. A kept 10 shows 0.00 and must not shrink to 0, while 0.01
    // becomes 25.
    const Case cases[] = {
        {10000, L"3.94", 10000}, {14800, L"5.83", 14800}, {10, L"0.00", 10},   {500, L"0.20", 500},
        {10000, L"3.95", 10033}, {14800, L"5.80", 14732}, {10, L"0.01", 25},   {2540, L"1.00", 2540},
    };
    for (const Case& c : cases) {
        SetWindowTextW(edit, PaperFields(true).Text(c.kept).c_str());
        std::int32_t value = -1;
        SetWindowTextW(edit, c.typed);
        // The fields object is new in each call and remembers nothing, so Read can tell an
        // untouched text just by the kept length passed in. A caller has to hand over the exact
        // length, not one read back from the field.
        ASSERT_TRUE(PaperFields(true).Read(parent, 100, c.kept, value));
        EXPECT_EQ(value, c.value) << c.kept << " typed " << testing::PrintToString(std::wstring(c.typed));
    }
    DestroyWindow(parent);
}

}  // namespace
