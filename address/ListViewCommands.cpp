#include "address/ListViewCommands.h"
#include "services/records/RecordItems.h"

#include <vector>

#include "address/AddressUndoGroup.h"
#include "address/CardFollowFlag.h"
#include "address/dialogs/ListColumnsDlg.h"
#include "address/dialogs/ListSendRecvColumnsDlg.h"
#include "address/dialogs/ListZoomDlg.h"
#include "address/dialogs/SortDlg.h"
#include "address/EngineValues.h"
#include "addressbook/Adl.h"
#include "commands/CommandIds.h"
#include "runtime/core/SprArray.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr DWORD kAskClearFilter = 0x0F801149;
constexpr DWORD kCannotFixLast = 0x0F801141;

int CursorItem()
{
    CSprData cell;
    return ADL_GetRecordItemNow(cell) == 0 ? IntOf(cell, 1) : 0;
}

CSprData IntList(const std::vector<int>& values)
{
    CSprData list;
    auto& a = list.MakeAssoc();
    int key = 0;
    for (int v : values)
        a.Insert(qn::spr::Key::Int(++key)).SetLong(v);
    return list;
}

}  // namespace

int SortList(int order, int item)
{
    CAddressUndoGroup undo;
    CCardFollowPause follow;
    ADL_ClsSortBorder();
    if (item == 0)
        return ADL_CancelSort() == 0 ? 0 : -1;
    // Three keys; the unused ones name item 0.
    CSprData keys;
    auto& list = keys.MakeAssoc();
    CSprData& first = list.Insert(qn::spr::Key::Int(1));
    auto& key = first.MakeAssoc();
    key.Insert(qn::spr::Key::Int(1)).SetLong(item);
    key.Insert(qn::spr::Key::Int(2)).SetLong(order);
    key.Insert(qn::spr::Key::Int(3)).SetLong(order == 1 ? 2 : 1);
    for (int k = 2; k <= 3; ++k) {
        auto& unused = list.Insert(qn::spr::Key::Int(k)).MakeAssoc();
        unused.Insert(qn::spr::Key::Int(1)).SetLong(0);
    }
    if (ADL_ExeSortDialog(keys) == -1) {
        ADL_CancelUndoData();
        return -1;
    }
    return 0;
}

int SortByCursorItem(int order)
{
    const int item = CursorItem();
    return item ? SortList(order, item) : -1;
}

bool FixNameColumnFirst()
{
    if (ADL_GetAbstractStatus(1, 1, 1) == 1) {
        if (AskMessageCode(kAskClearFilter) != kAnswerYes)
            return false;
        ADL_SetDispMode(0);
        ADL_ClsAbstract(0, 0, 0);
    } else {
        ADL_SetDispMode(0);
    }
    CSprData row;
    if (ADL_GetMandataRow(1, 1, row) == 0) {
        std::vector<int> ids{kItemName};
        for (int column = 1; column <= qn::spr::Count(&row); ++column)
            if (const int id = IntOf(row, column); id != kItemName)
                ids.push_back(id);
        CSprData shown;
        shown.SetLong(1);
        if (ADL_EditMandataCol(IntList(ids)) == 0 && ADL_SetMandataOne(2, kItemName, 12, shown) == 0) {
            ADL_SetFixLeft(2, kItemName);
            ADL_CancelUndoData();
        }
    }
    ADL_SetDispMode(1);
    return true;
}

void FixColumnsToCursor()
{
    if (ADL_ChkLastCell(4, -3, 0)) {
        ShowErrorCode(kCannotFixLast);
        return;
    }
    const int item = CursorItem();
    if (!item) {
        ShowErrorCode(ADL_GetLastError());
        return;
    }
    ADL_SetFixLeft(2, item);
}

void UnfixColumns() { ADL_SetFixLeft(2, 0); }

void FitCursorColumnWidth()
{
    if (const int item = CursorItem())
        ADL_SetAutoColWidth(2, item);
}

void FitAllColumnWidths() { ADL_SetAutoColWidthAll(); }

void ResetCursorColumnWidth()
{
    if (const int item = CursorItem())
        ADL_ResetColWidth(2, item);
}

void ResetAllColumnWidths() { ADL_ResetColWidthAll(); }

bool ArrangesTheList(unsigned id)
{
    return id == ID_フリガナ順 || id == ID_関係順 || id == ID_登録順で並べ替え || id == ID_昇順で並べ替え ||
           id == ID_降順で並べ替え || id == ID_並べ替え || (id >= ID_全_50音 && id <= ID_他_50音);
}

bool RunListViewCommand(unsigned id, CUserSettings* settings)
{
    switch (id) {
    case ID_フリガナ順: SortList(1, kItemReading); return true;
    case ID_関係順: SortList(1, kItemRelation); return true;
    case ID_登録順で並べ替え: SortList(1, 0); return true;
    case ID_昇順で並べ替え: SortByCursorItem(1); return true;
    case ID_降順で並べ替え: SortByCursorItem(2); return true;
    case ID_氏名の左固定: FixNameColumnFirst(); return true;
    case ID_左固定: FixColumnsToCursor(); return true;
    case ID_左固定解除: UnfixColumns(); return true;
    case ID_項目幅の最適化_カレントセル: FitCursorColumnWidth(); return true;
    case ID_項目幅の最適化_すべて: FitAllColumnWidths(); return true;
    case ID_項目幅初期値: ResetCursorColumnWidth(); return true;
    case ID_項目幅を標準に戻す_すべて: ResetAllColumnWidths(); return true;
    case ID_一覧表示送受項目の設定: {
        CListSendRecvColumnsDlg dialog;
        if (dialog.DoModal() == IDOK)
            WriteSendRecvColumns(dialog.Chosen(), true);
        return true;
    }
    case ID_一覧表表示設定: {
        CListColumnsDlg dialog(settings);
        if (dialog.DoModal() == IDOK)
            ApplyListColumns(dialog.Layout(), dialog.RemovedIds());
        return true;
    }
    case ID_並べ替え: {
        // The sort and the moves it makes are one undo step.
        CAddressUndoGroup undo;
        CCardFollowPause follow;
        CSortDlg dialog;
        dialog.DoModal();
        return true;
    }
    case ID_一覧表示倍率の設定: {
        CListZoomDlg dialog;
        dialog.DoModal();
        return true;
    }
    default: break;
    }
    // The kana index: "全" (all), the rows あ … わ, "AB" and "他".
    if (id < ID_全_50音 || id > ID_他_50音)
        return false;
    ADL_ExeIndexAbstract(static_cast<int>(id - ID_全_50音));
    return true;
}
