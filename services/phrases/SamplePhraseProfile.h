#pragma once
// The example-sentence panel's remembered positions (profile 81): 1 the
// first category, 2 the second category, 3 the sentence, 4 unused, 5 the
// replace check.
#include <cstdint>

#include "services/settings/DialogProfile.h"

class CSamplePhraseProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 81;
    CSamplePhraseProfile();
    std::int32_t values[5] = {0, 0, 1, 0, 0};
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;
};

// A resizable dialog's place and size (profiles 56 and 92): 1 left, 2 top,
// 3 width, 4 height (and 5, written as 0, for 56).
class CSentenceDialogPlaceProfile : public CDialogProfile {
public:
    explicit CSentenceDialogPlaceProfile(WORD id, int items);
    std::int32_t values[5] = {0, 0, 0, 0, 0};
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;

private:
    int m_items;
};
