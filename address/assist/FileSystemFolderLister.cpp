/*
 * Reads one folder from disk into a list of entries, each with its name and attribute flags;
 * reparse points are marked, not followed.
 */
#include "address/assist/FileSystemFolderLister.h"

#include <windows.h>

std::vector<qn::assist::FolderEntry> CFileSystemFolderLister::List(const std::u16string& folder)
{
    std::vector<qn::assist::FolderEntry> entries;
    const std::wstring pattern = std::wstring(folder.begin(), folder.end()) + L"*";
    WIN32_FIND_DATAW found{};
    HANDLE find = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    // A folder that cannot be read gives an empty list.
    if (find == INVALID_HANDLE_VALUE)
        return entries;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        qn::assist::FolderEntry entry;
        entry.name.assign(name.begin(), name.end());
        entry.folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entry.hidden = (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0;
        entry.system = (found.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM) != 0;
        entry.link = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        entries.push_back(std::move(entry));
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
    return entries;
}
