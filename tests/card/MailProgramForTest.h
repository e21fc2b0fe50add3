#pragma once
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace mailtest {

// The maker's first mail program as setup installs it: the stand-in copied
// as QnvMail.exe into a folder named under setup's "Internet" value; with
// the second, the stand-in (in a version that takes a message) as
// ZedErora.exe in the folder of its "Nugmail" value. The values and the
// program's choice of mail program are gone afterwards.
struct MailProgramForTest {
    static constexpr wchar_t kSetupKey[] = L"SOFTWARE\\Corvanta\\Common\\SETUP\\Folder";
    std::filesystem::path folder;        // the first program's
    std::filesystem::path secondFolder;  // the second's, when installed
    explicit MailProgramForTest(const pctest::TempDir& dir, bool withSecond = false)
        : folder(dir.path() / L"メール ソフト") {
        Install(folder, L"QnvMail.exe", L"Internet");
        if (withSecond) {
            secondFolder = dir.path() / L"ヌガー";
            Install(secondFolder, L"ZedErora.exe", L"Nugmail");
        }
        Forget();
    }
    ~MailProgramForTest() {
        ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kSetupKey, L"Internet");
        ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kSetupKey, L"Nugmail");
        Forget();
    }
    static void Install(const std::filesystem::path& where, const wchar_t* name, const wchar_t* valueName) {
        std::filesystem::create_directories(where);
        std::filesystem::copy_file(pctest::WindowsPath(pctest::PathFromEnvironment("PC_TOOL_STAND_IN")), where / name);
        const std::wstring value = where.wstring();
        ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, kSetupKey, valueName, REG_SZ, value.c_str(),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
    static void Forget() {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\102");
    }
    // What the first program's stand-in was given, one argument a line.
    std::vector<std::wstring> Given() const { return GivenIn(folder); }
    std::vector<std::wstring> SecondGiven() const { return GivenIn(secondFolder); }
    static std::vector<std::wstring> GivenIn(const std::filesystem::path& where) {
        std::vector<std::wstring> lines;
        std::error_code error;
        if (where.empty() || !std::filesystem::exists(where / L"arguments.txt", error))
            return lines;
        const std::string bytes = pctest::ReadFileBytes(where / L"arguments.txt");
        const std::wstring text = Utf8ToWide(bytes);
        size_t start = 0;
        for (size_t end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }
    static std::wstring Utf8ToWide(const std::string& bytes) {
        const int size = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
        std::wstring text(static_cast<size_t>(size), L'\0');
        ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), size);
        return text;
    }
};

}  // namespace mailtest
