#pragma once
// System version tests, the clamping helpers and a coloured focus rectangle.
#include <windows.h>

// 0 not NT (or a major version below 4), 1 NT 4, 2 Windows 2000, 3 XP or later.
int OsVersionCode(DWORD platformId, DWORD major, DWORD minor);
// The code of the running system, taken once.
int GetOsVersionCode();
BOOL IsNtSystem();
BOOL IsXPOrLater();
// Win32s or NT before 4; computed once.
BOOL IsOldSystem();
// DllGetVersion of the file: major << 16 | minor, 0 when the library or the
// function is missing or the call fails.
DWORD GetDllVersion(const char* fileName);
// "comctl32.dll" version 6.0 or later (taken once).
BOOL IsComCtl6OrLater();
// Library option 0x1.
BOOL IsClassicMode();
// Visual styles for the library's controls under the given option word.
BOOL IsVisualStyleActiveFor(DWORD options);
BOOL IsVisualStyleActive();

// v limited to the range between a and b, given in either order.
int ClampInt(int value, int a, int b);
// The same on the low 16 bits as signed values; the high word of the lower
// bound stays in the result.
int ClampShort(int value, int a, int b);
// Lines one wheel notch scrolls: the system setting, 3 when it cannot be
// read; WHEEL_PAGESCROLL means a page.
UINT GetWheelScrollLines();
BOOL DrawFocusRectColored(HDC dc, const RECT* rect, COLORREF text, COLORREF back);
