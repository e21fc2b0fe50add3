#pragma once
// An edit field that takes only some characters, typed or pasted (pasted
// text keeps what it may hold and drops the rest).
#include <windows.h>

void KeepEditToChars(HWND edit, const wchar_t* allowed);
