#pragma once
// CIllustPanelSettings: what the message side's picture panel remembers
// (dialog profile 6): fifty texts, items 1-50, and one number, item 51.
#include <array>
#include <cstdint>

#include "services/settings/DialogProfile.h"

class CIllustPanelSettings : public CDialogProfile {
public:
    static constexpr WORD kProfileId = 6;
    static constexpr int kTextCount = 50;
    static constexpr int kNumberItem = 51;

    CIllustPanelSettings() : CDialogProfile(kProfileId) {}
    bool Read() { return Load(kExchangeLoad); }
    bool Write() { return Load(kExchangeSave); }

    std::array<CString, kTextCount> texts;
    std::int16_t number = 0;

    void ExchangeItem(int item, int kind, int mode) override;
};
