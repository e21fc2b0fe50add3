#pragma once
// The kana index of the list: rows あ … わ by the first character of the
// reading, "ABC" for Latin letters and "他" for the rest.
#include <string>

namespace qn::adl {

inline constexpr int kKanaRowLatin = 11;
inline constexpr int kKanaRowOther = 12;

// Row 1-12 of a reading (hiragana, katakana and half-width kana alike).
int KanaRow(const std::u16string& reading);
// Status text of a row ("あ行", "ABC", "他"); empty for 0.
std::u16string KanaRowName(int row);

}  // namespace qn::adl
