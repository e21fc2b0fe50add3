/*
 * Runs the bulk entry dialog for its two command ids and enters the confirmed data into the
 * records.
 */
#include "app/commands/BulkEntryCommand.h"
#include "address/dialogs/DialogFailed.h"

#include "address/AddressUndoGroup.h"
#include "address/dialogs/BulkEntryDlg.h"
#include "addressbook/Adl.h"
#include "app/commands/BookCommandUi.h"
#include "services/commands/BookWaitCursor.h"
#include "commands/CommandIds.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {


}  // namespace

bool EnterBulkData(const BulkEntry& entry, IBookCommandUi& ui)
{
    CAddressUndoGroup undo;
    ADL_SaveUndoData();
    CBookWaitCursor wait;
    if (ApplyBulkEntry(entry) != 0) {
        ShowEngineError(ui);
        return false;
    }
    ui.NotifyItemChanged(entry.item);
    return true;
}

bool RunBulkEntryCommand(UINT id, IBookCommandUi& ui)
{
    if (id != ID_ﾃﾞｰﾀ一括入力 && id != ID_文書一括設定)
        return false;
    // From the check panel the card side's document mark comes chosen.
    const int mode = ui.Mode();
    // Mode 0 gives 1 and mode 1 gives 2; the address book (mode 2) and the other id give 0.
    const int preselection = id == ID_文書一括設定 && mode <= 1 ? mode + 1 : 0;
    // A half-typed cell is written before the undo group opens, so it stays out of the bulk
    // entry's step.
    ui.FinishPendingEdits();
    CAddressUndoGroup undo;
    CBulkEntryDlg dialog;
    dialog.SetPreselection(preselection);
    const INT_PTR result = dialog.DoModal();
    if (result == IDOK)
        EnterBulkData(dialog.Entry(), ui);
    else if (result == kDialogFailed)
        ShowPendingErrorCode();
    return true;
}
