#pragma once
// CQNPictureOptionButtonProxy: a dialog's typed access to a
// "QNPictureOptionButton10"; 0 (or nothing) when the window is not one.
#include "uilib/controls/QxControlProxy.h"

class CQNPictureOptionButtonProxy : public CQxControlProxy {
public:
    // kind 1 bitmap, 2 icon, from the resource modules.
    BOOL SetPicture(WORD id, int kind, BOOL redraw);
    BOOL GetCheck() const;
    // Checked when state is 1.
    void SetCheck(int state, BOOL redraw);
};
