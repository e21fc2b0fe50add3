#include "misc/win/SystemLibrary.h"

namespace qn::misc {

FARPROC SystemProcedure(const wchar_t* library, const char* name)
{
    if (!library || !name)
        return nullptr;
    // A library already loaded is only counted once more.
    HMODULE module = ::LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return module ? ::GetProcAddress(module, name) : nullptr;
}

}  // namespace qn::misc
