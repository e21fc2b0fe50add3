#pragma once
// Functions of Windows' own libraries that the program needs only now and
// then, looked up when first asked for: a library the program imports is
// loaded and set up at every start (the print spooler asks the print system
// for its printers as it loads), whether it is used or not.
#include <windows.h>

namespace qn::misc {

// The library in the system folder (never one next to the program), its
// own imports looked for there first; nullptr when it does not load. Each
// call counts one more load.
HMODULE SystemLibrary(const wchar_t* library);

// The named function of the library in the system folder (never one next to
// the program), the library loaded on the first ask and kept; nullptr when
// either is missing.
FARPROC SystemProcedure(const wchar_t* library, const char* name);

// The same, as the function's own type.
template <typename Function>
Function SystemFunction(const wchar_t* library, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(SystemProcedure(library, name)));
}

}  // namespace qn::misc
