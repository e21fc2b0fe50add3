/*
 * Finds the address tab that commands work on, from the focused card or else from the list's
 * current cell, whose item the engine maps to a tab.
 */
#include "app/commands/FocusedAddressTab.h"

#include "address/EngineValues.h"
#include "address/card/CardEntryHost.h"
#include "address/card/FloatingCardWnd.h"
#include "addressbook/Adl.h"

namespace {

// The list's current cell: its item and record; false when there is none.
bool ListCell(int& item, int& record)
{
    CSprData cell;
    if (ADL_GetRecordItemNow(cell) != 0)
        return false;
    item = IntOf(cell, 1);
    record = IntOf(cell, 22);
    return true;
}

}  // namespace

bool GetFocusedAddressTab(int& record, int& tab)
{
    if (const CCardEntryHost* card = GetFocusedCard(); card && card->ShowsAddressPage()) {
        record = card->RecordId();
        tab = card->AddressTab();
        return tab > 0;
    }
    int item = 0;
    if (!ListCell(item, record))
        return false;
    tab = ADL_GetAddrItem2Tab(item);
    return tab > 0;
}

bool FocusedFieldHasAddressTab()
{
    int item = 0, record = 0;
    // A focused card settles the answer alone, even when its field has no address tab;
    // GetFocusedAddressTab instead falls back to the list when the card shows no address page.
    if (const CCardEntryHost* card = GetFocusedCard())
        item = card->FocusedItem();
    else if (!ListCell(item, record))
        return false;
    return item > 0 && ADL_GetAddrItem2Tab(item) > 0;
}
