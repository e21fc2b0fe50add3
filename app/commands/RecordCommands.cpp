/*
 * Carries out the list's commands: cursor moves, repeated searches, undo and redo, and the editing
 * of records and cells. Run tries the move table first and then a switch. The handlers close open
 * edits before they look at the cursor or the selection. An edit of the data runs between
 * ADL_StartUndoMode and ADL_EndUndoMode and is followed by a refresh of the panes or a notice for
 * the one item. Where a handler sets the display mode to 0, it sets it to 1 again before it ends.
 */
#include "app/commands/RecordCommands.h"
#include "uilib/dialog/QxMessageBox.h"

#include "address/EngineValues.h"
#include "addressbook/Adl.h"
#include "app/commands/BookCommandUi.h"
#include "commands/CommandIds.h"
#include "services/commands/BookWaitCursor.h"

namespace {

constexpr int kSoundDeleted = 9;
constexpr DWORD kNotFoundDown = 0x0F801088, kNotFoundUp = 0x0F801089;
constexpr DWORD kAskClearFilter = 0x0F801149;
constexpr DWORD kAskDelete = 0x0F802596;
constexpr DWORD kCellNotDeletable = 0x0F801127;
constexpr DWORD kCellNotCuttable = 0x0F80111D;
constexpr DWORD kNothingPasted = 0x0F801120;
constexpr DWORD kOutOfMemory = 0x0F80000A;
constexpr std::uint32_t kNoRecordClip = 0x0F80002C, kNoCellClip = 0x0F800035;
constexpr std::uint32_t kFiltered = 0x0F80002E, kNoRecord = 0x0F80003A;

// Shared by all instances and false until SetSearchMade is called; RepeatSearch does nothing while
// it is false.
bool g_searchMade = false;

using Cell = CRecordCommands::Cell;

// On failure cell is left as it was, so callers must test the result before they use it.
bool ReadCell(Cell& cell)
{
    CSprData now;
    if (ADL_GetRecordItemNow(now) != 0)
        return false;
    cell.item = IntOf(now, 1);
    cell.record = IntOf(now, 22);
    return true;
}

// An answer of -1 counts as a refusal just like No, so a failed question does not lead to a
// deletion.
bool Declined(int answer) { return answer == -1 || answer == kAnswerNo; }

// Cursor moves and scrolls: one engine call each, nothing else.
// The engine's calling convention (stdcall on 32-bit) for the table.
struct Move {
    UINT id;
    int(ADL_API* call)();
};
// The scroll call takes a direction, while the table holds functions without arguments; these
// wrappers bridge the two.
int ADL_API ScrollLeft() { return ADL_ExeScroll(3); }
int ADL_API ScrollRight() { return ADL_ExeScroll(4); }
int ADL_API ScrollUp() { return ADL_ExeScroll(1); }
int ADL_API ScrollDown() { return ADL_ExeScroll(2); }
constexpr Move kMoves[] = {
    {ID_先頭レコードへ, &ADL_JmpRecordTop},
    {ID_末尾レコードへ, &ADL_JmpRecordBottom},
    {ID_前のレコードへ, &ADL_JmpRecordPrev},
    {ID_後ろのレコードへ, &ADL_JmpRecordNext},
    {ID_先頭列へ, &ADL_JmpItemTop},
    {ID_末尾列へ, &ADL_JmpItemBottom},
    {ID_先頭レコード先頭項目へ, &ADL_JmpRecordTopItemTop},
    {ID_次レコード先頭項目へ, &ADL_JmpRecordNextItemTop},
    {ID_最終レコード最終項目へ, &ADL_JmpRecordBottomItemBottom},
    {ID_新規レコードへ, &ADL_JmpNullRecordItemTop},
    {ID_1画面スクロール_左, &ScrollLeft},
    {ID_1画面スクロール_右, &ScrollRight},
    {ID_1画面スクロール_上, &ScrollUp},
    {ID_1画面スクロール_下, &ScrollDown},
    {ID_すべてのレコードを選択, &ADL_SelAllRecord},
    {ID_レコード選択解除, &ADL_ClsSelRecord},
};

}  // namespace

void ShowEngineError(IBookCommandUi& ui) { ui.ShowError(ADL_GetLastError()); }

