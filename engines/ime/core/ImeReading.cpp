/*
 * Turns what an input method reports into the reading handed on for a field, and mode words into
 * conversion bits. While text is composed, the tracker remembers the last all-kana form, and the
 * result that ends the composition uses it up. A reading wanted in mid-composition takes a
 * separate path without state, which trims unfinished romaji and then formats.
 */
#include "ime/core/ImeReading.h"

#include "misc/core/CharForm.h"
#include "text/core/LineBreak.h"

namespace qn::ime {

namespace {

bool IsKana(char16_t ch) {
    return (ch >= 0x3041 && ch <= 0x309F) || (ch >= 0x30A0 && ch <= 0x30FF) || (ch >= 0xFF66 && ch <= 0xFF9F);
}

bool IsVoiceMark(char16_t ch) { return ch == 0xFF9E || ch == 0xFF9F; }

bool IsLatinLetter(char16_t ch) {
    return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || (ch >= u'Ａ' && ch <= u'Ｚ') ||
           (ch >= u'ａ' && ch <= u'ｚ');
}

// One letter at most comes off, half or full width: "かk" becomes "か" and a lone "k" becomes empty.
std::u16string_view WithoutRomajiTail(std::u16string_view text) {
    if (!text.empty() && IsLatinLetter(text.back()))
        text.remove_suffix(1);
    return text;
}

// IME_CMODE_ bits, spelt out so that this stays portable.
constexpr std::uint32_t kNative = 0x1, kKatakana = 0x2, kFullShape = 0x8, kRoman = 0x10;

}  // namespace

bool IsAllKana(std::u16string_view text) {
    if (text.empty())
        return false;
    for (char16_t ch : text)
        if (!IsKana(ch))
            return false;
    return true;
}

void ReadingTracker::OnComposition(std::u16string_view composition) {
    // Text already converted to kanji fails this test and leaves the earlier kana in place for
    // OnResult.
    if (IsAllKana(composition))
        m_kana = composition;
}

std::u16string ReadingTracker::OnResult(std::u16string_view resultReading, std::u16string_view result) {
    std::u16string reading;
    if (!resultReading.empty())
        reading = resultReading;
    else if (!m_kana.empty())
        reading = m_kana;
    else
        reading = result;
    m_kana.clear();
    return reading;
}

std::u16string FormatReading(std::u16string_view reading, std::size_t capacity) {
    using namespace qn::misc;
    const std::uint32_t mode = kCharFormKatakana | kCharFormHalfWidth;
    // The call without a buffer only measures: a voiced kana such as ガ takes two half-width units,
    // so the length can grow.
    std::u16string out(ConvertCharForm(reading.data(), reading.size(), nullptr, 0, mode), u'\0');
    ConvertCharForm(reading.data(), reading.size(), out.data(), out.size(), mode);
    if (capacity == 0)
        return {};
    std::size_t limit = capacity - 1;
    if (out.size() <= limit)
        return out;
    // With capacity 4 the limit is 3: "ｱｲｶﾞ" has its mark at index 3, so the cut moves back to 2
    // and "ｱｲ" is left.
    std::size_t cut = limit;
    // A voicing mark that would be left behind takes its kana with it.
    if (cut < out.size() && IsVoiceMark(out[cut]) && cut > 0)
        --cut;
    if (cut > 0 && cut < out.size() && qn::text::IsLowSurrogate(out[cut]))
        --cut;
    out.resize(cut);
    return out;
}

std::u16string CompositionReading(std::u16string_view imeReading, std::u16string_view composition) {
    std::u16string_view reading = WithoutRomajiTail(imeReading);
    // The composition is consulted only when the input method gave nothing at all; a reading of
    // just "k" ends up empty without this fallback.
    if (imeReading.empty()) {
        std::u16string_view typed = WithoutRomajiTail(composition);
        if (IsAllKana(typed))
            reading = typed;
    }
    if (reading.empty())
        return {};
    return FormatReading(reading, kCompositionReadingCapacity);
}

ImeConversion ConversionOfMode(std::uint32_t mode) {
    static const std::uint32_t kBits[] = {
        kNative | kFullShape,              // hiragana
        kNative | kKatakana | kFullShape,  // katakana
        kNative | kKatakana,               // half-width katakana
        kFullShape,                        // full-width Latin
        0,                                 // Latin
    };
    if (mode == kImeModeClosed)
        return {true, false, 0};
    // 0x20001 gives index 2 and bits 0xB, and roman input makes that 0x1B; 0x70001 gives index 7,
    // the same table row, and stays 0xB.
    std::uint32_t index = mode >> 16;
    if ((mode & 0xFFFF) != 1 || index < 1 || index > 10)
        return {false, false, 0};
    // 1-5 with roman input, 6-10 the same five without.
    std::uint32_t bits = kBits[(index - 1) % 5];
    if (index <= 5)
        bits |= kRoman;
    return {true, true, bits};
}

}  // namespace qn::ime
