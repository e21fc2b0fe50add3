/*
 * Starts the program through the global theApp object. InitInstance parses the command line first,
 * because the exit time read there is handed to the main window when it is created.
 */
#include "app/StarterApp.h"

#include <cstdlib>
#include <cstring>

#include "app/StarterWnd.h"

void CStarterCommandLineInfo::ParseParam(const char* text, BOOL isSwitch, BOOL isLast) {
    // "--exit-after=N" arrives as the switch "-exit-after=N".
    static const char kSwitch[] = "-exit-after=";
    if (isSwitch && text && std::strncmp(text, kSwitch, sizeof(kSwitch) - 1) == 0) {
        long ms = std::strtol(text + sizeof(kSwitch) - 1, nullptr, 10);
        // "-exit-after=1500" gives 1500; text without a number, zero or a negative value gives 0,
        // meaning no timer.
        m_nExitAfterMs = ms > 0 ? static_cast<UINT>(ms) : 0;
        // The base ParseParam is skipped on this path, so the last-argument handling is called
        // here.
        ParseLast(isLast);
        return;
    }
    CFwCommandLineInfo::ParseParam(text, isSwitch, isLast);
}

CStarterApp::CStarterApp() : CFwWinApp("PORTACD") {}

BOOL CStarterApp::InitInstance() {
    CStarterCommandLineInfo info;
    ParseCommandLine(info);
    auto* main = new CStarterWnd;
    if (!main->CreateMain(info.m_nExitAfterMs)) {
        return FALSE;  // a failed creation deleted the object
    }
    m_pMainWnd = main;
    main->ShowWindow(m_nCmdShow);
    main->UpdateWindow();
    return TRUE;
}

CStarterApp theApp;
