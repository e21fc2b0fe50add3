#pragma once
// CCardTmplJusyoBase: a page whose controls edit the items of the address
// tab the card shows (address, company and contact pages). It follows the
// card's tab: a tab change renumbers the controls and shows that tab.
#include <vector>

#include "address/card/CardChild.h"
#include "address/card/CardTabBinder.h"

class CCardTmplJusyoBase : public CCardChild {
public:
    CCardTmplJusyoBase(std::vector<CCardTabBinder::Binding> bindings, int tab);

    bool LoadRecord(int rid) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int Tab() const { return m_binder.Tab(); }

protected:
    BOOL OnInitDialog() override;
    // The page's own part of a tab change (labels, buttons).
    virtual void SetTabButtons(int /*tab*/) {}
    CCardTabBinder& Binder() { return m_binder; }

private:
    void SwitchTab(int tab);

    CCardTabBinder m_binder;
};
