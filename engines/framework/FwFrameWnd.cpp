/*
 * Runs a frame window: it loads the frame's resources, creates the view, lays out control bars
 * around it, and handles titles, status text, help, modal state and closing. Creation goes from
 * LoadFrame through CreateFrame to OnCreate, which makes the client view before the first layout.
 * m_listControlBars is the shared register for layout, docking and floating, and m_pViewActive
 * steers commands, focus and the title. Layout and title changes can also wait in m_nIdleFlags for
 * the next idle message. Frames live on the heap and delete themselves once their window is gone.
 */
#include "framework/FwFrameWnd.h"

#include <algorithm>

#include "framework/FwControlBar.h"
#include "framework/FwDocTemplate.h"
#include "framework/FwDockBar.h"
#include "framework/FwDocument.h"
#include "framework/FwMenu.h"
#include "framework/FwMiniDockFrameWnd.h"
#include "framework/FwTrackingLoop.h"
#include "framework/FwView.h"
#include "framework/FwWinApp.h"

FW_IMPLEMENT_DYNCREATE(CFwFrameWnd, CFwWnd)

FW_BEGIN_MESSAGE_MAP(CFwFrameWnd, CFwWnd)
    FW_ON_WM_CREATE()
    FW_ON_WM_DESTROY()
    FW_ON_WM_CLOSE()
    FW_ON_WM_SIZE()
    FW_ON_WM_SETFOCUS()
    FW_ON_WM_INITMENUPOPUP()
    FW_ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    FW_ON_MESSAGE(WM_POPMESSAGESTRING, OnPopMessageString)
    FW_ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    FW_ON_MESSAGE(WM_MENUSELECT, OnMenuSelect)
    FW_ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
    FW_ON_MESSAGE(WM_QUERYENDSESSION, OnQueryEndSession)
    FW_ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    FW_ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
    FW_ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
    FW_ON_COMMAND(ID_HELP, OnHelp)
    FW_ON_COMMAND(ID_HELP_FINDER, OnHelpFinder)
    FW_ON_COMMAND(ID_DEFAULT_HELP, OnHelpFinder)
FW_END_MESSAGE_MAP()

namespace {

// The whole string resource id from the resource modules ("" when none).
CString LoadFullString(UINT id) {
    // String resources are stored in blocks of 16 numbered from 1, so the block is what must be
    // looked up: id 100 lies in block 100 / 16 + 1 = 7.
    HINSTANCE inst = FwFindResourceInstance(MAKEINTRESOURCEA((id >> 4) + 1), MAKEINTRESOURCEA(6) /* RT_STRING */);
    char buffer[512] = {};
    // LoadStringA cuts text to the buffer, so at most 511 bytes come back.
    if (inst && ::LoadStringA(inst, id, buffer, static_cast<int>(sizeof buffer)) > 0) {
        return CString(buffer);
    }
    return CString();
}

// Part n of a '\n'-separated string.
CString SubString(const CString& text, int part) {
    // For "Open a file\nOpen", part 0 is "Open a file", part 1 is "Open" and part 2 is empty.
    int start = 0;
    for (int i = 0; i < part; ++i) {
        int nl = text.Find('\n', start);
        if (nl < 0) {
            return CString();
        }
        start = nl + 1;
    }
    int end = text.Find('\n', start);
    return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}

// The frame's dock bars, in the order bars look for a side.
const struct DockSide {
    DWORD align;
    UINT id;
} kDockSides[] = {{CBRS_ALIGN_TOP, FW_IDW_DOCKBAR_TOP},
                  {CBRS_ALIGN_BOTTOM, FW_IDW_DOCKBAR_BOTTOM},
                  {CBRS_ALIGN_LEFT, FW_IDW_DOCKBAR_LEFT},
                  {CBRS_ALIGN_RIGHT, FW_IDW_DOCKBAR_RIGHT}};

BOOL IsFrame(CFwWnd* wnd) {
    return wnd && wnd->IsKindOf(FW_RUNTIME_CLASS(CFwFrameWnd));
}

struct OwnedWindows {
    HWND owner;
    std::vector<HWND>* found;
};

BOOL CALLBACK CollectOwned(HWND hwnd, LPARAM lParam) {
    auto* owned = reinterpret_cast<OwnedWindows*>(lParam);
    if (::GetWindow(hwnd, GW_OWNER) == owned->owner) {
        owned->found->push_back(hwnd);
    }
    // TRUE keeps the enumeration going, so that all owned windows of the thread are gathered.
    return TRUE;
}

}  // namespace

CString FwLoadFrameString(UINT id) {
    return LoadFullString(id);
}

// Begins at the parent, so wnd itself is not a candidate. Mini frames are passed over, and because
// ::GetParent gives a pop-up window's owner, the walk can go on from a floating window to the
// frame that owns it.
CFwFrameWnd* FwGetParentFrame(const CFwWnd* wnd) {
    if (!wnd || !wnd->m_hWnd) {
        return nullptr;
    }
    for (HWND h = ::GetParent(wnd->m_hWnd); h; h = ::GetParent(h)) {
        CFwWnd* parent = CFwWnd::FromHandlePermanent(h);
        if (IsFrame(parent) && !static_cast<CFwFrameWnd*>(parent)->IsMiniFrame()) {
            return static_cast<CFwFrameWnd*>(parent);
        }
    }
    return nullptr;
}

