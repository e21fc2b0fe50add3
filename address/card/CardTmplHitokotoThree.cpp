#include "address/card/CardTmplHitokotoThree.h"

BOOL CCardTmplHitokotoThree::OnInitDialog()
{
    CCardTmplHitokoto::OnInitDialog();
    ShowYears();
    return FALSE;
}

void CCardTmplHitokotoThree::ShowYears()
{
    for (int i = 0; i < Years(); ++i) {
        SetItemControlText(::GetDlgItem(m_hWnd, kFirstYearLabel + i), MimaiYearText(FirstYear() + i));
        SetItemControlText(::GetDlgItem(m_hWnd, kFirstSignLabel + i), ZodiacSign(FirstYear() + i));
    }
    ::EnableWindow(::GetDlgItem(m_hWnd, kEarlier), FirstYear() > kFirstMimaiYear);
    ::EnableWindow(::GetDlgItem(m_hWnd, kLater), FirstYear() + Years() - 1 < LastMimaiYear(ThisCalendarYear()));
}

void CCardTmplHitokotoThree::SetFirstYear(int year)
{
    CCardTmplHitokoto::SetFirstYear(year);
    ShowYears();
}

BOOL CCardTmplHitokotoThree::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id == kEarlier || id == kLater) {
        if (HIWORD(wParam) == BN_CLICKED) {
            const int first =
                ClampFirstMimaiYear(FirstYear() + (id == kEarlier ? -1 : 1), Years(), ThisCalendarYear());
            if (first != FirstYear())
                SetFirstYear(first);
        }
        return TRUE;
    }
    return CCardTmplHitokoto::OnCommand(wParam, lParam);
}

LRESULT CCardTmplHitokotoThree::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A mark, a greeting or a send/receive item of the record changed elsewhere.
    if (msg == kMsgItemChanged && lParam >= 2 && lParam <= 4 && m_hWnd)
        Reload();
    return CCardTmplHitokoto::WindowProc(msg, wParam, lParam);
}
