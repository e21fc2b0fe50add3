#include "address/card/CardView.h"

#include "address/card/CardEntryHost.h"
#include "address/card/CardTmplGuide.h"
#include "app/frame/MainFrame.h"

FW_IMPLEMENT_DYNCREATE(CCardView, CPaneWnd)

FW_BEGIN_MESSAGE_MAP(CCardView, CPaneWnd)
    FW_ON_WM_CREATE()
    FW_ON_WM_DESTROY()
FW_END_MESSAGE_MAP()

namespace {
bool IsAddressBookMode()
{
    const CMainFrame* frame = GetMainFrame();
    return frame && frame->GetMode() == kModeAddressBook;
}
}  // namespace

void InstallAddressCardPane()
{
    CScreenManager::RegisterPaneClass(CScreenManager::kAddressCardPane, FW_RUNTIME_CLASS(CCardView));
    CCardTmplGuide::SetAddressBookModeProbe(&IsAddressBookMode);
}

CCardView::CCardView() { m_nId = CScreenManager::kAddressCardPane; }

CCardView::~CCardView() = default;

int CCardView::OnCreate(LPCREATESTRUCT cs)
{
    if (CPaneWnd::OnCreate(cs) == -1)
        return -1;
    ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, ::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
    m_card = std::make_unique<CCardEntryHost>(false);
    return m_card->CreateCard(this) ? 0 : -1;
}

void CCardView::OnDestroy()
{
    if (m_card && m_card->m_hWnd)
        m_card->DestroyWindow();
    Default();
}
