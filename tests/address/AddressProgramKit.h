#pragma once
// What the address-book program tests share: a book of sample records in a
// file, the program's address list found from outside, and the text of
// another process's control.
#include <windows.h>

#include <filesystem>
#include <string>

#include "addressbook/Adl.h"
#include "engines/addressbook/SampleBook.h"

namespace addressprogram {

inline BOOL CALLBACK FindGrid(HWND child, LPARAM found)
{
    wchar_t cls[32] = {};
    GetClassNameW(child, cls, 32);
    if (lstrcmpW(cls, L"QNAdlGrid10") != 0 || !IsWindowVisible(child)) return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

// The visible address list of the program's frame, or null.
inline HWND ListOf(HWND frame)
{
    HWND grid = nullptr;
    EnumChildWindows(frame, &FindGrid, reinterpret_cast<LPARAM>(&grid));
    return grid;
}

// GetWindowText gives another process's controls' captions, not their text.
inline std::wstring TextOf(HWND window)
{
    wchar_t text[256] = {};
    SendMessageW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
    return text;
}

// A new book of count sample records written to path.
inline bool WriteSampleBook(const std::filesystem::path& path, int count)
{
    bool written = ADL_AppInit() == 0 && ADL_InitJyusyo() == 0 && adltest::FillSampleBook(count) == count &&
                   ADL_WriteJyusyo(path.wstring().c_str(), L"", 0, L"", L"") == 0;
    ADL_AppTerm();
    return written;
}

}  // namespace addressprogram
