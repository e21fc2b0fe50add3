// Stands in for the printer module beside the program: its device context
// is a memory one, and both calls leave the handle they saw in the
// process's environment for the test to read.
#include <windows.h>

#include <cstdio>

namespace {
void Note(const char* name, HDC dc) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", static_cast<void*>(dc));
    ::SetEnvironmentVariableA(name, text);
}
}  // namespace

extern "C" HDC WINAPI PRN_CreateDC() {
    HDC dc = ::CreateCompatibleDC(nullptr);
    Note("PC_PRN_CREATED", dc);
    return dc;
}

extern "C" BOOL WINAPI PRN_DeleteDC(HDC dc) {
    Note("PC_PRN_DELETED", dc);
    return ::DeleteDC(dc);
}
