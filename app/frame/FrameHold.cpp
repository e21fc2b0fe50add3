#include "app/frame/FrameHold.h"

#include "app/frame/MainFrame.h"

// The frame is looked up at both ends: it may have gone in between.
void RaiseFrameHold(bool raise) {
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    if (raise)
        frame->GetAutoBackup().Hold();
    else
        frame->GetAutoBackup().Release();
}

CFrameHold::CFrameHold() { RaiseFrameHold(true); }

CFrameHold::~CFrameHold() { RaiseFrameHold(false); }
