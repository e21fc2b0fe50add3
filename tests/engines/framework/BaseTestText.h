#pragma once
// Code page 932 text for the framework tests, written as readable UTF-16.
#include <string>

#include "framework/String.h"
#include "misc/core/Cp932.h"

namespace fwtest {

inline std::string Sjis(std::u16string_view text) {
    return qn::misc::Utf16ToCp932(text);
}

inline CString SjisString(std::u16string_view text) {
    std::string bytes = Sjis(text);
    return CString(bytes.data(), static_cast<int>(bytes.size()));
}

inline int SjisLength(std::u16string_view text) {
    return static_cast<int>(Sjis(text).size());
}

}  // namespace fwtest
