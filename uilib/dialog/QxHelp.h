#pragma once
// Help topics by context id in the program's compiled help file. The call
// into the help viewer can be replaced so that tests see its arguments.
#include <windows.h>

#include <string>

using QxHtmlHelpProc = HWND(WINAPI*)(HWND caller, LPCSTR file, UINT command, DWORD_PTR data);

// Null puts the viewer's own entry back (loaded on first use).
void SetHtmlHelpProc(QxHtmlHelpProc proc);

// "<program folder>\PORTACD.CHM".
std::string HelpFilePath();
// The same followed by ">PROC1": the file and the window type.
std::string HelpFileWithWindow();

// Cancels modes (menus, captures, drags) around dialog, then opens the topic
// on main with command 15 (HH_HELP_CONTEXT). False when no viewer exists or
// it opened no window.
BOOL ShowHelpTopic(HWND main, HWND dialog, DWORD context);

// Context-help ids that name no topic.
inline bool IsHelpTopicId(DWORD id) { return id != 0 && id != 0xFFFFFFFFu; }
