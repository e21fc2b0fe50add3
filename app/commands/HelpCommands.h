#pragma once
// CHelpCommands: the ヘルプ menu's help file, 困ったときは, the manual, the
// web pages and the version dialog. The help file and the manual are not
// installed with every copy: a missing one is named to the user rather than
// left to do nothing.
#include <windows.h>

#include <string>

#include "framework/FwCmdTarget.h"
#include "services/commands/HelpTopic.h"

class CHelpCommands : public CFwCmdTarget {
protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnHelpContents();
    void OnTroubleHelp();
    void OnManual();
    void OnVersion();
    void OnHomePage();
    void OnSupportPage();
    void OnShopPage();
    void OnMakerPage();
    void OnZipCodePage();
};

// The help file's main window with a viewer command and its data; a missing
// file or a viewer that shows nothing is reported. False when nothing opened.
bool OpenProgramHelp(HWND owner, UINT command, DWORD_PTR data);
// The manual (PORTACD.PDF beside the program) in the user's PDF viewer; a
// missing file or one no program opens is reported.
bool OpenManual(HWND owner);
// The page whose address lookUp gives, in the user's browser; a missing
// address or one that is not a web page's opens nothing.
bool OpenLinkPage(HWND owner, bool (*lookUp)(std::wstring&));
// The version dialog (136).
void ShowVersionDialog(HWND owner);

// Joins the commands to the main window's command route; once at start-up.
void InstallHelpCommands();
