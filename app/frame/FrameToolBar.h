#pragma once
// CFrameToolBar: a small bar of the main frame made from a toolbar resource
// (its image size and buttons) and one image strip, docked on the side its
// style names. The address-book tool box and the kana index bar are made so.
#include <windows.h>

#include "framework/FwToolBar.h"

class CFwFrameWnd;

// The frame's dock bar for a side (CBRS_ALIGN_*; top for anything else).
UINT DockBarOf(DWORD side);

class CFrameToolBar : public CFwToolBar {
public:
    // style: window style with the CBRS_ALIGN_* side; controlStyle: the
    // toolbar control's own style bits. images: the strip, as TB_ADDBITMAP
    // takes it; a strip given by handle is the bar's from now on. Each
    // button becomes one of a check group when checkGroup is set.
    BOOL CreateFromResource(CFwFrameWnd& frame, DWORD style, DWORD controlStyle, UINT id, UINT resource,
                            const TBADDBITMAP& images, bool checkGroup);
    // The side (CBRS_ALIGN_*) it is docked on; 0 while floating.
    DWORD DockedSide() const;

protected:
    // A press beside the buttons (on the bar's borders) takes the bar to
    // another side or off the frame.
    FW_DECLARE_MESSAGE_MAP()
    LRESULT OnNcHitTestBar(WPARAM, LPARAM);
    LRESULT OnLButtonDownBar(WPARAM, LPARAM);
};
