// A mode switch whose new card cannot be made: the program runs from a copy
// without its paper dictionary, so the front side's first card fails. The
// switch finishes before the failure is shown, so that a close arriving while
// the message is up (the program's own timer, the end of the session) ends
// the program cleanly instead of pulling the frame from under the switch.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RunningProgram.h"
#include "TestSupport.h"
#include "WindowTestKit.h"

namespace {

namespace fs = std::filesystem;

TEST(CardModeSwitch, ACardThatCannotBeMadeIsReportedAfterTheSwitch) {
    const fs::path built = fs::path(pctest::PathFromEnvironment("PC_PORTACD_EXE")).parent_path();
    pctest::TempDir dir;
    for (const char* name : {"PORTACD.exe", "PO_JEM.TBL"})
        fs::copy_file(built / name, dir.path() / name);
    fs::copy(built / "GM", dir.path() / "GM", fs::copy_options::recursive);
    ASSERT_FALSE(fs::exists(dir.path() / "paper.dic"));

    const std::optional<DWORD> savedMode = running::ReadState(L"Mode");
    running::SetStartScreenShown(false);
    // An earlier case's book, gone with its folder, would be reported first.
    running::ForgetStartAddressBook();
    running::ForgetUnfinishedWork();
    running::WriteState(L"Mode", 2u);
    const std::string exe = pctest::WindowsPath((dir.path() / "PORTACD.exe").string());
    running::Program program;
    program.process = pctest::ChildProcess::Start(
        L"\"" + std::wstring(exe.begin(), exe.end()) + L"\" " + running::kExitAfterSwitch + L" /AMO", -1, {});
    ASSERT_TRUE(program.process.Started());
    program.frame = pctest::WaitForProcessWindow(program.process.Id(), "qn:PORTACD", 20000);
    ASSERT_NE(program.frame, nullptr);

    HWND box = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            const std::vector<HWND> others = running::OtherWindows(program);
            box = others.empty() ? nullptr : others.front();
            return box != nullptr;
        },
        20000))
        << "the failed card was not reported";
    // The front mode was in place (and stored) before the message came up.
    EXPECT_EQ(running::ReadState(L"Mode"), 0u);
    // Closed while the message is up; the message goes with the frame.
    ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
    const std::optional<DWORD> code = program.process.WaitForExit(30000);
    ASSERT_TRUE(code.has_value()) << "the program did not end";
    EXPECT_EQ(*code, 0u);
    program = running::Program{};
    running::WriteState(L"Mode", savedMode);
}

}  // namespace
