#include "uilib/base/SystemLibrary.h"

#include <string>

HMODULE LoadSystemLibrary(const char* fileName) {
    char folder[MAX_PATH] = {};
    UINT length = ::GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    std::string path = std::string(folder) + "\\" + fileName;
    return ::LoadLibraryA(path.c_str());
}
