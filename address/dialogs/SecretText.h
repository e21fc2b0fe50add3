#pragma once
// Clearing a password's characters in memory before its text is let go.
#include <windows.h>

#include <string>

inline void WipePassword(std::wstring& text) {
    if (!text.empty())
        ::SecureZeroMemory(text.data(), text.size() * sizeof(wchar_t));
    text.clear();
}
