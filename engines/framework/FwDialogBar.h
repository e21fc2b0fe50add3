#pragma once
// CFwDialogBar: a control bar made from a dialog template; its size is the
// template's, its controls update like the frame's commands.
#include "framework/FwControlBar.h"

class CFwDialogBar : public CFwControlBar {
    FW_DECLARE_DYNAMIC(CFwDialogBar)
public:
    CFwDialogBar();

    BOOL Create(CFwWnd* parent, UINT templateId, UINT barStyle, UINT id);
    CFwSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    void OnUpdateCmdUI(CFwFrameWnd* target, BOOL disableIfNoHandler) override;

    CFwSize m_sizeDefault;   // the template's size in pixels

protected:
    FW_DECLARE_MESSAGE_MAP()
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT ctlType);
};
