#pragma once
// The contact list's display settings as the program keeps them (dialog
// profile 44): the order of every contact item and the items shown, each a
// list of item ids "37,38,42,".
#include <string>

#include "services/settings/DialogProfile.h"

class CContactListProfile : public CDialogProfile {
public:
    static constexpr WORD kId = 44;
    CContactListProfile();
    bool Save() { return Load(kExchangeSave); }
    void ExchangeItem(int item, int kind, int mode) override;

    std::string order;
    std::string shown;
};
