#pragma once
// OLE start-up and shut-down of the application.
#include <windows.h>

// OleInitialize on this thread, then creates and registers the application's
// message filter. FALSE when OLE cannot be started (the program says so).
BOOL FwStartOle();
// Revokes and deletes the filter and ends OLE on this thread; safe to call
// when OLE never started.
void FwStopOle();
BOOL FwIsOleStarted();
