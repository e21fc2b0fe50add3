#pragma once
// CFwDockContext: moves a control bar between dock bars and a floating
// frame, by dragging or by toggling.
#include <windows.h>

#include "framework/FwDefs.h"

class CFwControlBar;
class CFwDockBar;

class CFwDockContext {
public:
    explicit CFwDockContext(CFwControlBar* bar);
    virtual ~CFwDockContext() = default;

    // Drag loop from point (screen): the bar's outline follows the mouse;
    // dropped over a dock bar it docks there, elsewhere it floats. Esc
    // cancels. TRUE when the bar moved.
    virtual BOOL StartDrag(POINT screenPoint);
    // Floating bars dock where they were last docked; docked bars float
    // where they last floated.
    virtual void ToggleDocking();

    CFwControlBar* m_pBar;
    CFwRect m_rectMRUDockPos;      // where the bar was last docked (screen)
    UINT m_uMRUDockID = 0;         // the dock bar it was last docked in
    CFwPoint m_ptMRUFloatPos{CW_USEDEFAULT, CW_USEDEFAULT};
    CFwRect m_rectDragLast;        // last outline shown during a drag
};
