/*
 * Runs the year field of the reference greeting page. A year reaches the page from the kept choice
 * at start or from typing; OnYearTyped checks it, stores it and hands it to SetFirstYear.
 * LoadRecord writes the current year back into the field, with m_showingYear telling that write
 * apart from typing.
 */
#include "address/card/CardTmplHitokotoRefer.h"

#include <commctrl.h>

#include "address/card/CardChoiceProfile.h"
#include "address/card/CardEntryHost.h"

int CCardTmplHitokotoRefer::StoredYear()
{
    // The upper limit depends on the current calendar year, so the kept value is checked each time
    // it is read.
    const int stored = StoredCardChoice(kYearProfile);
    return stored >= kFirstMimaiYear && stored <= LastMimaiYear(ThisCalendarYear()) ? stored : ThisCardYear() - 1;
}

BOOL CCardTmplHitokotoRefer::OnInitDialog()
{
    CCardTmplHitokoto::OnInitDialog();
    // Its own year, not the card's.
    StartAtYear(StoredYear());
    ::SendDlgItemMessageW(m_hWnd, kRecordButton, BM_SETCHECK, BST_CHECKED, 0);
    ::SendDlgItemMessageW(m_hWnd, kYearSpin, UDM_SETRANGE32, kFirstMimaiYear, LastMimaiYear(ThisCalendarYear()));
    ::SendDlgItemMessageW(m_hWnd, kYear, EM_LIMITTEXT, 4, 0);
    return FALSE;
}

bool CCardTmplHitokotoRefer::LoadRecord(int rid)
{
    // Setting the text sends EN_CHANGE before the call returns; without the flag OnYearTyped would
    // take the page's own write as typing.
    m_showingYear = true;
    ::SetDlgItemInt(m_hWnd, kYear, static_cast<UINT>(FirstYear()), FALSE);
    m_showingYear = false;
    return CCardTmplHitokoto::LoadRecord(rid);
}

void CCardTmplHitokotoRefer::OnYearTyped()
{
    BOOL read = FALSE;
    // An empty or non-numeric field leaves read FALSE, and the page stays on its year.
    const int year = static_cast<int>(::GetDlgItemInt(m_hWnd, kYear, &read, FALSE));
    // A year still being typed (201) or outside the range is not shown yet.
    if (!read || year < kFirstMimaiYear || year > LastMimaiYear(ThisCalendarYear()) || year == FirstYear())
        return;
    StoreCardChoice(kYearProfile, year);
    SetFirstYear(year);
}

BOOL CCardTmplHitokotoRefer::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id == kYear) {
        if (HIWORD(wParam) == EN_CHANGE && !m_showingYear)
            OnYearTyped();
        return TRUE;
    }
    if (id == kRecordButton) {
        // The panel puts the 送受記録 button back in this page's place.
        if (HIWORD(wParam) == BN_CLICKED && Container())
            Container()->ShowGreetingReference(false);
        return TRUE;
    }
    return CCardTmplHitokoto::OnCommand(wParam, lParam);
}
