/*
 * Carries out the print commands of the card window. OnPrintExecute picks one of three roads:
 * two-sided from the print panel, one document per address record, or the active document alone.
 * Each road checks its documents and runs a dialog before RunCardJob builds the job, so a refusal
 * or a cancel costs no paper. The other commands open the print settings screen, the printer setup
 * and the position test, and InstallCardPrintCommands connects it all to the frame, the tool panel
 * and printer changes.
 */
#include "print/CardPrintCommands.h"

#include "services/commands/OpenBookState.h"
#include "services/commands/CommandHost.h"
#include "services/commands/FrameCommandTargets.h"
#include "services/commands/PrinterChangeListeners.h"
#include "services/panes/ListToolPanel.h"
#include "services/panes/PaneHost.h"
#include "services/panes/ScreenManager.h"
#include "services/panes/ScreenMode.h"
#include "card/CardPane.h"
#include "card/design/AddresseeBinding.h"
#include "card/FrameEditing.h"
#include "commands/CommandIds.h"
#include "print/AddresseeRecordFiller.h"
#include "print/BothSidesPrintCommand.h"
#include "print/CardPrinter.h"
#include "print/ListPrintTool.h"
#include "print/PaperCommands.h"
#include "print/PaperPositionDialog.h"
#include "print/PrintDlg.h"
#include "print/PrintMarginCheck.h"
#include "print/PrinterInfoCache.h"
#include "print/PrinterSetupDlg.h"
#include "print/PrintJobChannel.h"
#include "print/PrintModeNoticeDlg.h"
#include "print/PrintProfiles.h"
#include "print/PrintProgressWindow.h"
#include "print/BarcodeOutsideDlg.h"
#include "print/RecordPrintDocument.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr std::uint32_t kNothingToPrint = 0x01010A28;
constexpr std::uint32_t kPaperRectsDiffer = 0x0F8011AB;
constexpr std::uint32_t kOrientationsDiffer = 0x0F8011B1;
constexpr std::uint32_t kMultiUpPaper = 0x0F8011AC;
constexpr std::uint32_t kPapersDiffer = 0x0F8011AD;
constexpr int kFrontDocumentMarkItem = 174, kBackDocumentMarkItem = 175;
constexpr int kItemShownAttribute = 12;

void ShowCode(std::uint32_t code) { ShowErrorCode(code); }

// A print job over the pane's card document, the card view's next-record
// event answered by the job's printer while it runs.
template <class Run>
void RunCardJob(CCardPane& pane, HWND owner, const CardPrintChoice& choice, Run&& run)
{
    // The pane must have a card document, which is dereferenced below; the callers have each found
    // one before they come here.
    CCardDocument* cards = pane.GetCardDocument();
    CAddresseeBinding binding(cards, nullptr, &ShowCode);
    CAddresseeRecordFiller filler(*cards, binding);
    CPrintProgressWindow progress(owner);
    CCardEngineEvents* events = pane.GetEngineEvents();
    // The job is declared last and so destroyed first, while the filler, the binding and the
    // progress window it was given still exist.
    CCardPrintJob job(choice, filler, progress, &ShowCode, [events](CCardPrinter* printer) {
        if (!events)
            return;
        // The handler holds a plain pointer to the printer, so the call with null has to take it
        // away before that printer is gone.
        if (printer)
            events->SetNextRecordHandler([printer](short value) { return printer->OnEngineNextRecord(value); });
        else
            events->SetNextRecordHandler(nullptr);
    });
    run(job);
}

// Every card print hands the stored output settings to the engine.
CardPrintChoice WithOutputSettings(CardPrintChoice choice)
{
    // The profile object is made anew for each print, and its two values replace whatever the
    // dialog's choice held.
    const COutputSettingsProfile output;
    choice.outputMethod = output.outputMethod;
    choice.gradationOutput = output.gradationOutput;
    return choice;
}

