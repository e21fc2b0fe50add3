/*
 * Creates a frame with a splitter of two columns, the context's view at the left and a CDummyView
 * at the right, and has the screen manager forget the frame when it is destroyed.
 */
#include "app/documents/SpltRowFrame.h"

#include "app/documents/ChildFrame.h"
#include "app/documents/DummyView.h"
#include "services/panes/ScreenManager.h"

FW_IMPLEMENT_DYNCREATE(CSpltRowFrame, CFwMDIChildWnd)

CSpltRowFrame::CSpltRowFrame() = default;

CSpltRowFrame::~CSpltRowFrame() {
    if (CScreenManager* table = GetScreenManager())
        table->ForgetWindow(this);
}

BOOL CSpltRowFrame::PreCreateWindow(CREATESTRUCTA& cs) {
    StripChildFrameStyle(cs, m_dwFrameStyle);
    return CFwMDIChildWnd::PreCreateWindow(cs);
}

BOOL CSpltRowFrame::OnCreateClient(CREATESTRUCTA*, CFwCreateContext* context) {
    if (!context || !context->m_pNewViewClass)
        return FALSE;
    // The splitter window is the parent of both panes, so it comes first; the chain stops at the
    // first failure.
    return m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, CScreenManager::kFirstPaneId) &&
           m_wndSplitter.CreateView(0, 0, context->m_pNewViewClass, CFwSize(400, 200), context) &&
           m_wndSplitter.CreateView(0, 1, FW_RUNTIME_CLASS(CDummyView), CFwSize(0, 0), context);
}
