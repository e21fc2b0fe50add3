#pragma once
// CCardTmplSoujuMini: the send/receive strip of the stacked card: one
// card kind, chosen from a list, over five years.
#include "address/card/CardTmplSouju.h"

class CCardTmplSoujuMini : public CCardTmplSouju {
public:
    static constexpr int kTemplateId = 1124;
    static constexpr int kKindList = 16457;
    static constexpr int kYears = 5;

    CCardTmplSoujuMini() : CCardTmplSouju(1, kYears) {}

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void RefreshKinds() override;
};
