#pragma once
// CQNDIBLabelProxy: a dialog's typed access to a "QNDIBLabel10"; 0 when the
// window is not one.
#include "uilib/controls/QxControlProxy.h"

class CQNDIBLabelProxy : public CQxControlProxy {
public:
    BOOL SetDib(WORD id, BOOL redraw);
    // The label's style byte (0-255), reflected in the window style.
    void SetStyleBits(DWORD bits, BOOL redraw);
};
