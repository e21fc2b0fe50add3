#pragma once
// CCardTmplRenmei: joint names 2-4 with their honorifics and print
// toggles, the choice of the person who heads the addressee block, and the
// page-set buttons.
#include "address/card/CardTmplBtnTel.h"

class CCardTmplRenmei : public CCardTmplBtnTel {
public:
    static constexpr int kTemplateId = 1019;

    bool LoadRecord(int rid) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
