#pragma once
// CQNStyleSelectProxy: a dialog's typed access to any owner-drawn style
// select (decoration pattern, line style or font information select).
// Nothing happens when the window holds no such control.
#include "uilib/controls/QxControlProxy.h"

class CQNStyleControl;

class CQNStyleSelectProxy : public CQxControlProxy {
public:
    // The drop-down's height in text lines; the window is resized.
    void SetDropDownLines(int lines);

protected:
    CQNStyleControl* StyleSelect() const;
};
