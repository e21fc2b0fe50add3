#pragma once
// CSpltRowFrame: the card window (template 111): a static splitter of one
// row and two columns whose panes start as placeholder views.
#include <windows.h>

#include "app/documents/ViewExSplitWnd.h"
#include "framework/FwMDIFrameWnd.h"

class CSpltRowFrame : public CFwMDIChildWnd {
    FW_DECLARE_DYNCREATE(CSpltRowFrame)
public:
    CSpltRowFrame();
    ~CSpltRowFrame() override;

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL OnCreateClient(CREATESTRUCTA* cs, CFwCreateContext* context) override;

    CViewExSplitWnd m_wndSplitter;
};
