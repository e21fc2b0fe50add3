#pragma once
// CChildFrame: the list window, the child frame of the address-book list
// (template 109). It registers itself as child frame 0 of the window table,
// is always shown maximised and carries no system menu.
#include <windows.h>

#include "framework/FwMDIFrameWnd.h"

// The style every child frame of the program is created with: no system
// menu, and no document title added to the frame's title.
void StripChildFrameStyle(CREATESTRUCTA& cs, DWORD& frameStyle);

class CChildFrame : public CFwMDIChildWnd {
    FW_DECLARE_DYNCREATE(CChildFrame)
public:
    CChildFrame();
    ~CChildFrame() override;

    BOOL LoadFrame(UINT resId, DWORD style = WS_CHILD | WS_OVERLAPPEDWINDOW, CFwWnd* parent = nullptr,
                   CFwCreateContext* context = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;

protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnShowWindow(BOOL show, UINT status);
    void OnDestroy();
    // The list window gives no tool-tip texts of its own.
    BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
};
