#pragma once
// The shell's send-to destinations (the user's SendTo folder), and handing a
// file to one of them as a drop on it in the shell would: the destination's
// own shell object takes the file. No command line is ever built, so no
// name of a card or a file can change what runs.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "card/SendDialog.h"

// The user's SendTo folder; empty when the system has none.
std::wstring SendToFolder();
// The destinations of a folder by their shown names, in name order; hidden
// and system files (desktop.ini) are no destinations.
std::vector<SendTarget> ListSendTargets(const std::wstring& folder);
// One small icon per destination, in their order; null on failure.
HIMAGELIST MakeSendTargetIcons(const std::vector<SendTarget>& targets);
// The destination's index by name; -1 when there is none of that name.
int FindSendTarget(const std::vector<SendTarget>& targets, const std::wstring& name);
// Drops the file on the destination; false when it refused the file.
bool HandFileToSendTarget(const std::wstring& target, const std::wstring& file);
