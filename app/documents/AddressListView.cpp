/*
 * Builds the child windows of the list view and shares out its client area among them. OnCreate
 * makes the lasting children and hands them callbacks into the frame and the window table;
 * UpdateToolPanel makes or drops the panels that depend on mode and screen, then calls Layout to
 * place everything. Hints from the table arrive in OnScreenChange and are passed on to the
 * children, while commands are tried in RunListCommand before the base class sees them. Frame and
 * table are looked up again at each use, and the code copes when either is absent.
 */
#include "app/documents/AddressListView.h"

#include <algorithm>

#include "address/AddrListPane.h"
#include "address/KanaIndexBar.h"
#include "address/ListToolBarPanel.h"
#include "address/ListViewCommands.h"
#include "address/ToolCheck.h"
#include "address/card/CardCommands.h"
#include "address/card/ListGreetingTool.h"
#include "addressbook/Adl.h"
#include "services/panes/ListToolPanel.h"
#include "app/frame/FrameStatusBar.h"
#include "app/frame/MainFrame.h"
#include "services/panes/PaneRefresh.h"
#include "services/settings/UserSettings.h"
#include "commands/CommandIds.h"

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
    ListPaneLinks links;
    if (CMainFrame* frame = GetMainFrame())
        links.status = &frame->GetEngineStatus();
    // The setting is read at each call, so a changed default takes effect without making the pane
    // again; without settings the text is empty.
    links.defaultHonorific = [] {
        std::wstring honorific;
        CMainFrame* frame = GetMainFrame();
        if (CUserSettings* settings = frame ? frame->GetUserSettings() : nullptr)
            settings->GetDefaultKeishou(honorific);
        return honorific;
    };
    links.focusKeys = [](bool focused) {
        if (CMainFrame* frame = GetMainFrame())
            frame->SwitchMessagePanelKeySet(focused);
    };
    links.statusBar = &StatusBarCallback;
    links.indexBar = &CKanaIndexBar::IndexBarCallback;
    links.notify = [this](int hint) {
        if (CScreenManager* table = GetScreenManager())
            table->NotifyAll(this, hint, 0);
    };
    ListToolBarLinks barLinks;
    // Posted, not sent: the toolbar's own handler returns before the command runs.
    barLinks.sendCommand = [this](UINT command) { ::PostMessageW(::GetAncestor(m_hWnd, GA_ROOT), WM_COMMAND, command, 0); };
    barLinks.notify = [this](int hint) {
        // The list's own pane first: the others are told without this view.
        if (m_pane)
            m_pane->OnHint(hint);
        if (CScreenManager* table = GetScreenManager())
            table->NotifyAll(this, hint, 0);
    };
    barLinks.kanaIndexShown = [] {
        CMainFrame* frame = GetMainFrame();
        return frame && frame->m_nKanaIndexBar != 0;
    };
    barLinks.kanaIndexTabs = [] {
        CMainFrame* frame = GetMainFrame();
        return frame && frame->m_nIndexType != 0;
    };
    if (CMainFrame* frame = GetMainFrame())
        barLinks.settings = frame->GetUserSettings();
    m_toolBar = std::make_unique<CListToolBarPanel>();
    // Creation stops at the first child that fails, and the -1 makes the creation of the whole
    // view fail.
    if (!m_kanaBar->Create(this, client.right) || !m_pane->Create(this, client, std::move(links)) ||
        !m_toolBar->Create(this, client.right, std::move(barLinks)))
        return -1;
    m_pane->SetRecordFollower([this](int record) {
        if (CScreenManager* panes = GetScreenManager())
            RefreshAllPanes(*panes, this, record);
    });
    ShowKanaIndexBar(KanaIndexBarWanted());
    UpdateToolPanel();
    return 0;
}

