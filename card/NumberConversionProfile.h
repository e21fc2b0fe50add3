#pragma once
// The number conversion words a new card starts with: those last confirmed
// in the number conversion dialog (profile 15), with its preview box and place.
#include <cstdint>

#include "services/settings/DialogProfile.h"
#include "layout/Pcx.h"

class CNumberConversionProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 15;
    CNumberConversionProfile();
    std::int32_t numeralWord = 0, kumimojiWord = 0, preview = 1, x = -1, y = -1;
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;
};

// New address-side cards take the words last confirmed in the dialog.
void ApplyNumberConversionProfile(PcxDocumentData& record);
