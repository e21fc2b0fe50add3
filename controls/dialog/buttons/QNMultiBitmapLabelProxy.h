#pragma once
// CQNMultiBitmapLabelProxy: a dialog's typed access to a
// "QNMultiBitmapLabel10"; 0 (or nothing) when the window is not one.
#include "uilib/controls/QxControlProxy.h"

class CQNMultiBitmapLabelProxy : public CQxControlProxy {
public:
    // owned: the label deletes the bitmap. FALSE when nothing was added.
    BOOL AddBitmapHandle(HBITMAP bitmap, BOOL redraw, BOOL owned);
    BOOL AddBitmapResource(WORD id, BOOL redraw);
    // 1 .. count; other values are ignored.
    void SetCurrentBitmap(int index, BOOL redraw);
};
