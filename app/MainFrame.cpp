/*
 * Runs the main window: it picks the first mode, swaps menus and panes when the mode changes, and
 * keeps mode and window placement in the user settings. Creation ends by posting kMsgFirstMode,
 * whose handler sends the matching mode command, and the menu commands arrive at the same SetMode.
 * SetMode records the mode, then has the menu bar, the panes and the radio marks follow it. Panes
 * are created when a mode first needs them and afterwards only shown or hidden, with RecalcLayout
 * placing those that m_screen lists as columns.
 */
#include "app/MainFrame.h"

#include <algorithm>
#include <cstdint>

#include "app/PaneWnd.h"
#include "app/UserSettings.h"
#include "app/WrenApp.h"
#include "framework/FwState.h"
#include "framework/FwWinApp.h"

namespace {
constexpr UINT_PTR kExitTimer = 1;
constexpr UINT kMsgFirstMode = WM_APP + 0x101;
constexpr char kStateKey[] = "USER\\System\\State";
constexpr char kPlacementName[] = "Placement";
constexpr int kSettingColumnWidth = 400;
constexpr int kMinCardWidth = 190;
// Set in OnCreate and cleared in OnDestroy, so callers of GetMainFrame must expect null outside
// the window's life.
CMainFrame* g_mainFrame = nullptr;
}  // namespace

CMainFrame* GetMainFrame() { return g_mainFrame; }

FW_BEGIN_MESSAGE_MAP(CMainFrame, CQxMDIFrame)
    FW_ON_WM_CREATE()
    FW_ON_WM_DESTROY()
    FW_ON_WM_TIMER()
    FW_ON_COMMAND(kCmdFrontDesignMode, OnFrontDesignMode)
    FW_ON_COMMAND(kCmdBackDesignMode, OnBackDesignMode)
    FW_ON_COMMAND(kCmdAddressBookMode, OnAddressBookMode)
    FW_ON_COMMAND(32768, OnExit)
    FW_ON_MESSAGE(kMsgFirstMode, OnFirstMode)
FW_END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() {
    if (g_mainFrame == this)
        g_mainFrame = nullptr;
}

BOOL CMainFrame::CreateMain(UINT exitAfterMs) {
    // Stored before LoadFrame, because OnCreate runs during the creation and starts the timer from
    // it.
    m_nExitAfterMs = exitAfterMs;
    if (!LoadFrame(kCardMenuId, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN))
        return FALSE;  // the failed creation deleted this
    // The title is Japanese whatever the system's code page is.
    ::SetWindowTextW(m_hWnd, L"はがき作成");
    WINDOWPLACEMENT placement{};
    if (GetSavedPlacement(placement)) {
        UINT show = placement.showCmd;
        // The placement is applied hidden, so the window does not appear at this point. A saved
        // maximized state travels through m_nCmdShow instead, and only replaces a plain
        // SW_SHOWNORMAL, so a start that asked for another state, such as minimized, keeps it.
        placement.showCmd = SW_HIDE;
        ::SetWindowPlacement(m_hWnd, &placement);
        if (show == SW_SHOWMAXIMIZED) {
            if (CFwWinApp* app = FwGetApp(); app && app->m_nCmdShow == SW_SHOWNORMAL)
                app->m_nCmdShow = SW_SHOWMAXIMIZED;
        }
    }
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT cs) {
    if (CQxMDIFrame::OnCreate(cs) == -1)
        return -1;
    g_mainFrame = this;
    m_hMenuCard = m_hMenuDefault;
    m_hMenuAddress = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kAddressMenuId));
    if (!m_hMenuCard || !m_hMenuAddress)
        return -1;
    if (CWrenApp* app = GetWrenApp()) {
        int card = 32908;
        app->GetUserSettings().GetCard(&card);
        // Any stored value other than 32898 becomes 32908, so ArrangeModePanes has just two cases
        // to tell apart.
        m_nAddressCardChoice = card == 32898 ? 32898u : 32908u;
    }
    if (m_nExitAfterMs > 0)
        SetTimer(kExitTimer, m_nExitAfterMs);
    // The first mode is chosen once start-up has read its switches.
    PostMessage(kMsgFirstMode);
    return 0;
}

void CMainFrame::OnDestroy() {
    KillTimer(kExitTimer);
    // Windows destroys the menu attached to a window along with it, but not the one that is off
    // the bar. The handle is therefore kept here past the base call and destroyed only if it is
    // still a menu and not the attached one.
    HMENU address = m_hMenuAddress;
    m_hMenuAddress = nullptr;
    CQxMDIFrame::OnDestroy();  // detaches the menu bar unless it is the loaded one
    if (address && ::IsMenu(address) && ::GetMenu(m_hWnd) != address)
        ::DestroyMenu(address);
    g_mainFrame = nullptr;
}

