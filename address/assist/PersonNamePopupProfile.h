#pragma once
// CPersonNamePopupProfile: the name popup's two switches kept from run to
// run: prefix matching (全一致 unticked) and the enlarged popup.
#include "services/settings/DialogProfile.h"

struct PersonNamePopupSettings;

class CPersonNamePopupProfile : public CDialogProfile {
public:
    static constexpr WORD kProfileId = 105;

    CPersonNamePopupProfile();
    void ExchangeItem(int item, int kind, int mode) override;

    PersonNamePopupSettings Settings() const;
    // Stores the settings and saves the record.
    void Store(const PersonNamePopupSettings& settings);

private:
    std::int16_t m_prefixMatching = 0;  // item 1
    std::int16_t m_enlarged = 0;        // item 2
};
