#pragma once
// The program's help file as the commands and dialogs open it: a missing
// file or a viewer that shows nothing is reported to the user.
#include <windows.h>

// Shown when the help viewer showed nothing.
inline constexpr DWORD kHelpNotShown = 0x0F80F331;

// The message code with the path put in for PLACE01.
void ShowErrorWithPath(DWORD code, const char* path);
// True when the help file is there; otherwise its path is reported.
bool CheckHelpFile();
// Opens the topic in the program's help file; a missing file or a viewer
// that cannot show it is reported to the user. False when nothing opened.
bool ShowScreenHelp(HWND owner, DWORD context);
// The same for a dialog open over owner: menus and captures around the dialog
// are cancelled first.
bool ShowDialogHelp(HWND owner, HWND dialog, DWORD context);
// Sends the help of the library's dialogs the same way; once, at start.
void InstallDialogHelp();
