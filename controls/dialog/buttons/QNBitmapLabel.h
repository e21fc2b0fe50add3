/*
 * Keeps one QxControlBitmap and hands it to the base through GetLabelBitmap, which CQNLabel asks
 * for whenever it paints. The setters replace the bitmap and the destructor releases it.
 */
#pragma once
// CQNBitmapLabel ("QNBitmapLabel10"): a label that shows one bitmap.
#include <windows.h>

#include "controls/dialog/buttons/ControlBitmap.h"
#include "controls/dialog/buttons/QNLabel.h"

class CQNBitmapLabel : public CQNLabel {
    FW_DECLARE_DYNAMIC(CQNBitmapLabel)
public:
    ~CQNBitmapLabel() override { m_bitmap.Release(); }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    BOOL SetBitmap(WORD id, BOOL redraw);
    HBITMAP SetBitmapHandle(HBITMAP bitmap, BOOL redraw, BOOL owned);
    void ReleaseBitmap() { m_bitmap.Release(); }
    HBITMAP GetLabelBitmap() const override { return m_bitmap.bitmap; }

private:
    QxControlBitmap m_bitmap;
};
