#include "address/assist/SenderView.h"

#include <algorithm>

#include "address/assist/SenderFrame.h"
#include "address/card/core/CardRules.h"
#include "app/frame/MainFrame.h"
#include "app/frame/PaneRefresh.h"
#include "app/frame/PaneWnd.h"
#include "card/CardDocument.h"
#include "card/CardPane.h"
#include "card/CardSheetTabs.h"
#include "framework/FwFrameWnd.h"

namespace {
constexpr char kViewClass[] = "PortacdSenderView";
// The window table posts this when the pane is shown again.
constexpr UINT kMsgShownAgain = WM_USER + 3;
// The main window's mode changed (the card shown may be another).
constexpr int kModeChangedEvent = 110;
// The frame's key sets: the sender screen's while it is active, the common one after.
constexpr int kSenderKeySet = 1006;
constexpr int kCommonKeySet = 1001;

constexpr wchar_t kScrollHostClass[] = L"PortacdSenderScrollHost";
// The strip under the screen and its two separator lines.
constexpr UINT kStripTemplate = 1136;
constexpr int kStripLines[] = {7147, 7148};

CUserSettings* g_settings = nullptr;

// Holds the panel; its scroll bars are the view's to work.
LRESULT CALLBACK SenderScrollHostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_VSCROLL:
    case WM_HSCROLL: return ::SendMessageW(::GetParent(window), message, wParam, lParam);
    case WM_ERASEBKGND: {
        RECT area{};
        ::GetClientRect(window, &area);
        ::FillRect(reinterpret_cast<HDC>(wParam), &area, ::GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    default: return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

HWND MakeSenderScrollHost(HWND view) {
    static const ATOM registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &SenderScrollHostProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kScrollHostClass;
        return ::RegisterClassW(&wc);
    }();
    if (!registered)
        return nullptr;
    return ::CreateWindowExW(WS_EX_CONTROLPARENT, kScrollHostClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                             0, 0, view, nullptr, ::GetModuleHandleW(nullptr), nullptr);
}

// The strip's lines run its whole width.
INT_PTR CALLBACK KeyboardStripProc(HWND strip, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_SIZE)
        return FALSE;
    for (int id : kStripLines) {
        HWND line = ::GetDlgItem(strip, id);
        RECT at{};
        ::GetWindowRect(line, &at);
        ::MapWindowPoints(nullptr, strip, reinterpret_cast<POINT*>(&at), 2);
        ::SetWindowPos(line, nullptr, 0, at.top, LOWORD(lParam), at.bottom - at.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}
}  // namespace

FW_IMPLEMENT_DYNCREATE(CSenderView, CFwView)

FW_BEGIN_MESSAGE_MAP(CSenderView, CFwView)
    FW_ON_WM_CREATE()
    FW_ON_WM_SIZE()
    FW_ON_WM_VSCROLL()
    FW_ON_WM_HSCROLL()
    FW_ON_WM_DESTROY()
    FW_ON_WM_ERASEBKGND()
    FW_ON_MESSAGE(kMsgShownAgain, OnShownAgain)
FW_END_MESSAGE_MAP()

void InstallSenderView(CUserSettings& settings) {
    g_settings = &settings;
    // The cards name the imported current sender also while this screen is closed.
    CMainFrame::SetSendersImportedHandler([] {
        const std::u16string current = CSenderStore(*g_settings).CurrentName();
        if (!current.empty())
            SetSenderNameInCards(current);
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
    if (CMainFrame* frame = GetMainFrame())
        frame->SelectMainKeySet(activate ? kSenderKeySet : kCommonKeySet);
    CFwView::OnActivateView(activate, activated, deactivated);
}

void CSenderView::FieldFocused() {
    // A field reached by Tab or Enter below the pane's edge comes into sight.
    m_scroller.BringIntoView(::GetFocus());
    // The screen may have been made the active view before the frame chose
    // its mode's keys: a field taking the focus brings the screen's keys back.
    CFwFrameWnd* frame = GetParentFrameWnd();
    CMainFrame* main = GetMainFrame();
    if (frame && main && frame->GetActiveView() == this)
        main->SelectMainKeySet(kSenderKeySet);
}

int CSenderView::OnCreate(LPCREATESTRUCT cs) {
    if (CFwView::OnCreate(cs) == -1 || !g_settings)
        return -1;
    m_scrollHost = MakeSenderScrollHost(m_hWnd);
    m_strip = ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kStripTemplate), m_hWnd,
                                   &KeyboardStripProc, 0);
    if (!m_scrollHost || !m_strip)
        return -1;
    m_panel = std::make_unique<CSenderPanel>(*g_settings, *this);
    if (!m_panel->Create(m_scrollHost)) {
        m_panel.reset();
        return -1;
    }
    RECT made{};
    ::GetWindowRect(m_panel->Window(), &made);
    m_panelSize = {made.right - made.left, made.bottom - made.top};
    m_scroller.Attach(m_scrollHost, m_panel->Window());
    ::ShowWindow(m_panel->Window(), SW_SHOW);
    return 0;
}

void CSenderView::OnSize(UINT, int cx, int cy) {
    if (m_panel && m_panel->Window() && cx > 0 && cy > 0)
        LayOutPanel();
}

void CSenderView::SetKeyboardStripHeight(int height) {
    m_stripHeight = std::max(height, 0);
    if (m_panel && m_panel->Window())
        LayOutPanel();
}

void CSenderView::LayOutPanel() {
    RECT view{};
    ::GetClientRect(m_hWnd, &view);
    // The strip never takes the whole pane: the screen keeps a scrollable room.
    const int strip = std::min<int>(m_stripHeight, std::max<int>(view.bottom - ::GetSystemMetrics(SM_CYHSCROLL) * 3, 0));
    ::SetWindowPos(m_scrollHost, nullptr, 0, 0, view.right, view.bottom - strip, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(m_strip, nullptr, 0, view.bottom - strip, view.right, strip,
                   SWP_NOZORDER | SWP_NOACTIVATE | (strip > 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    RECT client{};
    ::GetClientRect(m_scrollHost, &client);
    const LONG_PTR style = ::GetWindowLongPtrW(m_scrollHost, GWL_STYLE);
    const int barW = ::GetSystemMetrics(SM_CXVSCROLL), barH = ::GetSystemMetrics(SM_CYHSCROLL);
    const int fullW = client.right + ((style & WS_VSCROLL) ? barW : 0);
    const int fullH = client.bottom + ((style & WS_HSCROLL) ? barH : 0);
    const CardScrollBars bars = CardScrollBarsFor(fullW, fullH, m_panelSize.cx, m_panelSize.cy, barW, barH);
    const int width = std::max<int>(fullW - (bars.vertical ? barW : 0), m_panelSize.cx);
    const int height = std::max<int>(fullH - (bars.horizontal ? barH : 0), m_panelSize.cy);
    ::SetWindowPos(m_panel->Window(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_scroller.LayOut();
}

void CSenderView::OnVScroll(UINT request, UINT, HWND) { m_scroller.Scroll(SB_VERT, static_cast<int>(request)); }

void CSenderView::OnHScroll(UINT request, UINT, HWND) { m_scroller.Scroll(SB_HORZ, static_cast<int>(request)); }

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
        if (!current.empty())
            SetSenderNameInCards(current);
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
    CCardDocument* cards = GetCardDocument();
    PCXDOC document = cards ? cards->GetActiveDoc() : nullptr;
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    // The sender frame is on the addressee side only.
    return data && data->side == 0 ? document : nullptr;
}
