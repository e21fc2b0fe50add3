#include "address/assist/SenderView.h"

#include <algorithm>

#include "address/card/core/CardRules.h"
#include "services/panes/PaneRefresh.h"
#include "framework/FwFrameWnd.h"
#include "services/panes/PaneHooks.h"
#include "services/panes/PaneHost.h"
#include "services/panes/PaneWnd.h"
#include "services/panes/SenderCards.h"
#include "services/panes/SheetTabSwitch.h"

namespace {
constexpr char kViewClass[] = "PortacdSenderView";
// The window table posts this when the pane is shown again.
constexpr UINT kMsgShownAgain = WM_USER + 3;
// The main window's mode changed (the card shown may be another).
constexpr int kModeChangedEvent = 110;
// The frame's key sets: the sender screen's while it is active, the common one after.
constexpr int kSenderKeySet = 1006;
constexpr int kCommonKeySet = 1001;

CUserSettings* g_settings = nullptr;

// The open cards name the sender (the card side's, when it is installed).
void NameSenderInCards(const std::u16string& name) {
    ISenderCards* cards = GetSenderCards();
    if (cards && !name.empty())
        cards->SetSenderNameInCards(name);
}
}  // namespace

FW_IMPLEMENT_DYNCREATE(CSenderView, CFwView)

FW_BEGIN_MESSAGE_MAP(CSenderView, CFwView)
    FW_ON_WM_CREATE()
    FW_ON_WM_SIZE()
    FW_ON_WM_DESTROY()
    FW_ON_WM_ERASEBKGND()
    FW_ON_MESSAGE(kMsgShownAgain, OnShownAgain)
FW_END_MESSAGE_MAP()

void InstallSenderView(CUserSettings& settings) {
    g_settings = &settings;
    // The cards name the imported current sender also while this screen is closed.
    SetSendersImportedHandler([] {
        NameSenderInCards(CSenderStore(*g_settings).CurrentName());
    });
    CScreenManager::RegisterPaneClass(CScreenManager::kSenderPane, FW_RUNTIME_CLASS(CSenderView));
}

CSenderView::CSenderView() = default;

CSenderView::~CSenderView() {
    if (CScreenManager* table = GetScreenManager())
        table->ForgetPane(this);
}

BOOL CSenderView::PreCreateWindow(CREATESTRUCTA& cs) {
    if (!RegisterPaneWindowClass(kViewClass))
        return FALSE;
    cs.lpszClass = kViewClass;
    cs.style |= WS_CLIPCHILDREN;
    return CFwView::PreCreateWindow(cs);
}

BOOL CSenderView::PreTranslateMessage(MSG* msg) {
    if (m_panel && msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && !m_panel->PassesKey(msg))
        return TRUE;
    return CFwView::PreTranslateMessage(msg);
}

void CSenderView::OnActivateView(BOOL activate, CFwView* activated, CFwView* deactivated) {
    if (IPaneHost* host = GetPaneHost())
        host->SelectMainKeySet(activate ? kSenderKeySet : kCommonKeySet);
    CFwView::OnActivateView(activate, activated, deactivated);
}

void CSenderView::FieldFocused() {
    // A field reached by Tab or Enter below the pane's edge comes into sight.
    m_split.Scroller().BringIntoView(::GetFocus());
    // The screen may have been made the active view before the frame chose
    // its mode's keys: a field taking the focus brings the screen's keys back.
    CFwFrameWnd* frame = GetParentFrameWnd();
    IPaneHost* host = GetPaneHost();
    if (frame && host && frame->GetActiveView() == this)
        host->SelectMainKeySet(kSenderKeySet);
}

int CSenderView::OnCreate(LPCREATESTRUCT cs) {
    if (CFwView::OnCreate(cs) == -1 || !g_settings)
        return -1;
    if (!m_split.Create(*this))
        return -1;
    m_panel = std::make_unique<CSenderPanel>(*g_settings, *this);
    if (!m_panel->Create(m_split.ScrollHost().m_hWnd)) {
        m_panel.reset();
        return -1;
    }
    RECT made{};
    ::GetWindowRect(m_panel->Window(), &made);
    m_panelSize = {made.right - made.left, made.bottom - made.top};
    m_split.SetContent(m_panel->Window(), [this] { FitPanel(); });
    ::ShowWindow(m_panel->Window(), SW_SHOW);
    return 0;
}

void CSenderView::OnSize(UINT, int cx, int cy) {
    if (m_panel && m_panel->Window() && cx > 0 && cy > 0)
        m_split.LayOut();
}

void CSenderView::SetKeyboardStripHeight(int height) {
    if (m_panel && m_panel->Window())
        m_split.SetKeyboardStripHeight(height);
}

void CSenderView::FitPanel() {
    HWND host = m_split.ScrollHost().m_hWnd;
    RECT client{};
    ::GetClientRect(host, &client);
    const LONG_PTR style = ::GetWindowLongPtrW(host, GWL_STYLE);
    const int barW = ::GetSystemMetrics(SM_CXVSCROLL), barH = ::GetSystemMetrics(SM_CYHSCROLL);
    const int fullW = client.right + ((style & WS_VSCROLL) ? barW : 0);
    const int fullH = client.bottom + ((style & WS_HSCROLL) ? barH : 0);
    const CardScrollBars bars = CardScrollBarsFor(fullW, fullH, m_panelSize.cx, m_panelSize.cy, barW, barH);
    const int width = std::max<int>(fullW - (bars.vertical ? barW : 0), m_panelSize.cx);
    const int height = std::max<int>(fullH - (bars.horizontal ? barH : 0), m_panelSize.cy);
    ::SetWindowPos(m_panel->Window(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CSenderView::OnDestroy() {
    m_panel.reset();
    CFwView::OnDestroy();
}

BOOL CSenderView::OnEraseBkgnd(HDC dc) {
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    return TRUE;
}

LRESULT CSenderView::OnShownAgain(WPARAM, LPARAM) {
    if (m_panel)
        m_panel->RefreshFrameButtons();
    return 0;
}

void CSenderView::OnScreenChange(int event, std::intptr_t) {
    if (!m_panel || !m_panel->Window())
        return;
    if (event == kSenderChangedEvent) {
        // Another window chose or brought in senders: the stored current one
        // is shown, and the open cards name it.
        const std::u16string current = CSenderStore(*g_settings).CurrentName();
        m_panel->ReloadList(current);
        NameSenderInCards(current);
    } else if (event == kSenderFrameChangedEvent || event == kModeChangedEvent || event == kSheetTabsFilledEvent) {
        m_panel->RefreshFrameButtons();
    }
}

void CSenderView::SenderChanged(int index) {
    if (CScreenManager* table = GetScreenManager())
        table->NotifyAll(this, kSenderChangedEvent, index);
    // The card has filled its sender frame now (a first one may have been made).
    if (m_panel)
        m_panel->RefreshFrameButtons();
}

void CSenderView::SenderFrameChanged() {
    if (CScreenManager* table = GetScreenManager())
        table->NotifyAll(this, kSenderFrameChangedEvent, 0);
}

PCXDOC CSenderView::ActiveCard() {
    ISenderCards* cards = GetSenderCards();
    return cards ? cards->ActiveAddresseeCard() : nullptr;
}
