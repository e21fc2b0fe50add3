#pragma once
// The whole paper's print position correction as the user last set it
// (profile 45): item 1 vertical, item 2 horizontal, each in tenths of a
// millimetre as the dialog shows them, up and to the left positive. A card
// prints with the engine's shift words (0.01 mm, right and down positive);
// this file is the one place where the two meet.
#include <cstdint>

#include "services/settings/DialogProfile.h"
#include "layout/Pcx.h"

class CPaperPositionProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 45;
    CPaperPositionProfile();
    std::int32_t vertical = 0;    // tenths of a mm, up positive
    std::int32_t horizontal = 0;  // tenths of a mm, left positive
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;
};

// A print shift in the engine's words: 0.01 mm, right and down positive.
struct PrintShift {
    std::int32_t horizontal = 0;
    std::int32_t vertical = 0;
};

PrintShift PrintShiftOfProfile(const CPaperPositionProfile& profile);
// Keeps a shift in the profile's form (whole tenths; finer parts dropped).
void StorePrintShift(CPaperPositionProfile& profile, const PrintShift& shift);
// A card's print shift := the stored correction. New cards start with it
// and the correction dialog hands its choice to the card through it.
int ApplyPaperPositionProfile(PcxDocumentData& record);
