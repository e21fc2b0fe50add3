/*
 * Builds up a shell command, file and printer names and start flags from one parameter at a time.
 * ParseParam sends switches to ParseSwitch and plain text to ParseFileParam, then lets ParseLast
 * settle the command after the final one. Order matters, since a plain parameter is read according
 * to the switches and names already stored.
 */
#include "framework/FwCommandLineInfo.h"

void CFwCommandLineInfo::ParseParam(const char* text, BOOL isSwitch, BOOL isLast) {
    if (!text) {
        text = "";
    }
    if (isSwitch) {
        ParseSwitch(text);
    } else {
        ParseFileParam(text);
    }
    ParseLast(isLast);
}

void CFwCommandLineInfo::ParseSwitch(const char* text) {
    CString name(text);
    if (name.CompareNoCase("pt") == 0) {
        m_nShellCommand = FilePrintTo;
    } else if (name.CompareNoCase("p") == 0) {
        m_nShellCommand = FilePrint;
    } else if (name.CompareNoCase("Embedding") == 0) {
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
    } else if (name.CompareNoCase("Automation") == 0) {
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
    } else if (name.CompareNoCase("dde") == 0) {
        m_nShellCommand = FileNothing;
    }
}

// The first name replaces only FileNew or FileNothing: "/p a.txt" stays FilePrint, while "/dde
// a.txt" becomes FileOpen. Later names are dropped unless "pt" came before them.
void CFwCommandLineInfo::ParseFileParam(const char* text) {
    if (m_strFileName.IsEmpty()) {
        m_strFileName = text;
        if (m_nShellCommand == FileNew || m_nShellCommand == FileNothing) {
            m_nShellCommand = FileOpen;
        }
        return;
    }
    if (m_nShellCommand == FilePrintTo) {
        if (m_strPrinterName.IsEmpty()) {
            m_strPrinterName = text;
        } else if (m_strDriverName.IsEmpty()) {
            m_strDriverName = text;
        } else if (m_strPortName.IsEmpty()) {
            m_strPortName = text;
        }
    }
}

void CFwCommandLineInfo::ParseLast(BOOL isLast) {
    if (!isLast) {
        return;
    }
    // Started by OLE without a file: nothing to open or create.
    if ((m_bRunEmbedded || m_bRunAutomated) && m_strFileName.IsEmpty() && m_nShellCommand == FileNew) {
        m_nShellCommand = FileNothing;
    }
}