void CRecordCommands::SetSearchMade(bool made) { g_searchMade = made; }
bool CRecordCommands::IsSearchMade() { return g_searchMade; }

// ReadChangeableCell uses the same rule to refuse deleting or cutting a cell of these three items.
bool CRecordCommands::IsRecordCopyItem(int item) { return item != 12 && item != 61 && item != 176; }

bool CRecordCommands::Run(UINT id)
{
    for (const Move& move : kMoves) {
        if (move.id != id)
            continue;
        m_ui.FinishPendingEdits();
        if (move.call() == -1)
            ShowEngineError(m_ui);
        return true;
    }
    switch (id) {
    case ID_文字検索: m_ui.ShowTextSearch(false); return true;
    case ID_置換: m_ui.ShowTextSearch(true); return true;
    case ID_次検索: RepeatSearch(1); return true;
    case ID_前検索: RepeatSearch(2); return true;
    case ID_住所録データの取り消し: Replay(kUndo); return true;
    case ID_住所録データの取り消しを戻す: Replay(kRedo); return true;
    case ID_取り消し_取り消しを戻す: Replay(kUndoOrRedo); return true;
    case ID_レコード切り取り: CutRecords(); return true;
    case ID_レコードコピー: CopyRecords(); return true;
    case ID_レコード貼り付け: PasteRecords(); return true;
    case ID_レコード削除: DeleteRecords(true, false); return true;
    case ID_カレントレコード削除: DeleteRecords(true, true); return true;
    case ID_カレントレコード即削除: DeleteRecords(false, true); return true;
    case ID_選択レコード即削除: DeleteRecords(false, false); return true;
    case ID_レコード挿入: InsertRecord(); return true;
    case ID_セル削除: DeleteCell(true); return true;
    case ID_カレントセル即解除: DeleteCell(false); return true;
    case ID_セルコピー: CopyCell(); return true;
    case ID_セル切り取り: CutCell(); return true;
    case ID_セル貼り付け: PasteCell(); return true;
    case ID_レコード選択: SelectCurrent(); return true;
    default: return false;
    }
}

void CRecordCommands::RepeatSearch(int direction)
{
    m_ui.FinishPendingEdits();
    if (!g_searchMade)
        return;
    CBookWaitCursor wait;
    // 0 means not found and -1 an engine error; on other results nothing is said here.
    const int found = ADL_ExeSearch(1, direction);
    if (found == 0)
        m_ui.ShowInfo(direction == 1 ? kNotFoundDown : kNotFoundUp);
    else if (found == -1)
        ShowEngineError(m_ui);
}

void CRecordCommands::Replay(Replaying what)
{
    // An edit still open is a change of its own: it ends a redo.
    m_ui.FinishPendingEdits();
    const int state = ADL_GetUndoState();
    // The combined command undoes while there is a step to undo, else it
    // redoes what was undone; the menu's and the keys' commands do one each.
    const bool undo = what == kUndo || (what == kUndoOrRedo && (state & ADL_UNDO_CAN_UNDO) != 0);
    // One test serves both directions. With just the redo bit set, the combined command has undo
    // false and goes on to redo, while kUndo returns here.
    if ((state & (undo ? ADL_UNDO_CAN_UNDO : ADL_UNDO_CAN_REDO)) == 0)
        return;  // nothing to undo or redo: no message for it
    const int result = undo ? ADL_ExeUndo() : ADL_ExeRedo();
    if (result == 0)
        m_ui.RefreshAllPanes(0, 1);
    else if (result == -1)
        ShowEngineError(m_ui);
}

void CRecordCommands::CutRecords()
{
    m_ui.FinishPendingEdits();
    // There is no return between here and the end: the flag go skips the work instead, so that the
    // display mode is set back on each path.
    ADL_SetDispMode(0);
    bool go = true;
    // With nothing selected the current record is selected and cut. On the new-record line there
    // is none, and the command ends quietly.
    if (ADL_CntSelRecord() == 0) {
        if (ADL_ChkNullRecordNow() == kOnNewLine)
            go = false;
        else if (ADL_SelOneRecord() == -1) {
            ShowEngineError(m_ui);
            go = false;
        }
    }
    if (go) {
        CBookWaitCursor wait;
        ADL_StartUndoMode();
        m_ui.ClearCardFollow();
        if (ADL_CutSelRecord() == -1)
            ShowEngineError(m_ui);
        ADL_EndUndoMode();
        m_ui.RefreshAllPanes(1, 0);
    }
    ADL_SetDispMode(1);
}

