#pragma once
// ICommandHost: what the card and printing need of the main window's command
// state: the command status behind menus and toolbars, the bars that follow
// the card's selected frame, the status bar, and a way to run a command of
// the main window. The main frame implements it and registers itself while
// its window exists.
#include <windows.h>

#include "uilib/commands/W2CmdStatus.h"

class CQxStatusBar;
struct CurrentFrameKind;

class ICommandHost {
public:
    virtual ~ICommandHost() = default;
    virtual CW2CmdStatus& GetCmdStatus() = 0;
    // The tool boxes and bars show the tools of the card's selected frame.
    virtual void SetCurrentFrame(const CurrentFrameKind& frame) = 0;
    // Null until the status bar's window exists.
    virtual CQxStatusBar* GetStatusBar() = 0;
    // Runs a main-window command now, or after the current message.
    virtual void SendCommand(UINT id) = 0;
    virtual void PostCommand(UINT id) = 0;
};

// The registered host; null while there is no main window.
ICommandHost* GetCommandHost();
void SetCommandHost(ICommandHost* host);
