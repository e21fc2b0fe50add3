#pragma once
// CCardTmplJusyo: the address page. Its postal code and address lines are
// the items of the address tab the card shows; when the card changes tab
// the controls take that tab's item ids.
#include "address/card/CardChild.h"

class CCardTmplJusyo : public CCardChild {
public:
    static constexpr int kTemplateId = 1021;
    static constexpr int kTabNameId = 16380;

    bool LoadRecord(int rid) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;

private:
    void TakeTab(int tab);

    int m_items[3] = {33, 34, 35};  // postal code, address line 1, line 2
};
