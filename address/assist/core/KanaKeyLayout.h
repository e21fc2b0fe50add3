#pragma once
// The kana keys of the on-screen keyboard: five rows of eighteen keys in one
// of three arrangements. A key's caption is its hiragana; the character kind
// chosen decides what it shows and types (KanaKeyText).
#include <string_view>

namespace qn::assist {

enum KanaArrangement : int {
    kKanaColumnsLeft = 1,   // かな縦並び・左基準: the あ column at the left
    kKanaColumnsRight = 2,  // かな縦並び・右基準: the same, mirrored
    kKanaRows = 4,          // かな横並び
};

inline constexpr int kKanaKeyRows = 5;
inline constexpr int kKanaKeyColumns = 18;

// One of the three; anything else is the rows (the stored default).
int KanaArrangementOf(int flags);

// The hiragana of the key at row, column (from 0); empty for a key without one.
std::u16string_view KanaKeyCaption(int arrangement, int row, int column);

}  // namespace qn::assist
