#pragma once
// CCardScroller: scrolls the card inside the window that holds it (the
// docked pane, or the floating card cut at the screen's bottom) with the
// window's own scroll bars, shown only while the card needs them.
#include <windows.h>

class CCardScroller {
public:
    void Attach(HWND holder, HWND card)
    {
        m_holder = holder;
        m_card = card;
    }
    // After the holder or the card changed size: the bars shown or hidden,
    // their ranges set and the card placed at the kept offsets.
    void LayOut();
    // WM_VSCROLL (SB_VERT) or WM_HSCROLL (SB_HORZ) with its request.
    void Scroll(int bar, int request);
    void ScrollTo(int x, int y);
    // Scrolls a control of the card fully into sight, its top-left first.
    void BringIntoView(HWND control);
    POINT Offset() const { return {m_offsetX, m_offsetY}; }

private:
    bool Ready() const { return m_holder && m_card && ::IsWindow(m_card); }

    HWND m_holder = nullptr;
    HWND m_card = nullptr;
    int m_offsetX = 0;
    int m_offsetY = 0;
    bool m_layingOut = false;
};
