#pragma once
// A dialog's text with one or two numbers put into it ("(3/12件)", "部  (1～99)").
#include <cwchar>
#include <string>

inline std::wstring DialogNumberText(const wchar_t* format, int a, int b = 0)
{
    wchar_t text[64];
    std::swprintf(text, 64, format, a, b);
    return text;
}
