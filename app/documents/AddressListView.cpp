#include "app/documents/AddressListView.h"

#include "address/AddrListPane.h"
#include "address/KanaIndexBar.h"
#include "address/ListViewCommands.h"
#include "address/card/CardCommands.h"

FW_IMPLEMENT_DYNCREATE(CAddressListView, CPaneWnd)

FW_BEGIN_MESSAGE_MAP(CAddressListView, CPaneWnd)
    FW_ON_WM_CREATE()
    FW_ON_WM_SIZE()
FW_END_MESSAGE_MAP()

CAddressListView::CAddressListView() { m_nId = CScreenManager::kListPane; }

CAddressListView::~CAddressListView() = default;

int CAddressListView::OnCreate(LPCREATESTRUCT cs) {
    if (CPaneWnd::OnCreate(cs) == -1)
        return -1;
    ::SetWindowTextA(m_hWnd, "AddressList");
    if (CScreenManager* table = GetScreenManager())
        table->SetPane(CScreenManager::kListPane, this);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    m_kanaBar = std::make_unique<CKanaIndexBar>();
    m_pane = std::make_unique<CAddrListPane>();
    if (!m_kanaBar->Create(this, client.right) || !m_pane->Create(this, client))
        return -1;
    Layout(client.right, client.bottom);
    return 0;
}

void CAddressListView::OnSize(UINT, int cx, int cy) {
    Default();
    Layout(cx, cy);
}

void CAddressListView::Layout(int cx, int cy) {
    const int top = m_kanaBar && m_kanaBar->m_hWnd ? m_kanaBar->Height() : 0;
    if (top)
        ::MoveWindow(m_kanaBar->m_hWnd, 0, 0, cx, top, TRUE);
    if (m_pane && m_pane->m_hWnd)
        ::MoveWindow(m_pane->m_hWnd, 0, top, cx, cy > top ? cy - top : 0, TRUE);
}

BOOL CAddressListView::OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) {
    if (code == FW_CN_COMMAND && !extra && !info && m_pane) {
        m_pane->CommitEdit();
        if (RunCardCommand(id, GetTopLevelParent(), m_pane->ListWindow()))
            return TRUE;
        if (RunListViewCommand(id)) {
            if (m_kanaBar)
                m_kanaBar->SyncWithEngine();
            return TRUE;
        }
    }
    return CPaneWnd::OnCmdMsg(id, code, extra, info);
}