// Unlike FwGetParentFrame this counts wnd itself. It climbs from frame to frame and keeps the last
// one found; the result is null when there is none.
CFwFrameWnd* FwGetTopLevelFrame(const CFwWnd* wnd) {
    CFwFrameWnd* top = nullptr;
    if (wnd && IsFrame(const_cast<CFwWnd*>(wnd)) && !static_cast<const CFwFrameWnd*>(wnd)->IsMiniFrame()) {
        top = const_cast<CFwFrameWnd*>(static_cast<const CFwFrameWnd*>(wnd));
    }
    for (CFwFrameWnd* f = FwGetParentFrame(wnd); f; f = FwGetParentFrame(f)) {
        top = f;
    }
    return top;
}

CFwFrameWnd::CFwFrameWnd() = default;

CFwFrameWnd::~CFwFrameWnd() {
    // Bars can outlive the frame, so those docked to it must not keep a pointer to it.
    for (CFwControlBar* bar : m_listControlBars) {
        if (bar->m_pDockSite == this) {
            bar->m_pDockSite = nullptr;
        }
    }
}

// ---------------------------------------------------------------------------
// Creation

BOOL CFwFrameWnd::LoadFrame(UINT resId, DWORD style, CFwWnd* parent, CFwCreateContext* context) {
    // One id serves the string, icon, menu and accelerator table, and later the help context in
    // OnCommandHelp. A resource that is not found is simply left out.
    m_nIDHelp = resId;
    m_strTitle = SubString(LoadFullString(resId), 0);
    LPCSTR name = MAKEINTRESOURCEA(resId);
    if (HINSTANCE inst = FwFindResourceInstance(name, MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */)) {
        m_hIconLoaded = ::LoadIconA(inst, name);
    }
    HMENU menu = nullptr;
    // For a child window the menu argument of window creation means a control id, so no menu is
    // loaded.
    if (!(style & WS_CHILD)) {
        if (HINSTANCE inst = FwFindResourceInstance(name, MAKEINTRESOURCEA(4) /* RT_MENU */)) {
            menu = ::LoadMenuA(inst, name);
        }
    }
    if (HINSTANCE inst = FwFindResourceInstance(name, MAKEINTRESOURCEA(9) /* RT_ACCELERATOR */)) {
        m_hAccelTable = ::LoadAcceleratorsA(inst, name);
    }
    // OnDestroy compares the window's menu with m_hMenuLoaded to decide which menu the frame has
    // to destroy.
    m_hMenuLoaded = menu;
    m_hMenuDefault = menu;
    CFwRect rect(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);
    // On failure the window (if any) is gone and PostNcDestroy has deleted this.
    return CreateFrame(nullptr, m_strTitle, style, rect, parent, menu, 0, context);
}

BOOL CFwFrameWnd::CreateFrame(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CFwWnd* parent,
                              HMENU menu, DWORD exStyle, CFwCreateContext* context) {
    // FWS_ADDTOTITLE has a meaning only to the framework. It is remembered for OnUpdateFrameTitle
    // and removed before the style reaches the system.
    m_dwFrameStyle = style & FWS_ADDTOTITLE;
    style &= ~static_cast<DWORD>(FWS_ADDTOTITLE);
    // A right edge of 0 with a default left edge means a default width. Plain subtraction would
    // turn CW_USEDEFAULT into a meaningless size.
    int cx = rect.right == 0 && rect.left == static_cast<LONG>(CW_USEDEFAULT) ? CW_USEDEFAULT : rect.right - rect.left;
    int cy = rect.bottom == 0 && rect.top == static_cast<LONG>(CW_USEDEFAULT) ? CW_USEDEFAULT : rect.bottom - rect.top;
    HMENU idOrMenu = menu;
    return CreateEx(exStyle, className, title, style, rect.left, rect.top, cx, cy, parent ? parent->m_hWnd : nullptr,
                    idOrMenu, context);
}

BOOL CFwFrameWnd::PreCreateWindow(CREATESTRUCTA& cs) {
    // A class name given by the caller is kept, and the loaded icon is then not used here.
    if (!cs.lpszClass) {
        HICON icon = m_hIconLoaded ? m_hIconLoaded : ::LoadIconA(nullptr, MAKEINTRESOURCEA(32512) /* IDI_APPLICATION */);
        cs.lpszClass = FwMakeWindowClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                         ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512) /* IDC_ARROW */),
                                         reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)), icon);
    }
    // Keeps the frame's own painting from drawing over its bars and view.
    cs.style |= WS_CLIPCHILDREN;
    return CFwWnd::PreCreateWindow(cs);
}

int CFwFrameWnd::OnCreate(LPCREATESTRUCT cs) {
    return OnCreateHelper(cs, static_cast<CFwCreateContext*>(cs->lpCreateParams));
}

