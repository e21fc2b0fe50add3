#pragma once
// CFwCommandLineInfo: what the command line asks for. CFwWinApp::ParseCommandLine
// splits the line and calls ParseParam for every parameter; derived classes
// add their own switches and call the base for the rest.
#include "framework/FwObject.h"
#include "framework/String.h"

class CFwCommandLineInfo : public CFwObject {
public:
    enum { FileNothing = -1, FileNew = 0, FileOpen = 1, FilePrint = 2, FilePrintTo = 3 };

    CFwCommandLineInfo() = default;
    ~CFwCommandLineInfo() override = default;

    // text: the parameter without its leading '/' or '-' when isSwitch.
    // Switches (any case): "Embedding", "Automation", "p" print, "pt" print
    // to (printer, driver, port follow), "dde". A plain parameter is the file
    // (open, or print after "p"/"pt"); after "pt" the next three plain ones are
    // printer, driver and port.
    virtual void ParseParam(const char* text, BOOL isSwitch, BOOL isLast);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    int m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

protected:
    void ParseSwitch(const char* text);
    void ParseFileParam(const char* text);
    void ParseLast(BOOL isLast);
};
