// The sender file command of the running program: the file menu's
// "差出人情報ファイル" > "出力" asks for a file and writes every sender to it.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "TestSupport.h"
#include "WindowTestKit.h"
#include "app/frame/RunningProgram.h"
#include "commands/CommandIds.h"

namespace {

TEST(SenderProgram, ExportWritesTheSenderFileWhereTheUserSaysSo) {
    const pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / "senders.csv";
    running::Program program = running::Start();
    ASSERT_TRUE(program.frame);
    ::PostMessageW(program.frame, WM_COMMAND, ID_差出人情報のエクスポート, 0);
    HWND dialog = nullptr;
    pctest::WaitUntil(
        [&] {
            for (HWND window : running::OtherWindows(program)) {
                wchar_t title[64] = {};
                ::GetWindowTextW(window, title, 64);
                if (std::wstring(title) == L"差出人情報の出力")
                    dialog = window;
            }
            return dialog != nullptr;
        },
        10000);
    ASSERT_TRUE(dialog) << "the save dialog";
    pctest::PumpFor(300);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(dialog), "sender-export-dialog"));
    const std::string path = pctest::WindowsPath(file.string());
    const std::wstring widePath(path.begin(), path.end());
    ASSERT_TRUE(running::AnswerFileDialog(dialog, widePath));
    ASSERT_TRUE(pctest::WaitUntil([&] { return std::filesystem::exists(file); }, 10000));
    const std::string bytes = pctest::ReadFileBytes(file);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.front(), '"');
    EXPECT_EQ(bytes.substr(bytes.size() - 3), ",\r\n") << "every row ends with a comma";
    running::Close(program);
}

}  // namespace
