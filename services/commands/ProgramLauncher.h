#pragma once
// Starting another program the user chose: the program's path is named as
// the program to run (never looked up from the command line's first word),
// and the arguments go through the one quoting function. The process is the
// caller's to wait for or let go.
#include <windows.h>

#include <span>
#include <string>

// Shown when a program cannot be started.
inline constexpr DWORD kProgramNotStarted = 0x0F80114D;

// Starts the program shown normally; its process handle (the caller closes
// it), or null when it could not be started. Nothing is reported.
HANDLE LaunchProgram(const std::wstring& program, std::span<const std::wstring> arguments);
// Starts it without waiting; a program that cannot be started is reported.
bool StartProgram(const std::wstring& program, std::span<const std::wstring> arguments);
