#pragma once
// CQNBitmapButtonProxy: a dialog's typed access to a "QNBitmapButton10";
// every call answers 0 (or null) when the window is not one.
#include "uilib/controls/QxControlProxy.h"

class CQNBitmapButtonProxy : public CQxControlProxy {
public:
    BOOL SetButtonStyle(DWORD style, BOOL redraw);
    UINT GetState() const;
    int GetCheck() const;
    HBITMAP GetBitmap(int slot) const;
    BOOL SetBitmap(WORD id, int slot, BOOL redraw);
    BOOL SetBitmaps(WORD normal, WORD pressed, WORD focused, WORD disabled, BOOL redraw);
    BOOL SizeToContent(BOOL redraw);
    BOOL SetCheck(int check, BOOL redraw);
    HBITMAP SetBitmapHandle(HBITMAP bitmap, int slot, BOOL redraw, BOOL owned);
};