void CAddressListView::UpdateToolPanel() {
    CMainFrame* frame = GetMainFrame();
    // Without a frame the mode is -1, so the comparisons below fail before they read the frame.
    const int mode = frame ? frame->GetMode() : -1;
    // Each side's screen counts only in its own mode: a print screen chosen for the back does not
    // bring up the panel while the front is shown.
    const bool wanted = (mode == kModeFront && frame->m_nFrontScreen == ID_印刷確認を表示) ||
                        (mode == kModeBack && frame->m_nBackScreen == ID_印刷確認を表示);
    UpdateGreetingPanel((mode == kModeFront && frame->m_nFrontScreen == ID_ひと言入力を表示) ||
                        (mode == kModeBack && frame->m_nBackScreen == ID_ひと言入力を表示));
    if (!wanted) {
        m_toolPanel.reset();
        m_checkBar.reset();
    } else if (!m_toolPanel) {
        m_toolPanel = MakeListToolPanel(m_hWnd);
        // When no panel could be made, MakeCheckBar makes no record walk either, and the next
        // update tries again because m_toolPanel is still null.
        if (m_toolPanel)
            m_toolPanel->SetRelayout([this] {
                RECT client{};
                ::GetClientRect(m_hWnd, &client);
                Layout(client.right, client.bottom);
                if (m_checkBar)
                    m_checkBar->RefreshEnabled();
            });
        MakeCheckBar();
    } else {
        m_toolPanel->Refresh();
    }
    if (m_checkBar)
        m_checkBar->RefreshEnabled();
    // Laid out in every case, since a panel above the list may have come, gone or changed its
    // height.
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    Layout(client.right, client.bottom);
}

void CAddressListView::UpdateGreetingPanel(bool wanted) {
    if (!wanted) {
        // The window is destroyed while its object still exists; only then is the object released.
        if (m_greetingTool && m_greetingTool->m_hWnd)
            m_greetingTool->DestroyWindow();
        m_greetingTool.reset();
        return;
    }
    if (m_greetingTool)
        return;
    auto panel = std::make_unique<CListGreetingTool>();
    // m_greetingTool stays null until creation has succeeded, so a layout asked for during
    // creation leaves the panel out. After a failure the next update tries again.
    const bool made = panel->CreatePanel(this, [this] {
        RECT client{};
        ::GetClientRect(m_hWnd, &client);
        Layout(client.right, client.bottom);
        // The list may have come or gone under the panel.
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    });
    if (made)
        m_greetingTool = std::move(panel);
    else if (panel->m_hWnd)
        panel->DestroyWindow();
}

void CAddressListView::MakeCheckBar() {
    m_checkBar.reset();
    if (!m_toolPanel)
        return;
    ToolCheckLinks links;
    // Sent, unlike the toolbar's commands: the command has been handled when the call returns.
    links.sendCommand = [this](UINT command) { ::SendMessageW(::GetAncestor(m_hWnd, GA_ROOT), WM_COMMAND, command, 0); };
    links.updateMenu = [](HMENU menu) {
        if (CMainFrame* frame = GetMainFrame())
            if (frame->GetCmdStatus().IsAttached())
                frame->GetCmdStatus().UpdateMenu(menu);
    };
    // UpdateToolPanel drops the print panel before this bar, so the question must have an answer
    // without a panel too.
    links.printsAddressData = [this] { return m_toolPanel && m_toolPanel->PrintsAddressData(); };
    links.perRecordMode = [this] { return InPerRecordDocuments(); };
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    auto bar = std::make_unique<CToolCheck>();
    if (bar->Create(this, client.right, std::move(links)))
        m_checkBar = std::move(bar);
}

bool CAddressListView::KanaIndexBarWanted() {
    CMainFrame* frame = GetMainFrame();
    // Both flags are needed: an index switched on with type 0 hides the tabs. Without a frame the
    // tabs are shown.
    return !frame || (frame->m_nKanaIndexBar != 0 && frame->m_nIndexType != 0);
}

void CAddressListView::ShowKanaIndexBar(bool show) {
    if (m_kanaBar && m_kanaBar->m_hWnd) {
        if (show)
            m_kanaBar->SyncWithEngine();
        ::ShowWindow(m_kanaBar->m_hWnd, show ? SW_SHOWNA : SW_HIDE);
    }
    // Layout reserves room for the tabs only while they are visible, so it has to follow the
    // ShowWindow call.
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    Layout(client.right, client.bottom);
}

void CAddressListView::OnSize(UINT, int, int) {
    Default();
    // A mode switch moves the view; the panel follows the new mode's screen.
    UpdateToolPanel();
}

