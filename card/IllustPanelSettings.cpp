#include "card/IllustPanelSettings.h"

void CIllustPanelSettings::ExchangeItem(int item, int kind, int mode) {
    if (kind == kItemString && item >= 1 && item <= kTextCount)
        ExchangeString(item, texts[static_cast<std::size_t>(item - 1)], kind, mode);
    else if (kind == kItemShort && item == kNumberItem)
        ExchangeShort(item, number, kind, mode);
}
