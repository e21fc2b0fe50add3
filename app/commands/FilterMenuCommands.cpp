/*
 * Carries out the filter menu's commands by calling the engine and then having the panes refreshed
 * through IBookCommandUi. Each command that changes a filter opens an undo group first.
 */
#include "app/commands/FilterMenuCommands.h"

#include "address/AddressUndoGroup.h"
#include "address/dialogs/FilterByConditionDlg.h"
#include "addressbook/Adl.h"
#include "app/commands/BookCommandUi.h"
#include "services/commands/BookWaitCursor.h"
#include "app/commands/GroupFilterWindow.h"
#include "app/commands/QuickFilterCommands.h"
#include "commands/CommandIds.h"
#include "runtime/core/SprArray.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

// Element 6 of a group: its mark in the group filter.
constexpr int kGroupFilterMark = 6;

}  // namespace

bool CFilterMenuCommands::Run(UINT id)
{
    switch (id) {
    case ID_条件を指定して絞り込み: FilterByCondition(); return true;
    case ID_グループ絞り込み: m_ui.ShowGroupFilter(); return true;
    case ID_グループ絞り込み解除: ClearGroupFilter(); return true;
    case ID_選択レコード絞り込み: FilterToSelection(); return true;
    default: return false;
    }
}

void CFilterMenuCommands::FilterByCondition()
{
    m_ui.FinishPendingEdits();
    // Every run of the open dialog lies in one undo step.
    CAddressUndoGroup undo;
    // The first callback refreshes the panes while the dialog is still open, pausing the card's
    // following beforehand; the second clears the condition filter through the quick filter's own
    // command.
    CFilterByConditionDlg dialog(
        [this] {
            m_ui.ClearCardFollow();
            m_ui.RefreshAllPanes(1, 0);
        },
        [this] { CQuickFilterCommands(m_ui).Run(ID_条件絞り込み解除); });
    if (dialog.DoModal() != IDOK)
        ShowPendingErrorCode();
}

void CFilterMenuCommands::ClearGroupFilter()
{
    CBookWaitCursor wait;
    CAddressUndoGroup undo;
    // A failure leaves before the display mode is switched off, so there is nothing to restore.
    if (ADL_ClsGroupAbstract() != 0) {
        ADL_GetLastError();
        return;
    }
    const int groups = ADL_GetGroupInfoCount();
    ADL_SetDispMode(0);
    CSprData unmarked;
    unmarked.MakeAssoc().Insert(qn::spr::Key::Int(kGroupFilterMark)).SetLong(0);
    // Groups count from 1: with 3 groups the marks of 1, 2 and 3 are set to 0, and with none the
    // loop does nothing.
    for (int i = 1; i <= groups; ++i)
        ADL_SetGroupInfo(i, unmarked);
    RefreshGroupFilterWindow();
    ADL_SetDispMode(1);
    m_ui.RefreshAllPanes(1, 0);
}

void CFilterMenuCommands::FilterToSelection()
{
    m_ui.FinishPendingEdits();
    // With no record selected the command ends here, leaving the list as it is.
    if (ADL_CntSelRecord() == 0)
        return;
    CBookWaitCursor wait;
    CAddressUndoGroup undo;
    ADL_SetDispMode(0);
    if (ADL_ExeSelAbstract() == -1)
        ShowEngineError(m_ui);
    m_ui.RefreshAllPanes(1, 0);
    ADL_SetDispMode(1);
}
