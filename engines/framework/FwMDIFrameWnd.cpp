/*
 * Runs a multiple-document main frame and the child frames inside its MDI client window. The frame
 * creates the client first, since each child is made by sending WM_MDICREATE to it; LoadFrame
 * gathers a child's title, icon, menu and accelerators and passes them on through CreateChild.
 * Afterwards the client decides which child is active, and the frame asks it each time instead of
 * keeping its own record. Commands, keys, titles and menus follow that answer, with the frame
 * itself as the fallback when no child is active.
 */
#include "framework/FwMDIFrameWnd.h"

#include "framework/FwDocTemplate.h"
#include "framework/FwDocument.h"
#include "framework/FwView.h"
#include "framework/FwWinApp.h"
#include "framework/FwWindowText.h"

FW_IMPLEMENT_DYNCREATE(CFwMDIFrameWnd, CFwFrameWnd)
FW_IMPLEMENT_DYNCREATE(CFwMDIChildWnd, CFwFrameWnd)

CFwMDIFrameWnd::CFwMDIFrameWnd() = default;

FW_BEGIN_MESSAGE_MAP(CFwMDIFrameWnd, CFwFrameWnd)
    FW_ON_WM_SIZE()
FW_END_MESSAGE_MAP()

void CFwMDIFrameWnd::OnSize(UINT type, int, int) {
    // A minimized frame has no useful client area, and laying out for it would squeeze the bars
    // and the MDI client to nothing.
    if (type != SIZE_MINIMIZED)
        RecalcLayout();
}

BOOL CFwMDIFrameWnd::OnCreateClient(CREATESTRUCTA* cs, CFwCreateContext*) {
    // The menu must already be on the frame at this point, because the client is told at creation
    // which popup receives its window list.
    return CreateClient(cs, GetWindowMenuPopup(::GetMenu(m_hWnd)));
}

BOOL CFwMDIFrameWnd::CreateClient(CREATESTRUCTA*, HMENU windowMenu) {
    // Children are numbered upwards from this id: the first gets 0xFF00, the second 0xFF01.
    // Command ids of the application must stay out of that range.
    CLIENTCREATESTRUCT ccs{windowMenu, FW_IDM_FIRST_MDICHILD};
    // The client starts with zero size; RecalcLayout gives it its place, reaching it through
    // GetLayoutClient.
    m_hWndMDIClient = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                                        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VSCROLL |
                                            WS_HSCROLL | MDIS_ALLCHILDSTYLES,
                                        0, 0, 0, 0, m_hWnd,
                                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(FW_IDW_PANE_FIRST)),
                                        FwGetInstanceHandle(), &ccs);
    // Made with its scroll bars showing, the client keeps them until it
    // first lays out its children (a posted message, which hides them beside
    // a maximized child), after the first screen has been laid out and
    // painted beside them; then all of it is laid out and painted again.
    if (m_hWndMDIClient)
        ::ShowScrollBar(m_hWndMDIClient, SB_BOTH, FALSE);
    return m_hWndMDIClient != nullptr;
}

LRESULT CFwMDIFrameWnd::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // DefFrameProcW replaces the plain default procedure because it handles the window-list
    // commands and passes menu and focus handling on to the client.
    return ::DefFrameProcW(m_hWnd, m_hWndMDIClient, msg, wParam, lParam);
}

// Asks the client rather than a stored pointer, so the answer is current even in the middle of a
// switch. An active window that has no permanent CFwMDIChildWnd object gives null, though
// *maximized still reports that window's state.
CFwMDIChildWnd* CFwMDIFrameWnd::MDIGetActive(BOOL* maximized) const {
    BOOL max = FALSE;
    HWND active = m_hWndMDIClient
                      ? reinterpret_cast<HWND>(::SendMessageW(m_hWndMDIClient, WM_MDIGETACTIVE, 0,
                                                              reinterpret_cast<LPARAM>(&max)))
                      : nullptr;
    if (maximized) {
        *maximized = active ? max : FALSE;
    }
    CFwWnd* wnd = CFwWnd::FromHandlePermanent(active);
    return wnd && wnd->IsKindOf(FW_RUNTIME_CLASS(CFwMDIChildWnd)) ? static_cast<CFwMDIChildWnd*>(wnd) : nullptr;
}

