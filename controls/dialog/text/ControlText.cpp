#include "controls/dialog/text/ControlText.h"

#include <cstring>

std::string ToAnsiText(std::wstring_view text) {
    if (text.empty())
        return {};
    int bytes = ::WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), out.data(), bytes, nullptr, nullptr);
    return out;
}

std::wstring FromAnsiText(const char* text) {
    if (!text || !*text)
        return {};
    int chars = ::MultiByteToWideChar(932, 0, text, -1, nullptr, 0);
    std::wstring out(static_cast<size_t>(chars), L'\0');
    ::MultiByteToWideChar(932, 0, text, -1, out.data(), chars);
    out.resize(static_cast<size_t>(chars > 0 ? chars - 1 : 0));
    return out;
}

int CopyAnsiCut(const std::string& text, char* buffer, int size) {
    if (size <= 0 || !buffer)
        return 0;
    size_t limit = static_cast<size_t>(size - 1);
    size_t n = 0;
    while (n < text.size()) {
        size_t units = ::IsDBCSLeadByteEx(932, static_cast<BYTE>(text[n])) && n + 1 < text.size() ? 2 : 1;
        if (n + units > limit)
            break;
        n += units;
    }
    memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

LRESULT CopyItemTextAnsi(std::wstring_view text, LPARAM buffer) {
    std::string ansi = ToAnsiText(text);
    if (buffer)
        std::memcpy(reinterpret_cast<char*>(buffer), ansi.c_str(), ansi.size() + 1);
    return static_cast<LRESULT>(ansi.size());
}