void CMainFrame::OnTimer(UINT_PTR id) {
    if (id == kExitTimer) {
        // The timer would go on firing and post further closes. WM_CLOSE also takes the usual way
        // out, so CQxMDIFrame::OnClose can still refuse it.
        KillTimer(kExitTimer);
        PostMessage(WM_CLOSE);
        return;
    }
    Default();
}

void CMainFrame::OnExit() { PostMessage(WM_CLOSE); }

LRESULT CMainFrame::OnFirstMode(WPARAM, LPARAM) {
    // The frame's own request comes first, then the application's, then the stored mode. Both
    // requests are reset to kModeNone, so each serves once.
    int mode = m_nRequestedStartMode;
    if (CWrenApp* app = GetWrenApp(); app && mode == kModeNone) {
        mode = app->m_nRequestedStartMode;
        app->m_nRequestedStartMode = kModeNone;
    }
    if (mode < kModeFront || mode > kModeAddressBook)
        mode = ReadStoredMode();
    m_nRequestedStartMode = kModeNone;
    SwitchWorkMode(mode);
    return 0;
}

void CMainFrame::OnFrontDesignMode() { SetMode(kModeFront); }
void CMainFrame::OnBackDesignMode() { SetMode(kModeBack); }
void CMainFrame::OnAddressBookMode() { SetMode(kModeAddressBook); }

void CMainFrame::SwitchWorkMode(int mode) {
    static const UINT commands[] = {kCmdFrontDesignMode, kCmdBackDesignMode, kCmdAddressBookMode};
    // Sent rather than posted, so the switch is done on return. At start-up m_nMode is kModeNone,
    // so modes 0 to 2 all differ from it and go through.
    if (mode != m_nMode)
        SendMessage(WM_COMMAND, mode >= 0 && mode <= 2 ? commands[mode] : 0, 0);
}

void CMainFrame::SetMenuBar(UINT menuId) {
    HMENU menu = menuId == kCardMenuId ? m_hMenuCard : menuId == kAddressMenuId ? m_hMenuAddress : nullptr;
    // An unknown id or a menu not loaded leaves both the bar and m_nMenuBarId as they were.
    if (!menu)
        return;
    m_nMenuBarId = menuId;
    SetFrameMenu(menu);
    ::DrawMenuBar(m_hWnd);
}

BOOL CMainFrame::SetMode(int mode) {
    if (mode < kModeFront || mode > kModeAddressBook)
        return FALSE;
    const int previous = m_nMode;
    // Nothing is drawn until the new panes stand in place.
    SendMessage(WM_SETREDRAW, FALSE);
    // Must be set before the calls below: ArrangeModePanes and CheckModeItems read m_nMode, not
    // the argument. The menu is replaced only on entering the address book, on leaving it or at
    // the first switch; front to back keeps the card menu.
    m_nMode = mode;
    if (mode == kModeAddressBook)
        SetMenuBar(kAddressMenuId);
    else if (previous == kModeAddressBook || previous == kModeNone)
        SetMenuBar(kCardMenuId);
    ArrangeModePanes();
    CheckModeItems();
    SendMessage(WM_SETREDRAW, TRUE);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    StoreMode(mode);
    return TRUE;
}

// The two sample screens belong to one card mode each, so 32792 in back mode gives -1. The other
// listed screens serve both modes.
int CMainFrame::SettingScreenPane(int mode, UINT screen) {
    switch (screen) {
    case 32792: return mode == kModeFront ? CScreenManager::kFrontSamplesPane : -1;
    case 32793: return mode == kModeBack ? CScreenManager::kBackSamplesPane : -1;
    case 32794: return CScreenManager::kAddressCardPane;
    case 32795: return CScreenManager::kSenderPane;
    case 32857: return 5;
    case 32905: return 6;
    case 32906: return 7;
    case 32993:
    case 34817: return CScreenManager::kListPane;
    default: return -1;
    }
}

