#pragma once
// 8-bit text at the edges of the text controls (WM_GETTEXT, CB_* strings,
// the 8-bit dispatch properties): code page 932, and cuts that never leave
// half of a double-byte character behind.
#include <windows.h>

#include <string>
#include <string_view>

std::string ToAnsiText(std::wstring_view text);
std::wstring FromAnsiText(const char* text);
// Copies text into buffer of size bytes with a terminating zero, cut at a
// character boundary; answers the bytes copied (0 for size 0).
int CopyAnsiCut(const std::string& text, char* buffer, int size);
// CB_GETLBTEXT: an item's text as code page 932 into the caller's buffer
// (sized by CB_GETLBTEXTLEN, as the message has no size); its length in bytes.
LRESULT CopyItemTextAnsi(std::wstring_view text, LPARAM buffer);
