#include "app/documents/AddressListView.h"

FW_IMPLEMENT_DYNCREATE(CAddressListView, CPaneWnd)

FW_BEGIN_MESSAGE_MAP(CAddressListView, CPaneWnd)
    FW_ON_WM_CREATE()
FW_END_MESSAGE_MAP()

CAddressListView::CAddressListView() { m_nId = CScreenManager::kListPane; }

int CAddressListView::OnCreate(LPCREATESTRUCT cs) {
    if (CPaneWnd::OnCreate(cs) == -1)
        return -1;
    ::SetWindowTextA(m_hWnd, "AddressList");
    if (CScreenManager* table = GetScreenManager())
        table->SetPane(CScreenManager::kListPane, this);
    return 0;
}
