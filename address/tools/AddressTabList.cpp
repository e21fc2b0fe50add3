#include "address/tools/AddressTabList.h"

#include "address/EngineValues.h"
#include "addressbook/Adl.h"
#include "runtime/core/SprString.h"

std::vector<AddressTab> ReadAddressTabs()
{
    std::vector<AddressTab> tabs;
    CSprData ids;
    const int count = ADL_GetAddrTabArray(ids);
    for (int i = 1; i <= count; ++i) {
        AddressTab t;
        t.tab = IntOf(ids, i);
        CSprString name;
        if (ADL_GetAddrTab2Name(t.tab, name) != 0)
            break;
        t.line1 = ADL_GetAddrTab2Item(t.tab, kRoleAddress1);
        if (t.line1 <= 0)
            break;
        const std::u16string text = name.Str();
        t.name.assign(text.begin(), text.end());
        t.company = ADL_GetAddrExistKaisya(t.tab) == 1;
        tabs.push_back(std::move(t));
    }
    return tabs;
}
