#include "app/commands/FocusedAddressTab.h"

#include "address/EngineValues.h"
#include "address/card/CardEntryHost.h"
#include "address/card/FloatingCardWnd.h"
#include "addressbook/Adl.h"

bool GetFocusedAddressTab(int& record, int& tab)
{
    if (const CCardEntryHost* card = GetFocusedCard(); card && card->ShowsAddressPage()) {
        record = card->RecordId();
        tab = card->AddressTab();
        return tab > 0;
    }
    CSprData cell;
    if (ADL_GetRecordItemNow(cell) != 0)
        return false;
    record = IntOf(cell, 22);
    tab = ADL_GetAddrItem2Tab(IntOf(cell, 1));
    return tab > 0;
}