CFwFrameWnd* CFwMDIFrameWnd::GetActiveFrame() {
    CFwMDIChildWnd* child = MDIGetActive();
    // Callers get a frame in either case: the active child, or this frame when there is none.
    return child ? static_cast<CFwFrameWnd*>(child) : this;
}

CFwDocument* CFwMDIFrameWnd::GetActiveDocument() {
    CFwMDIChildWnd* child = MDIGetActive();
    return child ? child->GetActiveDocument() : CFwFrameWnd::GetActiveDocument();
}

BOOL CFwMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) {
    // The active child gets the first chance at a command, so its handler wins over one in the
    // main frame for the same id.
    if (CFwMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(id, code, extra, info)) {
        return TRUE;
    }
    return CFwFrameWnd::OnCmdMsg(id, code, extra, info);
}

BOOL CFwMDIFrameWnd::PreTranslateMessage(MSG* msg) {
    if (CFwWnd::PreTranslateMessage(msg)) {
        return TRUE;
    }
    // The tables below concern keyboard input alone, so other messages leave before the client is
    // queried.
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) {
        return FALSE;
    }
    CFwMDIChildWnd* child = MDIGetActive();
    // The MDI system keys, such as Ctrl+F4 and Ctrl+F6, come before both accelerator tables and
    // make sense just while a child exists.
    if (child && ::TranslateMDISysAccel(m_hWndMDIClient, msg)) {
        return TRUE;
    }
    // The child's table is tried before the frame's, so a key in both takes the child's meaning.
    // The target is the main frame in both cases; its OnCmdMsg then offers the command to the
    // child.
    if (child && child->m_hAccelTable && ::TranslateAcceleratorW(m_hWnd, child->m_hAccelTable, msg)) {
        return TRUE;
    }
    return m_hAccelTable && ::TranslateAcceleratorW(m_hWnd, m_hAccelTable, msg);
}

void CFwMDIFrameWnd::MDIActivate(CFwWnd* child) {
    ::SendMessageW(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(FwHwndOf(child)), 0);
}

void CFwMDIFrameWnd::MDINext() {
    ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

void CFwMDIFrameWnd::MDICascade() {
    ::SendMessageW(m_hWndMDIClient, WM_MDICASCADE, 0, 0);
}

void CFwMDIFrameWnd::MDITile(UINT how) {
    ::SendMessageW(m_hWndMDIClient, WM_MDITILE, how, 0);
}

void CFwMDIFrameWnd::MDIMaximize(CFwWnd* child) {
    ::SendMessageW(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(FwHwndOf(child)), 0);
}

void CFwMDIFrameWnd::MDIRestore(CFwWnd* child) {
    ::SendMessageW(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(FwHwndOf(child)), 0);
}

HMENU CFwMDIFrameWnd::MDISetMenu(HMENU menu, HMENU windowMenu) {
    if (!m_hWndMDIClient) {
        return nullptr;
    }
    // The client swaps the menu and moves the window list into windowMenu, but the bar is not
    // repainted until DrawMenuBar runs. The replaced menu is handed back undestroyed.
    auto old = reinterpret_cast<HMENU>(::SendMessageW(m_hWndMDIClient, WM_MDISETMENU,
                                                      reinterpret_cast<WPARAM>(menu),
                                                      reinterpret_cast<LPARAM>(windowMenu)));
    ::DrawMenuBar(m_hWnd);
    return old;
}

void CFwMDIFrameWnd::SetFrameMenu(HMENU menu) {
    m_hMenuDefault = menu;
    CFwMDIChildWnd* child = MDIGetActive();
    // A child showing its own menu keeps it; the new default then appears the next time
    // OnUpdateFrameMenu receives null.
    if (!child || !child->GetSharedMenu()) {
        OnUpdateFrameMenu(nullptr);
    }
}

void CFwMDIFrameWnd::OnUpdateFrameMenu(HMENU alt) {
    HMENU menu = alt ? alt : m_hMenuDefault;
    // The check guards against a handle whose menu has been destroyed. If alt is such a handle,
    // the present menu stays, and the default is not tried.
    if (menu && ::IsMenu(menu)) {
        MDISetMenu(menu, GetWindowMenuPopup(menu));
    }
}

HMENU CFwMDIFrameWnd::GetWindowMenuPopup(HMENU menuBar) const {
    if (!menuBar || !::IsMenu(menuBar)) {
        return nullptr;
    }
    const int count = ::GetMenuItemCount(menuBar);
    // The scan runs from the right, where the window popup usually sits. With File, Edit, View,
    // Window and Help, i starts at 4 (Help), then finds the window commands at 3.
    for (int i = count - 1; i >= 0; --i) {
        HMENU popup = ::GetSubMenu(menuBar, i);
        // A bar item that is a plain command has no popup.
        if (!popup) {
            continue;
        }
        for (int j = 0, n = ::GetMenuItemCount(popup); j < n; ++j) {
            // An entry that opens a submenu yields 0xFFFFFFFF, which falls outside the range, so
            // nested menus are not searched.
            UINT id = ::GetMenuItemID(popup, j);
            if (id >= 0xE130 && id <= 0xE13F) {
                return popup;
            }
        }
    }
    // With five bar items this picks index 3, just left of the last one. The result can still be
    // null if that item has no popup.
    return count >= 2 ? ::GetSubMenu(menuBar, count - 2) : nullptr;
}

void CFwMDIFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
    if (!(m_dwFrameStyle & FWS_ADDTOTITLE)) {
        return;
    }
    CFwDocument* doc = GetActiveDocument();
    BOOL maximized = FALSE;
    MDIGetActive(&maximized);
    // The document name joins the main title just while the child is maximized, when the child has
    // no caption of its own to show it; otherwise null leaves it out.
    UpdateFrameTitleForDocument(addToTitle && doc && maximized ? doc->GetTitle().GetString() : nullptr);
}

