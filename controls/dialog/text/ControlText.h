#pragma once
// Text at the edges of the text controls. The controls are UTF-16 windows:
// their text messages (WM_GETTEXT, CB_* strings) carry UTF-16; the 8-bit
// dispatch properties carry code page 932.
#include <windows.h>

#include <string>
#include <string_view>

std::string ToAnsiText(std::wstring_view text);
std::wstring FromAnsiText(const char* text);
// The UTF-16 text a message carries in lParam (null = empty).
std::wstring MessageText(LPARAM text);
// CB_GETLBTEXT: an item's text into the caller's buffer (sized by
// CB_GETLBTEXTLEN, as the message has no size); its length in units.
LRESULT CopyItemText(std::wstring_view text, LPARAM buffer);
