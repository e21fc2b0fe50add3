#pragma once
// CPaneWnd: a pane of the window table whose subsystem is not built yet.
// It shows its name so the screen says what belongs there.
#include <windows.h>

#include <string>

#include "app/ScreenManager.h"
#include "framework/FwWnd.h"

class CPaneWnd : public CFwWnd, public CScreenPane {
public:
    CPaneWnd(int id, const wchar_t* label);
    BOOL CreatePane(HWND parent);
    void OnScreenChange(int event, std::intptr_t data) override;

    int m_nId;
    int m_nChangesSeen = 0;
    int m_nLastEvent = 0;

protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnPaint();
    void PostNcDestroy() override;

private:
    std::wstring m_label;
};

// The name shown in an empty pane, by pane id.
const wchar_t* PaneLabel(int id);
