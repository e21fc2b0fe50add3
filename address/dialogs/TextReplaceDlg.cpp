/*
 * Replaces text by giving the base class's search condition a replacement: Replacement supplies it
 * to StartSearch, and the engine then replaces at its cursor or over a whole walk. ReplaceOne and
 * ReplaceAll first require a search text and save the histories, then open an undo mode that is
 * closed again on each way out. Where nothing was replaced, the undo data is cancelled before the
 * mode ends. Matches left alone as too long are gathered in ReplaceSkips and told in one message.
 */
#include "address/dialogs/TextReplaceDlg.h"

#include <string>

#include "address/EngineValues.h"
#include "services/records/RecordItems.h"
#include "address/dialogs/TextHistory.h"
#include "addressbook/Adl.h"
#include "misc/win/WideText.h"
#include "services/commands/BookWaitCursor.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace {

// The engine's own code has no inserts; the dialog names the count and the first record.
constexpr DWORD kReplaceTooLong = 0x0F80258B;
constexpr int kNameItem = 14;

CString Cp932(const std::wstring& text) { return CString(WideToCp932(text).c_str()); }

// The replaced count in each of the walks (-1: the engine failed, said).
int Replaced(int count)
{
    // A failed walk shows its error here and counts as 0, so that ReplaceAll can add two walks
    // without a -1 lowering the sum.
    if (count >= 0)
        return count;
    ShowErrorCode(ADL_GetLastError());
    return 0;
}

}  // namespace

bool CTextReplaceDlg::Replacement(std::wstring& text) const
{
    text = Text(m_ids.replacement);
    return true;
}

// An empty replacement is not kept: it would stand first in the history and
// hide the texts behind it from the drop-down.
void CTextReplaceDlg::SaveTexts()
{
    CTextSearchDlg::SaveTexts();
    const std::wstring replacement = Text(m_ids.replacement);
    if (replacement.empty())
        return;
    PushTextHistory(m_profile.replacements, replacement);
    FillHistory(m_ids.replacement, m_profile.replacements);
}

void CTextReplaceDlg::ReplaceSkips::Add()
{
    const int skipped = ADL_GetReplaceSkipCount();
    if (skipped <= 0)
        return;
    // Only the first walk that skipped anything sets the record: walks with 2 and then 3 skips
    // give a count of 5 and keep the first walk's record.
    if (count == 0)
        first = ADL_GetReplaceSkipRecord();
    count += skipped;
}

bool CTextReplaceDlg::ReportSkipped(const ReplaceSkips& skips)
{
    if (skips.count <= 0)
        return false;
    std::wstring name = qn::misc::ToWide(GetRecordItemText(skips.first, kNameItem));
    if (name.empty())
        name = L"(氏名なし)";
    const QxMessageInsert inserts[] = {{CString("NUM"), CString(std::to_string(skips.count).c_str())},
                                       {CString("PLACE01"), Cp932(name)}};
    ShowMessageCode(kReplaceTooLong, inserts);
    return true;
}

void CTextReplaceDlg::ReplaceOne()
{
    if (!RequireSearchText())
        return;
    SaveTexts();
    ADL_StartUndoMode();
    if (ADL_ExeReplace() != 0) {
        // Only the changed item is passed on here, while ReplaceAll has all panes refreshed.
        CSprData cell;
        if (ADL_GetRecordItemNow(cell) == 0 && m_hooks.itemChanged)
            m_hooks.itemChanged(IntOf(cell, 1));
        ADL_EndUndoMode();
        return;
    }
    // Too long to replace: said, and the cursor stays on that match.
    ReplaceSkips skips;
    // With nothing skipped, the press acts as a find and moves on by FindNext. Either way no text
    // was replaced, so the undo data is dropped.
    skips.Add();
    if (!ReportSkipped(skips))
        FindNext();
    ADL_CancelUndoData();
    ADL_EndUndoMode();
}

void CTextReplaceDlg::ReplaceAll()
{
    if (!RequireSearchText())
        return;
    SaveTexts();
    // Without selected records the question is not asked and all records are meant. Any answer but
    // the two ranges leaves before the undo mode is opened.
    int answer = kAllRecords;
    if (ADL_CntSelRecord() != 0)
        answer = AskMessageCode(kAskRange);
    if (answer != kAllRecords && answer != kSelectedRecords)
        return;
    int count = 0;
    ReplaceSkips skips;
    {
        CBookWaitCursor wait;
        ADL_StartUndoMode();
        if (answer == kSelectedRecords) {
            // Down from the cursor, then up from it: each walk counts its
            // own records left alone.
            count = Replaced(ADL_ExeSearch(3, 1));
            // This must come before the second walk, because the engine's skip count covers the
            // last walk only; the Add after the branches takes the second walk's.
            skips.Add();
            count += Replaced(ADL_ExeSearch(3, 2));
        } else {
            switch (Direction()) {
            case 1: count = Replaced(ADL_ExeSearch(2, 1)); break;
            case 2: count = Replaced(ADL_ExeSearch(2, 2)); break;
            default:
                // Directions 1 and 2 go on from the cursor with the running search; direction 0
                // starts a new one and walks down from the first item of the first record.
                if (StartSearch() != 0) {
                    ADL_CancelUndoData();
                    ADL_EndUndoMode();
                    return;
                }
                ADL_SetDispMode(0);
                ADL_JmpRecordTop();
                ADL_JmpItemTop();
                count = Replaced(ADL_ExeSearch(2, 1));
                ADL_SetDispMode(1);
                break;
            }
        }
        skips.Add();
        // An undo step is kept only when at least one match was replaced.
        if (count > 0) {
            if (m_hooks.refreshAllPanes)
                m_hooks.refreshAllPanes();
        } else {
            ADL_CancelUndoData();
        }
        ADL_EndUndoMode();
    }
    // By now the wait cursor's scope has ended. The skipped records are told first, then the
    // count, which is shown even when it is 0.
    ReportSkipped(skips);
    const QxMessageInsert number[] = {{CString("num"), CString(std::to_string(count).c_str())}};
    ShowMessageCode(kReplacedCount, number);
}

BOOL CTextReplaceDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == m_ids.replace) {
        ReplaceOne();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == m_ids.replaceAll) {
        ReplaceAll();
        return TRUE;
    }
    return CTextSearchDlg::OnCommand(wParam, lParam);
}
