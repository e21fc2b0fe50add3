#pragma once
// Conversions the tests use to write Japanese data as UTF-8 literals and to
// print engine strings in failure messages. One copy: test programs compile
// in batches, where two files' own copies would collide.
#include <string>
#include <string_view>

#include "misc/core/Cp932.h"

namespace pctest {

inline std::u16string U(const char* utf8) { return qn::misc::Utf8ToUtf16(utf8); }
inline std::string Cp932(const char* utf8) { return qn::misc::Utf8ToCp932(utf8); }
inline std::string Cp932(std::u16string_view text) { return qn::misc::Utf16ToCp932(text); }
inline std::string Utf8(std::u16string_view text) { return qn::misc::Utf16ToUtf8(text); }
// UTF-8 as the wide text of Windows' calls (wchar_t is UTF-16 there).
inline std::wstring W(const std::string& utf8)
{
    const std::u16string text = U(utf8.c_str());
    return std::wstring(text.begin(), text.end());
}

}  // namespace pctest
