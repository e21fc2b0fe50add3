#pragma once
// Command targets above the frame (the print commands) that take the main
// window's commands in every mode. The start-up registers them; the frame
// asks them after the card pane and before its own map.
#include "framework/FwCmdTarget.h"

void AddFrameCommandTarget(CFwCmdTarget* target);
// The one target of the class, added the first time only.
template <typename Target>
void AddFrameCommandTargetOnce() {
    static Target target;
    static const bool added = (AddFrameCommandTarget(&target), true);
    (void)added;
}
void RemoveFrameCommandTarget(CFwCmdTarget* target);
// TRUE when a registered target handled (or, with info, would handle) it.
BOOL RouteToFrameCommandTargets(UINT id, int code, void* extra, FwHandlerInfo* info);
