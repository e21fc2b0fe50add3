#include "address/assist/PostalRecordFill.h"

#include "addressbook/Adl.h"
#include "address/assist/PostalEntrySource.h"
#include "services/records/AddressUndo.h"
#include "services/records/RecordItems.h"

namespace {

struct TabItems {
    int postal = 0, line1 = 0, line2 = 0, company = 0;
};

TabItems ItemsOfTab(int tab)
{
    TabItems items;
    if (tab <= 0)
        return items;
    items.postal = ADL_GetAddrTab2Item(tab, kRolePostalCode);
    items.line1 = ADL_GetAddrTab2Item(tab, kRoleAddress1);
    items.line2 = ADL_GetAddrTab2Item(tab, kRoleAddress2);
    if (ADL_GetAddrExistKaisya(tab) > 0)
        items.company = ADL_GetAddrTab2Item(tab, kRoleCompany);
    return items;
}

// The postal-code dialog takes the focus from the field that was left: the
// commit that follows must not start a second fill under the first.
bool g_filling = false;

struct FillingScope {
    FillingScope() { g_filling = true; }
    ~FillingScope() { g_filling = false; }
};

}  // namespace

int FillAddressFromPostalCode(std::int32_t rid, int postalItem, int origin, bool offerChoice)
{
    const TabItems items = ItemsOfTab(ADL_GetAddrItem2Tab(postalItem));
    if (g_filling || rid <= 0 || items.postal != postalItem || items.line1 <= 0 || items.line2 <= 0)
        return kPostalFillNothing;
    FillingScope filling;
    std::u16string company = items.company > 0 ? GetRecordItemText(rid, items.company) : std::u16string();
    const std::u16string typedCompany = company;
    qn::assist::PostalButtonFields fields{GetRecordItemText(rid, postalItem), GetRecordItemText(rid, items.line1),
                                          GetRecordItemText(rid, items.line2), items.company > 0 ? &company : nullptr};
    const qn::assist::PostalAutoFill result = FillPostalAfterEntry(fields, true, offerChoice);
    if (result != qn::assist::PostalAutoFill::Address && result != qn::assist::PostalAutoFill::CompanyAndAddress)
        return kPostalFillNothing;
    CAddrUndoScope undo;
    std::int32_t at = WriteRecordItem(rid, items.line1, fields.line1, origin);
    if (at > 0 && !fields.line2.empty())
        at = WriteRecordItem(at, items.line2, fields.line2, origin);
    if (result != qn::assist::PostalAutoFill::CompanyAndAddress || company == typedCompany)
        return at > 0 ? kPostalFillAddress : kPostalFillNothing;
    if (at > 0)
        at = WriteRecordItem(at, items.company, company, origin);
    if (at > 0)
        ADL_SetListOneAuto(2, items.company, CSprString(company));
    return at > 0 ? kPostalFillCompany : kPostalFillNothing;
}

bool FillPostalCodeFromAddress(std::int32_t rid, int tab, int origin, bool offerChoice)
{
    const TabItems items = ItemsOfTab(tab);
    if (g_filling || rid <= 0 || items.postal <= 0 || items.line1 <= 0 || items.line2 <= 0)
        return false;
    FillingScope filling;
    qn::assist::PostalButtonFields fields{GetRecordItemText(rid, items.postal), GetRecordItemText(rid, items.line1),
                                          GetRecordItemText(rid, items.line2), nullptr};
    if (FillPostalAfterEntry(fields, false, offerChoice) != qn::assist::PostalAutoFill::Code)
        return false;
    CAddrUndoScope undo;
    return WriteRecordItem(rid, items.postal, fields.postalCode, origin) > 0;
}
