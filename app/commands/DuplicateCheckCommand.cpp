/*
 * Runs the duplicate check dialog after finishing pending edits and, with the user's consent,
 * clearing a filter in force. The undo group is opened before the filter is cleared, so it spans
 * both that step and the dialog.
 */
#include "app/commands/DuplicateCheckCommand.h"

#include "address/AddressUndoGroup.h"
#include "address/dialogs/DialogFailed.h"
#include "address/dialogs/DuplicateCheckDlg.h"
#include "addressbook/Adl.h"
#include "app/commands/BookCommandUi.h"
#include "commands/CommandIds.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr DWORD kAskClearFilter = 0x0F801149;

}  // namespace

bool RunDuplicateCheckCommand(UINT id, IBookCommandUi& ui)
{
    if (id != ID_重複データのチェック)
        return false;
    ui.FinishPendingEdits();
    CAddressUndoGroup undo;
    bool cleared = false;
    if (ADL_GetAbstractStatus(1, 1, 1) == 1) {
        // Refusing ends the command with the filter kept; true still tells the caller that the id
        // was handled.
        if (ui.Ask(kAskClearFilter) != kAnswerYes)
            return true;
        ADL_ClsAbstract(0, 0, 0);
        cleared = true;
    }
    CDuplicateCheckDlg dialog;
    const INT_PTR result = dialog.DoModal();
    if (result == kDialogFailed)
        ShowPendingErrorCode();
    // The list shows every record again even when the dialog is closed.
    if (result == IDOK || cleared)
        ui.RefreshAllPanes(1, 0);
    return true;
}
