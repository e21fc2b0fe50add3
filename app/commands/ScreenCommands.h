#pragma once
// CScreenCommands: the main frame's setting-screen commands. In the card
// modes the setting screen beside the card is opened, switched, closed,
// shown again as before closing or widened; each side remembers its last
// screen and the one it showed before it was closed. In the address-book
// mode the list stands alone or with the entry card. Help opens the topic
// of the screen that has the focus.
#include <windows.h>

#include "framework/FwCmdTarget.h"
#include "services/commands/HelpTopic.h"

class CMainFrame;

class CScreenCommands : public CFwCmdTarget {
protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnSettingScreen(UINT id);
    void OnSelectionScreen();
    void OnListOnly();
    void OnListAndCard();
    void OnCloseScreen();
    void OnShowScreen();
    void OnWideScreen();
    void OnScreenHelp();
};

// The work of the commands on a frame; the handlers above run them on the
// program's main frame. False when the command does nothing in the frame's
// mode.
bool ShowSettingScreen(CMainFrame& frame, UINT screen);
bool CloseSettingScreen(CMainFrame& frame);
// 34769 (wide false) and 35023 (wide true): with the screen closed it opens
// again as it was before; with it open only its width changes.
bool ReshowSettingScreen(CMainFrame& frame, bool wide);
bool ShowAddressBookScreen(CMainFrame& frame, UINT choice);

// What chooses the help topic of a screen: the pane that has the focus (-1
// none), the mode, the current side's setting screen and, for the panes
// with pages, the page shown (-1 when the pane does not tell).
struct ScreenHelpState {
    int pane = -1;
    int mode = 0;
    UINT sideScreen = 0;
    int page = -1;
    int subPage = -1;
    bool pageOption = false;
    bool floatingCardActive = false;
};
// The help topic; 0 for none.
DWORD ScreenHelpContext(const ScreenHelpState& state);


// Called with the command after a setting screen was opened by its command
// (not when it shows again); the card side selects the screen's frame there.
using SettingScreenOpened = void (*)(CMainFrame& frame, UINT screen);
void SetSettingScreenOpened(SettingScreenOpened handler);

// Joins the commands to the main window's command route; once at start-up.
void InstallScreenCommands();
