#pragma once
// Little-endian fields of resources and files, read byte by byte so that
// no alignment is assumed.
#include <windows.h>

inline WORD ReadWordLe(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
inline DWORD ReadDwordLe(const BYTE* p) { return ReadWordLe(p) | (static_cast<DWORD>(ReadWordLe(p + 2)) << 16); }