// Runs the print dialog; on OK the choice with the stored output settings and
// the paper position correction. False when nothing is to print.
bool RunPrintDialog(CPrintDlg& dialog, CardPrintChoice& choice)
{
    const INT_PTR answer = dialog.Run();
    // Answer 3 is the dialog's way to report an error of its own. The code is shown here, and the
    // test for IDOK then ends the print.
    if (answer == 3)
        ShowCode(dialog.PendingError());
    if (answer != IDOK)
        return false;
    // The caller's choice is written only after OK; on any other answer it keeps its old contents.
    choice = WithOutputSettings(dialog.Choice());
    const PrintShift position = PrintShiftOfProfile(CPaperPositionProfile());
    choice.offsetX = position.horizontal;
    choice.offsetY = position.vertical;
    return true;
}

// The list shows the records' document marks while they decide what prints.
// Showing them changes the book's item settings, so the book counts as
// changed: pretending it did not would keep the engine from reporting the
// printed marks written afterwards, and they would go unsaved.
void ShowDocumentMarkColumns(bool show)
{
    CSprData value;
    value.SetLong(show ? 1 : -1);
    // The display mode is 0 while the two items change and 1 afterwards, whatever it was before
    // the call.
    ADL_SetDispMode(0);
    for (int item : {kFrontDocumentMarkItem, kBackDocumentMarkItem})
        ADL_SetMandataOne(2, item, kItemShownAttribute, value);
    ADL_CancelUndoData();
    ADL_SetDispMode(1);
}

// The per-addressee road: the documents the records name are checked
// together, then each record prints on its own.
void PrintPerRecordDocuments(CCardPane& pane, CCardDocument& cards, HWND owner)
{
    if (ADL_GetRecordCount(-3, -3, -1) == 0) {
        ShowCode(kNothingToPrint);
        return;
    }
    if (!ConfirmMarginsBeforePrint(cards, true))
        return;
    PCXDOC active = cards.GetActiveDoc();
    // This road can run without an active document, so the frames are looked at only when there is
    // one.
    CPrintDlg dialog(owner, active, active && HasAddressFrames(active));
    dialog.SetPerRecord(true);
    CardPrintChoice choice;
    if (!RunPrintDialog(dialog, choice))
        return;
    const bool selection = choice.range == CardPrintChoice::kSelected;
    // A range from 3 to 7 gives 3 and 7, a selection gives -1 and -1, and any other choice gives 1
    // and -1, that is, from the first record with no end number.
    const int first = selection ? -1 : choice.range == CardPrintChoice::kFromTo ? choice.rangeFrom : 1;
    const int last = selection ? -1 : choice.range == CardPrintChoice::kFromTo ? choice.rangeTo : -1;

    PrintCheckResult check;
    // The whole range is checked before the job starts, so a document that does not match is found
    // before the first card is printed and not halfway through. The tests below go through the
    // findings in order, and the first refusal ends the road.
    CheckRecordDocuments(cards, first, last, CurrentSideQuery(cards, choice.filter), check);
    const IPaneHost* host = GetPaneHost();
    if (check.nothingToPrint) {
        ShowCode(kNothingToPrint);
        return;
    }
    if (check.barcodeOutside && CBarcodeOutsideDlg(owner).Run() != IDOK)
        return;
    if (check.paperRectDiffers) {
        ShowCode(kPaperRectsDiffer);
        return;
    }
    // Differing orientations refuse the print in front mode only; in another mode, or without a
    // host, the road goes on.
    if (check.orientationDiffers && host && host->GetMode() == kModeFront) {
        ShowCode(kOrientationsDiffer);
        return;
    }
    if (check.multiUpPaper) {
        ShowCode(kMultiUpPaper);
        return;
    }
    // Differing papers are a question and not a refusal: every answer but cancel goes on to print.
    if (check.paperDiffers && AskMessageCode(kPapersDiffer) == kAnswerCancel)
        return;
    RunCardJob(pane, owner, choice, [&](CCardPrintJob& job) {
        // A selection has no usable first and last number, so it needs a call of its own.
        if (selection)
            job.PrintSelectedRecords(cards);
        else
            job.PrintRecordRange(cards, first, last);
    });
}

