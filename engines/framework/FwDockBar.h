#pragma once
// CFwDockBar: the strip along one side of a frame (or inside a floating
// frame) that holds docked bars in rows. Slots hold bars in order; a null
// slot ends a row.
#include <vector>

#include "framework/FwControlBar.h"

#define FW_IDW_DOCKBAR_FLOAT 0xE81F

class CFwDockBar : public CFwControlBar {
    FW_DECLARE_DYNAMIC(CFwDockBar)
public:
    explicit CFwDockBar(BOOL floating = FALSE);
    ~CFwDockBar() override;

    // style: window style plus the CBRS_ALIGN_* side.
    BOOL Create(CFwWnd* parent, DWORD style, UINT id);
    BOOL IsDockBar() const override { return TRUE; }

    // Rows of bars; a bar placed past the row's end starts a new row.
    CFwSize CalcFixedLayout(BOOL stretch, BOOL horz) override;

    // Takes bar into this dock bar (re-parenting it); rect (screen) picks
    // the row and position, null appends to the last row.
    void DockControlBar(CFwControlBar* bar, const RECT* rect);
    void InsertBar(CFwControlBar* bar, const RECT& rect);
    BOOL RemoveBar(CFwControlBar* bar);
    int GetDockedCount() const;
    int GetDockedVisibleCount() const;

    BOOL m_bFloating;
    std::vector<CFwControlBar*> m_arrBars;  // null = row break
    CFwRect m_rectLayout;                   // bounds for the layout when not empty

};
