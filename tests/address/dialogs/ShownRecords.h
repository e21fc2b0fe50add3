#pragma once
// The records the engine's list shows, in display order, by one item.
#include <string>
#include <vector>

#include "address/EngineValues.h"
#include "addressbook/Adl.h"

namespace dialogtest {

inline std::vector<std::u16string> ShownTexts(int item)
{
    std::vector<std::u16string> texts;
    for (int n = 1; n <= ADL_GetRecordCount(-3, -3, -1); ++n) {
        CSprData value;
        ADL_GetRecordItem(ADL_ChgRdno2Rid(n, -3, -3, -1), 2, item, value);
        texts.push_back(TextOf(value, 0));
    }
    return texts;
}

}  // namespace dialogtest