// Pieces above the list move top down, pieces below it move bottom up, and the list gets what is
// left. With cy 600, a print panel of 100, tabs of 20, a record walk of 30 and the toolbar hidden,
// the list runs from 120 to 570.
void CAddressListView::Layout(int cx, int cy) {
    int top = 0;
    bool covered = false;
    if (m_greetingTool && m_greetingTool->m_hWnd) {
        top = m_greetingTool->HeightIn(cy);
        ::SetWindowPos(m_greetingTool->m_hWnd, nullptr, 0, 0, cx, top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        // The addressee's card stands in the list's place.
        covered = m_greetingTool->CoversList();
    }
    if (HWND panel = m_toolPanel ? m_toolPanel->Window() : nullptr) {
        RECT size{};
        ::GetWindowRect(panel, &size);
        // Assigned, not added: the print and greeting panels belong to different screens of a
        // side, so their heights are not meant to add up.
        top = size.bottom - size.top;
        ::MoveWindow(panel, 0, 0, cx, top, TRUE);
        ::ShowWindow(panel, SW_SHOWNA);
    }
    if (m_kanaBar && m_kanaBar->m_hWnd && ::IsWindowVisible(m_kanaBar->m_hWnd)) {
        ::MoveWindow(m_kanaBar->m_hWnd, 0, top, cx, m_kanaBar->Height(), TRUE);
        top += m_kanaBar->Height();
    }
    // The list's toolbar sits under the list in the address-book mode.
    int bottom = cy;
    if (m_toolBar && m_toolBar->m_hWnd) {
        CMainFrame* frame = GetMainFrame();
        const bool shown = !frame || frame->GetMode() == kModeAddressBook;
        if (shown) {
            // The max keeps the list's height from going negative in a low window: with top 40, cy
            // 50 and a toolbar of 30, bottom is 40 and the list has height 0.
            bottom = std::max(top, cy - m_toolBar->Height());
            ::MoveWindow(m_toolBar->m_hWnd, 0, bottom, cx, m_toolBar->Height(), TRUE);
        }
        ::ShowWindow(m_toolBar->m_hWnd, shown ? SW_SHOWNA : SW_HIDE);
    }
    // The record walk sits under the list with the print panel.
    if (m_checkBar && m_checkBar->m_hWnd) {
        // Measured from the bottom the toolbar has left, so the two bars would stack and not
        // overlap.
        bottom = std::max(top, bottom - m_checkBar->Height());
        ::MoveWindow(m_checkBar->m_hWnd, 0, bottom, cx, m_checkBar->Height(), TRUE);
        ::ShowWindow(m_checkBar->m_hWnd, SW_SHOWNA);
    }
    if (m_pane && m_pane->m_hWnd) {
        ::MoveWindow(m_pane->m_hWnd, 0, top, cx, bottom - top, TRUE);
        ::ShowWindow(m_pane->m_hWnd, covered ? SW_HIDE : SW_SHOWNA);
    }
}

void CAddressListView::PaintView(HDC dc) {
    if (!m_greetingTool || !m_greetingTool->CoversList())
        return;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
}

void CAddressListView::OnScreenChange(int event, std::intptr_t data) {
    CPaneWnd::OnScreenChange(event, data);
    if (m_pane)
        m_pane->OnHint(event);
    if (m_toolBar && m_toolBar->m_hWnd && event == CAddrListPane::kHintZoom)
        m_toolBar->ShowZoom();
    // Records come and go, and the panel's choice changes what is printed.
    if (m_checkBar)
        m_checkBar->RefreshEnabled();
    // The card's frames may have changed.
    if (m_greetingTool)
        m_greetingTool->CardChanged();
}

BOOL CAddressListView::RunListCommand(UINT id, int code, void* extra, FwHandlerInfo* info) {
    // Only a plain command is run here; a call that carries extra or info goes on to the base
    // class.
    if (code != FW_CN_COMMAND || extra || info)
        return FALSE;
    if (!m_pane)
        return FALSE;
    // The edit is finished before the command is looked up, so even a command that is not the
    // list's own ends it.
    m_pane->CommitEdit();
    CMainFrame* frame = GetMainFrame();
    // A card command ends here, without the refresh of panes, tabs and zoom that follows a list
    // command.
    if (RunCardCommand(id, GetTopLevelParent(), m_pane->ListWindow(), frame ? frame->GetUserSettings() : nullptr))
        return TRUE;
    if (!RunListViewCommand(id, frame ? frame->GetUserSettings() : nullptr))
        return FALSE;
    // Only commands that rearrange the list make the other panes refresh.
    if (ArrangesTheList(id))
        if (CScreenManager* panes = GetScreenManager())
            RefreshAllPanes(*panes, this, ADL_GetRidNow(1));
    if (m_kanaBar)
        m_kanaBar->SyncWithEngine();
    // The zoom commands change the list's font size.
    m_pane->OnHint(CAddrListPane::kHintZoom);
    if (m_toolBar && m_toolBar->m_hWnd)
        m_toolBar->ShowZoom();
    return TRUE;
}

BOOL CAddressListView::OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) {
    return RunListCommand(id, code, extra, info) || CPaneWnd::OnCmdMsg(id, code, extra, info);
}
