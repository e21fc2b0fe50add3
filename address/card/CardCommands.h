#pragma once
// The main window's commands that open the address card from the address
// list and start a new record in it.
#include <windows.h>

class CFwWnd;

// Runs the command when it is one of the card's; false for other ids.
// owner owns the floating card, listWindow is the list it stands beside.
bool RunCardCommand(unsigned id, CFwWnd* owner, HWND listWindow);
// Whether the command is the card's (for the command states).
bool IsCardCommand(unsigned id);
