#pragma once
// CPaneWnd: a pane of the window table whose subsystem is not built yet.
// A view that paints its name and "(準備中)", so the screen says what
// belongs there. Created by id through the window table like a real pane.
#include <windows.h>

#include "services/panes/ScreenManager.h"
#include "framework/FwView.h"

class CPaneWnd : public CFwView, public CScreenPane {
    FW_DECLARE_DYNCREATE(CPaneWnd)
public:
    CPaneWnd();
    ~CPaneWnd() override;

    void OnScreenChange(int event, std::intptr_t data) override;
    CFwWnd* GetPaneWindow() override { return this; }

    int m_nId = -1;  // set by the creator before the window exists
    int m_nChangesSeen = 0;
    int m_nLastEvent = 0;

protected:
    FW_DECLARE_MESSAGE_MAP()
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void PaintView(HDC dc) override;
    BOOL OnEraseBkgnd(HDC dc);
};

// Registers a pane window class of that name (once; false on failure).
bool RegisterPaneWindowClass(const char* name);

// The name shown in an empty pane, by pane id.
const wchar_t* PaneLabel(int id);
