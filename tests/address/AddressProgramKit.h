#pragma once
// What the address-book program tests share: a book of sample records in a
// file, the program's address list found from outside, and the text of
// another process's control.
#include <windows.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "TestSupport.h"
#include "WindowTestKit.h"
#include "addressbook/Adl.h"
#include "app/frame/RunningProgram.h"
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

// A new book of count records written to path, filled by fill (sample
// records unless told).
inline bool WriteSampleBook(const std::filesystem::path& path, int count, int (*fill)(int) = adltest::FillSampleBook)
{
    bool written = ADL_AppInit() == 0 && ADL_InitJyusyo() == 0 && fill(count) == count &&
                   ADL_WriteJyusyo(path.wstring().c_str(), L"", 0, L"", L"") == 0;
    ADL_AppTerm();
    return written;
}

// The program started maximised on a book, once its list shows (grid gets
// the list; null when it did not show).
inline running::Program LaunchOnBook(const std::filesystem::path& book, HWND& grid)
{
    running::Program program = running::Launch(L"\"" + book.wstring() + L"\"", SW_SHOWMAXIMIZED);
    grid = nullptr;
    if (program.frame && pctest::WaitUntil([&] { return (grid = ListOf(program.frame)) != nullptr; }, 20000))
        WaitForInputIdle(program.process.Handle(), 10000);
    return program;
}

// The records of a book file, a line each: the items' texts joined by "|".
inline std::u16string RecordsInBook(const std::filesystem::path& book, std::initializer_list<int> items)
{
    std::u16string lines;
    if (ADL_AppInit() != 0)
        return lines;
    if (ADL_ReadJyusyo(book.wstring().c_str(), L"", 1, 1, 0) >= 0) {
        for (int rid = ADL_GetRidTop(-2, -2, -2); rid > 0; rid = ADL_GetRidNext(rid, -3, -3, -1)) {
            std::u16string line;
            for (int item : items) {
                CSprData value;
                if (item != *items.begin())
                    line += u"|";
                if (ADL_GetRecordItem(rid, 2, item, value))
                    line += std::u16string(value.Deref().ToText().View());
            }
            lines += line + u"\n";
        }
    }
    ADL_TermJyusyo();
    ADL_AppTerm();
    return lines;
}

}  // namespace addressprogram