void CRecordCommands::CopyRecords()
{
    m_ui.FinishPendingEdits();
    // True when the user has selected nothing: the current record is then selected for the copy
    // alone.
    const bool temporary = ADL_CntSelRecord() == 0;
    if (temporary && ADL_ChkNullRecordNow() == kOnNewLine) {
        ADL_SetForceDispMode();
        return;
    }
    if (temporary) {
        ADL_SetDispMode(0);
        if (ADL_SelOneRecord() == -1) {
            ShowEngineError(m_ui);
            ADL_SetDispMode(1);
            return;
        }
    }
    {
        CBookWaitCursor wait;
        m_ui.ClearCardFollow();
        // A failed copy does not end the command, because the temporary selection and the display
        // mode still have to be put back.
        const bool copied = ADL_CpySelRecord() != -1;
        if (!copied)
            ShowEngineError(m_ui);
        // The selection made for the copy goes again.
        if (temporary) {
            ADL_SelOneRecord();
            ADL_SetDispMode(1);
        }
    }
    m_ui.RefreshAllPanes(1, 0);
    ADL_SetForceDispMode();
}

void CRecordCommands::PasteRecords()
{
    m_ui.FinishPendingEdits();
    if (m_ui.IsConditionSet(kNoRecordClip))
        return;
    // With a filter active and no record there, the filter has to go before a paste, and an answer
    // other than Yes ends the command. The clearing and the jump to the new-record line come
    // before undo mode starts.
    if (m_ui.IsConditionSet(kFiltered) && m_ui.IsConditionSet(kNoRecord)) {
        if (m_ui.Ask(kAskClearFilter) != kAnswerYes)
            return;
        ADL_ClsAbstract(0, 0, 0);
        ADL_JmpNullRecordItemTop();
    }
    CBookWaitCursor wait;
    ADL_StartUndoMode();
    m_ui.ClearCardFollow();
    ADL_SetDispMode(0);
    if (ADL_PstRecord() == -1)
        ShowEngineError(m_ui);
    ADL_EndUndoMode();
    m_ui.RefreshAllPanes(1, 0);
    ADL_SetDispMode(1);
}

void CRecordCommands::DeleteRecords(bool ask, bool currentOnly)
{
    m_ui.FinishPendingEdits();
    // currentOnly ignores a selection; otherwise a selection takes precedence over the cursor.
    // With three records selected, ID_レコード削除 deletes the three and ID_カレントレコード削除 the one at the
    // cursor.
    const bool selection = !currentOnly && ADL_CntSelRecord() > 0;
    // Nothing to delete on the new-record line without a selection.
    if (!selection && ADL_ChkNullRecordNow() == kOnNewLine)
        return;
    if (ask && Declined(m_ui.Ask(kAskDelete)))
        return;
    CBookWaitCursor wait;
    ADL_StartUndoMode();
    m_ui.ClearCardFollow();
    ADL_SetDispMode(0);
    const int result = selection ? ADL_DelSelRecord() : ADL_DelRecord(ADL_GetRidNow(1));
    if (result == -1)
        ShowEngineError(m_ui);
    else
        m_ui.PlaySoundEffect(kSoundDeleted);
    ADL_EndUndoMode();
    m_ui.RefreshAllPanes(1, 0);
    ADL_SetDispMode(1);
}

void CRecordCommands::InsertRecord()
{
    m_ui.FinishPendingEdits();
    ADL_StartUndoMode();
    m_ui.ClearCardFollow();
    ADL_SetDispMode(0);
    {
        CBookWaitCursor wait;
        if (ADL_NewRecord(1, -1) == -1)
            ShowEngineError(m_ui);
    }
    ADL_EndUndoMode();
    m_ui.RefreshAllPanes(1, 0);
    ADL_SetDispMode(1);
}

// Takes the state read before the change. On the new-record line a change can make a new record,
// so the card-follow flag is cleared as it is for the record commands; otherwise it is left alone.
void CRecordCommands::BeforeCellChange(int state)
{
    if (state == kOnNewLine)
        m_ui.ClearCardFollow();
}

