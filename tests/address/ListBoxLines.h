#pragma once
// The lines of a list box of the list's dialogs, as UTF-16 text.
#include <windows.h>

#include <string>
#include <vector>

namespace listtest {

inline std::vector<std::u16string> ListLines(HWND list)
{
    std::vector<std::u16string> lines;
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[128] = {};
        if (SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) < 128)
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        lines.emplace_back(reinterpret_cast<const char16_t*>(text));
    }
    return lines;
}

}  // namespace listtest
