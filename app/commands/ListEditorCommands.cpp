#include "app/commands/GroupFilterWindow.h"
#include "app/commands/ListEditorCommands.h"
#include "address/dialogs/DialogFailed.h"

#include "address/AddressUndoGroup.h"
#include "address/dialogs/AddressTypesDlg.h"
#include "address/dialogs/GroupsDlg.h"
#include "address/dialogs/PrintedToSentDlg.h"
#include "address/dialogs/SendRecvItemsDlg.h"
#include "address/dialogs/UserItemNamesDlg.h"
#include "addressbook/Adl.h"
#include "app/commands/BookCommandUi.h"
#include "services/commands/BookWaitCursor.h"
#include "commands/CommandIds.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {


// Change events to every open pane.
constexpr int kSendRecvKindsChanged = 5;
constexpr int kGroupsChanged = 6;
constexpr int kAddressTypesChanged = 7;
constexpr int kCurrentRecordChanged = 8;
constexpr int kUserItemNamesChanged = 11;

// Runs a list dialog; true on OK. A failed first read shows its error.
template <class Dialog>
bool RunEditor(Dialog& dialog)
{
    const INT_PTR result = dialog.DoModal();
    if (result == kDialogFailed)
        ShowPendingErrorCode();
    return result == IDOK;
}

// The engine redraws nothing while the lists change under it.
class CDisplayOff {
public:
    CDisplayOff() : m_off(ADL_SetDispMode(0) != -1) {}
    ~CDisplayOff()
    {
        if (m_off)
            ADL_SetDispMode(1);
    }
    bool Off() const { return m_off; }
    CDisplayOff(const CDisplayOff&) = delete;
    CDisplayOff& operator=(const CDisplayOff&) = delete;

private:
    bool m_off;
};

// Writes a list editor's result with the engine's drawing off, under the
// wait cursor; the engine's error is shown when a step fails.
template <class Write>
void WriteWithDisplayOff(IBookCommandUi& ui, Write&& write)
{
    CDisplayOff display;
    CBookWaitCursor wait;
    if (!display.Off() || write() != 0)
        ShowEngineError(ui);
}

void EditSendRecvKinds(IBookCommandUi& ui)
{
    CSendRecvItemsDlg dialog;
    if (!RunEditor(dialog))
        return;
    WriteWithDisplayOff(ui, [&] { return WriteSendRecvKinds(dialog.Kinds(), dialog.DeletedSlots()); });
    ui.NotifyAll(kSendRecvKindsChanged);
}

void EditGroups(IBookCommandUi& ui)
{
    CGroupsDlg dialog;
    if (!RunEditor(dialog))
        return;
    // The group list is not undoable: what was undone before it no longer fits.
    ADL_CancelUndoData();
    RefreshGroupFilterWindow();
    ui.NotifyAll(kGroupsChanged);
}

void EditAddressTypes(IBookCommandUi& ui)
{
    CAddressTypesDlg dialog;
    if (!RunEditor(dialog))
        return;
    WriteWithDisplayOff(ui, [&] { return WriteAddressTypes(dialog.Types(), dialog.DeletedTabs()); });
    ui.NotifyAll(kAddressTypesChanged);
    ui.NotifyAll(kCurrentRecordChanged, ADL_GetRidNow());
}

void EditUserItemNames(IBookCommandUi& ui)
{
    CUserItemNamesDlg::Names names;
    if (!ReadUserItemNames(names))
        return;
    CUserItemNamesDlg dialog(names);
    if (!RunEditor(dialog))
        return;
    if (WriteUserItemNames(dialog.NewNames()) != 0)
        ShowEngineError(ui);
    ui.NotifyAll(kUserItemNamesChanged);
}

void SetPrintedAsSent(IBookCommandUi& ui)
{
    CAddressUndoGroup undo;
    CPrintedToSentDlg dialog;
    if (!RunEditor(dialog))
        return;
    CBookWaitCursor wait;
    ui.ClearCardFollow();
    ADL_SaveUndoData();
    if (ApplyPrintedToSent(dialog.Choice()) != 0)
        ShowEngineError(ui);
    ui.RefreshAllPanes(1, 0);
}

}  // namespace

bool RunListEditorCommand(UINT id, IBookCommandUi& ui)
{
    void (*const run)(IBookCommandUi&) = id == ID_項目編集_見舞状名        ? &EditSendRecvKinds
                                         : id == ID_項目編集_グループ      ? &EditGroups
                                         : id == ID_項目編集_住所          ? &EditAddressTypes
                                         : id == ID_項目名の変更           ? &EditUserItemNames
                                         : id == ID_送記録の設定           ? &SetPrintedAsSent
                                                                           : nullptr;
    if (!run)
        return false;
    ui.FinishPendingEdits();
    run(ui);
    return true;
}
