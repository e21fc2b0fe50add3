#pragma once
// The alphanumeric keys of the on-screen keyboard: digits, letters and a
// block of symbol keys (four rows of eight cells) filled from one of three
// sets. The target field's key flags choose the set, the letter case and
// kanji digits; the character kind (half or full width) what the keys show
// and type.
#include <array>
#include <string>
#include <string_view>

namespace qn::assist {

// The keyboard's character kinds of the alphanumeric panel.
enum AlphaKind : int {
    kAlphaHalfWidth = 3,
    kAlphaFullWidth = 4,
};

// The panels of the keyboard.
enum KeyPanel : int {
    kKanaPanel = 1,
    kAlphaPanel = 2,
};

// Key flags a page gives for its field.
enum KeyFlag : int {
    kKeyUpperCase = 1,  // only as the whole value: any other value gives lower case
    kKeyKanjiDigits = 4,
    kKeyMailSymbols = 16,
    kKeyAddressSymbols = 32,  // wins over the mail symbols
};

inline constexpr int kSymbolKeyRows = 4;
inline constexpr int kSymbolKeyColumns = 8;

// A symbol key cell: its text, as wide as span cells; a cell that a wider
// key before it covers, or that no symbol of the set reaches, has span 0.
struct SymbolCell {
    std::u16string_view text;
    int span = 0;
};
using SymbolCells = std::array<SymbolCell, kSymbolKeyRows * kSymbolKeyColumns>;

SymbolCells SymbolCellsFor(int keyFlags);

bool KeysInUpperCase(int keyFlags);
bool KeysInKanjiDigits(int keyFlags);

// What a key shows and types in a kind: the digit key d (0-9) as "d", as the
// kanji digit (〇 一 二 …) with kanji digits on; a letter key ('A'-'Z') in
// the case chosen; a symbol as the set has it. In full width every one of
// them in its full-width form.
std::u16string DigitKeyText(int digit, bool kanjiDigits, int kind);
std::u16string LetterKeyText(char letter, bool upperCase, int kind);
std::u16string SymbolKeyText(std::u16string_view symbol, int kind);

// The kind the field's input style chooses on a panel: on the kana panel 4
// gives the unconfirmed hiragana, 5 full-width and 6 half-width katakana,
// any other style keeps the current kind; on the alphanumeric panel 4, 5 and
// 7 give full width, any other half width.
int KindForInputStyle(int panel, int style, int currentKind);

}  // namespace qn::assist
