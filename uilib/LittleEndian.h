#pragma once
// Little-endian fields of resources and files, read byte by byte so that
// no alignment is assumed.
#include <windows.h>

inline WORD ReadWordLe(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
inline DWORD ReadDwordLe(const BYTE* p) { return ReadWordLe(p) | (static_cast<DWORD>(ReadWordLe(p + 2)) << 16); }
inline void WriteWordLe(BYTE* p, WORD v) {
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
}
inline void WriteDwordLe(BYTE* p, DWORD v) {
    WriteWordLe(p, static_cast<WORD>(v));
    WriteWordLe(p + 2, static_cast<WORD>(v >> 16));
}
