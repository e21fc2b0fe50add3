#pragma once
// The prompt for the password of a protected file shown in a file dialog's
// preview or viewer ("!"). The prompt lives with the card library, above the
// file dialogs, so the program hands it over at start-up.
#include <windows.h>

#include <string>

namespace filer {

// 1 a password that opens the file was typed, 2 cancelled.
using FilePasswordPrompt = int (*)(HWND owner, const std::wstring& path, std::wstring& password);

void InstallFilePasswordPrompt(FilePasswordPrompt prompt);
// The installed prompt's answer; -1 when none is installed.
int AskFilePassword(HWND owner, const std::wstring& path, std::wstring& password);

}  // namespace filer
