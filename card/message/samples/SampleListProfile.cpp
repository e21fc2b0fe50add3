/*
 * Moves the numbered items of the stored profile into and out of the members, with one mapping
 * serving both load and save.
 */
#include "card/message/samples/SampleListProfile.h"

CSampleListProfile::CSampleListProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void CSampleListProfile::ExchangeItem(int item, int kind, int mode) {
    // Array order is storage order: item 5 reaches index 2, orientation.
    std::int32_t* const longs[] = {&lastItem, &unused, &orientation, &sizeIndex};
    if (kind == kItemInt && item >= 3 && item <= 6)
        ExchangeInt(item, *longs[item - 3], kind, mode);
    else if (kind == kItemInt && item == 8)
        ExchangeInt(item, splitterX, kind, mode);
    else if (kind == kItemShort && item == 7)
        ExchangeShort(item, reviewSpeed, kind, mode);
}
