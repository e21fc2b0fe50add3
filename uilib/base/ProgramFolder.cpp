/*
 * Works out the program's folder from the path of the running executable and builds full file
 * names on it. GetLibraryFolder prefers a stored setting and falls back to the program's folder.
 * Failure is reported as an empty string, so callers test for that.
 */
#include "uilib/base/ProgramFolder.h"

#include <windows.h>

#include <iterator>

#include "misc/win/Settings.h"

std::wstring GetProgramFolderPath() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
    // A length equal to the buffer size means the path was cut short.
    if (length == 0 || length >= std::size(path))
        return {};
    std::wstring folder(path, length);
    const std::size_t slash = folder.find_last_of(L'\\');
    if (slash == std::wstring::npos)
        return {};
    // Drops the backslash too: C:\App\x.exe becomes C:\App.
    folder.resize(slash);
    return folder;
}

CString GetProgramFolder() { return CString(GetProgramFolderPath().c_str()); }

CString GetProgramFolderFile(const char* name) {
    CString folder = GetProgramFolder();
    if (folder.IsEmpty())
        return folder;
    return folder + "\\" + name;
}

CString GetLibraryFolder() {
    CString folder;
    if (const std::uint32_t store = qn::misc::OpenUserStore("Common", 0)) {
        char buffer[MAX_PATH] = {};
        std::uint32_t size = sizeof buffer;
        if (qn::misc::GetUserString(store, "SETUP\\Folder", "Qnlib32", buffer, &size) == 0 && buffer[0])
            folder = buffer;
        qn::misc::CloseUser(store);
    }
    if (folder.IsEmpty())
        folder = GetProgramFolder();
    // Callers append a file name directly, so the backslash is added where it is lacking.
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '\\')
        folder += "\\";
    return folder;
}
