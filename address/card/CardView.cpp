#include "address/card/CardView.h"

#include "address/card/CardEntryHost.h"
#include "address/card/CardTmplGuide.h"
#include "address/card/FloatingCardWnd.h"
#include "address/card/core/CardRules.h"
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
bool AddressBookChanged()
{
    const CMainFrame* frame = GetMainFrame();
    return frame && frame->AddressBookChanged();
}
// The docked card and the floating one write what waits to be written.
void FinishCardEdits()
{
    if (CFloatingCardWnd* floating = GetFloatingCard(); floating && floating->Card())
        floating->Card()->FinishEdit();
    CMainFrame* frame = GetMainFrame();
    CFwWnd* pane = frame ? frame->GetScreenManager().GetPaneWnd(CScreenManager::kAddressCardPane) : nullptr;
    if (auto* view = dynamic_cast<CCardView*>(pane); view && view->Card())
        view->Card()->FinishEdit();
}
}  // namespace

void InstallAddressCardPane()
{
    CScreenManager::RegisterPaneClass(CScreenManager::kAddressCardPane, FW_RUNTIME_CLASS(CCardView));
    CCardTmplGuide::SetAddressBookModeProbe(&IsAddressBookMode);
    CCardEntryHost::SetBookChangedProbe(&AddressBookChanged);
    CMainFrame::SetCardEditFinisher(&FinishCardEdits);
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
    // The view's own close: a frame that had this view active lets go of it,
    // or it would call the freed view when it is activated again.
    CPaneWnd::OnDestroy();
}

void CCardView::LayOutCard()
{
    if (!m_card || !m_card->m_hWnd || m_layingOut)
        return;
    m_layingOut = true;
    RECT client{}, card{};
    ::GetClientRect(m_hWnd, &client);
    ::GetWindowRect(m_card->m_hWnd, &card);
    const int contentW = card.right - card.left;
    const int contentH = card.bottom - card.top;
    const LONG_PTR style = ::GetWindowLongPtrW(m_hWnd, GWL_STYLE);
    const int barW = ::GetSystemMetrics(SM_CXVSCROLL);
    const int barH = ::GetSystemMetrics(SM_CYHSCROLL);
    const int fullW = client.right + ((style & WS_VSCROLL) ? barW : 0);
    const int fullH = client.bottom + ((style & WS_HSCROLL) ? barH : 0);
    const CardScrollBars bars = CardScrollBarsFor(fullW, fullH, contentW, contentH, barW, barH);
    ::ShowScrollBar(m_hWnd, SB_VERT, bars.vertical);
    ::ShowScrollBar(m_hWnd, SB_HORZ, bars.horizontal);
    ::GetClientRect(m_hWnd, &client);
    m_offsetX = bars.horizontal ? CardScrollOffset(-1, 0, m_offsetX, contentW, client.right) : 0;
    m_offsetY = bars.vertical ? CardScrollOffset(-1, 0, m_offsetY, contentH, client.bottom) : 0;
    const auto setBar = [&](int bar, bool shown, int content, int page, int position) {
        if (!shown)
            return;
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMax = content - 1;
        info.nPage = static_cast<UINT>(page);
        info.nPos = position;
        ::SetScrollInfo(m_hWnd, bar, &info, TRUE);
    };
    setBar(SB_VERT, bars.vertical, contentH, client.bottom, m_offsetY);
    setBar(SB_HORZ, bars.horizontal, contentW, client.right, m_offsetX);
    ::SetWindowPos(m_card->m_hWnd, nullptr, -m_offsetX, -m_offsetY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_layingOut = false;
}

void CCardView::Scroll(int bar, int request)
{
    if (!m_card || !m_card->m_hWnd)
        return;
    RECT client{}, card{};
    ::GetClientRect(m_hWnd, &client);
    ::GetWindowRect(m_card->m_hWnd, &card);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS;
    ::GetScrollInfo(m_hWnd, bar, &info);
    int& offset = bar == SB_VERT ? m_offsetY : m_offsetX;
    const int content = bar == SB_VERT ? card.bottom - card.top : card.right - card.left;
    const int next = CardScrollOffset(request, info.nTrackPos, offset, content, bar == SB_VERT ? client.bottom : client.right);
    ScrollTo(bar == SB_HORZ ? next : m_offsetX, bar == SB_VERT ? next : m_offsetY);
}

void CCardView::ScrollTo(int x, int y)
{
    RECT client{}, card{};
    ::GetClientRect(m_hWnd, &client);
    ::GetWindowRect(m_card->m_hWnd, &card);
    // Thumb tracking (5) to the place asked is clamped like any request.
    x = CardScrollOffset(5, x, m_offsetX, card.right - card.left, client.right);
    y = CardScrollOffset(5, y, m_offsetY, card.bottom - card.top, client.bottom);
    const LONG_PTR style = ::GetWindowLongPtrW(m_hWnd, GWL_STYLE);
    x = (style & WS_HSCROLL) ? x : 0;
    y = (style & WS_VSCROLL) ? y : 0;
    if (x == m_offsetX && y == m_offsetY)
        return;
    m_offsetX = x;
    m_offsetY = y;
    ::SetScrollPos(m_hWnd, SB_HORZ, m_offsetX, TRUE);
    ::SetScrollPos(m_hWnd, SB_VERT, m_offsetY, TRUE);
    ::SetWindowPos(m_card->m_hWnd, nullptr, -m_offsetX, -m_offsetY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CCardView::BringIntoView(HWND control)
{
    if (!m_card || !m_card->m_hWnd || !control || !::IsChild(m_card->m_hWnd, control))
        return;
    RECT client{}, at{};
    ::GetClientRect(m_hWnd, &client);
    ::GetWindowRect(control, &at);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&at), 2);
    // The control's far edge comes in first, its near edge wins.
    const auto shift = [](int nearEdge, int farEdge, int size) {
        int by = farEdge > size ? farEdge - size : 0;
        if (nearEdge - by < 0)
            by = nearEdge;
        return by;
    };
    ScrollTo(m_offsetX + shift(at.left, at.right, client.right), m_offsetY + shift(at.top, at.bottom, client.bottom));
}

LRESULT CCardView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case CCardEntryHost::kMsgContentSized:
        LayOutCard();
        return 0;
    case CCardEntryHost::kMsgShowControl:
        BringIntoView(reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        Scroll(msg == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_SIZE: {
        const LRESULT result = CPaneWnd::WindowProc(msg, wParam, lParam);
        LayOutCard();
        return result;
    }
    default:
        return CPaneWnd::WindowProc(msg, wParam, lParam);
    }
}
