/*
 * Ties the list window's frame to the window table: a successful load enters it, and the
 * destructor takes it out again. Style bits are removed before the window is created, and whenever
 * it is shown without being maximised it is maximised. Destroying it also destroys the panes the
 * table still holds from kAddressCardPane up.
 */
#include "app/documents/ChildFrame.h"

#include <commctrl.h>

#include "services/panes/ScreenManager.h"

FW_IMPLEMENT_DYNCREATE(CChildFrame, CFwMDIChildWnd)

FW_BEGIN_MESSAGE_MAP(CChildFrame, CFwMDIChildWnd)
    FW_ON_WM_SHOWWINDOW()
    FW_ON_WM_DESTROY()
    FW_ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    FW_ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
FW_END_MESSAGE_MAP()

void StripChildFrameStyle(CREATESTRUCTA& cs, DWORD& frameStyle) {
    // The title bit is cleared both in the style of the window about to be made and in the frame's
    // own copy.
    cs.style &= ~static_cast<LONG>(WS_SYSMENU | FWS_ADDTOTITLE);
    frameStyle &= ~static_cast<DWORD>(FWS_ADDTOTITLE);
}

CChildFrame::CChildFrame() = default;

CChildFrame::~CChildFrame() {
    if (CScreenManager* table = GetScreenManager())
        table->ForgetWindow(this);
}

BOOL CChildFrame::LoadFrame(UINT resId, DWORD style, CFwWnd* parent, CFwCreateContext* context) {
    // A failed load has deleted this frame already.
    if (!CFwMDIChildWnd::LoadFrame(resId, style, parent, context))
        return FALSE;
    if (CScreenManager* table = GetScreenManager())
        table->SetChildFrame(CScreenManager::kListFrame, this);
    return TRUE;
}

BOOL CChildFrame::PreCreateWindow(CREATESTRUCTA& cs) {
    // Stripped first, so that the base class works with the reduced styles.
    StripChildFrameStyle(cs, m_dwFrameStyle);
    return CFwMDIChildWnd::PreCreateWindow(cs);
}

void CChildFrame::OnShowWindow(BOOL show, UINT) {
    Default();
    if (show && !IsZoomed())
        ShowWindow(SW_SHOWMAXIMIZED);
}

void CChildFrame::OnDestroy() {
    CFwMDIChildWnd::OnDestroy();
    // Panes moved into the card window are not children of this frame.
    if (CScreenManager* table = GetScreenManager()) {
        for (int id = CScreenManager::kPaneCount - 1; id >= CScreenManager::kAddressCardPane; --id) {
            // Ids without a pane or without a window are passed over.
            if (CFwWnd* pane = table->GetPaneWnd(id); pane && pane->m_hWnd)
                pane->DestroyWindow();
        }
    }
}

BOOL CChildFrame::OnToolTipText(UINT, NMHDR*, LRESULT*) { return FALSE; }