int CFwFrameWnd::OnCreateHelper(LPCREATESTRUCT cs, CFwCreateContext* context) {
    if (Default() == -1) {
        return -1;
    }
    m_nFlags |= FW_WNDF_IDLEUPDATE;
    // The client must exist before RecalcLayout, which gives it the area left by the bars.
    if (!OnCreateClient(cs, context)) {
        return -1;
    }
    RecalcLayout();
    return 0;
}

// A frame without a view class is valid and counts as success; only a view that was asked for and
// failed stops the creation.
BOOL CFwFrameWnd::OnCreateClient(CREATESTRUCTA*, CFwCreateContext* context) {
    if (context && context->m_pNewViewClass) {
        return CreateView(context, FW_IDW_PANE_FIRST) != nullptr;
    }
    return TRUE;
}

CFwWnd* CFwFrameWnd::CreateView(CFwCreateContext* context, UINT id) {
    if (!context || !context->m_pNewViewClass) {
        return nullptr;
    }
    CFwObject* object = context->m_pNewViewClass->CreateObject();
    if (!object) {
        return nullptr;
    }
    // Until Create is called the object belongs to this method, so one of the wrong kind has to be
    // deleted here.
    if (!object->IsKindOf(FW_RUNTIME_CLASS(CFwWnd))) {
        delete object;
        return nullptr;
    }
    auto* view = static_cast<CFwWnd*>(object);
    // A view that fails deletes itself in PostNcDestroy.
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CFwRect(0, 0, 0, 0), this, id, context)) {
        return nullptr;
    }
    return view;
}

// ---------------------------------------------------------------------------
// Layout

HWND CFwFrameWnd::GetLayoutClient() const {
    return ::GetDlgItem(m_hWnd, FW_IDW_PANE_FIRST);
}

