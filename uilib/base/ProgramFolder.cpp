#include "uilib/base/ProgramFolder.h"

#include <windows.h>

#include <mbstring.h>

CString GetProgramFolder() {
    char path[MAX_PATH] = {};
    DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return CString();
    // Double-byte aware: a trail byte may equal '\'.
    auto* slash = _mbsrchr(reinterpret_cast<unsigned char*>(path), '\\');
    if (!slash)
        return CString();
    *slash = '\0';
    return CString(path);
}

CString GetProgramFolderFile(const char* name) {
    CString folder = GetProgramFolder();
    if (folder.IsEmpty())
        return folder;
    return folder + "\\" + name;
}
