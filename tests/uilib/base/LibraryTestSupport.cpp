/*
 * Cuts the program's own path after its last separator and appends the name.
 */
#include "LibraryTestSupport.h"

#include <windows.h>

std::string TestFile(const char* name) {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    folder.erase(folder.find_last_of("\\/") + 1);
    return folder + name;
}