// Passes one layout record from window to window by WM_SIZEPARENT; what is left of layout.rect at
// the end goes to the client pane. With query set there is no deferred move list and the client
// stays where it is, so only leftOver carries the result.
void CFwFrameWnd::RepositionBars(const RECT& client, RECT* leftOver, BOOL query) {
    FwSizeParentLayout layout{};
    layout.bStretch = TRUE;
    layout.rect = client;
    // The 8 is only a first estimate; the list grows when more windows are added.
    layout.hdwp = query ? nullptr : ::BeginDeferWindowPos(8);
    HWND clientWnd = GetLayoutClient();
    std::vector<HWND> done;
    // Bars in the order they were made, then other children that take part.
    for (CFwControlBar* bar : m_listControlBars) {
        // Bars inside a dock bar or a mini frame have another parent and are left to that parent.
        if (bar->m_hWnd && ::GetParent(bar->m_hWnd) == m_hWnd) {
            ::SendMessageW(bar->m_hWnd, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
            done.push_back(bar->m_hWnd);
        }
    }
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // The done list keeps a registered bar from being asked twice, which would let it take its
        // space a second time. Children without a framework object are not asked.
        if (child != clientWnd && std::find(done.begin(), done.end(), child) == done.end() &&
            CFwWnd::FromHandlePermanent(child)) {
            ::SendMessageW(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
        }
    }
    if (leftOver) {
        *leftOver = layout.rect;
    }
    if (!query) {
        if (clientWnd && layout.hdwp) {
            // DeferWindowPos may return a different handle, or null on failure, so the result
            // replaces the old one and is tested again before the list is ended.
            layout.hdwp = ::DeferWindowPos(layout.hdwp, clientWnd, nullptr, layout.rect.left, layout.rect.top,
                                           std::max(0L, layout.rect.right - layout.rect.left),
                                           std::max(0L, layout.rect.bottom - layout.rect.top),
                                           SWP_NOACTIVATE | SWP_NOZORDER);
        }
        if (layout.hdwp) {
            ::EndDeferWindowPos(layout.hdwp);
        }
    }
}

void CFwFrameWnd::RecalcLayout(BOOL) {
    // Moving children can lead back here through their messages; the flag ends such a nested call.
    if (m_bInRecalcLayout || !m_hWnd) {
        return;
    }
    m_bInRecalcLayout = TRUE;
    // Cleared before the work, so a request raised during the layout remains for the next idle
    // pass.
    m_nIdleFlags &= ~static_cast<UINT>(FW_IDLE_LAYOUT | FW_IDLE_NOTIFY);
    CFwRect client;
    GetClientRect(&client);
    RepositionBars(client, nullptr);
    m_bInRecalcLayout = FALSE;
}

void CFwFrameWnd::OnSize(UINT type, int, int) {
    Default();
    // A minimized frame has no useful client area, so the bars keep their last arrangement.
    if (type != SIZE_MINIMIZED) {
        RecalcLayout();
    }
}

LRESULT CFwFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
    if (m_nIdleFlags & FW_IDLE_LAYOUT) {
        RecalcLayout((m_nIdleFlags & FW_IDLE_NOTIFY) != 0);
    }
    if (m_nIdleFlags & FW_IDLE_TITLE) {
        // Cleared first, so a title request made during the update is not lost.
        m_nIdleFlags &= ~static_cast<UINT>(FW_IDLE_TITLE);
        OnUpdateFrameTitle(TRUE);
    }
    // Floating bars live in their own top-level windows: the loop does not reach them.
    std::vector<CFwControlBar*> bars = m_listControlBars;
    // Walks a copy, because a handler of the message may add or remove bars.
    for (CFwControlBar* bar : bars) {
        if (bar->m_hWnd && bar->IsFloating() && ::IsWindowVisible(bar->m_hWnd)) {
            ::SendMessageW(bar->m_hWnd, WM_IDLEUPDATECMDUI, wParam, 0);
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Control bars

void CFwFrameWnd::AddControlBar(CFwControlBar* bar) {
    // Adding a bar twice has no effect; a second entry would have it asked twice in
    // RepositionBars.
    if (std::find(m_listControlBars.begin(), m_listControlBars.end(), bar) == m_listControlBars.end()) {
        m_listControlBars.push_back(bar);
    }
}

void CFwFrameWnd::RemoveControlBar(CFwControlBar* bar) {
    // std::remove keeps the order of the other bars, and that order decides who takes layout space
    // first.
    m_listControlBars.erase(std::remove(m_listControlBars.begin(), m_listControlBars.end(), bar),
                            m_listControlBars.end());
}

// Bars whose window does not exist yet, or no longer exists, are skipped. The result may be a dock
// bar as well as an ordinary bar.
CFwControlBar* CFwFrameWnd::GetControlBar(UINT id) const {
    for (CFwControlBar* bar : m_listControlBars) {
        if (bar->m_hWnd && static_cast<UINT>(::GetDlgCtrlID(bar->m_hWnd)) == id) {
            return bar;
        }
    }
    return nullptr;
}

void CFwFrameWnd::ShowControlBar(CFwControlBar* bar, BOOL show, BOOL delay) {
    if (!bar || !bar->m_hWnd) {
        return;
    }
    bar->SetWindowPos(static_cast<HWND>(nullptr), 0, 0, 0, 0,
                      SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE |
                          (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    // A floating bar takes no space in this frame, so only its mini frame is laid out and then
    // shown or hidden.
    if (bar->IsFloating()) {
        if (CFwFrameWnd* mini = bar->GetMiniFrame()) {
            mini->RecalcLayout();
            mini->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
        }
        return;
    }
    if (delay) {
        DelayRecalcLayout();
    } else {
        RecalcLayout();
    }
}

// May be called again: a side that already has its dock bar is skipped. Top and left together, for
// example, create at most two dock bars.
void CFwFrameWnd::EnableDocking(DWORD sides) {
    m_pFloatingFrameClass = FW_RUNTIME_CLASS(CFwMiniDockFrameWnd);
    for (const auto& side : kDockSides) {
        if ((sides & side.align) && !GetControlBar(side.id)) {
            auto* dock = new CFwDockBar(FALSE);
            dock->m_bAutoDelete = TRUE;
            if (!dock->Create(this, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | side.align,
                              side.id)) {
                delete dock;
            }
        }
    }
}

void CFwFrameWnd::DockControlBar(CFwControlBar* bar, UINT dockBarId, const RECT* rect) {
    if (!bar || !bar->m_hWnd) {
        return;
    }
    CFwDockBar* dock = nullptr;
    if (dockBarId) {
        dock = static_cast<CFwDockBar*>(GetControlBar(dockBarId));
    } else {
        // Without an id the first side wins that the bar allows and that has a dock bar, in the
        // order top, bottom, left, right. A bar that allows bottom and left, in a frame with only
        // a left dock bar, goes left.
        for (const auto& side : kDockSides) {
            if (!dock && (bar->m_dwDockStyle & side.align)) {
                dock = static_cast<CFwDockBar*>(GetControlBar(side.id));
            }
        }
    }
    // The id may belong to an ordinary bar, so the kind is checked before the pointer is used as a
    // dock bar.
    if (!dock || !dock->IsDockBar()) {
        return;
    }
    dock->DockControlBar(bar, rect);
}

void CFwFrameWnd::FloatControlBar(CFwControlBar* bar, POINT screenPoint, DWORD style) {
    if (!bar || !bar->m_hWnd) {
        return;
    }
    // A bar that already floats keeps its mini frame and is only moved.
    CFwFrameWnd* mini = bar->IsFloating() ? bar->GetMiniFrame() : nullptr;
    if (!mini) {
        // Before EnableDocking has run there is no class set, so the standard mini frame is used.
        const CFwRuntimeClass* cls =
            m_pFloatingFrameClass ? m_pFloatingFrameClass : FW_RUNTIME_CLASS(CFwMiniDockFrameWnd);
        CFwObject* object = cls->CreateObject();
        if (!object || !object->IsKindOf(FW_RUNTIME_CLASS(CFwMiniDockFrameWnd))) {
            delete object;
            return;
        }
        auto* frame = static_cast<CFwMiniDockFrameWnd*>(object);
        if (!frame->Create(this, style)) {
            return;  // deleted by its PostNcDestroy
        }
        frame->m_wndDockBar.DockControlBar(bar, nullptr);
        mini = frame;
    }
    mini->SetWindowPos(static_cast<HWND>(nullptr), screenPoint.x, screenPoint.y, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    mini->RecalcLayout();
    if (::IsWindowVisible(bar->m_hWnd)) {
        mini->ShowWindow(SW_SHOWNA);
    }
    // Closes the gap the bar may have left in this frame.
    RecalcLayout();
}

// Returns the first allowed dock bar that the rectangle touches, in the order of kDockSides, so at
// a corner top or bottom wins over left or right.
CFwDockBar* CFwFrameWnd::CanDockAt(const RECT& screenRect, DWORD allowed) const {
    for (const auto& side : kDockSides) {
        if (!(allowed & side.align)) {
            continue;
        }
        CFwControlBar* bar = GetControlBar(side.id);
        if (!bar || !bar->IsDockBar()) {
            continue;
        }
        CFwRect dockRect;
        bar->GetWindowRect(&dockRect);
        // An empty dock bar still takes bars dropped on its edge of the frame.
        if (dockRect.Width() == 0) {
            dockRect.InflateRect(4, 0);
        }
        if (dockRect.Height() == 0) {
            // An empty top dock bar at y = 50 becomes the strip from 46 to 54, which a dragged
            // rectangle can meet.
            dockRect.InflateRect(0, 4);
        }
        CFwRect overlap;
        if (overlap.IntersectRect(&dockRect, &screenRect)) {
            return static_cast<CFwDockBar*>(bar);
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Views, documents and titles

void CFwFrameWnd::SetActiveView(CFwView* view, BOOL notify) {
    CFwView* old = m_pViewActive;
    if (view == old) {
        return;
    }
    // While the old view is being told, the frame has no active view, so code called from there
    // does not take the old one for active. The new view is set before it is told.
    m_pViewActive = nullptr;
    if (notify && old) {
        old->OnActivateView(FALSE, view, old);
    }
    m_pViewActive = view;
    if (notify && view) {
        view->OnActivateView(TRUE, view, old);
    }
}

CFwDocument* CFwFrameWnd::GetActiveDocument() {
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFwFrameWnd::InitialUpdateFrame(CFwDocument*, BOOL makeVisible) {
    CFwView* view = nullptr;
    // Picks the pane only when no view is active yet. It is set silently, because the view should
    // hear of its activation only after the initial update and after the frame is shown.
    if (!m_pViewActive) {
        CFwWnd* pane = CFwWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, FW_IDW_PANE_FIRST));
        if (pane && pane->IsKindOf(FW_RUNTIME_CLASS(CFwView))) {
            view = static_cast<CFwView*>(pane);
            SetActiveView(view, FALSE);
        }
    }
    if (makeVisible) {
        // Sent before ActivateFrame so that the views are ready when the window appears. With
        // makeVisible FALSE this method sends no initial update.
        SendToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
        ActivateFrame();
        if (view) {
            view->OnActivateView(TRUE, view, view);
        }
    }
    OnUpdateFrameTitle(TRUE);
}

void CFwFrameWnd::ActivateFrame(int showCmd) {
    if (showCmd == -1) {
        // -1 leaves the choice to the window's state: hidden is shown normally, minimized is
        // restored, and otherwise the present size is kept.
        showCmd = !IsWindowVisible() ? SW_SHOWNORMAL : (IsIconic() ? SW_RESTORE : SW_SHOW);
    }
    ShowWindow(showCmd);
    if (!(GetStyle() & WS_CHILD)) {
        ::BringWindowToTop(m_hWnd);
    }
}

void CFwFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
    if (!(m_dwFrameStyle & FWS_ADDTOTITLE)) {
        return;  // the frame keeps the title its owner sets
    }
    CFwDocument* doc = GetActiveDocument();
    UpdateFrameTitleForDocument(addToTitle && doc ? doc->GetTitle().GetString() : nullptr);
}

void CFwFrameWnd::UpdateFrameTitleForDocument(const char* docName) {
    // "App" with document "Doc1" gives "App - Doc1". Without a document the title is "App", and an
    // empty frame title gives just "Doc1".
    CString title = m_strTitle;
    if (docName && *docName) {
        if (!title.IsEmpty()) {
            title += " - ";
        }
        title += docName;
    }
    CString current;
    GetWindowText(current);
    // Setting the same text again would make the caption repaint for nothing.
    if (current.Compare(title) != 0) {
        SetWindowText(title);
    }
}

// ---------------------------------------------------------------------------
// Status text

void CFwFrameWnd::GetMessageString(UINT id, CString& text) const {
    // The first part of a command's string is the status text; OnToolTipText uses the second.
    text = SubString(LoadFullString(id), 0);
}

CFwWnd* CFwFrameWnd::GetMessageBar() {
    HWND bar = ::GetDlgItem(m_hWnd, FW_IDW_STATUS_BAR);
    return bar ? CFwWnd::FromHandle(bar) : nullptr;
}

// Text in lParam goes before the string named by wParam, and with both zero the bar is cleared.
// The previous id is returned so that the sender can put it back. The ids are recorded even
// without a status bar, because OnCommandHelp reads m_nIDTracking.
LRESULT CFwFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
    const UINT previous = m_nIDLastMessage;
    m_nIDLastMessage = static_cast<UINT>(wParam);
    m_nIDTracking = static_cast<UINT>(wParam);
    if (CFwWnd* bar = GetMessageBar()) {
        CString text;
        if (lParam) {
            text = reinterpret_cast<const char*>(lParam);
        } else if (wParam) {
            GetMessageString(static_cast<UINT>(wParam), text);
        }
        bar->SetWindowText(text);
    }
    return previous;
}

LRESULT CFwFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam) {
    // Sent as a message and not called directly, so a derived frame's own handler for it takes
    // part.
    return SendMessage(WM_SETMESSAGESTRING, wParam, lParam);
}

LRESULT CFwFrameWnd::OnMenuSelect(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT flags = HIWORD(wParam);
    // Must be tested first: 0xFFFF also contains the separator and pop-up bits.
    if (flags == 0xFFFF && lParam == 0) {
        SendMessage(WM_SETMESSAGESTRING, FW_IDS_IDLEMESSAGE);  // the menu closed
    } else if (flags & (MF_SEPARATOR | MF_POPUP)) {
        // For a pop-up the low word is a position and not a command id, so it must not be looked
        // up as a string.
        SendMessage(WM_SETMESSAGESTRING, 0);
    } else {
        SendMessage(WM_SETMESSAGESTRING, id);
    }
    return 0;
}

BOOL CFwFrameWnd::OnToolTipText(UINT, NMHDR* header, LRESULT* result) {
    UINT_PTR id = header->idFrom;
    UINT flags = header->code == TTN_NEEDTEXTA ? reinterpret_cast<NMTTDISPINFOA*>(header)->uFlags
                                                : reinterpret_cast<NMTTDISPINFOW*>(header)->uFlags;
    // With this flag idFrom holds the tool's window handle, and the command id is that window's
    // control id.
    if (flags & TTF_IDISHWND) {
        id = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(id)));
    }
    // String ids have 16 bits; a larger value cannot name one.
    if (id == 0 || id > 0xFFFF) {
        return FALSE;
    }
    // Without a string of its own the request goes on: the frames of an MDI
    // frame are asked before it, and it may know the text another way.
    const CString full = LoadFullString(static_cast<UINT>(id));
    if (full.IsEmpty()) {
        return FALSE;
    }
    // A string without a second part gives an empty tip, yet the request still counts as answered.
    CString tip = SubString(full, 1);
    if (header->code == TTN_NEEDTEXTA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
        ::lstrcpynA(info->szText, tip, static_cast<int>(sizeof info->szText));
    } else {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        // The wide limit counts characters, not bytes, hence the division.
        FwAnsiToWide(info->szText, tip, static_cast<int>(sizeof info->szText / sizeof info->szText[0]));
    }
    *result = 0;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Menus

void CFwFrameWnd::OnInitMenuPopup(HMENU menu, UINT, BOOL sysMenu) {
    if (sysMenu) {
        Default();
        return;
    }
    CFwCmdUI state;
    state.m_pMenu = CFwMenu::FromHandle(menu);
    const int count = ::GetMenuItemCount(menu);
    // GetMenuItemCount gives -1 for a bad menu; the limit then becomes 0 and the loop does not
    // run.
    state.m_nIndexMax = count < 0 ? 0 : static_cast<UINT>(count);
    for (int i = 0; i < count; ++i) {
        UINT id = ::GetMenuItemID(menu, i);
        HMENU popup = nullptr;
        if (id == static_cast<UINT>(-1)) {
            // A pop-up asks with its first item's command, so that a pop-up
            // that stands for a command (an object's verbs) is made afresh.
            popup = ::GetSubMenu(menu, i);
            // An empty pop-up, or one whose first item is itself a pop-up, has no command to ask
            // with, so its id becomes 0 and it is skipped.
            id = popup ? ::GetMenuItemID(popup, 0) : 0;
            if (id == static_cast<UINT>(-1))
                id = 0;
        }
        if (id == 0) {
            continue;  // separators
        }
        state.m_nID = id;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_pSubMenu = popup ? CFwMenu::FromHandle(popup) : nullptr;
        // One state object serves all items, so what the last item's handler left in it is reset.
        state.m_bEnableChanged = FALSE;
        state.m_bContinueRouting = FALSE;
        // The second argument is never TRUE for a pop-up or for ids from 0xF000 on, the range of
        // system commands such as SC_CLOSE (0xF060).
        state.DoUpdate(this, !popup && m_bAutoMenuEnable && id < 0xF000);
    }
}

// ---------------------------------------------------------------------------
// Help

DWORD_PTR CFwFrameWnd::HelpContextAt(HWND start, POINT screenPoint) {
    HWND hwnd = start;
    // Goes down to the innermost visible child under the point. The second loop then climbs from
    // there, converting the point anew for each window, and the first non-zero answer wins; 0
    // means that none had a context.
    while (hwnd) {
        POINT client = screenPoint;
        ::ScreenToClient(hwnd, &client);
        HWND child = ::ChildWindowFromPointEx(hwnd, client, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (!child || child == hwnd) {
            break;
        }
        hwnd = child;
    }
    for (; hwnd; hwnd = ::GetParent(hwnd)) {
        POINT client = screenPoint;
        ::ScreenToClient(hwnd, &client);
        LRESULT context = ::SendMessageW(hwnd, WM_HELPHITTEST, 0, MAKELPARAM(client.x, client.y));
        if (context) {
            return static_cast<DWORD_PTR>(context);
        }
    }
    return 0;
}

void CFwFrameWnd::ExitHelpMode() {
    if (m_bHelpMode) {
        // The flag is cleared before the message is posted. RunHelpMode looks at it only when a
        // message arrives, so the post is what wakes it.
        m_bHelpMode = FALSE;
        ::PostMessageW(m_hWnd, WM_CANCELMODE, 0, 0);  // ends a waiting help loop
    }
}

BOOL CFwFrameWnd::RunHelpMode(DWORD_PTR* context) {
    m_bHelpMode = TRUE;
    const BOOL clicked = FwTrackMouse(m_hWnd, [&](const MSG& msg, POINT pt) {
        if (!m_bHelpMode) {
            return FwTrackStep::Cancel;  // ExitHelpMode was called
        }
        // A left press in either the client or the non-client area chooses the target; other
        // messages leave the loop waiting.
        if (msg.message != WM_LBUTTONDOWN && msg.message != WM_NCLBUTTONDOWN) {
            return FwTrackStep::Continue;
        }
        ::ClientToScreen(m_hWnd, &pt);
        *context = HelpContextAt(msg.hwnd, pt);
        return FwTrackStep::Done;
    });
    // Cleared on either outcome, or OnContextHelp would refuse the next request.
    m_bHelpMode = FALSE;
    return clicked;
}

void CFwFrameWnd::OnContextHelp() {
    if (m_bHelpMode) {
        return;
    }
    DWORD_PTR context = 0;
    // When the loop is cancelled no help opens. A click on something without a context opens the
    // help finder.
    if (RunHelpMode(&context)) {
        if (context) {
            WinHelp(context, HELP_CONTEXT);
        } else {
            WinHelp(0, HELP_FINDER);
        }
    }
}

void CFwFrameWnd::OnHelp() {
    // The focus window and its parents may answer for themselves.
    for (HWND hwnd = ::GetFocus(); hwnd && hwnd != m_hWnd && ::IsChild(m_hWnd, hwnd); hwnd = ::GetParent(hwnd)) {
        if (::SendMessageW(hwnd, WM_COMMANDHELP, 0, 0)) {
            return;
        }
    }
    // Reached when no window from the focus up to the frame answered with non-zero. The lParam of
    // 0 makes OnCommandHelp choose the context itself.
    SendMessage(WM_COMMANDHELP, 0, 0);
}

void CFwFrameWnd::OnHelpFinder() {
    WinHelp(0, HELP_FINDER);
}

LRESULT CFwFrameWnd::OnCommandHelp(WPARAM, LPARAM lParam) {
    DWORD_PTR context = static_cast<DWORD_PTR>(lParam);
    if (!context) {
        // The two offsets keep command and frame contexts apart: tracked command 0x8001 gives
        // 0x18001, and frame resource 128 gives 0x20080. The idle message is not a command, so it
        // falls through to the frame.
        if (m_nIDTracking && m_nIDTracking != FW_IDS_IDLEMESSAGE) {
            context = 0x10000 + m_nIDTracking;  // help on the command being tracked
        } else if (m_nIDHelp) {
            context = 0x20000 + m_nIDHelp;      // help on the frame itself
        }
    }
    if (context) {
        WinHelp(context, HELP_CONTEXT);
    } else {
        WinHelp(0, HELP_FINDER);
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// Modal state, routing, close and destroy

void CFwFrameWnd::BeginModalState() {
    // Calls nest, and only the outermost one disables windows. Each call needs its EndModalState.
    if (m_nModalCount++ > 0) {
        return;
    }
    std::vector<HWND> owned;
    OwnedWindows search{m_hWnd, &owned};
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectOwned, reinterpret_cast<LPARAM>(&search));
    owned.insert(owned.begin(), m_hWnd);
    for (HWND hwnd : owned) {
        // Windows that are already disabled are not recorded, so EndModalState will not enable
        // them by mistake. An owned window can stay enabled by answering WM_DISABLEMODAL with
        // non-zero; the frame itself is not asked.
        if (::IsWindowEnabled(hwnd) && (hwnd == m_hWnd || !::SendMessageW(hwnd, WM_DISABLEMODAL, 0, 0))) {
            ::EnableWindow(hwnd, FALSE);
            m_modalDisabled.push_back(hwnd);
        }
    }
}

void CFwFrameWnd::EndModalState() {
    // A call without a matching BeginModalState is ignored, which keeps the unsigned count from
    // wrapping.
    if (m_nModalCount == 0 || --m_nModalCount > 0) {
        return;
    }
    for (HWND hwnd : m_modalDisabled) {
        // A recorded window may have been destroyed during the modal state.
        if (::IsWindow(hwnd)) {
            ::EnableWindow(hwnd, TRUE);
        }
    }
    m_modalDisabled.clear();
}

BOOL CFwFrameWnd::PreTranslateMessage(MSG* msg) {
    if (CFwWnd::PreTranslateMessage(msg)) {
        return TRUE;
    }
    // The accelerator table is tried only after the base class has declined the message, and only
    // for keyboard messages.
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && m_hAccelTable) {
        return ::TranslateAcceleratorW(m_hWnd, m_hAccelTable, msg) != 0;
    }
    return FALSE;
}

// A command goes to the active view, then the frame, then the application, and stops at the first
// that handles it. A view can therefore take over a command that the frame also handles.
BOOL CFwFrameWnd::OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) {
    if (m_pViewActive && m_pViewActive->OnCmdMsg(id, code, extra, info)) {
        return TRUE;
    }
    if (CFwWnd::OnCmdMsg(id, code, extra, info)) {
        return TRUE;
    }
    CFwWinApp* app = FwGetApp();
    return app && app->OnCmdMsg(id, code, extra, info);
}

void CFwFrameWnd::OnSetFocus(HWND) {
    // The frame passes the keyboard focus on, so that keys reach the view after the frame is
    // activated.
    if (m_pViewActive && m_pViewActive->m_hWnd) {
        m_pViewActive->SetFocus();
    } else {
        Default();
    }
}

void CFwFrameWnd::OnClose() {
    CFwDocument* doc = GetActiveDocument();
    // The document may refuse, which leaves the frame open.
    if (doc && !doc->CanCloseFrame(this)) {
        return;
    }
    CFwWinApp* app = FwGetApp();
    if (app && app->m_pMainWnd == this) {
        // All templates are asked before a document is closed, so a refusal at any point leaves
        // them all open.
        for (int i = 0; i < app->GetTemplateCount(); ++i) {
            if (!app->GetTemplateAt(i)->SaveAllModified()) {
                return;
            }
        }
        for (int i = 0; i < app->GetTemplateCount(); ++i) {
            app->GetTemplateAt(i)->CloseAllDocuments(FALSE);
        }
        if (!::IsWindow(m_hWnd)) {
            return;
        }
    } else if (doc && doc->m_bAutoDelete && doc->CountFramesOf() <= 1) {
        doc->OnCloseDocument();  // destroys this frame with the document's views
        return;
    }
    DestroyWindow();
}

// Only the main frame asks about unsaved documents. One refusal returns FALSE, which objects to
// ending the session; nothing is closed here.
LRESULT CFwFrameWnd::OnQueryEndSession(WPARAM, LPARAM) {
    CFwWinApp* app = FwGetApp();
    if (app && app->m_pMainWnd == this) {
        for (int i = 0; i < app->GetTemplateCount(); ++i) {
            if (!app->GetTemplateAt(i)->SaveAllModified()) {
                return FALSE;
            }
        }
    }
    return TRUE;
}

void CFwFrameWnd::OnDestroy() {
    // Floating bars live in owned windows of this frame.
    std::vector<CFwControlBar*> bars = m_listControlBars;
    // Walks a copy, since destroying a mini frame can change the list of bars.
    for (CFwControlBar* bar : bars) {
        if (bar->m_hWnd && bar->IsFloating()) {
            if (CFwFrameWnd* mini = bar->GetMiniFrame()) {
                mini->DestroyWindow();
            }
        }
    }
    if (!(GetStyle() & WS_CHILD)) {
        // The system destroys the menu attached to the window: keep the ones we did not load.
        HMENU current = ::GetMenu(m_hWnd);
        if (current && current != m_hMenuLoaded) {
            ::SetMenu(m_hWnd, nullptr);
        }
        // When another menu is attached, the system will not destroy the loaded one with the
        // window, so it is destroyed here. If the loaded menu is still attached, it is left to the
        // system.
        if (m_hMenuLoaded && current != m_hMenuLoaded && ::IsMenu(m_hMenuLoaded)) {
            ::DestroyMenu(m_hMenuLoaded);
        }
        m_hMenuLoaded = nullptr;
    }
    if (m_pViewActive) {
        // Cleared silently, since the view's window goes down with the frame and must not be
        // reached through it afterwards.
        SetActiveView(nullptr, FALSE);
    }
    Default();
}

void CFwFrameWnd::PostNcDestroy() {
    // Frames must therefore be created with new, and must not be used once their window has been
    // destroyed.
    delete this;
}
