/*
 * Carries out the menu commands that set a mark in the current cell, choose the addressee tab, or
 * clear marks over many records. Run turns the command id into a mark position, a tab or a pair of
 * items and calls the matching method. The writing methods first finish pending edits, then switch
 * the engine's display mode off for the change and on again afterwards, telling the panes what to
 * redraw. Mark changes are also enclosed in an undo step, which the callers of WriteCellMark and
 * WriteClearedMarks open and close.
 */
#include "app/commands/CellMarkCommands.h"
#include "uilib/dialog/QxMessageBox.h"
#include "services/records/RecordItems.h"

#include <string>

#include "address/EngineValues.h"
#include "addressbook/Adl.h"
#include "app/commands/BookCommandUi.h"
#include "services/commands/BookWaitCursor.h"
#include "commands/CommandIds.h"

namespace {

constexpr DWORD kAskClearMarks = 0x0F80119C;
constexpr DWORD kAskClearDoNotPrint = 0x0F8011AA;
// Ranges of the engine's mark entry: every record shown, or those holding a mark.
constexpr int kRangeShown = 2, kRangeHolding = 1;

struct MarkCommand {
    UINT id;
    int position;
};
// Several commands share a position on purpose: a position only selects one of the mark values of
// the current cell's item, so 1 means something different in each column.
constexpr MarkCommand kCellMarks[] = {
    {ID_印刷マーク設定, 1},      {ID_印刷済み設定, 1},        {ID_宛先氏名の主_氏名, 1},
    {ID_印刷マーク解除, 2},      {ID_印刷済み解除, 2},        {ID_宛先氏名の主_連名1, 2},
    {ID_印刷済み印刷しない設定, 3}, {ID_宛先氏名の主_連名2, 3}, {ID_宛先氏名の主_連名3, 4},
    {ID_宛先氏名の主_連名4, 5},
};
constexpr MarkCommand kSendRecv[] = {
    {ID_送受記録_送, 1}, {ID_送受記録_受, 1}, {ID_送受記録解除, 2}, {ID_送受記録_喪, 3}};

// A second of 0 means that the command clears one item only.
struct ClearCommand {
    UINT id;
    int first, second;
};
constexpr ClearCommand kClears[] = {
    {ID_おもて印刷済みを解除, kItemFrontPrinted, 0},
    {ID_うら印刷済みを解除, kItemBackPrinted, 0},
    {ID_おもて_うら印刷済みを解除, kItemFrontPrinted, kItemBackPrinted},
    {ID_おもて文書を解除, kItemFrontDocument, 0},
    {ID_うら文書を解除, kItemBackDocument, 0},
    {ID_おもて_うら文書を解除, kItemFrontDocument, kItemBackDocument},
};

bool IsCurrentRecordDeceased()
{
    // Only a relation text that begins with (故) counts; the same characters further on do not.
    // Without a current record the answer is false.
    CSprData relation;
    const int rid = ADL_GetRidNow(1);
    return rid > 0 && ADL_GetRecordItem(rid, 2, kItemRelation, relation) &&
           TextOf(relation, 0).rfind(u"(故)", 0) == 0;
}

bool Declined(int answer) { return answer == -1 || answer == kAnswerNo; }

// Records shown whose item holds "×" (do not print).
int CountDoNotPrint(int item)
{
    if (item == 0)
        return 0;
    CSprData mark;
    mark.SetText(u"×");
    // A negative result counts as 0, so that a failure on one item cannot cancel out the marks
    // found on the other when the caller adds the two.
    const int count = ADL_GetItemDataCount(2, item, mark, -3);
    return count > 0 ? count : 0;
}

}  // namespace

int CCellMarkCommands::MarkPosition(UINT id)
{
    for (const MarkCommand& c : kCellMarks)
        if (c.id == id)
            return c.position;
    // The position is the distance from ID_印刷済み印刷しない設定, so these ids depend on their order and
    // spacing. The 0 below means that the id is no such mark command.
    if (id >= ID_文書を印刷しない && id <= ID_文書16にする)
        return static_cast<int>(id - ID_印刷済み印刷しない設定);
    return 0;
}

bool CCellMarkCommands::MarksItem(UINT id, int role, int kind)
{
    // Both columns of a send/receive pair take its marks.
    if (SendRecvPosition(id))
        return kind == kKindMimaiMark;
    switch (id) {
    case ID_印刷済み設定:
    case ID_印刷済み解除:
    case ID_印刷済み印刷しない設定: return role == kRolePrinted;
    case ID_印刷マーク設定:
    case ID_印刷マーク解除: return role == kRolePrintToggle;
    default: break;
    }
    if (id >= ID_宛先氏名の主_氏名 && id <= ID_宛先氏名の主_連名4)
        return role == kRoleHeadPerson;
    if (id >= ID_文書を印刷しない && id <= ID_文書16にする)
        return role == kRoleDocumentMark;
    return false;
}

int CCellMarkCommands::SendRecvPosition(UINT id)
{
    for (const MarkCommand& c : kSendRecv)
        if (c.id == id)
            return c.position;
    return 0;
}

bool CCellMarkCommands::Run(UINT id)
{
    // True tells that the command belongs here, even when the user declined it or the engine
    // reported an error.
    if (const int position = MarkPosition(id)) {
        SetCellMarkValue(position);
        return true;
    }
    if (const int position = SendRecvPosition(id)) {
        SetCellSendRecvValue(position);
        return true;
    }
    if (id >= ID_自宅宛 && id <= ID_住所5宛) {
        // Tabs count from 11: ID_自宅宛 gives 11 and the id after it 12.
        SetAddresseeTab(11 + static_cast<int>(id - ID_自宅宛));
        return true;
    }
    for (const ClearCommand& c : kClears) {
        if (c.id == id) {
            ClearDataMarks(c.first, c.second);
            return true;
        }
    }
    return false;
}

