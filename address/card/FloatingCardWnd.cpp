#include "address/card/FloatingCardWnd.h"

#include "address/card/CardEntryHost.h"

namespace {
CFloatingCardWnd* g_floating = nullptr;
}

CFloatingCardWnd::~CFloatingCardWnd()
{
    if (g_floating == this)
        g_floating = nullptr;
}

bool CFloatingCardWnd::Open(CFwWnd* owner, HWND listWindow)
{
    m_listWindow = listWindow;
    return Create(kTemplateId, owner) != FALSE;
}

BOOL CFloatingCardWnd::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    m_card = std::make_unique<CCardEntryHost>(true);
    if (!m_card->CreateCard(this)) {
        m_card.reset();
        return FALSE;
    }
    FitToCard();
    RECT place{};
    ::GetWindowRect(m_hWnd, &place);
    if (m_listWindow) {
        RECT list{};
        ::GetWindowRect(m_listWindow, &list);
        ::SetWindowPos(m_hWnd, nullptr, list.right - (place.right - place.left), list.top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::ShowWindow(m_hWnd, SW_SHOW);
    return FALSE;  // the card put the focus on the name
}

void CFloatingCardWnd::FitToCard()
{
    if (!m_card || !m_card->m_hWnd)
        return;
    RECT content{};
    ::GetWindowRect(m_card->m_hWnd, &content);
    RECT outer{0, 0, content.right - content.left, content.bottom - content.top};
    ::AdjustWindowRectEx(&outer, static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)));
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFloatingCardWnd::OnCancel() { DestroyWindow(); }

void CFloatingCardWnd::PostNcDestroy()
{
    CQxDialog::PostNcDestroy();
    if (g_floating == this) {
        g_floating = nullptr;
        delete this;
    }
}

LRESULT CFloatingCardWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case CCardEntryHost::kMsgContentSized:
        if (wParam == 1)
            FitToCard();
        return 0;
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    default:
        return CQxDialog::WindowProc(msg, wParam, lParam);
    }
}

CFloatingCardWnd* ShowFloatingCard(CFwWnd* owner, HWND listWindow)
{
    if (g_floating && g_floating->m_hWnd) {
        ::SetActiveWindow(g_floating->m_hWnd);
        return g_floating;
    }
    auto* card = new CFloatingCardWnd;
    g_floating = card;
    if (!card->Open(owner, listWindow)) {
        if (g_floating == card) {
            g_floating = nullptr;
            if (!card->m_hWnd)
                delete card;
        }
        return nullptr;
    }
    return card;
}

bool CloseFloatingCard()
{
    if (!g_floating || !g_floating->m_hWnd)
        return false;
    g_floating->DestroyWindow();
    return true;
}

CFloatingCardWnd* GetFloatingCard() { return g_floating && g_floating->m_hWnd ? g_floating : nullptr; }

int GetCardPresence() { return GetFloatingCard() ? 1 : 0; }
