/*
 * Passes a click on its button to the card as a request to show the greeting reference, if there
 * is a card.
 */
#include "address/card/CardTmplHitokotoBtn.h"

#include "address/card/CardEntryHost.h"

BOOL CCardTmplHitokotoBtn::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kRecordButton) {
        if (HIWORD(wParam) == BN_CLICKED && Container())
            Container()->ShowGreetingReference(true);
        return TRUE;
    }
    return CCardChild::OnCommand(wParam, lParam);
}
