#pragma once
// CStampProfile (profile 89): the address-and-name stamp dialog's stored
// settings. Seven slot groups (face, two style switches, size, spacing,
// alignment), the stamp-wide choices, the window's place and the preview
// box. New stamps start from it; the dialog's OK writes it.
#include <array>
#include <cstdint>
#include <string>

#include "services/settings/DialogProfile.h"
#include "cardcontrols/core/StampSettings.h"

class CStampProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 89;
    struct Slot {
        std::wstring faceName;
        std::int32_t bold = 0, italic = 0, charSize = 450, charSpace = 0, charAlign = 0;
    };
    CStampProfile();
    std::array<Slot, qn::ctl::kStampSlots> slots;
    std::int32_t design = 0, direction = 0, lineColor = 255, nameFirst = 0, numberToKanji = 0;
    std::int32_t x = -1, y = -1;
    std::int32_t nameSpacing = 1, lineWidth = 30;
    // Items 51-56 and 58-60: kept as they are stored, nothing reads them.
    std::array<std::int32_t, 9> kept{};
    std::int32_t preview = 1;

    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;
    // The stored choices as a stamp's settings (texts left as they are).
    void FillSettings(qn::ctl::StampSettings& settings) const;
    void StoreSettings(const qn::ctl::StampSettings& settings);
};
