/*
 * Keeps one process-wide list of paths behind a mutex: AddTempFileToList fills it, and
 * DeleteTempFiles takes it over whole and removes the files and their emptied folders.
 */
#include "uilib/base/TempFileList.h"

#include <windows.h>

#include <algorithm>
#include <mutex>

namespace {

std::mutex g_lock;
std::vector<std::wstring>& List()
{
    static std::vector<std::wstring> list;
    return list;
}

}  // namespace

void AddTempFileToList(const std::wstring& path)
{
    if (path.empty())
        return;
    const std::lock_guard<std::mutex> hold(g_lock);
    auto& list = List();
    if (std::find(list.begin(), list.end(), path) == list.end())
        list.push_back(path);
}

std::vector<std::wstring> TempFileList()
{
    const std::lock_guard<std::mutex> hold(g_lock);
    return List();
}

int DeleteTempFiles()
{
    std::vector<std::wstring> files;
    {
        const std::lock_guard<std::mutex> hold(g_lock);
        // Taking the list out lets the slow deletions run without the lock. A file that cannot be
        // deleted is not listed again.
        files.swap(List());
    }
    int deleted = 0;
    for (const std::wstring& file : files) {
        if (DeleteFileW(file.c_str()))
            ++deleted;
        // Only an empty folder goes: anything else put there stays.
        const std::size_t slash = file.find_last_of(L"\\/");
        if (slash != std::wstring::npos && slash > 0)
            RemoveDirectoryW(file.substr(0, slash).c_str());
    }
    return deleted;
}
