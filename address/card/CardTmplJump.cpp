#include "address/card/CardTmplJump.h"

#include <string>

#include "address/card/core/RecordPosition.h"
#include "commands/CommandIds.h"

bool CCardTmplJump::LoadRecord(int rid)
{
    UpdateNavigation(rid);
    return CCardChild::LoadRecord(rid);
}

void CCardTmplJump::UpdateNavigation(int rid)
{
    const RecordPosition position = ReadRecordPosition(rid);
    ::ShowWindow(::GetDlgItem(m_hWnd, kNewLabel), position.isNew ? SW_SHOWNA : SW_HIDE);
    ::ShowWindow(::GetDlgItem(m_hWnd, kNumber), position.isNew ? SW_HIDE : SW_SHOWNA);
    ::ShowWindow(::GetDlgItem(m_hWnd, kNumberLabel), position.isNew ? SW_HIDE : SW_SHOWNA);
    if (!position.isNew)
        ::SetDlgItemTextW(m_hWnd, kNumber, std::to_wstring(position.number).c_str());
    const RecordNavigation can = NavigationFor(position);
    ::EnableWindow(::GetDlgItem(m_hWnd, kFirst), can.first);
    ::EnableWindow(::GetDlgItem(m_hWnd, kPrevious), can.previous);
    ::EnableWindow(::GetDlgItem(m_hWnd, kNext), can.next);
    ::EnableWindow(::GetDlgItem(m_hWnd, kLast), can.last);
}

BOOL CCardTmplJump::OnCommand(WPARAM wParam, LPARAM lParam)
{
    static constexpr std::pair<int, UINT> kMoves[] = {{kFirst, ID_先頭レコードへ},
                                                      {kPrevious, ID_前のレコードへ},
                                                      {kNext, ID_後ろのレコードへ},
                                                      {kLast, ID_末尾レコードへ}};
    for (const auto& [button, command] : kMoves) {
        if (LOWORD(wParam) == button) {
            if (HIWORD(wParam) == BN_CLICKED)
                SendMainFrameCommand(command);
            return TRUE;
        }
    }
    return CCardChild::OnCommand(wParam, lParam);
}
