#pragma once
// Starting PORTACD.exe from a test, finding its main frame and closing it.
#include <windows.h>

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace running {

inline std::string ProgramPath() {
    std::string path = PORTACD_EXE;
    if (!path.empty() && path[0] == '/')
        path = "Z:" + path;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

struct Program {
    PROCESS_INFORMATION process{};
    HWND frame = nullptr;
};

inline BOOL CALLBACK FindFrame(HWND hwnd, LPARAM param) {
    auto* program = reinterpret_cast<Program*>(param);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    char cls[64] = {};
    ::GetClassNameA(hwnd, cls, sizeof cls);
    if (pid == program->process.dwProcessId && std::string(cls) == "qn:PORTACD" && ::IsWindowVisible(hwnd)) {
        program->frame = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Starts the program (it ends itself after a minute at the latest) and waits
// up to 20 s for its frame.
inline Program Start() {
    Program program;
    std::string command = "\"" + ProgramPath() + "\" --exit-after=60000";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &program.process)) {
        ADD_FAILURE() << "cannot start " << command;
        return program;
    }
    for (int i = 0; i < 400 && !program.frame; ++i) {
        ::Sleep(50);
        ::EnumWindows(&FindFrame, reinterpret_cast<LPARAM>(&program));
    }
    if (program.frame) {
        // The frame shows before the start-up has run its posted steps and its
        // first layout: wait until the program waits for input and the frame
        // keeps its place, so tests do not race the start.
        ::WaitForInputIdle(program.process.hProcess, 10000);
        RECT before{}, after{};
        ::GetWindowRect(program.frame, &before);
        for (int i = 0; i < 20; ++i) {
            ::Sleep(100);
            ::GetWindowRect(program.frame, &after);
            if (::EqualRect(&before, &after))
                break;
            before = after;
        }
    }
    return program;
}

// Closes the frame and expects the program to end cleanly.
inline void Close(Program& program) {
    if (program.frame)
        ::PostMessageA(program.frame, WM_CLOSE, 0, 0);
    if (program.process.hProcess) {
        EXPECT_EQ(::WaitForSingleObject(program.process.hProcess, 30000), WAIT_OBJECT_0);
        DWORD code = 1234;
        ::GetExitCodeProcess(program.process.hProcess, &code);
        EXPECT_EQ(code, 0u);
        ::CloseHandle(program.process.hThread);
        ::CloseHandle(program.process.hProcess);
    }
    program = Program{};
}

}  // namespace running
