/*
 * Creates a process from a quoted command line; StartProgram builds on LaunchProgram, reporting a
 * failure and letting the handle go at once.
 */
#include "services/commands/ProgramLauncher.h"

#include <vector>

#include "services/commands/CommandLine.h"
#include "uilib/dialog/QxMessageBox.h"

HANDLE LaunchProgram(const std::wstring& program, std::span<const std::wstring> arguments) {
    const std::optional<std::wstring> line = BuildCommandLine(program, arguments);
    // A command line that cannot be built ends like a program that does not start: null, with
    // nothing reported.
    if (!line)
        return nullptr;
    // CreateProcess may write into the command line.
    std::vector<wchar_t> buffer(line->begin(), line->end());
    // The copied range leaves out the terminator CreateProcessW needs.
    buffer.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION info{};
    // FALSE keeps the caller's inheritable handles out of the new process.
    if (!::CreateProcessW(program.c_str(), buffer.data(), nullptr, nullptr, FALSE,
                          CREATE_DEFAULT_ERROR_MODE | NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup, &info))
        return nullptr;
    ::CloseHandle(info.hThread);
    return info.hProcess;
}

bool StartProgram(const std::wstring& program, std::span<const std::wstring> arguments) {
    if (HANDLE process = LaunchProgram(program, arguments)) {
        ::CloseHandle(process);
        return true;
    }
    ShowErrorCode(kProgramNotStarted);
    return false;
}
