/*
 * Converts text between the controls' UTF-16 and code page 932, and moves it in and out of message
 * parameters. Null input pointers read as empty text.
 */
#include "controls/dialog/text/ControlText.h"

#include <cwchar>

#include "uilib/text/WideString.h"

std::string ToAnsiText(std::wstring_view text) { return WideToCp932(text); }

std::wstring FromAnsiText(const char* text) { return text ? Cp932ToWide(text) : std::wstring(); }

std::wstring MessageText(LPARAM text) {
    auto* wide = reinterpret_cast<const wchar_t*>(text);
    return wide ? std::wstring(wide) : std::wstring();
}

LRESULT CopyItemText(std::wstring_view text, LPARAM buffer) {
    if (buffer) {
        std::wmemcpy(reinterpret_cast<wchar_t*>(buffer), text.data(), text.size());
        // The buffer needs room for one unit more than the returned length: "abc" writes 4 units
        // and returns 3. A null buffer only gets the length.
        reinterpret_cast<wchar_t*>(buffer)[text.size()] = 0;
    }
    return static_cast<LRESULT>(text.size());
}
