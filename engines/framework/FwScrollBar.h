/*
 * Wraps a scroll bar that is a window of its own: the methods supply SB_CTL to the CFwWnd versions
 * or to the Win32 functions, so callers need not say which bar they mean.
 */
#pragma once
// CFwScrollBar: scroll-bar controls.
#include "framework/FwWnd.h"

class CFwScrollBar : public CFwWnd {
    FW_DECLARE_DYNAMIC(CFwScrollBar)
public:
    BOOL Create(DWORD style, const RECT& rect, CFwWnd* parent, UINT id) {
        return CFwWnd::Create("SCROLLBAR", nullptr, style, rect, parent, id);
    }
    BOOL SetScrollInfo(LPSCROLLINFO info, BOOL redraw = TRUE) { return CFwWnd::SetScrollInfo(SB_CTL, info, redraw); }
    BOOL GetScrollInfo(LPSCROLLINFO info, UINT mask = SIF_ALL) const { return CFwWnd::GetScrollInfo(SB_CTL, info, mask); }
    int SetScrollPos(int pos, BOOL redraw = TRUE) { return CFwWnd::SetScrollPos(SB_CTL, pos, redraw); }
    int GetScrollPos() const { return CFwWnd::GetScrollPos(SB_CTL); }
    void SetScrollRange(int minPos, int maxPos, BOOL redraw = TRUE) { CFwWnd::SetScrollRange(SB_CTL, minPos, maxPos, redraw); }
    // The leading :: is needed, as the plain name would find this method inside the class.
    BOOL EnableScrollBar(UINT arrows = ESB_ENABLE_BOTH) { return ::EnableScrollBar(m_hWnd, SB_CTL, arrows); }
    void ShowScrollBar(BOOL show = TRUE) { ::ShowScrollBar(m_hWnd, SB_CTL, show); }
};
