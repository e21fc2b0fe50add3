#pragma once
// The user's Contacts folder, where our vCard and LDIF modules look for
// address books (made when missing); empty when the system has none.
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <filesystem>

inline std::filesystem::path ContactsFolder()
{
    PWSTR path = nullptr;
    std::filesystem::path folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_Contacts, KF_FLAG_CREATE, nullptr, &path)))
        folder = path;
    ::CoTaskMemFree(path);
    return folder;
}
