#include "filer/ListFolderFiles.h"

#include <windows.h>

#include "viewsupport/win/FileOperations.h"

namespace filer {
namespace {

bool Wanted(const WIN32_FIND_DATAW& data, FolderWhat what, bool includeHidden)
{
    const DWORD a = data.dwFileAttributes;
    if (a & FILE_ATTRIBUTE_DIRECTORY)
        return what != FolderWhat::Files && lstrcmpW(data.cFileName, L".") != 0 && lstrcmpW(data.cFileName, L"..") != 0;
    if (what == FolderWhat::Folders)
        return false;
    if (what == FolderWhat::All)
        return true;
    DWORD refused = FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY;
    if (!includeHidden)
        refused |= FILE_ATTRIBUTE_HIDDEN;
    return (a & refused) == 0;
}

}  // namespace

std::vector<std::wstring> ListFolderFiles(const std::wstring& folder, const std::wstring& pattern, FolderWhat what,
                                          FolderSort sort, bool descending, bool includeHidden)
{
    std::vector<FolderEntry> entries;
    WIN32_FIND_DATAW data{};
    const std::wstring search = qn::vda::Extended(qn::vda::JoinName(folder, pattern.empty() ? L"*.*" : pattern));
    HANDLE find = FindFirstFileExW(search.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (!Wanted(data, what, includeHidden))
                continue;
            FolderEntry entry;
            entry.name.assign(data.cFileName, data.cFileName + lstrlenW(data.cFileName));
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                entry.name += u'\\';
            entry.writeTime = (std::uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
            entries.push_back(std::move(entry));
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    SortFolderEntries(entries, sort, descending);
    std::vector<std::wstring> names;
    names.reserve(entries.size());
    for (const FolderEntry& e : entries)
        names.emplace_back(e.name.begin(), e.name.end());
    return names;
}

}  // namespace filer
