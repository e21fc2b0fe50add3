#pragma once
// Owned windows stay above their owner: the modeless dialogs beside the main
// window, a dialog's palettes and keyboards. The system keeps that order
// itself, but under Wine an owner that is activated (the user clicks the main
// window's list beside an open dialog) is raised above its owned windows a
// moment later, with no message to either, and the dialog falls behind it.
#include <windows.h>

// Watches the activations of this thread's windows: while the activated one
// owns shown windows, those that fell below it are lifted back above it. Once
// per user-interface thread; false when the watch cannot be set.
bool KeepOwnedWindowsAbove();
void StopKeepingOwnedWindowsAbove();
