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

// Where a key of the eighteen columns stands on the keyboard, in key cells.
// The floating keyboard shows the columns side by side. Docked under the
// sender screen the room is little more than half as wide, so the columns
// fold into two bands, each key kept at its full size: above, the ten
// columns of the plain kana (あ to わ, or the あ and は blocks of the rows
// arrangement), the digits and the letters; below, the eight of the voiced
// and small kana and the symbols, left-aligned (beside them stand SPACE, BS,
// DEL and the arrows).
struct KeyCell {
    int row = 0;
    int column = 0;
};
inline constexpr int kDockedBandColumns = 10;
KeyCell KanaKeyCell(int arrangement, int row, int column, bool docked);
// The alphanumeric panel: its toggles and keys fill rows 0-4 of columns
// 0-9, the symbol cells rows 1-4 of columns 10-17; docked, the symbols move
// under the rest.
KeyCell AlphaKeyCell(int row, int column, bool docked);

}  // namespace qn::assist
