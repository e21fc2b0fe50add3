/*
 * Constructs the application object before WinMain runs, then leaves the start to FwWinMain.
 */
#include <windows.h>

#include "app/startup/WrenApp.h"
#include "framework/FwWinApp.h"

// The one application object.
CWrenApp theApp;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int cmdShow) {
    return FwWinMain(instance, previous, cmdLine, cmdShow);
}
