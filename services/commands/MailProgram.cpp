/*
 * Picks one of two mail programs and starts it with a template file that names the addressees.
 * SendMailToAddresses takes the stored choice, or detects what is installed and stores the result,
 * then finds the executable, writes the template into the temporary folder and passes its path as
 * the first argument. The other program stands in when the chosen one is not found. An empty
 * string from the lookup or from the template writer means failure and ends the send with false.
 */
#include "services/commands/MailProgram.h"

#include <windows.h>

#include <array>
#include <filesystem>
#include <vector>

#include "services/commands/CompanionPrograms.h"
#include "services/commands/ProgramLauncher.h"
#include "services/content/FileHelpers.h"
#include "services/settings/LinkedSoftSettings.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace {

constexpr DWORD kOtherProgramUsed = 0x0F80119A;
// The second program's versions up to 1.1 cannot take a template.
constexpr DWORD kSecondProgramMinimum = 0x00010001;

std::wstring ExistingSetupFile(const wchar_t* valueName, const wchar_t* name) {
    const std::wstring path = SetupFolderFile(valueName, name);
    const DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(path.c_str());
    // A folder of that name counts as missing, like a path whose attributes cannot be read.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) ? path : std::wstring();
}

// The upper half of the file version, major in the high word and minor in the low one: 1.1 gives
// 0x00010001, 1.2 gives 0x00010002. A file without version data gives 0, which DetectMailPrograms
// takes as too old.
DWORD MajorVersion(const std::wstring& path) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0)
        return 0;
    std::vector<BYTE> data(size);
    if (!::GetFileVersionInfoW(path.c_str(), 0, size, data.data()))
        return 0;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || !fixed)
        return 0;
    // fixed points into data, so the number is copied out before the buffer goes.
    return fixed->dwFileVersionMS;
}

// ZedErora.exe wins when both files exist; detection and launch both ask here and so look at the
// same file.
std::wstring SecondProgramFile() {
    std::wstring path = ExistingSetupFile(L"Nugmail", L"ZedErora.exe");
    return path.empty() ? ExistingSetupFile(L"Internet", L"NugMail.exe") : path;
}

MailProgramChooser g_chooser = nullptr;

QxMessageInsert Insert(const char* name, int program) {
    std::wstring text;
    GetMailSoftwareName(program, text);
    return {CString(name), CString(WideToCp932(text).c_str())};
}

}  // namespace

void SetMailProgramChooser(MailProgramChooser chooser) { g_chooser = chooser; }

std::wstring FindMailProgram(int program) {
    if (program == 1)
        return ExistingSetupFile(L"Internet", L"QnvMail.exe");
    if (program == 2)
        return SecondProgramFile();
    return {};
}

int DetectMailPrograms() {
    int found = FindMailProgram(1).empty() ? 0 : 1;
    const std::wstring second = SecondProgramFile();
    if (!second.empty() && MajorVersion(second) > kSecondProgramMinimum)
        found |= 2;
    return found;
}

char32_t FirstCharOutsideMailTemplate(std::wstring_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // A surrogate pair is tested as one character, a lone half by itself. For D842 DFB7 the
        // sum below is 0x10000 + (0x42 << 10) + 0x3B7 = 0x20BB7.
        const bool pair = IS_HIGH_SURROGATE(text[i]) && i + 1 < text.size() && IS_LOW_SURROGATE(text[i + 1]);
        const std::wstring_view one = text.substr(i, pair ? 2 : 1);
        // A character the code page lacks comes back as another one ("?", or a best fit).
        if (Cp932ToWide(WideToCp932(one)) != one)
            return pair ? static_cast<char32_t>(0x10000 + ((one[0] - 0xD800) << 10) + (one[1] - 0xDC00))
                        : static_cast<char32_t>(one[0]);
        i += one.size();
    }
    return 0;
}

std::wstring WriteMailTemplate(const std::wstring& folder, const std::wstring& addresses) {
    if (addresses.find_first_of(L"\r\n") != std::wstring::npos || FirstCharOutsideMailTemplate(addresses) != 0)
        return {};
    const std::filesystem::path dir(folder);
    for (int n = 1; n < 10000; ++n) {
        const std::filesystem::path path = dir / (L"メール" + std::to_wstring(n) + L".vmt");
        // Never over a template another send may still have given out.
        HANDLE out = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (out == INVALID_HANDLE_VALUE) {
            // Only a taken name moves on to the next number; an error such as a missing folder
            // would come back for each of them, so it ends the search.
            if (::GetLastError() == ERROR_FILE_EXISTS)
                continue;
            return {};
        }
        const std::string text = "To: " + WideToCp932(addresses) + "\nX-QnvMail-Template-Style: not set body\n";
        DWORD done = 0;
        const bool written = ::WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &done, nullptr) &&
                             done == text.size();
        ::CloseHandle(out);
        // A cut-off address list must not reach the mail program. The handle is closed before the
        // delete because it was opened without sharing, and an open one would make the delete
        // fail.
        if (!written) {
            ::DeleteFileW(path.c_str());
            return {};
        }
        return path.wstring();
    }
    return {};
}

bool SendMailToAddresses(const std::wstring& addresses, const std::wstring& attachment) {
    int chosen = GetMailSoftware();
    // Any stored value other than 1 or 2 counts as no choice yet.
    if (chosen != 1 && chosen != 2) {
        const int installed = DetectMailPrograms();
        // 3 is both bits set. Without a chooser, or with an answer other than 2, the first program
        // is taken.
        if (installed == 3)
            chosen = g_chooser && g_chooser() == 2 ? 2 : 1;
        else
            chosen = (installed & 1) ? 1 : (installed & 2) ? 2 : 0;
        if (chosen == 0)
            return false;
        // Stored before the send, so the choice stays even when a later step fails.
        SetMailSoftware(chosen);
    }
    std::wstring program = FindMailProgram(chosen);
    if (program.empty()) {
        const int other = chosen == 1 ? 2 : 1;
        program = FindMailProgram(other);
        if (program.empty())
            return false;
        const std::array<QxMessageInsert, 2> inserts{Insert("PLACE01", chosen), Insert("PLACE02", other)};
        ShowMessageCode(kOtherProgramUsed, inserts);
    }
    std::wstring folder;
    if (!GetTempFileBase(folder))
        return false;
    const std::wstring message = WriteMailTemplate(folder, addresses);
    if (message.empty())
        return false;
    std::vector<std::wstring> arguments{message};
    if (!attachment.empty())
        arguments.push_back(attachment);
    HANDLE process = LaunchProgram(program, arguments);
    // The template is deleted only when nothing was started; a started program may read it after
    // this function has returned.
    if (!process) {
        ::DeleteFileW(message.c_str());
        return false;
    }
    ::CloseHandle(process);
    return true;
}
