// Another program started with awkward arguments from a folder with an
// awkward name: the stand-in program records what it was given, and each
// argument arrives whole and unchanged; a missing program starts nothing.
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "common/WindowTestKit.h"
#include "services/commands/ProgramLauncher.h"

namespace {

std::wstring Wide(const std::string& utf8) {
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), size);
    return out;
}

// The recorded arguments, one a line (a line break in one written as \n).
std::vector<std::wstring> RecordedLines(const std::filesystem::path& file) {
    std::vector<std::wstring> lines;
    const std::wstring text = Wide(pctest::ReadFileBytes(file));
    size_t start = 0;
    for (size_t end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1) {
        std::wstring line = text.substr(start, end - start);
        for (size_t at; (at = line.find(L"\\n")) != std::wstring::npos;)
            line.replace(at, 2, L"\n");
        lines.push_back(line);
    }
    return lines;
}

TEST(ProgramLauncher, AwkwardArgumentsReachAProgramInAnAwkwardFolderWhole) {
    pctest::TempDir dir;
    const std::filesystem::path folder = dir.path() / std::filesystem::path(L"年賀 ツール (x86)");
    std::filesystem::create_directories(folder);
    const std::filesystem::path program = folder / L"記録 program.exe";
    std::filesystem::copy_file(pctest::WindowsPath(pctest::PathFromEnvironment("PC_ARGUMENT_RECORDER")), program);
    const std::filesystem::path record = dir.path() / std::filesystem::path(L"記録 結果.txt");

    const std::vector<std::wstring> sent = {
        record.wstring(),
        L"C:\\Users\\山田 太郎\\Pictures\\年賀状 2027.png",
        L"D:\\写真\\",
        L"D:\\My Pictures\\",
        L"say \"hello\" & calc.exe",
        L"\\\"",
        L"",
        L"line\nbreak",
        L"/ModePaint",
        L"%1 %PATH%",
    };
    HANDLE process = LaunchProgram(program.wstring(), sent);
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(::WaitForSingleObject(process, 30000), WAIT_OBJECT_0);
    DWORD code = 99;
    ::GetExitCodeProcess(process, &code);
    ::CloseHandle(process);
    EXPECT_EQ(code, 0u);

    const std::vector<std::wstring> got = RecordedLines(record);
    ASSERT_EQ(got.size(), sent.size() - 1);
    for (size_t i = 1; i < sent.size(); ++i)
        EXPECT_TRUE(got[i - 1] == sent[i]) << "argument " << i;
}

TEST(ProgramLauncher, AProgramThatIsNotThereOrNotAPathStartsNothing) {
    pctest::TempDir dir;
    const std::vector<std::wstring> none;
    EXPECT_EQ(LaunchProgram((dir.path() / L"ない.exe").wstring(), none), nullptr);
    EXPECT_EQ(LaunchProgram(L"", none), nullptr);
    // A name alone is not looked up along the search path.
    EXPECT_EQ(LaunchProgram(L"notepad", none), nullptr);
}

}  // namespace
