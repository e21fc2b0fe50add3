#pragma once
// What the picture screen's samples page remembers: where the user left the
// bar between its tree and its grid (0: never moved).
#include <cstdint>

#include "services/settings/DialogProfile.h"

class CSampleTreePanelProfile : public CDialogProfile {
public:
    CSampleTreePanelProfile() : CDialogProfile(123) {}
    std::int32_t splitter = 0;
    void ExchangeItem(int item, int kind, int mode) override {
        if (item == 1 && kind == kItemInt)
            ExchangeInt(item, splitter, kind, mode);
    }
};