std::unique_ptr<IListToolPanel> MakeProgramPrintPanel(HWND parent)
{
    // Most links look up the pane, the host or the screens at the time of the call and keep no
    // pointer to them, so the panel copes when one of them is not there.
    CListPrintTool::Links links;
    links.cards = [] {
        CCardPane* pane = GetCardFrameObject(false);
        return pane ? pane->GetCardDocument() : nullptr;
    };
    links.command = [](UINT command) {
        if (ICommandHost* host = GetCommandHost())
            host->SendCommand(command);
    };
    links.postalFrames = [] {
        const IPaneHost* host = GetPaneHost();
        return host && host->GetMode() == kModeFront;
    };
    links.notify = [](int hint, std::intptr_t data) {
        if (CScreenManager* screens = GetScreenManager())
            screens->NotifyAll(nullptr, hint, data);
    };
    links.markColumns = &ShowDocumentMarkColumns;
    links.perAddresseeNotice = [parent] {
        OpenBookState& book = GetOpenBookState();
        // The notice appears once for each time the flag is clear in the open book's state; false
        // tells the panel that nothing was shown.
        if (book.perAddresseeNoticeShown)
            return false;
        // Set before the modal dialog runs, because its message loop could bring a second request
        // while the notice is still open.
        book.perAddresseeNoticeShown = true;
        CPrintModeNoticeDlg(GetAncestor(parent, GA_ROOT)).Run();
        return true;
    };
    links.documentHasAddressData = [](int index) {
        CCardPane* pane = GetCardFrameObject(false);
        CCardDocument* cards = pane ? pane->GetCardDocument() : nullptr;
        // The index comes from the panel, so it is held against the sheet count; a bad one gives a
        // null document and the answer false.
        PCXDOC doc = cards && index >= 0 && index < cards->GetCount() ? cards->GetDoc(index) : nullptr;
        return doc && HasAddressFrames(doc);
    };
    auto panel = std::make_unique<CListPrintTool>(parent, std::move(links));
    // A panel without a window is destroyed here, and the caller gets null.
    if (!panel->Window())
        return nullptr;
    return panel;
}

}  // namespace

FW_BEGIN_MESSAGE_MAP(CCardPrintCommands, CFwCmdTarget)
    FW_ON_COMMAND(ID_印刷設定, OnPrintExecute)
    FW_ON_COMMAND(ID_印刷位置微調整, OnPaperPosition)
    FW_ON_COMMAND(ID_印刷確認を表示, OnPrintScreen)
    FW_ON_COMMAND(ID_プリンタの設定, OnPrinterSetup)
FW_END_MESSAGE_MAP()

bool HasAddressFrames(PCXDOC doc)
{
    // The document must not be null. One area of type 0, 1, 2, 9 or 10 is enough, hidden or not;
    // an area that cannot be read counts as -1 and matches none of them.
    for (int i = 0, n = PCX_GetAreaCount(doc); i < n; ++i) {
        const PcxAreaRecord* area = PCX_GetAreaData(doc, i);
        const int type = area ? area->areaType : -1;
        if ((type >= 0 && type <= 2) || type == 9 || type == 10)
            return true;
    }
    return false;
}

