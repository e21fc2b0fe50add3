#pragma once
// CFwMDIFrameWnd: the main frame with an MDI client between its bars.
// CFwMDIChildWnd: a frame inside the MDI client; activating it puts its
// document's menu (or the frame's default menu) on the main frame.
#include <windows.h>

#include "framework/FwFrameWnd.h"

class CFwMDIChildWnd;

// Window-list ids the MDI client gives its children in the window menu.
#define FW_IDM_FIRST_MDICHILD 0xFF00

class CFwMDIFrameWnd : public CFwFrameWnd {
    FW_DECLARE_DYNCREATE(CFwMDIFrameWnd)
public:
    CFwMDIFrameWnd();

    BOOL OnCreateClient(CREATESTRUCTA* cs, CFwCreateContext* context) override;
    // The MDI client; windowMenu gets the list of children.
    virtual BOOL CreateClient(CREATESTRUCTA* cs, HMENU windowMenu);
    HWND GetLayoutClient() const override { return m_hWndMDIClient; }
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    CFwFrameWnd* GetActiveFrame() override;
    CFwDocument* GetActiveDocument() override;
    void OnUpdateFrameTitle(BOOL addToTitle) override;

    // Active child (null when none); *maximized tells whether it is maximised.
    CFwMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
    void MDIActivate(CFwWnd* child);
    void MDINext();
    void MDICascade();
    void MDITile(UINT how = MDITILE_HORIZONTAL);
    void MDIMaximize(CFwWnd* child);
    void MDIRestore(CFwWnd* child);
    // Puts menu on the frame (with its window-list popup); the old one is returned.
    HMENU MDISetMenu(HMENU menu, HMENU windowMenu);
    // The frame's default menu (shown when no child brings its own).
    void SetFrameMenu(HMENU menu);
    // The popup that holds the window list: the one with window commands
    // (0xE130-0xE13F), else the last but one popup.
    virtual HMENU GetWindowMenuPopup(HMENU menuBar) const;
    // Shows the menu for the active child (alt) or the default menu.
    virtual void OnUpdateFrameMenu(HMENU alt);

    HWND m_hWndMDIClient = nullptr;

protected:
    FW_DECLARE_MESSAGE_MAP()
    // The MDI client is laid out with the bars; the default handling would
    // first stretch it over the whole frame, one more move and paint of it
    // at every size.
    void OnSize(UINT type, int cx, int cy);
};

class CFwMDIChildWnd : public CFwFrameWnd {
    FW_DECLARE_DYNCREATE(CFwMDIChildWnd)
public:
    CFwMDIChildWnd();

    // parent null: the application's main window (an MDI frame).
    BOOL LoadFrame(UINT resId, DWORD style = WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CFwWnd* parent = nullptr, CFwCreateContext* context = nullptr) override;
    virtual BOOL CreateChild(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CFwMDIFrameWnd* parent,
                             CFwCreateContext* context);
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL DestroyWindow() override;
    void ActivateFrame(int showCmd = -1) override;
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    CFwMDIFrameWnd* GetMDIFrame() const;
    void MDIActivate();
    void MDIDestroy();
    void MDIMaximize();
    void MDIRestore();
    // The menu this child shows on the frame (null: the frame's default).
    HMENU GetSharedMenu() const;

    HMENU m_hMenuShared = nullptr;

protected:
    FW_DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCT cs);
    LRESULT OnMDIActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMessageStringChild(WPARAM wParam, LPARAM lParam);
};
