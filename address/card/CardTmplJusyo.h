#pragma once
// CCardTmplJusyo: the address page: the postal code and address lines of
// the address tab the card shows, under the tab's name.
#include "address/card/CardTmplJusyoBase.h"

class CCardTmplJusyo : public CCardTmplJusyoBase {
public:
    static constexpr int kTemplateId = 1021;
    static constexpr int kTabNameId = 16380;
    static constexpr int kPostalButton = 16394;

    CCardTmplJusyo();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void SetTabButtons(int tab) override;

private:
    // Fills the postal code or the address of the tab from the other.
    void FillFromPostalCode();
};
