#pragma once
// CQxAliasWnd: a window object that stands for a window it does not own;
// deleting it only detaches the handle.
#include <windows.h>

#include "framework/FwWnd.h"

class CQxAliasWnd : public CFwWnd {
    FW_DECLARE_DYNAMIC(CQxAliasWnd)
public:
    CQxAliasWnd() = default;
    ~CQxAliasWnd() override;
    void BeginModalState() override;
    void EndModalState() override;
    // Makes the control object of the alias's kind over an existing window
    // and keeps the handle; 1 when done. A plain alias binds nothing.
    virtual BOOL AttachControl(HWND hwnd);
};
