#pragma once
// One choice a card page keeps from run to run: one item (item 1 unless
// told) of its dialog profile (the card's layout in 47 and its text size as
// item 13, the greeting kind in 43, the 送受 tab's
// sub-page in 55, the greeting panel's personal item in 97), whether the profile stores it as a short or a long.
#include "services/settings/DialogProfile.h"

class CCardChoiceProfile : public CDialogProfile {
public:
    static constexpr WORD kCardLayout = 47;
    static constexpr WORD kGreetingKind = 43;
    static constexpr WORD kMimaiSubPage = 55;
    static constexpr WORD kPersonalItem = 97;

    static constexpr int kCardFontSizeItem = 13;

    // Reads the stored choice (the profile's default when none is stored).
    explicit CCardChoiceProfile(WORD id, int item = 1);
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;

    std::int32_t value = 0;

private:
    int m_item;
};

// Reads a stored choice; writes one.
int StoredCardChoice(WORD profile, int item = 1);
void StoreCardChoice(WORD profile, int value, int item = 1);
