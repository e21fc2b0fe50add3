#include "app/frame/FrameHold.h"

#include "app/frame/MainFrame.h"

// The frame is looked up at both ends: it may have gone in between.
CFrameHold::CFrameHold() {
    if (CMainFrame* frame = GetMainFrame())
        frame->GetAutoBackup().Hold();
}

CFrameHold::~CFrameHold() {
    if (CMainFrame* frame = GetMainFrame())
        frame->GetAutoBackup().Release();
}
