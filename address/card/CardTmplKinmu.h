#pragma once
// CCardTmplKinmu: the company page: company, departments and title of the
// address tab the card shows (a tab with company items, the work address
// at first).
#include "address/card/CardTmplJusyoBase.h"

class CCardTmplKinmu : public CCardTmplJusyoBase {
public:
    static constexpr int kTemplateId = 1024;
    CCardTmplKinmu();
};
