// Starts PORTACD.exe with --exit-after and checks that its main window comes
// up with its title and that it ends by itself with exit code 0.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

namespace {

// The build's path as Windows sees it (Wine maps the Linux root to Z:).
std::string ProgramPath() {
    std::string path = PORTACD_EXE;
    if (!path.empty() && path[0] == '/') {
        path = "Z:" + path;
    }
    for (char& c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
    return path;
}

struct FindResult {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindProcessWindow(HWND hwnd, LPARAM param) {
    auto* result = reinterpret_cast<FindResult*>(param);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    if (pid == result->processId && ::IsWindowVisible(hwnd)) {
        result->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

TEST(Program, ShowsTitledMainWindowAndExitsCleanlyAfterTimer) {
    std::string command = "\"" + ProgramPath() + "\" --exit-after=1500";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                 &process))
        << "cannot start " << command << " error " << ::GetLastError();

    // The main window appears while the program runs.
    FindResult found{process.dwProcessId, nullptr};
    for (int i = 0; i < 100 && !found.found; ++i) {
        ::Sleep(50);
        ::EnumWindows(&FindProcessWindow, reinterpret_cast<LPARAM>(&found));
    }
    ASSERT_NE(found.found, nullptr);
    wchar_t title[64] = {};
    ::GetWindowTextW(found.found, title, 64);
    EXPECT_EQ(std::wstring(title), L"はがき作成");

    ASSERT_EQ(::WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    DWORD exitCode = 1234;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
}

}  // namespace
