#pragma once
// CCardTmplBtnTel: the strip of the card's page-set buttons: one shows or
// hides the contact items, the other drops the page-set menu. The joint
// names page carries the same buttons.
#include "address/card/CardChild.h"

class CCardTmplBtnTel : public CCardChild {
public:
    static constexpr int kTemplateId = 1054;
    static constexpr int kContactButton = 7032;
    static constexpr int kMenuButton = 7046;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// The two buttons of a page, handled alike on every page that has them.
bool HandlePageSetButton(CCardChild& page, int id, UINT code);
