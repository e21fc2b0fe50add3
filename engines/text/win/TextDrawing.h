#pragma once
// The text library's measuring and drawing over GDI, for the library's own
// text controls: one character's width, a run drawn with explicit advances
// (so that what is drawn is exactly what the editing model measured), and
// 8-bit characters as the controls receive them.
#include <windows.h>

#include <string_view>

// Width of one character (one unit or a surrogate pair) in the DC's font.
int TexMeasureChar(HDC dc, std::wstring_view ch);
// Draws count units at (x, y), top-left aligned, each advancing by its
// advance (a pair's second unit advances 0).
BOOL TexDrawRun(HDC dc, int x, int y, const wchar_t* text, int count, const int* advances);
// A code-page 932 character as WM_CHAR / WM_IME_CHAR carry it (a single
// byte, or lead << 8 | trail) in UTF-16; 0 when it has none.
wchar_t TexCharToWide(UINT code);
