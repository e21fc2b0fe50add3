#include "card/LengthText.h"

std::wstring FormatBoxLength(std::int32_t value) {
    // One decimal, two when the hundredths are not 0: a length is never rounded.
    const std::int64_t magnitude = value < 0 ? -std::int64_t{value} : value;
    std::wstring text = std::to_wstring(magnitude / 100) + L"." + std::to_wstring(magnitude / 10 % 10);
    if (magnitude % 10)
        text += std::to_wstring(magnitude % 10);
    return value < 0 ? L"-" + text : text;
}

bool ParseBoxLength(const std::wstring& typed, std::int32_t& value) {
    // Full-width digits are what a Japanese input method gives by default.
    std::wstring text;
    for (wchar_t c : typed) {
        if (c >= L'０' && c <= L'９')
            c = static_cast<wchar_t>(L'0' + (c - L'０'));
        else if (c == L'．')
            c = L'.';
        else if (c == L'－' || c == L'−')
            c = L'-';
        if (c != L' ' && c != L'　')
            text += c;
    }
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == L'-';
    if (negative)
        ++i;
    std::int64_t whole = 0;
    std::size_t digits = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i, ++digits) {
        whole = whole * 10 + (text[i] - L'0');
        if (whole > 100000)
            return false;
    }
    std::int64_t hundredths = 0;
    if (i < text.size() && text[i] == L'.') {
        ++i;
        for (std::int64_t scale = 10; scale > 0 && i < text.size() && text[i] >= L'0' && text[i] <= L'9'; scale /= 10)
            hundredths += (text[i++] - L'0') * scale;
    }
    if (digits == 0 || i != text.size())
        return false;
    const std::int64_t result = whole * 100 + hundredths;
    value = static_cast<std::int32_t>(negative ? -result : result);
    return true;
}
