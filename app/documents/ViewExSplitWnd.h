#pragma once
// CViewExSplitWnd: the card window's splitter. In the card modes its left
// column cannot be dragged narrower than kMinCardColumn pixels; its active
// pane is the frame's active view, else the window with the focus.
#include <windows.h>

#include "framework/FwSplitterWnd.h"

class CViewExSplitWnd : public CFwSplitterWnd {
    FW_DECLARE_DYNAMIC(CViewExSplitWnd)
public:
    static constexpr int kMinCardColumn = 194;

    void DrawTracker(const CFwRect& rect) override;
    CFwWnd* GetActivePane(int* row = nullptr, int* col = nullptr) override;

protected:
    // The screen mode the limit depends on; the main frame's by default.
    virtual int CurrentMode() const;
};

// The active pane of a splitter of the program: the parent frame's active
// view, else the window with the keyboard focus. Row and column are not set.
CFwWnd* SplitterActivePane(const CFwWnd* splitter);
