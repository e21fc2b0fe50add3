#pragma once
// System libraries loaded by full path from the system folder, so that a
// file of the same name elsewhere on the search path is never picked up.
#include <windows.h>

// Null when the folder is unknown or the library does not load.
HMODULE LoadSystemLibrary(const char* fileName);

// A named export as a typed function pointer; null when absent.
template <typename Function>
Function GetLibraryProc(HMODULE module, const char* name) {
    if (!module)
        return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}
