#pragma once
// The book's address tabs in the engine's order, as the bulk tools offer
// them: name, first address line, whether the tab has a company name.
#include <string>
#include <vector>

#include "services/records/RecordItems.h"

struct AddressTab {
    int tab = 0;
    std::wstring name;
    int line1 = 0;
    bool company = false;
};

// Up to the first tab whose name cannot be read or that has no first line.
std::vector<AddressTab> ReadAddressTabs();
