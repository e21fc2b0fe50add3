#pragma once
// The main window's commands that open the address card from the address
// list and start a new record in it.
#include <windows.h>

class CFwWnd;
class CUserSettings;

// Runs the command when it is one of the card's; false for other ids.
// owner owns the floating card, listWindow is the list it stands beside;
// settings keep whether the card floats.
bool RunCardCommand(unsigned id, CFwWnd* owner, HWND listWindow, CUserSettings* settings = nullptr);
// Whether the user chose the floating card over the docked one.
bool IsFloatingCardSetting(const CUserSettings* settings);
// Whether the command is the card's (for the command states).
bool IsCardCommand(unsigned id);
