#pragma once
// CQxDockBar: the strip along one side of the frame that holds docked bars in
// rows. A bar keeps the place along its row it was dropped at, is moved back
// when it would run past the frame's edge, and (unless wrapping is on) stays
// in its row even when pushed out of sight. Draws its borders and background
// in its own colours when it has them.
#include "framework/FwDockBar.h"

class CQxDockBar : public CFwDockBar {
    FW_DECLARE_DYNAMIC(CQxDockBar)
public:
    // Flag bit 0: bars that run past the dock's end are not wrapped to a new row.
    static constexpr DWORD kNoWrap = 0x1;

    explicit CQxDockBar(BOOL floating = FALSE);

    CFwSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    void DrawBorders(HDC dc, RECT& rect) override;

    DWORD m_dwFlags = kNoWrap;
    // Each CLR_INVALID: the framework's colours (and no background of its own).
    COLORREF m_clrBackground = CLR_INVALID;
    COLORREF m_clrDark = CLR_INVALID;
    COLORREF m_clrHighlight = CLR_INVALID;
    COLORREF m_clrFrame = CLR_INVALID;

protected:
    FW_DECLARE_MESSAGE_MAP()
    LRESULT OnEraseDock(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcPaintDock(WPARAM wParam, LPARAM lParam);
};
