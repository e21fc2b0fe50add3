#include "services/panes/CardSideSwitch.h"

DWORD CCardSideSwitch::Switch(ICardSideDocument* document, int side) {
    if (side != 0 && side != 1)
        return 0;
    // A view set up on that side already shows it; otherwise the side's
    // active sheet, or a new one, becomes current.
    const bool change = document && (!m_setUp || document->GetCurrentSide() != side);
    const bool failed = change && !document->SwitchToSide(side) && !document->OpenNewSheet(side);
    m_side = failed ? document->GetCurrentSide() : side;
    m_setUp = true;
    return failed ? kNoSheetMessage : 0;
}
