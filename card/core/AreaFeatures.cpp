#include "card/core/AreaFeatures.h"

#include <cstdint>

bool IsOwnItem45Frame(PCXDOC document, int index) {
    constexpr std::int32_t kAddressBookSource = -1, kItem45 = 45;
    const PcxAreaRecord* area = document ? PCX_GetAreaData(document, index) : nullptr;
    if (!area || area->areaType != 9 || area->elementList.elementCount <= 0 || !area->elementList.elements)
        return false;
    const PcxListElement& first = area->elementList.elements[0];
    return first.source == kAddressBookSource && first.item == kItem45;
}

bool AreaSupportsFeature(PCXDOC document, int index, int feature) {
    // Bit n: area type n may have the feature (column 8 also serves the
    // inserted-item frame of item 45).
    static constexpr std::uint16_t kTypesOfFeature[10] = {
        0x03E0,  // 0: 5-9
        0x07E8,  // 1: 3, 5-10
        0x07FF,  // 2: 0-10
        0x0648,  // 3: 3, 6, 9, 10
        0x07E8,  // 4: 3, 5-10
        0x0640,  // 5: 6, 9, 10
        0x0020,  // 6: 5
        0x0640,  // 7: 6, 9, 10
        0x0640,  // 8: 6, 9, 10
        0x0600,  // 9: 9, 10
    };
    const PcxAreaRecord* area = document ? PCX_GetAreaData(document, index) : nullptr;
    if (!area || feature < 0 || feature > 9 || area->areaType < 0 || area->areaType > 10)
        return false;
    const int column = IsOwnItem45Frame(document, index) ? 8 : area->areaType;
    if (!(kTypesOfFeature[feature] >> column & 1))
        return false;
    return feature != 8 || area->fitToFrame == 0;
}
