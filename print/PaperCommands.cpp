/*
 * Connects the paper menu commands with their dialogs. Each handler looks up the card pane's
 * active document when it runs and does nothing without one. Selection, size and margins go
 * through RunPaperDialog, which reports a refusal afterwards; the underlay handler wraps its
 * dialog in an undo group and redraws the pane itself.
 */
#include "print/PaperCommands.h"

#include "card/CardPane.h"
#include "commands/CommandIds.h"
#include "services/commands/FrameCommandTargets.h"
#include "services/panes/PaneHost.h"
#include "print/PaperInfoDialog.h"
#include "print/PaperMarginDlg.h"
#include "print/PaperSelectDlg.h"
#include "print/PaperSizeDlg.h"
#include "print/PaperUnderlayDlg.h"
#include "card/UndoGroupScope.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

// The card pane's active card, or null.
PCXDOC ActiveCardDoc(CCardDocument** cardsOut = nullptr)
{
    CCardPane* pane = GetCardFrameObject(false);
    CCardDocument* cards = pane ? pane->GetCardDocument() : nullptr;
    if (cardsOut)
        *cardsOut = cards;
    return cards ? cards->GetActiveDoc() : nullptr;
}

// Runs the dialog made for the pane's cards and active card; its refusal
// shown after it has closed.
template <class Make>
void RunPaperDialog(Make&& make)
{
    CCardDocument* cards = nullptr;
    PCXDOC doc = ActiveCardDoc(&cards);
    if (!doc)
        return;
    const IPaneHost* host = GetPaneHost();
    // A non-null document came from the card document, so cards is non-null here and may be
    // dereferenced.
    auto dialog = make(host ? host->GetFrameWindow() : nullptr, *cards, doc);
    // CPaperMarginDlg, for one, ends with 3 when the engine refused its values, and keeps the
    // error code for PendingError to hand over.
    if (dialog.Run() == 3)
        ShowErrorCode(dialog.PendingError());
}

}  // namespace

FW_BEGIN_MESSAGE_MAP(CPaperCommands, CFwCmdTarget)
    FW_ON_COMMAND(ID_用紙設定, OnPaperSelect)
    FW_ON_COMMAND(ID_用紙サイズの変更, OnPaperSize)
    FW_ON_COMMAND(ID_用紙マージンの設定, OnPaperMargins)
    FW_ON_COMMAND(ID_下絵の設定, OnPaperUnderlay)
    FW_ON_COMMAND(ID_用紙情報, OnPaperInfo)
FW_END_MESSAGE_MAP()

void CPaperCommands::OnPaperSelect()
{
    RunPaperDialog([](HWND owner, CCardDocument& cards, PCXDOC doc) { return CPaperSelectDlg(owner, cards, doc); });
}

void CPaperCommands::OnPaperSize()
{
    RunPaperDialog([](HWND owner, CCardDocument& cards, PCXDOC doc) { return CPaperSizeDlg(owner, cards, doc); });
}

void CPaperCommands::OnPaperMargins()
{
    RunPaperDialog([](HWND owner, CCardDocument&, PCXDOC doc) { return CPaperMarginDlg(owner, doc); });
}

void CPaperCommands::OnPaperUnderlay()
{
    CCardPane* pane = GetCardFrameObject(false);
    CCardDocument* cards = pane ? pane->GetCardDocument() : nullptr;
    PCXDOC doc = cards ? cards->GetActiveDoc() : nullptr;
    if (!doc)
        return;
    const IPaneHost* host = GetPaneHost();
    INT_PTR result = IDCANCEL;
    {
        // One undo step; a dialog left without OK leaves nothing to undo.
        const CUndoGroupScope group(doc);
        CPaperUnderlayDlg dialog(host ? host->GetFrameWindow() : nullptr, doc);
        result = dialog.Run();
        // Has to come before the block ends, because the group closes with it.
        if (result != IDOK)
            group.Cancel();
    }
    // Only an accepted change needs painting, and by now the undo group is closed.
    if (result == IDOK && pane->GetSafeHwnd())
        RedrawWindow(pane->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CPaperCommands::OnPaperInfo()
{
    PCXDOC doc = ActiveCardDoc();
    if (!doc)
        return;
    const IPaneHost* host = GetPaneHost();
    CPaperInfoDialog(doc).DoModal(host ? host->GetFrameWindow() : nullptr);
}

void InstallPaperCommands()
{
    // Its address is handed on, so the object must outlive this call; static storage keeps it
    // until the program ends.
    static CPaperCommands commands;
    AddFrameCommandTarget(&commands);
}