// ---------------------------------------------------------------------------

FW_BEGIN_MESSAGE_MAP(CFwMDIChildWnd, CFwFrameWnd)
    FW_ON_WM_CREATE()
    FW_ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivate)
    FW_ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageStringChild)
    FW_ON_MESSAGE(WM_POPMESSAGESTRING, OnSetMessageStringChild)
FW_END_MESSAGE_MAP()

CFwMDIChildWnd::CFwMDIChildWnd() = default;

// Two steps up are needed because a child's parent is the MDI client, and the client's parent is
// the frame. The result is null before the window exists.
CFwMDIFrameWnd* CFwMDIChildWnd::GetMDIFrame() const {
    HWND client = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    CFwWnd* frame = client ? CFwWnd::FromHandlePermanent(::GetParent(client)) : nullptr;
    return frame && frame->IsKindOf(FW_RUNTIME_CLASS(CFwMDIFrameWnd)) ? static_cast<CFwMDIFrameWnd*>(frame)
                                                                       : nullptr;
}

BOOL CFwMDIChildWnd::LoadFrame(UINT resId, DWORD style, CFwWnd* parent, CFwCreateContext* context) {
    if (!parent) {
        CFwWinApp* app = FwGetApp();
        parent = app ? app->m_pMainWnd : nullptr;
    }
    // The type check protects the cast, since the main window of an application need not be an MDI
    // frame.
    CFwMDIFrameWnd* mdiFrame = parent && parent->IsKindOf(FW_RUNTIME_CLASS(CFwMDIFrameWnd))
                                   ? static_cast<CFwMDIFrameWnd*>(parent)
                                   : nullptr;
    if (!mdiFrame) {
        PostNcDestroy();  // the same contract as a failed creation: the object is gone
        return FALSE;
    }
    m_nIDHelp = resId;
    m_strTitle = FwLoadFrameString(resId);
    // The resource string holds several parts split by newlines, and the first is the title:
    // "Chart\nData" gives "Chart".
    if (int nl = m_strTitle.Find('\n'); nl >= 0) {
        m_strTitle = m_strTitle.Left(nl);
    }
    LPCSTR name = MAKEINTRESOURCEA(resId);
    if (HINSTANCE inst = FwFindResourceInstance(name, MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */)) {
        m_hIconLoaded = ::LoadIconA(inst, name);
    }
    // These are borrowed from the template, which shares them among its children. They are set
    // before CreateChild so that an activation during creation already finds them.
    if (context && context->m_pNewDocTemplate) {
        m_hMenuShared = context->m_pNewDocTemplate->GetSharedMenu();
        m_hAccelTable = context->m_pNewDocTemplate->GetSharedAccelerators();
    }
    CFwRect rect(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);
    return CreateChild(nullptr, m_strTitle, style, rect, mdiFrame, context);
}

