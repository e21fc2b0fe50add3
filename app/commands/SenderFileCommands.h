#pragma once
// The sender file commands of the file menu: every sender written to one
// file, or the stored senders replaced by those of a file.
#include <windows.h>

#include <functional>

class CUserSettings;

// True when the file was written.
bool ExportSenders(HWND owner, CUserSettings& settings);
// senderChanged runs once the current sender changed, so that the cards show it.
void ImportSenders(HWND owner, CUserSettings& settings, const std::function<void()>& senderChanged);
