#pragma once
// Readings of input-method results and the input modes, portable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qn::ime {

// Keeps what a composition showed before it was converted, so that a result
// without a reading from the input method (Wine's, and some others) still
// gets one: the last composition that was all kana.
class ReadingTracker {
public:
    void OnComposition(std::u16string_view composition);
    // The reading of a result: the input method's reading when it gave one,
    // else the kana seen while composing, else the result itself. Ends the
    // composition.
    std::u16string OnResult(std::u16string_view resultReading, std::u16string_view result);
    void Reset() { m_kana.clear(); }

private:
    std::u16string m_kana;
};

bool IsAllKana(std::u16string_view text);

// A reading as it is handed to the parent: half-width katakana (hiragana is
// turned into katakana first, so that every path gives the same form), cut
// to fit capacity - 1 units without separating a kana from its voicing mark
// or splitting a surrogate pair.
std::u16string FormatReading(std::u16string_view reading, std::size_t capacity = 129);

// Room for the reading of a composition still being typed, terminator included.
inline constexpr std::size_t kCompositionReadingCapacity = 100;

// The reading of a composition still being typed, as the candidate popups
// search with it: the input method's reading when it gives one, else the
// composition itself when that is all kana (Wine gives no reading). A Latin
// letter at the end is romaji not yet turned into kana and is left out.
// Half-width katakana; empty when there is no reading.
std::u16string CompositionReading(std::u16string_view imeReading, std::u16string_view composition);

// Input modes of a field: the library's mode words (0xN0001) and two of its
// own: closed (Latin, input method off) and none (no input method at all).
enum : std::uint32_t {
    kImeModeNone = 0,
    kImeModeClosed = 2,
    kImeModeHiragana = 0x10001,
    kImeModeKatakana = 0x20001,
    kImeModeHalfKatakana = 0x30001,
    kImeModeWideLatin = 0x40001,
    kImeModeLatin = 0x50001,
};

// The input method's conversion bits (IME_CMODE_*) of a mode word; valid is
// false for words that are not modes.
struct ImeConversion {
    bool valid;
    bool open;
    std::uint32_t bits;
};
ImeConversion ConversionOfMode(std::uint32_t mode);

}  // namespace qn::ime
