#pragma once
// CFwScrollView: a view over a logical area larger than its window; the
// scroll bars appear only when the window is smaller than the area.
#include "framework/FwView.h"

class CFwScrollView : public CFwView {
    FW_DECLARE_DYNAMIC(CFwScrollView)
public:
    CFwScrollView();

    // Sizes in logical units of mapMode; page and line 0 take a tenth and a
    // hundredth of the total.
    void SetScrollSizes(int mapMode, SIZE total, SIZE page = CFwSize(), SIZE line = CFwSize());
    CFwSize GetTotalSize() const { return m_totalLog; }
    CFwSize GetTotalDeviceSize() const { return m_totalDev; }
    int GetMapMode() const { return m_nMapMode; }
    CFwPoint GetScrollPosition() const;
    void ScrollToPosition(POINT devicePoint);
    // Sizes the parent frame so that the view shows the whole total; with
    // shrinkOnly the frame never grows.
    void FitParentToTotal(BOOL shrinkOnly = TRUE);
    // Shows, hides and sets the bars for the current client size.
    virtual void UpdateBars();

    void OnPrepareDC(HDC dc) override;

protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnSize(UINT type, int cx, int cy);
    void OnHScroll(UINT code, UINT pos, HWND bar);
    void OnVScroll(UINT code, UINT pos, HWND bar);
    BOOL OnMouseWheel(UINT flags, short delta, CFwPoint point);
    void OnScroll(int bar, UINT code);

    int m_nMapMode = 0;
    CFwSize m_totalLog;
    CFwSize m_totalDev;
    CFwSize m_pageDev;
    CFwSize m_lineDev;
    BOOL m_bInsideUpdate = FALSE;
};
