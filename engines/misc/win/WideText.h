#pragma once
// UTF-16 between the portable cores (char16_t) and the Windows calls (wchar_t):
// the same code units, only the type differs.
#include <cwchar>
#include <string>
#include <string_view>

namespace qn::misc {

inline std::wstring ToWide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

// A view of a wide string's code units as UTF-16, valid while the string lives.
inline std::u16string_view AsU16(std::wstring_view text)
{
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

inline std::u16string ToU16(std::wstring_view text) { return std::u16string(AsU16(text)); }

inline std::u16string FromWide(const wchar_t* text, std::size_t len) { return std::u16string(text, text + len); }

inline std::u16string FromWide(const wchar_t* text) { return text ? FromWide(text, std::wcslen(text)) : std::u16string(); }

}  // namespace qn::misc