void CCardPrintCommands::OnPrintExecute()
{
    CCardPane* pane = GetCardFrameObject(false);
    CCardDocument* cards = pane ? pane->GetCardDocument() : nullptr;
    const IPaneHost* host = GetPaneHost();
    const HWND owner = host ? host->GetFrameWindow() : nullptr;
    // The two-sided panel is asked first, so it wins over the per-record mode when both are on.
    if (const IPrintPanelSheets* panel = GetPrintPanelSheets(); cards && panel && panel->IsTwoSidedActive()) {
        PrintBothSidesFromPanel(owner, *cards, panel->GetPrintPanelSelection(0), panel->GetPrintPanelSelection(1),
                                &ShowCode,
                                [&](const CardPrintChoice& choice, PCXDOC front, PCXDOC back,
                                    const BothSidesPrinter& printer) {
                                    // The print function is called before PrintBothSidesFromPanel
                                    // returns, so capturing locals by reference holds, and jobs
                                    // outlives the card job that uses it.
                                    CPrinterLibraryJobs jobs;
                                    RunCardJob(*pane, owner, WithOutputSettings(choice), [&](CCardPrintJob& job) {
                                        job.PrintBothSides(front, back, printer, jobs);
                                    });
                                });
        return;
    }
    if (cards && IsPerRecordDocumentMode()) {
        PrintPerRecordDocuments(*pane, *cards, owner);
        return;
    }
    // A missing pane, a missing card document and a missing active document all end in the same
    // message.
    PCXDOC doc = cards ? cards->GetActiveDoc() : nullptr;
    if (!doc) {
        ShowCode(kNothingToPrint);
        return;
    }
    if (!IsBarcodeInReadableArea(doc) && CBarcodeOutsideDlg(owner).Run() != IDOK)
        return;
    // The margins are settled before the dialog opens, so a refusal here spares the user the
    // dialog.
    if (!ConfirmMarginsBeforePrint(*cards, false))
        return;
    // Frames past the printable area print as they are on this road; only an
    // unreadable frame stops it.
    if (FramesFitPaper(doc, 0, 0) < 0)
        return;
    CPrintDlg dialog(owner, doc, HasAddressFrames(doc));
    CardPrintChoice choice;
    if (!RunPrintDialog(dialog, choice))
        return;
    RunCardJob(*pane, owner, choice, [doc](CCardPrintJob& job) { job.PrintCurrentDocument(doc); });
}

void CCardPrintCommands::OnPrintScreen()
{
    IPaneHost* host = GetPaneHost();
    // Without a host the mode is kModeNone, so the test below also keeps the null host from being
    // used.
    const int mode = host ? host->GetMode() : kModeNone;
    if (mode != kModeFront && mode != kModeBack)
        return;
    host->SetSettingScreen(mode, ID_印刷確認を表示);
    host->SetMode(mode);
    // The cast gives null when the list pane is empty or cannot hold a tool panel, and then there
    // is nothing to update.
    if (auto* list = dynamic_cast<IListToolPanelHolder*>(host->GetScreenManager().GetPaneWnd(CScreenManager::kListPane)))
        list->UpdateToolPanel();
}

void CCardPrintCommands::OnPrinterSetup()
{
    const IPaneHost* host = GetPaneHost();
    RunPrinterSetup(host ? host->GetFrameWindow() : nullptr);
}

void CCardPrintCommands::OnPaperPosition()
{
    CCardPane* pane = GetCardFrameObject(false);
    CCardDocument* cards = pane ? pane->GetCardDocument() : nullptr;
    PCXDOC doc = cards ? cards->GetActiveDoc() : nullptr;
    const IPaneHost* host = GetPaneHost();
    const HWND owner = host ? host->GetFrameWindow() : nullptr;
    CPaperPositionDialog dialog(owner, doc, [&](std::int32_t vertical, std::int32_t horizontal) {
        CAddresseeBinding binding(cards, nullptr, &ShowCode);
        CAddresseeRecordFiller filler(*cards, binding);
        CPrintProgressWindow progress(owner);
        CCardPrinter printer(false, filler, progress, &ShowCode);
        // The test print uses its own printer and not RunCardJob, so the output settings are
        // copied by hand.
        const COutputSettingsProfile output;
        printer.outputMethod = output.outputMethod;
        printer.gradationOutput = output.gradationOutput;
        // The card shows the current record before it prints.
        filler.FillFromCurrentRecord(doc);
        // The dialog hands over the vertical shift first, then the horizontal one, and the same
        // order is kept here.
        return PrintPositionTest(printer, doc, vertical, horizontal);
    });
    if (dialog.Run() == 3)
        ShowCode(dialog.PendingError());
}

void ForgetChangedPrinter(const wchar_t*)
{
    // Any printer may be the shared one or its default stand-in: the next
    // access reads the printer library again.
    ProgramPrinterCache().Invalidate();
}

void InstallCardPrintCommands()
{
    AddPrinterChangeListener(&ForgetChangedPrinter);
    // Static, because the frame is given its address and sends commands to it after this function
    // has returned.
    static CCardPrintCommands commands;
    AddFrameCommandTarget(&commands);
    InstallPaperCommands();
    SetListToolPanelMaker(&MakeProgramPrintPanel);
}
