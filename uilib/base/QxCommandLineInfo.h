#pragma once
// The library's command-line switches on top of the framework's.
#include "framework/FwCommandLineInfo.h"

enum : int {
    kQxSwitchNoLogo = 0x01,
    kQxSwitchExist = 0x02,
    kQxSwitchTsr = 0x04,
    kQxSwitchLeft = 0x08,
    kQxSwitchTop = 0x10,
    kQxSwitchWidth = 0x20,
    kQxSwitchHeight = 0x40,
};

class CQxCommandLineInfo : public CFwCommandLineInfo {
public:
    // Switches (any case): "NOLOGO", "TSR", "EXIST", "ORGDLG" and "X/", "Y/",
    // "W/", "H/" followed by a number. At the last parameter it decides and
    // returns whether the start-up picture shows; 0 for other parameters.
    void ParseParam(const char* text, BOOL isSwitch, BOOL isLast) override;
    int ParseParameter(const char* text, BOOL isSwitch, BOOL isLast);

    int m_nSwitches = 0;
    int m_nLeft = 0, m_nTop = 0, m_nWidth = 0, m_nHeight = 0;
};
