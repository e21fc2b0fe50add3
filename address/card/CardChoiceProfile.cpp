#include "address/card/CardChoiceProfile.h"

CCardChoiceProfile::CCardChoiceProfile(WORD id, int item) : CDialogProfile(id), m_item(item) { Load(kExchangeLoad); }

void CCardChoiceProfile::ExchangeItem(int item, int kind, int mode)
{
    if (item != m_item)
        return;
    if (kind == kItemInt) {
        ExchangeInt(item, value, kind, mode);
    } else if (kind == kItemShort) {
        auto shortValue = static_cast<std::int16_t>(value);
        ExchangeShort(item, shortValue, kind, mode);
        value = shortValue;
    }
}

int StoredCardChoice(WORD profile, int item) { return CCardChoiceProfile(profile, item).value; }

void StoreCardChoice(WORD profile, int value, int item)
{
    CCardChoiceProfile stored(profile, item);
    stored.value = value;
    stored.Save();
}
