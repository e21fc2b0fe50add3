#pragma once
// Accessibility events raised by the library's own items and controls.
#include <windows.h>

// Calls user32's NotifyWinEvent, looked up at every call so that systems
// without it still run: 1 when it was called, 0 when it is missing.
BOOL CallNotifyWinEvent(DWORD event, HWND window, LONG objectId, LONG childId);

// Raises the event only when bit (event mod 32) of the DWORD "EventFlags"
// under HKLM "Software\Corvanta\Common\Accessibility" is set; the value is
// read again when the last reading is 50 ms old, so that a change takes
// effect at once for a person; 1 when raised.
BOOL NotifyWinEventIfEnabled(DWORD event, HWND window, LONG objectId, LONG childId);
