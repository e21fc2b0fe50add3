// The folder the automatic conversion writes into, as typed: the messages of
// each refusal, and a missing folder made only when the user agrees.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "address/assist/ConvertFolderCheck.h"

namespace {

TEST(ConvertFolderCheck, EachRefusalHasItsMessageAndAMissingFolderIsMadeOnlyWhenWanted)
{
    pctest::TempDir dir;
    const std::filesystem::path books = dir.path() / L"変換した住所録";
    std::filesystem::create_directory(books);
    const std::filesystem::path file = dir.path() / L"住所録.txt";
    std::ofstream(file) << "x";
    const std::filesystem::path locked = dir.path() / L"読み取り専用.qnr";
    std::ofstream(locked) << "x";
    ASSERT_TRUE(::SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_READONLY));
    const std::wstring missing = (dir.path() / L"𠮷田家" / L"2026年").wstring();
    const std::wstring underFile = (file / L"中").wstring();

    const struct {
        const char* what;
        std::wstring typed;
        int answer;  // to the question, 0 when none is expected
        bool taken;
        std::wstring folder;
        DWORD message;
        bool made;  // the missing folder exists afterwards (it stays once made)
    } cases[] = {
        {"nothing typed", L"", 0, false, L"", kConvertFolderEmpty, false},
        {"a folder", books.wstring(), 0, true, books.wstring(), 0, false},
        {"a folder with its backslash", books.wstring() + L"\\", 0, true, books.wstring(), 0, false},
        {"a file", file.wstring(), 0, false, L"", kConvertFolderIsFile, false},
        {"a read-only file", locked.wstring(), 0, false, L"", kConvertFolderNotWritable, false},
        {"missing, not wanted", missing, 6, false, L"", 0, false},
        {"missing, wanted", missing, 5, true, missing, 0, true},
        {"missing below a file", underFile, 5, false, L"", kConvertFolderNotMade, true},
    };
    for (const auto& c : cases) {
        std::vector<DWORD> asked;
        const ConvertFolderCheck check = CheckConvertFolder(c.typed, [&](DWORD code) {
            asked.push_back(code);
            return c.answer;
        });
        EXPECT_EQ(check.taken, c.taken) << c.what;
        EXPECT_EQ(check.message, c.message) << c.what;
        if (c.taken) {
            EXPECT_EQ(check.folder, c.folder) << c.what;
        }
        EXPECT_EQ(asked, c.answer ? std::vector<DWORD>{kConvertFolderMake} : std::vector<DWORD>{}) << c.what;
        EXPECT_EQ(std::filesystem::is_directory(missing), c.made) << c.what;
        // No probe is left behind in a folder that was tested.
        if (c.taken) {
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(c.folder), std::filesystem::directory_iterator()), 0)
                << c.what;
        }
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    ::SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
