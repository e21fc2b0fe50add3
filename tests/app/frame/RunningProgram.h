#pragma once
// Starting PORTACD.exe from a test, finding its main frame and closing it.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "WindowTestKit.h"

// The window classes of the window table's panes: the placeholders and the
// card window's side view.
inline bool IsPaneClass(const char* cls) {
    const std::string name(cls);
    return name == "PortacdPane" || name == "PortacdCardPane";
}

namespace running {

inline std::string ProgramPath() {
    return pctest::WindowsPath(pctest::PathFromEnvironment("PC_PORTACD_EXE"));
}

struct Program {
    pctest::ChildProcess process;
    HWND frame = nullptr;
};

// Starts the program with the arguments (it ends itself after a minute at the
// latest; show is a SW_ value or -1; folder, when given, is where it starts)
// and waits up to 20 s for its frame.
inline Program Launch(const std::wstring& arguments = L"", int show = -1, const std::wstring& folder = {}) {
    Program program;
    const std::string exe = ProgramPath();
    program.process =
        pctest::ChildProcess::Start(L"\"" + std::wstring(exe.begin(), exe.end()) + L"\" --exit-after=60000 " + arguments, show,
                                    folder);
    if (program.process.Started())
        program.frame = pctest::WaitForProcessWindow(program.process.Id(), "qn:PORTACD", 20000);
    return program;
}

// Launch, then wait for the start-up to settle: the frame shows before the
// start-up has run its posted steps and its first layout, so wait until the
// program waits for input and the frame keeps its place.
inline Program Start() {
    Program program = Launch();
    if (program.frame) {
        ::WaitForInputIdle(program.process.Handle(), 10000);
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
    if (program.process.Started()) {
        EXPECT_EQ(program.process.WaitForExit(30000), 0u);
    }
    program = Program{};
}

}  // namespace running
