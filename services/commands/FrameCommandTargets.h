#pragma once
// Command targets above the frame (the print commands) that take the main
// window's commands in every mode. The start-up registers them; the frame
// asks them after the card pane and before its own map.
#include "framework/FwCmdTarget.h"

void AddFrameCommandTarget(CFwCmdTarget* target);
void RemoveFrameCommandTarget(CFwCmdTarget* target);
// TRUE when a registered target handled (or, with info, would handle) it.
BOOL RouteToFrameCommandTargets(UINT id, int code, void* extra, FwHandlerInfo* info);
