#pragma once
// The folder of the running program, so that the program's own files are
// opened by full path and never found along the search path.
#include <string>

#include "framework/String.h"

// The folder without a trailing backslash; empty when the path is too long.
std::wstring GetProgramFolderPath();
// The same folder as the program's 8-bit text.
CString GetProgramFolder();
// "<program folder>\<name>"; empty when the folder is unknown.
CString GetProgramFolderFile(const char* name);
// The shared library folder (the message table, the cutout masks): the
// machine's "Common\SETUP\Folder" "Qnlib32" setting, else the program's
// folder; with a trailing backslash, empty when neither is known.
CString GetLibraryFolder();
