#pragma once
// The edge between the framework's 8-bit callers and its UTF-16 windows.
// Every framework window and dialog is a UTF-16 window, so what a user
// types keeps the characters code page 932 cannot hold; a caller that
// still speaks 8-bit text is converted here, by the program's converter
// (code page 932 always, not the system's code page).
#include <windows.h>

#include <string>

#include "framework/String.h"

// A window's text as 8-bit text, and the bytes copied into buffer of size
// bytes (zero-terminated, never half a double-byte character).
CString FwGetWindowTextAnsi(HWND hwnd);
int FwCopyWindowTextAnsi(HWND hwnd, char* buffer, int size);
void FwSetWindowTextAnsi(HWND hwnd, const char* text);

// Registers a UTF-16 window class unless it exists already for its instance
// (the framework's own classes and the program's are all UTF-16).
BOOL FwRegisterClass(WNDCLASSW* wndClass);

// A class or resource name given as 8-bit text, passed on as UTF-16; an
// atom or numeric id (MAKEINTRESOURCE) passes through as it is.
class FwWideName {
public:
    explicit FwWideName(const char* name);
    const wchar_t* Get() const;

private:
    const char* m_name;
    std::wstring m_wide;
};
