/*
 * Exchanges two strings with the dialog profile: item 1 is the order, item 2 the items shown;
 * other items are ignored.
 */
#include "address/card/ContactListProfile.h"

CContactListProfile::CContactListProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void CContactListProfile::ExchangeItem(int item, int kind, int mode)
{
    if (kind != kItemString || (item != 1 && item != 2))
        return;
    std::string& field = item == 1 ? order : shown;
    CString text(field.c_str());
    ExchangeString(item, text, kind, mode);
    field = static_cast<const char*>(text);
}
