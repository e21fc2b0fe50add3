#pragma once
// CCardView: the address card docked beside the address list (pane 2 of the
// window table). It holds one card and gives it the pane's width.
#include <windows.h>

#include <memory>

#include "app/frame/PaneWnd.h"

class CCardEntryHost;

class CCardView : public CPaneWnd {
    FW_DECLARE_DYNCREATE(CCardView)
public:
    CCardView();
    ~CCardView() override;

    CCardEntryHost* Card() const { return m_card.get(); }

protected:
    FW_DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void PaintView(HDC) override {}

private:
    std::unique_ptr<CCardEntryHost> m_card;
};

// Puts the docked card in place of pane 2's placeholder.
void InstallAddressCardPane();
