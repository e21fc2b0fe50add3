#include "uilib/base/SystemLibrary.h"

#include <string>

#include "misc/win/SystemLibrary.h"

HMODULE LoadSystemLibrary(const char* fileName) {
    if (!fileName)
        return nullptr;
    // File names of system libraries are plain ASCII.
    const std::wstring name(fileName, fileName + std::char_traits<char>::length(fileName));
    return qn::misc::SystemLibrary(name.c_str());
}
