#pragma once
// What the card sample list keeps from one run to the next (profile 79):
// the last thumbnail, the orientation filter, the thumbnail size, the auto
// review's speed and the splitter's place.
#include <cstdint>

#include "services/settings/DialogProfile.h"

class CSampleListProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 79;
    CSampleListProfile();
    std::int32_t lastItem = 1;     // 1-based
    std::int32_t unused = 0;       // kept as it was read
    std::int32_t orientation = 2;  // 0 portrait, 1 landscape, 2 both
    std::int32_t sizeIndex = 1;
    std::int16_t reviewSpeed = 3;  // seconds
    std::int32_t splitterX = 0;
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;
};
