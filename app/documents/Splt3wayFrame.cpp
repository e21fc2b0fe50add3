/*
 * Builds a frame of three panes by nesting splitters: the outer one shows the context's view at
 * the left, and the inner one stands in for its right pane with two placeholder rows. The outer
 * splitter has to be created first because it is the inner one's parent.
 */
#include "app/documents/Splt3wayFrame.h"

#include "app/documents/ChildFrame.h"
#include "app/documents/DummyView.h"
#include "services/panes/ScreenManager.h"

FW_IMPLEMENT_DYNCREATE(CSplt3wayFrame, CFwMDIChildWnd)

CSplt3wayFrame::CSplt3wayFrame() = default;

BOOL CSplt3wayFrame::PreCreateWindow(CREATESTRUCTA& cs) {
    StripChildFrameStyle(cs, m_dwFrameStyle);
    return CFwMDIChildWnd::PreCreateWindow(cs);
}

BOOL CSplt3wayFrame::OnCreateClient(CREATESTRUCTA* cs, CFwCreateContext* context) {
    if (!context || !context->m_pNewViewClass)
        return FALSE;
    if (!m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, CScreenManager::kFirstPaneId) ||
        !m_wndSplitter.CreateView(0, 0, context->m_pNewViewClass, CFwSize(400, 480), context)) {
        return FALSE;
    }
    // The child id is that of the outer pane at row 0, column 1; by it the outer splitter finds
    // the inner one as its pane.
    if (!m_wndInner.CreateStatic(&m_wndSplitter, 2, 1, WS_CHILD | WS_VISIBLE | WS_BORDER,
                                 CFwSplitterWnd::PaneId(0, 1))) {
        return FALSE;
    }
    // The top row gets at least 100 pixels: cy 60 or a null cs gives 100, cy 700 gives 700.
    const int height = cs && cs->cy > 100 ? cs->cy : 100;
    return m_wndInner.CreateView(0, 0, FW_RUNTIME_CLASS(CDummyView), CFwSize(0, height), context) &&
           m_wndInner.CreateView(1, 0, FW_RUNTIME_CLASS(CDummyView), CFwSize(0, 0), context);
}
