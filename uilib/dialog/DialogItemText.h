#pragma once
// The whole text of a dialog item, however long.
#include <windows.h>

#include <string>

inline std::wstring DialogItemText(HWND dialog, int id)
{
    HWND item = ::GetDlgItem(dialog, id);
    // The length can count more than the copy holds (a combo's edit).
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(item)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(item, text.data(), static_cast<int>(text.size()))));
    return text;
}
