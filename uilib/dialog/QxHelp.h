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
// True when the help file is there to be opened.
bool HelpFileExists();
// The same followed by ">PROC1": the file and the window type.
std::string HelpFileWithWindow();

// Cancels modes (menus, captures, drags) around dialog, then opens the topic
// on main with command 15 (HH_HELP_CONTEXT). False when no viewer exists or
// it opened no window.
BOOL ShowHelpTopic(HWND main, HWND dialog, DWORD context);
// The help file at one of its window types ("Main", "PROC1") with a viewer
// command and its data; false when no viewer exists or it opened no window.
BOOL ShowHelpWindow(HWND owner, const char* window, UINT command, DWORD_PTR data);

// How the program opens a dialog's topic (it tells the user when the help
// file is missing). The program installs its own once at start; until then a
// request goes to ShowHelpTopic.
using QxHelpRequestProc = bool (*)(HWND main, HWND dialog, DWORD context);
void SetHelpRequestProc(QxHelpRequestProc proc);
// The topic for a dialog of this layer, through the installed proc.
bool RequestHelpTopic(HWND main, HWND dialog, DWORD context);

// Context-help ids that name no topic.
inline bool IsHelpTopicId(DWORD id) { return id != 0 && id != 0xFFFFFFFFu; }

// The topic of a dialog template whose dialog names none of its own: the
// framework's topic of a resource. 0 (no topic) for no template.
constexpr DWORD TemplateHelpTopic(UINT templateId) { return templateId ? 0x20000u + templateId : 0; }
// The topic of a dialog's help button: the one its window names (a page
// shown, a mode), else its template's.
DWORD DialogHelpTopic(HWND dialog, UINT templateId);
