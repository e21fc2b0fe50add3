/*
 * Runs the single floating address card, from creation through sizing and placement to its own
 * deletion. ShowFloatingCard sets g_floating and opens the window; OnInitDialog builds the card
 * inside it, fits the frame and then places it. Size messages from the card lead back to
 * FitToCard. On closing, WM_DESTROY stores the position and PostNcDestroy frees the object, so
 * pointers to it must not be kept past that. The remaining functions tell other code which card is
 * open or has the focus.
 */
#include "address/card/FloatingCardWnd.h"

#include "address/card/CardEntryHost.h"
#include "address/card/CardTmplGuide.h"
#include "address/card/core/CardRules.h"
#include "services/commands/DialogRegistry.h"
#include "services/panes/PaneHost.h"
#include "services/settings/UserSettings.h"

namespace {
// Set before the window exists and cleared when it is gone, so users also test m_hWnd, as
// GetFloatingCard does.
CFloatingCardWnd* g_floating = nullptr;

bool InAddressBookMode() { return CCardTmplGuide::IsAddressBookMode(); }
}  // namespace

CFloatingCardWnd::~CFloatingCardWnd()
{
    // Takes the object out of the registry, which would otherwise keep a pointer to freed memory.
    CDialogRegistry::Instance().Forget(this);
    if (g_floating == this)
        g_floating = nullptr;
}

bool CFloatingCardWnd::Open(CFwWnd* owner, HWND listWindow)
{
    // Stored before Create, because OnInitDialog runs inside that call and already needs the list
    // window for size and place.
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
    m_scroller.Attach(m_hWnd, m_card->m_hWnd);
    // Sized before it is placed, as aligning to the list needs the final width: with the list's
    // right edge at 1000 and a width of 400, the left edge becomes 600.
    FitToCard(true);
    RECT place{};
    ::GetWindowRect(m_hWnd, &place);
    if (!MoveToKeptPlace() && m_listWindow) {
        RECT list{};
        ::GetWindowRect(m_listWindow, &list);
        ::SetWindowPos(m_hWnd, nullptr, list.right - (place.right - place.left), list.top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::ShowWindow(m_hWnd, SW_SHOW);
    return FALSE;  // the card put the focus on the name
}

int CFloatingCardWnd::HeightLeftBelowList() const
{
    HWND main = m_listWindow ? ::GetAncestor(m_listWindow, GA_ROOT) : nullptr;
    if (!main)
        return 0;
    RECT list{}, top{}, screen{};
    ::GetWindowRect(m_listWindow, &list);
    ::GetWindowRect(main, &top);
    HDC dc = ::GetDC(nullptr);
    ::GetClipBox(dc, &screen);
    ::ReleaseDC(nullptr, dc);
    // Only the list's offset within the main window is subtracted, so the result does not depend
    // on where that window stands. With the screen bottom at 1080, the main window at 100 and the
    // list at 250, 930 remains.
    return screen.bottom - (list.top - top.top);
}

void CFloatingCardWnd::FitToCard(bool widthChanged)
{
    if (!m_card || !m_card->m_hWnd)
        return;
    RECT content{};
    ::GetWindowRect(m_card->m_hWnd, &content);
    // The card's size is turned into an outer window size. The scroll bar styles are masked out so
    // that the result is the same whether or not the window scrolls at the moment.
    RECT outer{0, 0, content.right - content.left, content.bottom - content.top};
    ::AdjustWindowRectEx(&outer, static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE) & ~(WS_VSCROLL | WS_HSCROLL)),
                         FALSE, static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)));
    const FloatingCardSize size = FloatingCardSizeFor(outer.right - outer.left, outer.bottom - outer.top,
                                                      HeightLeftBelowList(), ::GetSystemMetrics(SM_CXVSCROLL));
    const bool scrolledBefore = m_scrolls;
    m_scrolls = size.scrolls;
    // When the card was cut before and still is, a change of height alone leaves the window as it
    // is; only the scrolling is laid out again.
    if (!widthChanged && scrolledBefore && m_scrolls) {
        m_scroller.LayOut();
        return;
    }
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_scroller.LayOut();
}

bool CFloatingCardWnd::MoveToKeptPlace()
{
    return m_placement.MoveToStored(m_hWnd, InAddressBookMode());
}

void CFloatingCardWnd::KeepPlace()
{
    RECT window{};
    if (::GetWindowRect(m_hWnd, &window))
        m_placement.Remember(InAddressBookMode(), POINT{window.left, window.top});
}

