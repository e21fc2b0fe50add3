#pragma once
// The address-book engine's choice lists and entry options, handed over at
// start-up: each user keeps a copy of the eight installed lists in a folder
// of their own, and seven options come from the user settings.
#include <filesystem>
#include <string>

class CUserSettings;

// Where the lists are: the user's folder (empty when the folder service
// gave none) and the installed masters ("<program>\INFO").
struct ChoiceListFolders {
    std::filesystem::path user;
    std::filesystem::path masters;
};
// The program's folders: the folder service's "PORTACD\ADRLSTS" (without
// the service, its place in the user's application data) and the program's
// own INFO folder.
ChoiceListFolders DefaultChoiceListFolders();

// List n (1-8): the user's copy, made from the master when missing. False
// when it cannot be made or the copy is read-only, hidden, a system file or
// a folder.
bool PrepareChoiceListFile(int n, const ChoiceListFolders& folders, std::filesystem::path& out);
// The default honorific; "様" (then stored) when none is stored, "" when
// the user chose none. True when stored.
bool GetDefaultHonorific(CUserSettings& settings, std::wstring& out);
// 0; -1 when a list cannot be prepared; -2 when the engine refuses a list or an option.
int SetupAddressBookEngineOptions(CUserSettings& settings, const ChoiceListFolders& folders);
