/*
 * Hosts a panel dialog inside a scrolling view and keeps its size in step with the pane. OnCreate
 * makes the panel through the derived class, OnSize stretches it and sets the scroll range, and
 * OnDestroy takes it down before the view's own clean-up. The size calculation is a free function
 * without window access, so it depends on its three arguments alone. m_panel is set only once the
 * panel's window exists, and the other methods take null as no panel yet.
 */
#include "services/panes/PanelForm.h"

#include <algorithm>

#include "services/panes/PaneWnd.h"

namespace {
constexpr char kFormClass[] = "PortacdPanelForm";
}  // namespace

FW_IMPLEMENT_DYNAMIC(CPanelForm, CFwScrollView)

FW_BEGIN_MESSAGE_MAP(CPanelForm, CFwScrollView)
    FW_ON_WM_CREATE()
    FW_ON_WM_SIZE()
    FW_ON_WM_DESTROY()
    FW_ON_WM_ERASEBKGND()
    FW_ON_MESSAGE(kMsgShownAgain, OnShownAgainMessage)
FW_END_MESSAGE_MAP()

SIZE PanelFormSize(SIZE room, SIZE minimum, SIZE bar) {
    // Room 300 x 200, minimum 290 x 250, bars of 17: the height needs a vertical bar, which leaves
    // 283 across, less than 290, so a horizontal bar comes too. The room left is 283 x 183 and the
    // result 290 x 250.
    bool across = minimum.cx > room.cx, down = minimum.cy > room.cy;
    // One bar takes room from the other direction.
    if (across && !down)
        down = minimum.cy > room.cy - bar.cy;
    if (down && !across)
        across = minimum.cx > room.cx - bar.cx;
    const SIZE left{room.cx - (down ? bar.cx : 0), room.cy - (across ? bar.cy : 0)};
    return {std::max(left.cx, minimum.cx), std::max(left.cy, minimum.cy)};
}

CPanelForm::CPanelForm(UINT panelTemplateId) : m_panelTemplateId(panelTemplateId) {}

CPanelForm::~CPanelForm() {
    if (CScreenManager* table = GetScreenManager())
        table->ForgetPane(this);
}

SIZE CPanelForm::GetPanelMinimumSize() const {
    return m_panel ? m_panel->GetCreatedClientSize() : SIZE{};
}

void CPanelForm::OnScreenChange(int, std::intptr_t) {}

BOOL CPanelForm::CreatePanelWindow(CW2Dialog& panel) {
    return panel.Create(m_panelTemplateId, this);
}

LRESULT CPanelForm::OnShownAgain() {
    return 1;
}

void CPanelForm::RepaintPanelItem(int id) const {
    if (!m_panel || !m_panel->m_hWnd)
        return;
    if (HWND item = ::GetDlgItem(m_panel->m_hWnd, id))
        ::RedrawWindow(item, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

BOOL CPanelForm::PreCreateWindow(CREATESTRUCTA& cs) {
    if (!RegisterPaneWindowClass(kFormClass))
        return FALSE;
    cs.lpszClass = kFormClass;
    // Keeps the form's background fill from painting over the panel, which would flicker.
    cs.style |= WS_CLIPCHILDREN;
    return CFwScrollView::PreCreateWindow(cs);
}

int CPanelForm::OnCreate(LPCREATESTRUCT cs) {
    if (CFwScrollView::OnCreate(cs) == -1)
        return -1;
    std::unique_ptr<CW2Dialog> panel = MakePanel();
    // On failure a window already made is destroyed before its object is freed, and -1 makes the
    // creation of the form fail.
    if (!panel || !CreatePanelWindow(*panel) || !panel->m_hWnd) {
        if (panel && panel->m_hWnd)
            panel->DestroyWindow();
        return -1;
    }
    m_panel = std::move(panel);
    ::ShowWindow(m_panel->m_hWnd, SW_SHOWNA);
    return 0;
}

void CPanelForm::OnSize(UINT type, int cx, int cy) {
    // Size messages can come while the form is being created, before there is a panel.
    if (m_panel && m_panel->m_hWnd) {
        RECT client{};
        GetClientRect(&client);
        // The pane's room without its bars decides: the bars come and go with
        // the size chosen here.
        const DWORD style = GetStyle();
        // The client area already lacks the bars now showing, so they are added back: a client
        // width of 283 beside a bar of 17 gives a room of 300.
        const SIZE room{client.right + ((style & WS_VSCROLL) ? ::GetSystemMetrics(SM_CXVSCROLL) : 0),
                        client.bottom + ((style & WS_HSCROLL) ? ::GetSystemMetrics(SM_CYHSCROLL) : 0)};
        const SIZE bar{::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CYHSCROLL)};
        const SIZE target = PanelFormSize(room, GetPanelMinimumSize(), bar);
        ::SetWindowPos(m_panel->m_hWnd, nullptr, 0, 0, target.cx, target.cy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetScrollSizes(MM_TEXT, target);
    }
    CFwScrollView::OnSize(type, cx, cy);
}

void CPanelForm::OnDestroy() {
    if (m_panel && m_panel->m_hWnd)
        m_panel->DestroyWindow();
    // Freed after its window is gone; from here GetPanel returns null and OnSize leaves the panel
    // alone.
    m_panel.reset();
    CFwScrollView::OnDestroy();
}

BOOL CPanelForm::OnEraseBkgnd(HDC dc) {
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    return TRUE;
}

LRESULT CPanelForm::OnShownAgainMessage(WPARAM, LPARAM) {
    return OnShownAgain();
}
