/*
 * Hands the address-book engine its eight choice lists and seven entry options.
 * SetupAddressBookEngineOptions prepares each list file in the user's folder, copying the master
 * when there is none, registers it, and then passes on the options read from the settings.
 * Failures do not end the run; they are gathered into one result code.
 */
#include "app/startup/AddressEngineOptions.h"

#include <windows.h>

#include "addressbook/Adl.h"
#include "app/commands/AddressBookUi.h"
#include "services/content/FileHelpers.h"
#include "services/settings/UserSettings.h"
#include "uilib/base/ProgramFolder.h"

namespace {

// List n is entry n - 1, and the same n goes to the engine, so the order is fixed.
constexpr const wchar_t* kListFiles[] = {L"敬称.TXT",   L"関係.TXT",   L"会社名.TXT", L"部署名1.TXT",
                                         L"部署名2.TXT", L"役職名.TXT", L"性別.TXT",   L"血液型.TXT"};
constexpr wchar_t kDefaultHonorific[] = L"様";

}  // namespace

ChoiceListFolders DefaultChoiceListFolders() {
    ChoiceListFolders folders;
    const std::wstring program = GetProgramFolderPath();
    std::wstring user;
    if (GetUserFolderOrDefault(program, "PORTACD\\ADRLSTS", 3, user))
        folders.user = user;
    folders.masters = std::filesystem::path(program) / L"INFO";
    return folders;
}

bool PrepareChoiceListFile(int n, const ChoiceListFolders& folders, std::filesystem::path& out) {
    // An empty folder means its place is unknown; without this check the file name alone would
    // resolve against the current directory.
    if (n < 1 || n > 8 || folders.user.empty() || folders.masters.empty())
        return false;
    std::error_code error;
    std::filesystem::create_directories(folders.user, error);
    if (!std::filesystem::is_directory(folders.user, error))
        return false;
    const wchar_t* name = kListFiles[n - 1];
    out = folders.user / name;
    // Failed attributes count as a missing file. Should the file exist after all, copy_file
    // without an overwrite option fails rather than replace it.
    const DWORD attributes = ::GetFileAttributesW(out.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // The user's lists are theirs once copied: only a missing one is made.
        return std::filesystem::copy_file(folders.masters / name, out, error);
    }
    constexpr DWORD kUnusable = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN |
                                FILE_ATTRIBUTE_READONLY;
    return (attributes & kUnusable) == 0;
}

bool GetDefaultHonorific(CUserSettings& settings, std::wstring& out) {
    out.clear();
    // An empty honorific is the user's choice of none; only a missing one
    // becomes "様".
    if (settings.GetDefaultKeishou(out) > 0)
        return true;
    // Stored at once, so that later calls find a value.
    out = kDefaultHonorific;
    settings.SetDefaultKeishou(out);
    return false;
}

int SetupAddressBookEngineOptions(CUserSettings& settings, const ChoiceListFolders& folders) {
    // A list that cannot be prepared costs that list only: the user's options
    // (readings that follow the names, automatic lists ...) still go in.
    int result = 0;
    for (int n = 1; n <= 8; ++n) {
        std::filesystem::path path;
        if (!PrepareChoiceListFile(n, folders, path)) {
            // Keeps an earlier -2, while a later -2 replaces -1: list 3 unprepared and list 5
            // refused gives -2.
            result = result == 0 ? -1 : result;
            continue;
        }
        if (!path.empty() && ADL_SetListFile(1, n, Engine(path.wstring())) != 0)
            result = -2;
    }
    std::wstring honorific;
    GetDefaultHonorific(settings, honorific);
    const int atesaki = settings.GetDefaultAtesaki();
    // In the engine's order, as options 2 to 7; the honorific is option 1. A stored atesaki of 0
    // is passed as 1.
    const int values[] = {atesaki == 0 ? 1 : atesaki, settings.GetAutoList(), settings.GetAutoFurigana(),
                          settings.GetAdrBackUp(), settings.GetAutoCursor(), settings.GetAutoSave()};
    if (ADL_SetRegistryOption(1, Engine(honorific)) != 0)
        result = -2;
    for (int i = 0; i < 6; ++i)
        if (ADL_SetRegistryOption(i + 2, values[i]) != 0)
            result = -2;
    return result;
}
