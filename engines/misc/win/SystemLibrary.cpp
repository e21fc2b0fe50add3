#include "misc/win/SystemLibrary.h"

#include <string>

namespace qn::misc {

HMODULE SystemLibrary(const wchar_t* library)
{
    if (!library)
        return nullptr;
    // By its full path, which every Windows takes (the search flags for the
    // system folder alone need a later system or an update).
    wchar_t folder[MAX_PATH] = {};
    const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    const std::wstring path = std::wstring(folder, length) + L"\\" + library;
    return ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

FARPROC SystemProcedure(const wchar_t* library, const char* name)
{
    if (!name)
        return nullptr;
    // A library already loaded is only counted once more.
    HMODULE module = SystemLibrary(library);
    return module ? ::GetProcAddress(module, name) : nullptr;
}

}  // namespace qn::misc
