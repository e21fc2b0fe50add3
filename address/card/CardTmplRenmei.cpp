/*
 * Adds a head-person combo to its base page: loading a record fills it, a new selection is written
 * back through the card, and an item-changed message with code 7 reloads the card's current
 * record.
 */
#include "address/card/CardTmplRenmei.h"

#include "address/card/CardEntryHost.h"
#include "address/card/HeadPersonChoice.h"
#include "services/records/RecordItems.h"

bool CCardTmplRenmei::LoadRecord(int rid)
{
    FillHeadPersonChoice(::GetDlgItem(m_hWnd, kItemHeadPerson), rid);
    return CCardTmplBtnTel::LoadRecord(rid);
}

BOOL CCardTmplRenmei::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The combo's other notifications end here as well and don't reach the base class.
    if (LOWORD(wParam) == kItemHeadPerson) {
        if (HIWORD(wParam) == CBN_SELCHANGE)
            WriteHeadPersonChoice(Container(), reinterpret_cast<HWND>(lParam));
        return TRUE;
    }
    return CCardTmplBtnTel::OnCommand(wParam, lParam);
}

LRESULT CCardTmplRenmei::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A name changed: the choice shows the new names.
    if (msg == kMsgItemChanged && lParam == 7 && Container())
        LoadRecord(Container()->RecordId());
    return CCardTmplBtnTel::WindowProc(msg, wParam, lParam);
}