BOOL CFwMDIChildWnd::PreCreateWindow(CREATESTRUCTA& cs) {
    // LoadFrame passes no class name, so its windows get their class here. A caller that names a
    // class keeps that class's own icon, cursor and background.
    if (!cs.lpszClass) {
        HICON icon = m_hIconLoaded ? m_hIconLoaded : ::LoadIconA(nullptr, MAKEINTRESOURCEA(32512));
        cs.lpszClass = FwMakeWindowClass(CS_DBLCLKS, ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)),
                                         reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)), icon);
    }
    return CFwWnd::PreCreateWindow(cs);
}

BOOL CFwMDIChildWnd::CreateChild(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect,
                                 CFwMDIFrameWnd* parent, CFwCreateContext* context) {
    // FWS_ADDTOTITLE is a framework flag and not a window style, so it is remembered here and
    // masked out of cs.style below.
    m_dwFrameStyle = style & FWS_ADDTOTITLE;
    CREATESTRUCTA cs{};
    cs.lpszClass = className;
    cs.lpszName = title;
    cs.style = static_cast<LONG>((style & ~static_cast<DWORD>(FWS_ADDTOTITLE)) | WS_CHILD);
    // The left edge alone decides: CW_USEDEFAULT there lets the client choose position and size,
    // and the other three values are ignored. Otherwise edges become a size, so 10, 20, 210, 120
    // gives 200 by 100.
    const bool defaultPos = rect.left == static_cast<LONG>(CW_USEDEFAULT);
    cs.x = defaultPos ? CW_USEDEFAULT : rect.left;
    cs.y = defaultPos ? CW_USEDEFAULT : rect.top;
    cs.cx = defaultPos ? CW_USEDEFAULT : rect.right - rect.left;
    cs.cy = defaultPos ? CW_USEDEFAULT : rect.bottom - rect.top;
    cs.hwndParent = parent->m_hWndMDIClient;
    cs.hInstance = FwGetInstanceHandle();
    // PreCreateWindow may alter cs, so the values sent to the client are copied from it
    // afterwards. On refusal the object ends through PostNcDestroy, and the caller must not use it
    // again.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // The child is a UTF-16 window like every framework window.
    const FwWideName wideClass(cs.lpszClass);
    // mcs stores bare pointers into these two strings, so they have to live until the WM_MDICREATE
    // call returns.
    const std::wstring wideTitle = CString(cs.lpszName).ToWide();
    MDICREATESTRUCTW mcs{};
    mcs.szClass = wideClass.Get();
    mcs.szTitle = wideTitle.c_str();
    mcs.hOwner = cs.hInstance;
    mcs.x = cs.x;
    mcs.y = cs.y;
    mcs.cx = cs.cx;
    mcs.cy = cs.cy;
    // Shown by ActivateFrame once the views are ready.
    mcs.style = static_cast<DWORD>(cs.style) & ~static_cast<DWORD>(WS_VISIBLE | WS_MAXIMIZE);
    // The client passes this value along untouched, and OnCreate takes the context back out of it.
    mcs.lParam = reinterpret_cast<LPARAM>(context);
    // The hook must be in place before the send, because the new window receives its first
    // messages, WM_CREATE among them, before SendMessageW returns.
    FwBeginCreateHook(this);
    HWND hwnd = reinterpret_cast<HWND>(
        ::SendMessageW(parent->m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    // After PostNcDestroy no member may be read, which is why the return value comes from the
    // local hwnd.
    if (!FwEndCreateHook()) {
        PostNcDestroy();
    }
    return hwnd != nullptr;
}

int CFwMDIChildWnd::OnCreate(LPCREATESTRUCT cs) {
    // For an MDI child lpCreateParams points to the client's MDICREATESTRUCT and not to the
    // context, so one more step is needed.
    auto* mcs = static_cast<MDICREATESTRUCTW*>(cs->lpCreateParams);
    return OnCreateHelper(cs, mcs ? reinterpret_cast<CFwCreateContext*>(mcs->lParam) : nullptr);
}

LRESULT CFwMDIChildWnd::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // DefMDIChildProcW does the child side of the MDI work, such as maximizing within the client
    // and moving between children by key.
    return ::DefMDIChildProcW(m_hWnd, msg, wParam, lParam);
}

BOOL CFwMDIChildWnd::DestroyWindow() {
    if (!m_hWnd) {
        return FALSE;
    }
    // The MDI client must unlist the child itself.
    if (HWND client = ::GetParent(m_hWnd)) {
        ::SendMessageW(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
        // The object may be gone once the client has destroyed the window, so nothing here touches
        // a member after the send.
        return TRUE;
    }
    return CFwWnd::DestroyWindow();
}

void CFwMDIChildWnd::MDIActivate() {
    if (HWND client = ::GetParent(m_hWnd)) {
        ::SendMessageW(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
    }
}

void CFwMDIChildWnd::MDIDestroy() {
    DestroyWindow();
}

void CFwMDIChildWnd::MDIMaximize() {
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CFwMDIChildWnd::MDIRestore() {
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

HMENU CFwMDIChildWnd::GetSharedMenu() const {
    // The menu belongs to the template, so the handle is tested at each use; null makes the frame
    // show its default.
    return m_hMenuShared && ::IsMenu(m_hMenuShared) ? m_hMenuShared : nullptr;
}

void CFwMDIChildWnd::ActivateFrame(int showCmd) {
    // -1 asks for the natural choice: a minimized child is restored, any other is shown as it is.
    // CreateChild strips WS_VISIBLE, so a new child stays hidden until shown here.
    if (showCmd == -1) {
        showCmd = IsIconic() ? SW_RESTORE : SW_SHOW;
    }
    ShowWindow(showCmd);
    MDIActivate();
}

// Both the child losing activation and the one gaining it receive this message, with the gaining
// window in lParam. Going from A to B, A sees B's handle and leaves the menu alone, then B
// installs its own, so the default menu does not flash in between.
LRESULT CFwMDIChildWnd::OnMDIActivate(WPARAM, LPARAM lParam) {
    LRESULT result = Default();
    CFwMDIFrameWnd* frame = GetMDIFrame();
    const BOOL activating = reinterpret_cast<HWND>(lParam) == m_hWnd;
    if (frame) {
        if (activating) {
            frame->OnUpdateFrameMenu(GetSharedMenu());
        } else if (!lParam) {
            frame->OnUpdateFrameMenu(nullptr);  // the last child went away
        }
        // The title is only marked for refresh, which leaves the work to idle time and merges
        // several switches into one update.
        frame->m_nIdleFlags |= FW_IDLE_TITLE;
    }
    // The view hears of both directions, with activating FALSE when its frame steps back.
    if (m_pViewActive) {
        m_pViewActive->OnActivateView(activating, m_pViewActive, m_pViewActive);
    }
    return result;
}

LRESULT CFwMDIChildWnd::OnSetMessageStringChild(WPARAM wParam, LPARAM lParam) {
    // Status text belongs to the main frame.
    CFwMDIFrameWnd* frame = GetMDIFrame();
    // One handler serves two messages, so the number to forward is taken from the message now
    // being handled.
    const MSG& current = FwGetThreadState()->m_lastSentMsg;
    return frame ? frame->SendMessage(current.message, wParam, lParam) : 0;
}

void CFwMDIChildWnd::OnUpdateFrameTitle(BOOL addToTitle) {
    if (!(m_dwFrameStyle & FWS_ADDTOTITLE)) {
        return;
    }
    CFwDocument* doc = GetActiveDocument();
    // Without a document, or when none is wanted, the title from the resource string returns.
    CString title = addToTitle && doc ? doc->GetTitle() : m_strTitle;
    CString current;
    GetWindowText(current);
    // Setting an unchanged title would repaint the caption for nothing.
    if (current.Compare(title) != 0) {
        SetWindowText(title);
    }
}

BOOL CFwMDIChildWnd::PreTranslateMessage(MSG* msg) {
    // Accelerators are the MDI frame's business (it knows the active child).
    return CFwWnd::PreTranslateMessage(msg);
}
