#include "address/assist/AddressAssist.h"

#include "address/assist/PhoneNumberLookup.h"
#include "services/records/RecordItems.h"
#include "addressbook/Adl.h"

bool RunAddressAssistDialog(HWND owner, int record, int tab, AddressAssistItems& items) {
    using qn::assist::PhoneLookupRecord;
    items.clear();
    const bool companyTab = ADL_GetAddrExistKaisya(tab) > 0;
    const int nameItem = companyTab ? ADL_GetAddrTab2Item(tab, kRoleCompany) : kItemName;
    const int postalItem = ADL_GetAddrTab2Item(tab, kRolePostalCode);
    const int line1Item = ADL_GetAddrTab2Item(tab, kRoleAddress1);
    const int phoneItem = ADL_GetAddrTab2Item(tab, kRolePhone);
    PhoneLookupRecord in;
    in.name = GetRecordItemText(record, nameItem);
    if (!companyTab)
        in.reading = GetRecordItemText(record, kItemReading);
    in.postalCode = GetRecordItemText(record, postalItem);
    in.address = GetRecordItemText(record, line1Item);
    in.phone = GetRecordItemText(record, phoneItem);
    in.kind = companyTab ? PhoneLookupRecord::kCompany : PhoneLookupRecord::kPerson;
    PhoneLookupRecord out;
    if (LookupPhoneNumber(owner, in, out) != 1)
        return false;
    // No overwrite was asked for: what the record had stays.
    if (!out.overwrite)
        qn::assist::KeepEnteredFields(in, out);
    // The lookup answers with the record's kind (only a phone-book entry
    // could tell a person from a company), so the tab's own items take it.
    items.emplace_back(nameItem, out.name);
    if (!companyTab)
        items.emplace_back(kItemReading, out.reading);
    items.emplace_back(postalItem, out.postalCode);
    items.emplace_back(line1Item, out.address);
    items.emplace_back(phoneItem, out.phone);
    return true;
}
