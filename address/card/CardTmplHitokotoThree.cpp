#include "address/card/CardTmplHitokotoThree.h"

#include <algorithm>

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
    for (const int id : {kEarlier, kLater})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), Step(id == kEarlier ? -1 : 1) != FirstYear());
}

int CCardTmplHitokotoThree::Step(int step) const
{
    // The page opens on the card year, which may lie past the last year the
    // steps reach; stepping back from it, the user can still step back to it.
    const int latest = std::max(LatestFirstMimaiYear(Years(), ThisCalendarYear()), ThisCardYear());
    return StepFirstMimaiYear(FirstYear(), step, latest);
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
            const int first = Step(id == kEarlier ? -1 : 1);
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