// Also takes the state from before the change, since the cursor may stand on a record afterwards.
// For a change on an existing record a notice for its item is enough; otherwise all panes are
// refreshed. -1 means that the cell could not be read again, and the callers then show the
// engine's error.
int CRecordCommands::AfterCellChange(int state)
{
    if (state != kOnRecord) {
        m_ui.RefreshAllPanes(1, 0);
        return 1;
    }
    Cell cell;
    if (!ReadCell(cell))
        return -1;
    m_ui.NotifyItemChanged(cell.item);
    return 1;
}

// Does the reporting itself: on false a message has already been shown and the caller just
// returns. refusal is the caller's message for an item that may not be changed.
bool CRecordCommands::ReadChangeableCell(Cell& cell, DWORD refusal)
{
    if (!ReadCell(cell)) {
        ShowEngineError(m_ui);
        return false;
    }
    if (!IsRecordCopyItem(cell.item)) {
        m_ui.ShowError(refusal);
        return false;
    }
    return true;
}

void CRecordCommands::DeleteCell(bool ask)
{
    m_ui.FinishPendingEdits();
    Cell cell;
    if (!ReadChangeableCell(cell, kCellNotDeletable))
        return;
    const int state = ADL_ChkNullRecordNow();
    if (state == kOnNewLine)
        return;
    if (ask && Declined(m_ui.Ask(kAskDelete)))
        return;
    ADL_StartUndoMode();
    {
        CBookWaitCursor wait;
        BeforeCellChange(state);
        CSprData empty;
        empty.SetText(u"");
        // A failed write skips AfterCellChange, so nothing is refreshed for it, and one message
        // covers a failure of either step.
        if (ADL_ChgRecordItem(cell.record, 2, cell.item, empty, 0) < 0 || AfterCellChange(state) == -1)
            ShowEngineError(m_ui);
    }
    ADL_EndUndoMode();
}

void CRecordCommands::CopyCell()
{
    m_ui.FinishPendingEdits();
    // Away from an existing record the copy ends quietly. The cell keeps its content, so no undo
    // mode is started.
    const int state = ADL_ChkNullRecordNow();
    if (state != kOnRecord)
        return;
    CBookWaitCursor wait;
    BeforeCellChange(state);
    if (ADL_CpyCurrentCell() == -1 || AfterCellChange(state) == -1)
        ShowEngineError(m_ui);
}

void CRecordCommands::CutCell()
{
    m_ui.FinishPendingEdits();
    Cell cell;
    if (!ReadChangeableCell(cell, kCellNotCuttable))
        return;
    const int state = ADL_ChkNullRecordNow();
    CBookWaitCursor wait;
    ADL_StartUndoMode();
    BeforeCellChange(state);
    if (ADL_CutCurrentCell() == -1 || AfterCellChange(state) == -1)
        ShowEngineError(m_ui);
    ADL_EndUndoMode();
}

void CRecordCommands::PasteCell()
{
    m_ui.FinishPendingEdits();
    if (m_ui.IsConditionSet(kNoCellClip))
        return;
    // This is checked before anything else is begun, so a failure can return with no undo mode to
    // end.
    if (ADL_SetDispMode(0) == -1) {
        ShowEngineError(m_ui);
        return;
    }
    const int state = ADL_ChkNullRecordNow();
    {
        CBookWaitCursor wait;
        BeforeCellChange(state);
        ADL_StartUndoMode();
        const int pasted = ADL_PstCurrentCell();
        if (pasted == 0)
            m_ui.ShowError(kNothingPasted);
        else if (pasted == -1)
            ShowEngineError(m_ui);
        // Runs after a failed or empty paste too, unlike in CutCell, where a failure skips it.
        const int after = AfterCellChange(state);
        if (after == -1)
            ShowEngineError(m_ui);
        else if (after == 0)
            m_ui.ShowError(kOutOfMemory);
        ADL_EndUndoMode();
    }
    ADL_SetDispMode(1);
}

void CRecordCommands::SelectCurrent()
{
    m_ui.FinishPendingEdits();
    // Away from an existing record the selection call is left out, without a message.
    if (ADL_ChkNullRecordNow() == kOnRecord && ADL_SelOneRecord() == -1)
        ShowEngineError(m_ui);
}
