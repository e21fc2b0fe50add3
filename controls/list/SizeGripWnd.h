#pragma once
// CSizeGripWnd: the size grip in the corner of a resizable dialog: the
// dialog's own background with the grip drawn in its bottom-right 17 x 17
// pixels, themed where visual styles are on.
#include <windows.h>

#include "framework/FwWnd.h"

class CSizeGripWnd : public CFwWnd {
public:
    static constexpr int kGripSize = 17;
    BOOL Create(CFwWnd* parent, const RECT& rect, UINT id);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(HDC dc);
};
