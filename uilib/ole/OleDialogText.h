#pragma once
// Texts of the object dialogs: a string resource of the library, and names
// compared as the registry compares them (without case).
#include <windows.h>

#include <string>

#include "uilib/text/WideString.h"

namespace qxole {

inline std::wstring Text(UINT id)
{
    CWideString text;
    text.LoadString(id);
    return static_cast<const wchar_t*>(text);
}

inline bool SameText(const std::wstring& a, const std::wstring& b) { return ::lstrcmpiW(a.c_str(), b.c_str()) == 0; }

}  // namespace qxole
