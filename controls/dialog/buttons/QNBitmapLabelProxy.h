#pragma once
// CQNBitmapLabelProxy: a dialog's typed access to a "QNBitmapLabel10"; 0 (or
// null) when the window is not one.
#include "uilib/controls/QxControlProxy.h"

class CQNBitmapLabelProxy : public CQxControlProxy {
public:
    BOOL SetBitmap(WORD id, BOOL redraw);
    HBITMAP SetBitmapHandle(HBITMAP bitmap, BOOL redraw, BOOL owned);
};
