#include "app/commands/ListEditorCommands.h"

#include "address/dialogs/GroupsDlg.h"
#include "addressbook/Adl.h"
#include "app/commands/BookCommandUi.h"
#include "commands/CommandIds.h"

namespace {

// Change event: the book's groups changed.
constexpr int kGroupsChanged = 6;

}  // namespace

bool RunListEditorCommand(UINT id, IBookCommandUi& ui)
{
    if (id != ID_項目編集_グループ)
        return false;
    ui.FinishPendingEdits();
    CGroupsDlg dialog;
    if (dialog.DoModal() == IDOK) {
        // The group list is not undoable: what was undone before it no longer fits.
        ADL_CancelUndoData();
        ui.NotifyAll(kGroupsChanged);
    }
    return true;
}
