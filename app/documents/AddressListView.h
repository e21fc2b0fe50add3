#pragma once
// CAddressListView: the view of the list window (template 109) until the
// address-book list is built: an empty pane 0 that says so. It registers
// itself as pane 0 of the window table.
#include "app/frame/PaneWnd.h"

class CAddressListView : public CPaneWnd {
    FW_DECLARE_DYNCREATE(CAddressListView)
public:
    CAddressListView();

protected:
    FW_DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCT cs);
};
