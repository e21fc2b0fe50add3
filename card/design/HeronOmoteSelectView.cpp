#include "card/design/HeronOmoteSelectView.h"

#include <commctrl.h>

#include "app/frame/PaneWnd.h"
#include "card/CardPane.h"
#include "card/CardSheetTabs.h"

namespace {
constexpr char kViewClass[] = "PortacdFrontSelectView";
// The window table posts this when the pane is shown again.
constexpr UINT kMsgShownAgain = WM_USER + 3;
}  // namespace

FW_IMPLEMENT_DYNCREATE(CHeronOmoteSelectView, CFwView)

FW_BEGIN_MESSAGE_MAP(CHeronOmoteSelectView, CFwView)
    FW_ON_WM_CREATE()
    FW_ON_WM_SIZE()
    FW_ON_WM_ERASEBKGND()
    FW_ON_MESSAGE(kMsgShownAgain, OnShownAgain)
    FW_ON_NOTIFY(TCN_SELCHANGE, CPaperTabHost::kTab, OnTabSelChange)
FW_END_MESSAGE_MAP()

void InstallFrontSelectView() {
    CScreenManager::RegisterPaneClass(CScreenManager::kFrontSamplesPane, FW_RUNTIME_CLASS(CHeronOmoteSelectView));
}

CHeronOmoteSelectView::CHeronOmoteSelectView() = default;

CHeronOmoteSelectView::~CHeronOmoteSelectView() {
    if (CScreenManager* table = GetScreenManager())
        table->ForgetPane(this);
}

BOOL CHeronOmoteSelectView::PreCreateWindow(CREATESTRUCTA& cs) {
    if (!RegisterPaneWindowClass(kViewClass))
        return FALSE;
    cs.lpszClass = kViewClass;
    return CFwView::PreCreateWindow(cs);
}

int CHeronOmoteSelectView::OnCreate(LPCREATESTRUCT cs) {
    if (CFwView::OnCreate(cs) == -1)
        return -1;
    return m_host.Create(m_hWnd) ? 0 : -1;
}

void CHeronOmoteSelectView::OnSize(UINT, int cx, int cy) {
    if (cx < 1 || cy < 1)
        return;
    m_host.Place({kMargin, kMargin, cx - kMargin, cy - kMargin});
}

BOOL CHeronOmoteSelectView::OnEraseBkgnd(HDC dc) {
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    return TRUE;
}

bool CHeronOmoteSelectView::ShowPaperPanel() {
    CCardDocument* cards = GetCardDocument();
    PCXDOC document = cards ? cards->GetActiveDoc() : nullptr;
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    // The back side's paper has its own screen.
    if (!data || data->side != 0)
        return false;
    return m_host.ShowPaper(document);
}

LRESULT CHeronOmoteSelectView::OnShownAgain(WPARAM, LPARAM) {
    ShowPaperPanel();
    return 0;
}

void CHeronOmoteSelectView::OnScreenChange(int event, std::intptr_t) {
    if (event == kSheetTabsFilledEvent && m_hWnd && ::IsWindowVisible(m_hWnd))
        ShowPaperPanel();
}

void CHeronOmoteSelectView::OnTabSelChange(NMHDR*, LRESULT* result) {
    m_host.OnSelChange();
    *result = 0;
}
