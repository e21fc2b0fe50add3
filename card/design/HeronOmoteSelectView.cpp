/*
 * Hosts the paper tabs for the front of the active card and carries what is picked there to the
 * card and the menus. OnCreate wires the tab host to the program through callbacks; afterwards the
 * view mostly passes on size, tab and key messages. The callbacks capture nothing and look up the
 * active card each time they run, so they follow a change of card. ShowPaperPanel is the common
 * refresh, reached when the pane is shown again and when the sheet tabs are filled.
 */
#include "card/design/HeronOmoteSelectView.h"

#include <commctrl.h>

#include "services/content/PartsLibraryManager.h"
#include "services/commands/CommandHost.h"
#include "services/panes/PaneWnd.h"
#include "card/CardPane.h"
#include "card/CardSheetTabs.h"
#include "card/PaperClass.h"
#include "card/SampleLoader.h"
#include "card/design/NewCardPaper.h"
#include "uilib/dialog/QxMessageBox.h"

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

void CHeronOmoteSelectView::FrontCardChanged() {
    if (ICommandHost* host = GetCommandHost())
        RefreshFrontPaperCommands(host->GetCmdStatus(), GetPaperClass(FrontDocument()));
    // The record and the sender go into the frames again: a sender turned on,
    // its postal code moved into its frame, or a sample's design put on the
    // card, is filled where it now goes.
    if (CCardPane* pane = GetCardFrameObject(false))
        if (IAddresseeSide* side = pane->GetAddresseeSide())
            side->OnUpdate(kHintRefreshAll, nullptr);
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
    m_host.SetLibraries(ProgramPartsLibraries());
    // A result of -1 from WM_CREATE makes Windows give up the window, so the view is not left
    // standing without its tabs.
    if (!m_host.Create(m_hWnd))
        return -1;
    CPaperTabHost::Callbacks callbacks;
    callbacks.document = &FrontDocument;
    callbacks.report = [](std::uint32_t code) { ShowErrorCode(code); };
    callbacks.ask = [](std::uint32_t code) { return AskMessageCode(code); };
    callbacks.paperChanged = &FrontCardChanged;
    // The front side is tested before loading, so a sample is not put on a card whose back is
    // shown. A failed load returns false before FrontCardChanged, which leaves the commands and
    // frames as they were.
    callbacks.loadSample = [](const std::wstring& file) {
        CCardDocument* cards = GetCardDocument();
        if (!cards || !FrontDocument())
            return false;
        CSampleLoader loader(*cards, file);
        if (!loader.LoadSample(true))
            return false;
        FrontCardChanged();
        return true;
    };
    callbacks.senderChosen = [](bool withSender) {
        if (ICommandHost* host = GetCommandHost())
            SwapSenderCommands(host->GetCmdStatus(), withSender);
    };
    m_host.SetCallbacks(std::move(callbacks));
    return 0;
}

void CHeronOmoteSelectView::OnSize(UINT, int cx, int cy) {
    // A pane squeezed to nothing, 0 by 0 for instance, leaves the host at its last place.
    // Otherwise a client area of 300 by 200 gives it the rectangle 4, 4, 296, 196.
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

// No card document, no active document, no data and a back side all give null, so callers have one
// pointer to test.
PCXDOC CHeronOmoteSelectView::FrontDocument() {
    CCardDocument* cards = GetCardDocument();
    PCXDOC document = cards ? cards->GetActiveDoc() : nullptr;
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    // The back side's paper has its own screen.
    return data && data->side == 0 ? document : nullptr;
}

bool CHeronOmoteSelectView::ShowPaperPanel() {
    PCXDOC document = FrontDocument();
    return document && m_host.ShowPaper(document);
}

BOOL CHeronOmoteSelectView::PreTranslateMessage(MSG* msg) {
    // Taken before the focused control sees the key, for the view and windows at any depth below
    // it. The 0x8000 bit of GetKeyState means the key is down.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && (::GetKeyState(VK_CONTROL) & 0x8000) && m_hWnd &&
        (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))) {
        m_host.CycleTab((::GetKeyState(VK_SHIFT) & 0x8000) != 0);
        return TRUE;
    }
    return CFwView::PreTranslateMessage(msg);
}

bool CHeronOmoteSelectView::PrepareAhead() { return m_host.PrepareFamily(StoredPaperTab()); }

LRESULT CHeronOmoteSelectView::OnShownAgain(WPARAM, LPARAM) {
    ShowPaperPanel();
    return 0;
}

void CHeronOmoteSelectView::OnScreenChange(int event, std::intptr_t) {
    // A hidden pane skips the work, since kMsgShownAgain refreshes it when it comes back.
    if (event == kSheetTabsFilledEvent && m_hWnd && ::IsWindowVisible(m_hWnd))
        ShowPaperPanel();
}

void CHeronOmoteSelectView::OnTabSelChange(NMHDR*, LRESULT* result) {
    m_host.OnSelChange();
    *result = 0;
}
