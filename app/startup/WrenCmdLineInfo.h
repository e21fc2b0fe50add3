#pragma once
// CWrenCmdLineInfo: the program's switches on top of the framework's
// parameters: "AMO", "AMU", "AMJ" (the first mode; only the first of them
// counts), "EXIST", "ENJI", "DLR/<request>" and further files.
#include <vector>

#include "commands/CommandIds.h"
#include "framework/FwCommandLineInfo.h"

enum class StartModeSwitch { None, Front, Back, AddressBook };

class CWrenCmdLineInfo : public CFwCommandLineInfo {
public:
    explicit CWrenCmdLineInfo(bool fullParse) : m_bFullParse(fullParse) {}

    void ParseParam(const char* text, BOOL isSwitch, BOOL isLast) override;

    // The screen mode the switch asks for (0 front, 1 back, 2 address book), -1 none.
    int RequestedMode() const;
    // The main frame's mode command for the switch (ID_おもて編集-32903), 0 none.
    int ModeCommand() const;

    bool m_bFullParse;
    bool m_bExist = false;
    bool m_bEnji = false;
    bool m_bFirstFileIsAddressBook = false;
    StartModeSwitch m_mode = StartModeSwitch::None;
    CString m_strContentRequest;
    std::vector<CString> m_furtherFiles;
    // Unattended runs: "--exit-after=<ms>" closes the main window after that time.
    unsigned m_nExitAfterMs = 0;
};
