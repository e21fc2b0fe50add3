#pragma once
// CFwMiniDockFrameWnd: the small floating frame that holds one floating dock
// bar and its control bars.
#include "framework/FwDockBar.h"
#include "framework/FwFrameWnd.h"

class CFwMiniDockFrameWnd : public CFwFrameWnd {
    FW_DECLARE_DYNCREATE(CFwMiniDockFrameWnd)
public:
    CFwMiniDockFrameWnd();

    // An owned tool window of dockSite; barStyle is the CBRS_ALIGN_* the bars keep.
    virtual BOOL Create(CFwFrameWnd* dockSite, DWORD barStyle);
    BOOL IsMiniFrame() const override { return TRUE; }
    // Fits the window around the dock bar.
    void RecalcLayout(BOOL notify = TRUE) override;

    CFwDockBar m_wndDockBar{TRUE};
    CFwFrameWnd* m_pDockSite = nullptr;

protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnClose();
};
