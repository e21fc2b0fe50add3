#pragma once
// The prompt for the password of a protected book file. The dialog lives
// with the card library, above the frame, so the program hands it over at
// start-up.
#include <windows.h>

#include <string>

// 1 a password that opens the file was typed, 2 cancelled.
using BookPasswordPrompt = int (*)(HWND owner, const std::wstring& path, std::wstring& password);

void InstallBookPasswordPrompt(BookPasswordPrompt prompt);
// The installed prompt's answer; -1 when none is installed.
int AskBookPassword(HWND owner, const std::wstring& path, std::wstring& password);
