#pragma once
// CAddressListView: the view of the list window (template 109). It registers
// itself as pane 0 of the window table and holds the address list pane,
// which fills it.
#include <memory>

#include "app/frame/PaneWnd.h"

class CAddrListPane;

class CAddressListView : public CPaneWnd {
    FW_DECLARE_DYNCREATE(CAddressListView)
public:
    CAddressListView();
    ~CAddressListView() override;

    CAddrListPane* ListPane() { return m_pane.get(); }

protected:
    FW_DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void PaintView(HDC) override {}
    // The list view commands: the pane's edit is finished first.
    BOOL OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) override;

private:
    std::unique_ptr<CAddrListPane> m_pane;
};
