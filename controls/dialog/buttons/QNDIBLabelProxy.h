#pragma once
// CQNDIBLabelProxy: a dialog's typed access to a "QNDIBLabel10"; 0 when the
// window is not one.
#include "uilib/controls/QxControlProxy.h"

class CQNDIBLabelProxy : public CQxControlProxy {
public:
    BOOL SetDib(WORD id, BOOL redraw);
};
