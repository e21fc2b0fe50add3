#include "address/card/CardTmplClose.h"

#include "address/card/CardEntryHost.h"

BOOL CCardTmplClose::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kClose) {
        // As Esc does: the floating card closes after what was typed is written.
        if (HIWORD(wParam) == BN_CLICKED && Container())
            Container()->OnCancelKey();
        return TRUE;
    }
    return CCardChild::OnCommand(wParam, lParam);
}
