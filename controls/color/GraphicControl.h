#pragma once
// CGraphicControl: what the pickers that only show a picture share (the
// line-style and hatching views, the display icon): no input method, a
// painting pass over the client area and the graphic accessible object.
#include <windows.h>

#include <memory>

#include "controls/color/DotCellsAccessible.h"
#include "uilib/controls/QxCustomControl.h"

class CGraphicControl : public CQxCustomControl {
    FW_DECLARE_DYNAMIC(CGraphicControl)
public:
    CGraphicControl();
    ~CGraphicControl() override;
    void PreSubclassWindow() override;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    virtual void Paint(HDC dc, const RECT& client) = 0;
    virtual std::unique_ptr<CGraphicAccessible> MakeAccessible();
    // A view takes no focus: a Tab key posted to itself lets the dialog move it on.
    void PassFocusOn();
    void Repaint(bool erase = false);

private:
    std::unique_ptr<CGraphicAccessible> m_accessible;
};
