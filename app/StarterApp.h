#pragma once
// The program's starting point on the framework: an empty main window that
// closes cleanly. Later work replaces it with the real application class.
#include "framework/FwCommandLineInfo.h"
#include "framework/FwWinApp.h"

// Adds "--exit-after=<ms>": the main window closes itself after that time
// (for unattended runs and screenshots).
class CStarterCommandLineInfo : public CFwCommandLineInfo {
public:
    void ParseParam(const char* text, BOOL isSwitch, BOOL isLast) override;
    UINT m_nExitAfterMs = 0;
};

class CStarterApp : public CFwWinApp {
public:
    CStarterApp();
    BOOL InitInstance() override;
};
