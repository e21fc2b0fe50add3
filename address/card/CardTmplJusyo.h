#pragma once
// CCardTmplJusyo: the address page: the postal code and address lines of
// the address tab the card shows, under the tab's name.
#include "address/card/CardTmplJusyoBase.h"

class CCardTmplJusyo : public CCardTmplJusyoBase {
public:
    static constexpr int kTemplateId = 1021;
    static constexpr int kTabNameId = 16380;

    CCardTmplJusyo();

protected:
    void SetTabButtons(int tab) override;
};
