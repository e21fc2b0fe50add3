/*
 * Passes the process entry point straight on to the framework's FwWinMain.
 */
#include <windows.h>

#include "framework/FwWinApp.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int cmdShow) {
    return FwWinMain(instance, previous, cmdLine, cmdShow);
}
