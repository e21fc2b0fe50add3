#pragma once
// CSplt3wayFrame: a child frame of three panes: the left column of an outer
// splitter and two rows of an inner one in its right column. No template of
// the program uses it yet; its class is available to templates.
#include <windows.h>

#include "app/documents/Splt3wayInnerWnd.h"
#include "app/documents/ViewExSplitWnd.h"
#include "framework/FwMDIFrameWnd.h"

class CSplt3wayFrame : public CFwMDIChildWnd {
    FW_DECLARE_DYNCREATE(CSplt3wayFrame)
public:
    CSplt3wayFrame();

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL OnCreateClient(CREATESTRUCTA* cs, CFwCreateContext* context) override;

    CViewExSplitWnd m_wndSplitter;
    CSplt3wayInnerWnd m_wndInner;
};
