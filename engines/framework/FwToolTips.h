#pragma once
// Tool tips: one tool-tip control per thread, shared by the windows that
// called CFwWnd::EnableToolTips. The message loop feeds it mouse messages;
// the window under the pointer names the tool through OnToolHitTest and
// answers TTN_NEEDTEXT (routed through OnNotify/OnCmdMsg) for the text.
#include <windows.h>

class CFwWnd;

// Updates the current tool for a mouse message and relays the message to
// the thread's tool-tip control; keys and button presses hide the tip.
void FwRelayToolTip(MSG* msg);
void FwFilterToolTipMessage(MSG* msg);
// Hides the shown tip (keys: only when a key other than Shift or Ctrl is down).
void FwCancelToolTips(BOOL keys = FALSE);
// The thread's tool-tip control (created on first need), or null.
CFwWnd* FwGetToolTipControl(BOOL create);
// Called when a window goes away: forget it as the current tool owner.
void FwToolTipsForget(CFwWnd* wnd);
