#include "address/card/CardChoiceProfile.h"

CCardChoiceProfile::CCardChoiceProfile(WORD id) : CDialogProfile(id) { Load(kExchangeLoad); }

void CCardChoiceProfile::ExchangeItem(int item, int kind, int mode)
{
    if (item != 1)
        return;
    if (kind == kItemInt) {
        ExchangeInt(item, value, kind, mode);
    } else if (kind == kItemShort) {
        auto shortValue = static_cast<std::int16_t>(value);
        ExchangeShort(item, shortValue, kind, mode);
        value = shortValue;
    }
}

int StoredCardChoice(WORD profile) { return CCardChoiceProfile(profile).value; }

void StoreCardChoice(WORD profile, int value)
{
    CCardChoiceProfile stored(profile);
    stored.value = value;
    stored.Save();
}
