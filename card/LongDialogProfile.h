#pragma once
// A dialog profile of whole-number items 1..N, read with its defaults when
// made; Save() writes the items back.
#include <cstdint>

#include "services/settings/DialogProfile.h"

template <int N>
class CLongDialogProfile : public CDialogProfile {
public:
    explicit CLongDialogProfile(WORD id) : CDialogProfile(id) { Load(kExchangeLoad); }
    void Save() { Load(kExchangeSave); }
    std::int32_t item[N + 1] = {};
    void ExchangeItem(int i, int kind, int mode) override {
        if (i >= 1 && i <= N && kind == kItemInt)
            ExchangeInt(i, item[i], kind, mode);
    }
};
