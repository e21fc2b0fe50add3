#include "address/assist/PersonNamePopupProfile.h"

#include "address/assist/PersonNamePopup.h"

CPersonNamePopupProfile::CPersonNamePopupProfile() : CDialogProfile(kProfileId) { Load(kExchangeLoad); }

void CPersonNamePopupProfile::ExchangeItem(int item, int kind, int mode) {
    if (kind != kItemShort)
        return;
    if (item == 1)
        ExchangeShort(item, m_prefixMatching, kind, mode);
    else if (item == 2)
        ExchangeShort(item, m_enlarged, kind, mode);
}

PersonNamePopupSettings CPersonNamePopupProfile::Settings() const {
    return {m_prefixMatching != 0, m_enlarged != 0};
}

void CPersonNamePopupProfile::Store(const PersonNamePopupSettings& settings) {
    m_prefixMatching = settings.prefixMatching ? 1 : 0;
    m_enlarged = settings.enlarged ? 1 : 0;
    Load(kExchangeSave);
}