bool CCellMarkCommands::WriteCellMark(int position)
{
    CSprData cell;
    // Both lookups come before the display mode is switched off, so their early returns have
    // nothing to restore.
    if (ADL_GetRecordItemNow(cell) != 0) {
        ShowEngineError(m_ui);
        return false;
    }
    const int item = IntOf(cell, 1);
    const int record = IntOf(cell, 22);
    CSprData value;
    if (ADL_GetMarkVal(2, item, position, value) != 0) {
        ShowEngineError(m_ui);
        return false;
    }
    CSprData text;
    text.SetText(TextOf(value, 0));
    // Taken before the write, since the redraw below depends on where the cursor stood when the
    // command came: on a record one item is refreshed, otherwise all panes are.
    const int state = ADL_ChkNullRecordNow();
    ADL_SetDispMode(0);
    if (state == kOnNewLine)
        m_ui.ClearCardFollow();
    const bool written = ADL_ChgRecordItem(record, 2, item, text, 0) >= 0;
    if (!written)
        ShowEngineError(m_ui);
    else if (state == kOnRecord)
        m_ui.NotifyItemChanged(item);
    else
        m_ui.RefreshAllPanes(1, 0);
    ADL_SetDispMode(1);
    return written;
}

void CCellMarkCommands::SetCellMarkValue(int position)
{
    m_ui.FinishPendingEdits();
    // Checked before the undo step is opened, so a refusal leaves no step behind.
    if (IsCurrentRecordDeceased()) {
        m_ui.ShowText(L"このレコードは変更できません");
        return;
    }
    ADL_StartUndoMode();
    WriteCellMark(position);
    ADL_EndUndoMode();
}

void CCellMarkCommands::SetCellSendRecvValue(int position)
{
    // A deceased person's record still takes "喪".
    m_ui.FinishPendingEdits();
    ADL_StartUndoMode();
    WriteCellMark(position);
    ADL_EndUndoMode();
}

void CCellMarkCommands::SetAddresseeTab(int tab)
{
    m_ui.FinishPendingEdits();
    const int state = ADL_ChkNullRecordNow();
    ADL_SetDispMode(0);
    if (state == kOnNewLine)
        m_ui.ClearCardFollow();
    if (ADL_SetAtesakiTab(ADL_GetRidNow(1), tab) == -1)
        ShowEngineError(m_ui);
    else if (state == kOnRecord)
        m_ui.NotifyItemChanged(12);
    else
        m_ui.RefreshAllPanes(1, 0);
    ADL_SetDispMode(1);
}

void CCellMarkCommands::ClearDataMarks(int first, int second)
{
    m_ui.FinishPendingEdits();
    ADL_StartUndoMode();
    if (Declined(m_ui.Ask(kAskClearMarks))) {
        ADL_EndUndoMode();
        return;
    }
    int range = kRangeShown;
    // Looking at first is enough, because the table pairs a printed item only with the other
    // printed item.
    const bool printed = first == kItemFrontPrinted || first == kItemBackPrinted;
    if (printed) {
        // With three × on the front and none on the back the sum is 3 and the second question
        // comes. A refusal narrows the range to records marked as printed, which leaves the ×
        // alone; with a sum of 0 it is not asked.
        const int marked = CountDoNotPrint(first) + CountDoNotPrint(second);
        // "×" (do not print) stays unless the user wants it cleared too.
        if (marked > 0 && Declined(m_ui.Ask(kAskClearDoNotPrint)))
            range = kRangeHolding;
    }
    CBookWaitCursor wait;
    // The printed marks go to "not printed" (position 2), the others to
    // their item's default; "holding" means holding position 1 (printed).
    WriteClearedMarks(first, second, range, printed ? 2 : 0);
    ADL_EndUndoMode();
}

bool CCellMarkCommands::WriteClearedMarks(int first, int second, int range, int position)
{
    ADL_SaveUndoData();
    if (ADL_SetDispMode(0) == -1) {
        ShowEngineError(m_ui);
        return false;
    }
    bool failed = false;
    for (int item : {first, second}) {
        if (item == 0)
            continue;
        // A result of -1 is remembered but the other item is still tried, while -2 stops the loop
        // without counting as a failure. Either way the display mode is switched on again below,
        // and one message covers both items.
        const int result = ADL_SetDataMark(item, range, 0, 0, position, 1);
        m_ui.NotifyItemChanged(item);
        if (result == -2)
            break;
        failed = failed || result == -1;
    }
    if (ADL_SetDispMode(1) == -1)
        failed = true;
    if (failed)
        ShowEngineError(m_ui);
    return !failed;
}

bool CCellMarkCommands::ConfirmClearDocMarks(bool afterChange)
{
    // Documents ① to ⑯ are the mark positions 2 to 17.
    const bool anyDocument = ADL_GetCountSlideDataMark(kItemFrontDocument, 2, 17) > 0 ||
                             ADL_GetCountSlideDataMark(kItemBackDocument, 2, 17) > 0;
    // True means that the caller may go on: there was nothing to clear, or the user chose to keep
    // the marks. Only a clearing that was tried and failed gives false.
    if (!anyDocument || m_ui.Ask(afterChange ? kAskClearDocsAfterChange : kAskClearDocs) != kAnswerYes)
        return true;
    m_ui.FinishPendingEdits();
    ADL_StartUndoMode();
    bool cleared = false;
    {
        CBookWaitCursor wait;
        cleared = WriteClearedMarks(kItemFrontDocument, kItemBackDocument, kRangeShown, 0);
    }
    ADL_EndUndoMode();
    return cleared;
}