void CMainFrame::ArrangeModePanes() {
    int first = CScreenManager::kCardPane;
    int second = -1;
    if (m_nMode == kModeAddressBook) {
        first = CScreenManager::kListPane;
        second = m_nAddressCardChoice == 32898 ? -1 : CScreenManager::kAddressCardPane;
    } else {
        // A reference, so that the fallback below is written into the setting of the current mode
        // only.
        UINT& screen = m_nMode == kModeFront ? m_nFrontScreen : m_nBackScreen;
        second = SettingScreenPane(m_nMode, screen);
        if (second < 0)
            screen = 32966;  // unknown screens fall back to the card alone
    }
    // Both panes must exist before the columns change; if one cannot be created, the former
    // columns and visibility stay.
    if (!EnsurePane(first) || (second >= 0 && !EnsurePane(second)))
        return;
    m_screen.SetColumns(first, second);
    for (int id = 0; id < CScreenManager::kPaneCount; ++id) {
        if (auto* pane = static_cast<CPaneWnd*>(m_screen.GetPane(id)))
            pane->ShowWindow(m_screen.IsPaneShown(id) ? SW_SHOWNA : SW_HIDE);
    }
    RecalcLayout();
}

void CMainFrame::CheckModeItems() {
    // Both menus are marked, including the one off the bar, so it is right when it returns. The
    // command ids run in the order of ScreenMode: mode 2 gives 32901 + 2 = 32903.
    for (HMENU menu : {m_hMenuCard, m_hMenuAddress}) {
        if (menu)
            ::CheckMenuRadioItem(menu, kCmdFrontDesignMode, kCmdAddressBookMode,
                                 kCmdFrontDesignMode + static_cast<UINT>(m_nMode), MF_BYCOMMAND);
    }
}

CPaneWnd* CMainFrame::EnsurePane(int id) {
    if (auto* pane = static_cast<CPaneWnd*>(m_screen.GetPane(id)))
        return pane;
    if (id < 0 || id >= CScreenManager::kPaneCount || !m_hWndMDIClient)
        return nullptr;
    // The window owns the pane: CPaneWnd deletes itself when the window is destroyed, and m_screen
    // is given a plain pointer.
    auto* pane = new CPaneWnd(id, PaneLabel(id));
    if (!pane->CreatePane(m_hWndMDIClient))
        return nullptr;  // a failed creation deleted the pane
    m_screen.SetPane(id, pane);
    return pane;
}

void CMainFrame::RecalcLayout(BOOL notify) {
    CQxMDIFrame::RecalcLayout(notify);
    if (!m_hWndMDIClient)
        return;
    RECT client;
    ::GetClientRect(m_hWndMDIClient, &client);
    const int width = client.right - client.left;
    const int count = m_screen.GetColumnCount();
    int x = 0;
    for (int column = 0; column < count; ++column) {
        // The last column takes what is left. With two columns and a width of 1000 the first gets
        // 600 and the second 400; at 500 they get 190 and 310; at 150 the second would be -40 and
        // is held at 0.
        int w = width - x;
        if (column == 0 && count > 1)
            w = std::max(kMinCardWidth, width - kSettingColumnWidth);
        if (auto* pane = static_cast<CPaneWnd*>(m_screen.GetPane(m_screen.GetColumnPane(column))))
            ::MoveWindow(pane->m_hWnd, x, 0, std::max(0, w), client.bottom - client.top, TRUE);
        x += w;
    }
}

int CMainFrame::ReadStoredMode() const {
    CWrenApp* app = GetWrenApp();
    int mode = kModeFront;
    if (app)
        app->GetUserSettings().Store().GetInt(kStateKey, "Mode", &mode, kModeFront);
    // A stored number outside 0 to 2 would name no mode, so it counts as front.
    return mode >= kModeFront && mode <= kModeAddressBook ? mode : kModeFront;
}

void CMainFrame::StoreMode(int mode) {
    if (CWrenApp* app = GetWrenApp())
        app->GetUserSettings().SetMode(mode);
}

bool CMainFrame::ReadPlacement(WINDOWPLACEMENT& out) const {
    CWrenApp* app = GetWrenApp();
    if (!app)
        return false;
    WINDOWPLACEMENT placement{};
    int size = app->GetUserSettings().Store().GetBinary(kStateKey, kPlacementName, &placement,
                                                        static_cast<std::uint32_t>(sizeof placement));
    // A block of another size is refused whole, and the caller's structure stays untouched.
    if (size != static_cast<int>(sizeof placement))
        return false;
    out = placement;
    return true;
}

void CMainFrame::WritePlacement(const WINDOWPLACEMENT& placement) {
    if (CWrenApp* app = GetWrenApp())
        app->GetUserSettings().Store().SetBinary(kStateKey, kPlacementName, &placement,
                                                 static_cast<std::uint32_t>(sizeof placement));
}
