#include "app/commands/BulkToolCommands.h"

#include "address/AddressUndoGroup.h"
#include "address/dialogs/DialogFailed.h"
#include "address/tools/BulkGroupAssignDlg.h"
#include "address/tools/CharKindConvertDlg.h"
#include "address/tools/ItemListEditDlg.h"
#include "address/tools/OldAddressRun.h"
#include "address/assist/DictionaryFolders.h"
#include "address/assist/OtherFileAutoConvertDlg.h"
#include "address/tools/PhoneCodeChangeDlg.h"
#include "address/tools/ZipBulkFillDlg.h"
#include "addressbook/Adl.h"
#include "app/commands/BookCommandUi.h"
#include "commands/CommandIds.h"
#include "postal/win/ZipApi.h"
#include "services/commands/BookWaitCursor.h"
#include "uilib/base/SystemHelpers.h"
#include "uilib/dialog/QxDialog.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr int kGroupsAssigned = 9;  // change event: records' groups

// A bulk dialog in one undo step: on OK its one engine call under the wait
// cursor, a refusal shown with the engine's error, else done.
template <class Dialog, class Apply, class Done>
void RunBulkDialog(IBookCommandUi& ui, Apply&& apply, Done&& done)
{
    CAddressUndoGroup undo;
    Dialog dialog;
    const INT_PTR result = dialog.DoModal();
    if (result == IDOK) {
        CBookWaitCursor wait;
        if (apply(dialog) != 0)
            ShowEngineError(ui);
        else
            done();
    } else if (result == kDialogFailed) {
        ShowPendingErrorCode();
    }
}

void AssignGroups(IBookCommandUi& ui)
{
    RunBulkDialog<CBulkGroupAssignDlg>(
        ui, [](CBulkGroupAssignDlg& d) { return ApplyBulkGroupAssignment(d.Result()); },
        [&ui] { ui.NotifyAll(kGroupsAssigned); });
}

void ChangePhoneCodes(IBookCommandUi& ui)
{
    RunBulkDialog<CPhoneCodeChangeDlg>(
        ui,
        [&ui](CPhoneCodeChangeDlg& d) {
            ui.ClearCardFollow();
            return ApplyPhoneCodeChange(d.Result());
        },
        [&ui] { ui.RefreshAllPanes(1, 0); });
}

void ConvertCharKinds(IBookCommandUi& ui)
{
    int item = -1;
    {
        CAddressUndoGroup undo;
        CCharKindConvertDlg dialog;
        dialog.DoModal();
        item = dialog.ConvertedItem();
    }
    if (item > 0)
        ui.NotifyItemChanged(item);
    ui.RefreshAllPanes(1, 0);
}

// The engine's walk over one address of the records: its result, -2 when
// the user stopped it in the choice of codes.
int FillPostalCodesOf(int item, const ZipBulkFill& fill, IBookCommandUi& ui)
{
    const int postal = PostalItemOf(item);
    if (postal == 0)
        return -2;
    const int result = ADL_SetAddrToPost(item, postal, fill.overwrite, fill.choose, fill.mode, fill.range, fill.from,
                                         fill.to);
    const int tab = ADL_GetAddrItem2Tab(item);
    for (int role : {kRolePostalCode, kRoleAddress1, kRoleAddress2, kRoleCompany})
        if (const int shown = ADL_GetAddrTab2Item(tab, role); shown > 0)
            ui.NotifyItemChanged(shown);
    return result;
}

void FillPostalCodes(IBookCommandUi& ui)
{
    CAddressUndoGroup undo;
    CZipBulkFillDlg dialog;
    const INT_PTR result = dialog.DoModal();
    if (result != IDOK) {
        if (result == kDialogFailed)
            ShowPendingErrorCode();
        return;
    }
    const int opened = ZIP_OpenDic(PostalDictionaryFolder().u16string().c_str());
    if (opened != 0) {
        if (opened != -1)
            ui.ShowError(static_cast<DWORD>(opened));
        return;
    }
    const ZipBulkFill& fill = dialog.Result();
    std::vector<int> items;
    if (!fill.all)
        items.push_back(fill.item);
    else
        for (const AddressTab& t : ReadAddressTabs())
            items.push_back(t.company && fill.mode == 4 ? ADL_GetAddrTab2Item(t.tab, kRoleCompany) : t.line1);
    {
        CBookWaitCursor wait;
        ADL_SaveUndoData();
        for (int item : items) {
            const int done = FillPostalCodesOf(item, fill, ui);
            if (done == -2)
                break;
            // A refused write is told, not passed over as the next address's.
            if (done < 0) {
                ShowEngineError(ui);
                break;
            }
        }
    }
    ZIP_CloseDic();
}

void EditItemLists()
{
    // Under the old common controls the tab strip wants the switch turned off while it shows.
    const bool oldControls = !IsComCtl6OrLater();
    if (oldControls)
        SetVisualStyleDisabled(FALSE);
    CItemListEditDlg dialog;
    // The lists are not undoable: what was undone before no longer fits.
    if (dialog.DoModal() == IDOK)
        ADL_CancelUndoData();
    if (oldControls)
        SetVisualStyleDisabled(TRUE);
}

}  // namespace

bool RunBulkToolCommand(UINT id, IBookCommandUi& ui)
{
    switch (id) {
    case ID_グループ一括設定: ui.FinishPendingEdits(); AssignGroups(ui); return true;
    case ID_電話局番一括変更: ui.FinishPendingEdits(); ChangePhoneCodes(ui); return true;
    case ID_文字変換: ui.FinishPendingEdits(); ConvertCharKinds(ui); return true;
    case ID_郵便番号一括入力:
        ui.FinishPendingEdits();
        FillPostalCodes(ui);
        ui.RefreshAllPanes(1, 0);  // the entry card shows the current record's new code
        return true;
    case ID_リスト編集: ui.FinishPendingEdits(); EditItemLists(); return true;
    case ID_他社製住所録ファイルの自動変換: {
        // The dialog's result changes nothing here: the books are written as files.
        COtherFileAutoConvertDlg dialog(nullptr);
        dialog.DoModal();
        return true;
    }
    case ID_旧住所録一括変換:
        ui.FinishPendingEdits();
        RunOldAddressConversion([&ui](int item) { ui.NotifyItemChanged(item); });
        // The entry card shows the current record again, whichever it is.
        ui.RefreshAllPanes(1, 0);
        return true;
    default: return false;
    }
}