void CFloatingCardWnd::OnCancel() { CloseByUser(); }

void CFloatingCardWnd::CloseByUser() {
    const IPaneHost* host = GetPaneHost();
    // Must come before DestroyWindow, which can delete this object through PostNcDestroy; no
    // member may be used after it.
    RememberCardWithList(host ? host->GetUserSettings() : nullptr, false);
    DestroyWindow();
}

void CFloatingCardWnd::PostNcDestroy()
{
    CQxDialog::PostNcDestroy();
    if (g_floating == this) {
        // Cleared before the delete, so nothing finds the dying object through g_floating.
        g_floating = nullptr;
        delete this;
    }
}

LRESULT CFloatingCardWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case CCardEntryHost::kMsgContentSized:
        if (wParam == 1)
            FitToCard(lParam != 0);
        return 0;
    case CCardEntryHost::kMsgShowControl:
        m_scroller.BringIntoView(reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        m_scroller.Scroll(msg == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_SIZE: {
        const LRESULT result = CQxDialog::WindowProc(msg, wParam, lParam);
        m_scroller.LayOut();
        return result;
    }
    case WM_CLOSE:
        CloseByUser();
        return 0;
    case WM_DESTROY:
        // Every way of closing passes here, and the window still has its rectangle to read.
        KeepPlace();
        return CQxDialog::WindowProc(msg, wParam, lParam);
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
        // A window that was made and then destroyed during Open has already freed the card and
        // cleared g_floating. The pointer is therefore only compared until that is ruled out, and
        // deleted here only if no window exists.
        if (g_floating == card) {
            g_floating = nullptr;
            if (!card->m_hWnd)
                delete card;
        }
        return nullptr;
    }
    // Registered, so that a mode switch, the list and the exit find it by its id.
    CDialogRegistry::Instance().Add(CFloatingCardWnd::kTemplateId, card, false);
    return card;
}

bool CloseFloatingCard()
{
    if (!g_floating || !g_floating->m_hWnd)
        return false;
    CDialogRegistry::Instance().Close(CFloatingCardWnd::kTemplateId);
    // Tested afresh, since the registry's Close may already have destroyed the window and freed
    // the object.
    if (g_floating && g_floating->m_hWnd)
        g_floating->DestroyWindow();
    return true;
}

// Opening stores 1 in either mode, but closing stores 0 only in the address-book mode. Null
// settings are ignored.
void RememberCardWithList(CUserSettings* settings, bool shown) {
    // Closed in a card mode, the card is not the list's any more or less.
    if (settings && (shown || InAddressBookMode()))
        settings->SetCardPopupWithList(shown ? 1 : 0);
}

bool IsCardDueWithList(const CUserSettings& settings) {
    return settings.GetCardPopupOption() == 1 && settings.GetCardPopupWithList() == 1 && !GetFloatingCard();
}

CFloatingCardWnd* GetFloatingCard() { return g_floating && g_floating->m_hWnd ? g_floating : nullptr; }

int GetCardPresence()
{
    if (GetFloatingCard())
        return 1;
    // The floating card takes precedence; a docked card that exists but is hidden counts as 0.
    const CCardEntryHost* docked = CCardEntryHost::DockedCard();
    return docked && docked->m_hWnd && ::IsWindowVisible(docked->m_hWnd) ? 2 : 0;
}

CCardEntryHost* GetFocusedCard()
{
    CFloatingCardWnd* floating = GetFloatingCard();
    for (CCardEntryHost* card : {floating ? floating->Card() : nullptr, CCardEntryHost::DockedCard()})
        if (card && card->m_hWnd && card->FocusIsInside())
            return card;
    return nullptr;
}

CFloatingCardModalScope::CFloatingCardModalScope()
{
    CFloatingCardWnd* floating = GetFloatingCard();
    // Without a floating card, or with the focus outside it, m_card stays null and the destructor
    // does nothing.
    HWND focus = ::GetFocus();
    if (!floating || !focus || (focus != floating->m_hWnd && !::IsChild(floating->m_hWnd, focus)))
        return;
    // The window handle is kept rather than the object, which may be deleted while the dialog is
    // up; the destructor checks the handle with IsWindow.
    m_card = floating->m_hWnd;
    floating->BeginModalState();
}

CFloatingCardModalScope::~CFloatingCardModalScope()
{
    // Left only when entered: the card lost the focus when it was disabled.
    if (m_card && ::IsWindow(m_card))
        ::EnableWindow(m_card, TRUE);
}
