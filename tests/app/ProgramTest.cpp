// Starts PORTACD.exe with --exit-after and checks that its main window comes
// up with its title and that it ends by itself with exit code 0; a second
// start while it runs hands its command line over and ends.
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

PROCESS_INFORMATION Start(const std::string& arguments) {
    std::string command = "\"" + ProgramPath() + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process))
        ADD_FAILURE() << "cannot start " << command << " error " << ::GetLastError();
    return process;
}

HWND WaitForWindow(DWORD processId) {
    FindResult found{processId, nullptr};
    for (int i = 0; i < 200 && !found.found; ++i) {
        ::Sleep(50);
        ::EnumWindows(&FindProcessWindow, reinterpret_cast<LPARAM>(&found));
    }
    return found.found;
}

TEST(Program, ShowsTitledMainWindowAndExitsCleanlyAfterTimer) {
    PROCESS_INFORMATION process = Start("--exit-after=1500");
    ASSERT_NE(process.hProcess, nullptr);

    // The main window appears while the program runs.
    FindResult found{process.dwProcessId, WaitForWindow(process.dwProcessId)};
    ASSERT_NE(found.found, nullptr);
    char className[64] = {};
    ::GetClassNameA(found.found, className, sizeof className);
    EXPECT_STREQ(className, "qn:PORTACD");
    // The caption names the program, then what is being worked on.
    std::wstring title;
    for (int i = 0; i < 40 && title.rfind(L"ポルタカード - [", 0) != 0; ++i) {
        wchar_t text[128] = {};
        ::GetWindowTextW(found.found, text, 128);
        title = text;
        ::Sleep(25);
    }
    EXPECT_EQ(title.rfind(L"ポルタカード - [", 0), 0u) << "caption";
    EXPECT_NE(title.find(L"新規住所録]"), std::wstring::npos) << "caption";

    ASSERT_EQ(::WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    DWORD exitCode = 1234;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
}

TEST(Program, SecondStartHandsItsCommandLineOverAndEnds) {
    PROCESS_INFORMATION first = Start("--exit-after=10000");
    ASSERT_NE(first.hProcess, nullptr);
    ASSERT_NE(WaitForWindow(first.dwProcessId), nullptr);

    PROCESS_INFORMATION second = Start("/AMJ --exit-after=1000");
    ASSERT_NE(second.hProcess, nullptr);
    // It ends by itself, long before its own timer could have closed a window of its own.
    ASSERT_EQ(::WaitForSingleObject(second.hProcess, 30000), WAIT_OBJECT_0);
    FindResult own{second.dwProcessId, nullptr};
    ::EnumWindows(&FindProcessWindow, reinterpret_cast<LPARAM>(&own));
    EXPECT_EQ(own.found, nullptr);
    EXPECT_EQ(::WaitForSingleObject(first.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));  // the first runs on

    ASSERT_EQ(::WaitForSingleObject(first.hProcess, 60000), WAIT_OBJECT_0);
    DWORD exitCode = 1234;
    ::GetExitCodeProcess(first.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u);
    for (HANDLE h : {first.hThread, first.hProcess, second.hThread, second.hProcess})
        ::CloseHandle(h);
}

}  // namespace
