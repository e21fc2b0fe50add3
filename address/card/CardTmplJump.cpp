/*
 * Keeps the record number and the four move buttons in step with the record shown, and turns
 * button clicks into main window commands. Each load refreshes the controls through
 * ShowRecordNavigation, which takes a window handle so that other pages with the same control ids
 * can use it. A click does not move the record here; it sends the command.
 */
#include "address/card/CardTmplJump.h"

#include <string>

#include "address/card/core/RecordPosition.h"
#include "commands/CommandIds.h"

bool CCardTmplJump::LoadRecord(int rid)
{
    UpdateNavigation(rid);
    return CCardChild::LoadRecord(rid);
}

void CCardTmplJump::UpdateNavigation(int rid) { ShowRecordNavigation(m_hWnd, rid); }

void ShowRecordNavigation(HWND page, int rid)
{
    const RecordPosition position = ReadRecordPosition(rid);
    ::ShowWindow(::GetDlgItem(page, CCardTmplJump::kNewLabel), position.isNew ? SW_SHOWNA : SW_HIDE);
    ::ShowWindow(::GetDlgItem(page, CCardTmplJump::kNumber), position.isNew ? SW_HIDE : SW_SHOWNA);
    ::ShowWindow(::GetDlgItem(page, CCardTmplJump::kNumberLabel), position.isNew ? SW_HIDE : SW_SHOWNA);
    // On a new record the number field is hidden, so its old text may stay.
    if (!position.isNew)
        ::SetDlgItemTextW(page, CCardTmplJump::kNumber, std::to_wstring(position.number).c_str());
    const RecordNavigation can = NavigationFor(position);
    ::EnableWindow(::GetDlgItem(page, CCardTmplJump::kFirst), can.first);
    ::EnableWindow(::GetDlgItem(page, CCardTmplJump::kPrevious), can.previous);
    ::EnableWindow(::GetDlgItem(page, CCardTmplJump::kNext), can.next);
    ::EnableWindow(::GetDlgItem(page, CCardTmplJump::kLast), can.last);
}

UINT RecordMoveCommand(int button)
{
    switch (button) {
    case CCardTmplJump::kFirst: return ID_先頭レコードへ;
    case CCardTmplJump::kPrevious: return ID_前のレコードへ;
    case CCardTmplJump::kNext: return ID_後ろのレコードへ;
    case CCardTmplJump::kLast: return ID_末尾レコードへ;
    default: return 0;
    }
}

BOOL CCardTmplJump::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The 0 for other ids doubles as the test for a navigation button, so a command added to
    // RecordMoveCommand must be nonzero.
    if (const UINT command = RecordMoveCommand(LOWORD(wParam))) {
        if (HIWORD(wParam) == BN_CLICKED)
            SendMainFrameCommand(command);
        return TRUE;
    }
    return CCardChild::OnCommand(wParam, lParam);
}
