#include "addressbook/core/CharKindConvert.h"

#include <string_view>

#include "misc/core/CharForm.h"

namespace qn::adl {

namespace {

using namespace qn::misc;

constexpr std::u16string_view kNumerals = u"〇一二三四五六七八九";

// Which flag a character's kind answers to, on the side being converted.
unsigned KindOf(char16_t ch, bool fromHalf)
{
    const uint32_t digit = fromHalf ? kClassDigit : kClassWideDigit;
    const uint32_t letter = fromHalf ? (kClassUpper | kClassLower) : (kClassWideUpper | kClassWideLower);
    const uint32_t symbol = fromHalf ? (kClassSymbol | kClassHalfPunct | kClassSpace)
                                     : (kClassWideSymbol | kClassWidePunct | kClassWideSpace);
    const uint32_t kana = fromHalf ? (kClassHalfKana | kClassHalfKanaSign | kClassHalfVoiceMark | kClassHalfKanaVoiceable)
                                   : kClassWideKana;
    if (CharClass(ch, digit)) return kConvDigits;
    if (CharClass(ch, letter)) return kConvLetters;
    // Voiced katakana are not in the wide kana class.
    if (CharClass(ch, kana) || (!fromHalf && ch >= u'ァ' && ch <= u'ー')) return kConvKatakana;
    if (CharClass(ch, symbol)) return kConvSymbols;
    return 0;
}

std::u16string Convert(std::u16string_view part, uint32_t mode)
{
    std::u16string out(ConvertCharForm(part.data(), part.size(), nullptr, 0, mode), u'\0');
    ConvertCharForm(part.data(), part.size(), out.data(), out.size(), mode);
    return out;
}

std::u16string ConvertWidth(const std::u16string& text, bool toFull, unsigned flags)
{
    std::u16string out;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned kind = KindOf(text[i], toFull);
        size_t n = 1;
        // A half-width kana keeps its voiced mark with it.
        if (kind == kConvKatakana && toFull && i + 1 < text.size() && CharClass(text[i + 1], kClassHalfVoiceMark)) n = 2;
        const std::u16string_view part(text.data() + i, n);
        if (kind & flags) out += Convert(part, toFull ? kCharFormFullWidth : kCharFormHalfWidth);
        else out += part;
        i += n;
    }
    return out;
}

int NumeralValue(char16_t ch)
{
    const size_t at = kNumerals.find(ch);
    return at == std::u16string_view::npos ? -1 : static_cast<int>(at);
}

int UnitValue(char16_t ch) { return ch == u'十' ? 10 : ch == u'百' ? 100 : ch == u'千' ? 1000 : 0; }

// A run of kanji numerals as a number: positional forms with 十百千, else digit by digit.
std::u16string RunToDigits(std::u16string_view run, bool full)
{
    std::string digits;
    bool positional = false;
    for (char16_t ch : run) positional |= UnitValue(ch) != 0;
    if (positional) {
        long total = 0;
        int cur = -1;
        for (char16_t ch : run) {
            if (const int unit = UnitValue(ch)) {
                total += (cur < 0 ? 1 : cur) * unit;
                cur = -1;
            } else {
                cur = NumeralValue(ch);
            }
        }
        if (cur > 0) total += cur;
        digits = std::to_string(total);
    } else {
        for (char16_t ch : run) digits.push_back(static_cast<char>('0' + NumeralValue(ch)));
    }
    std::u16string out;
    for (char d : digits) out.push_back(full ? static_cast<char16_t>(u'０' + (d - '0')) : static_cast<char16_t>(d));
    return out;
}

}  // namespace

std::u16string ConvertCharKinds(const std::u16string& text, ConvertMethod method, unsigned flags)
{
    switch (method) {
    case ConvertMethod::FullWidth: return ConvertWidth(text, true, flags);
    case ConvertMethod::HalfWidth: return ConvertWidth(text, false, flags);
    case ConvertMethod::KanjiNumerals: {
        std::u16string out;
        for (char16_t ch : text) {
            if ((flags & kDigitsHalf) && ch >= u'0' && ch <= u'9') out.push_back(kNumerals[ch - u'0']);
            else if ((flags & kDigitsFull) && ch >= u'０' && ch <= u'９') out.push_back(kNumerals[ch - u'０']);
            else out.push_back(ch);
        }
        return out;
    }
    case ConvertMethod::ArabicDigits: {
        std::u16string out;
        size_t i = 0;
        while (i < text.size()) {
            size_t j = i;
            while (j < text.size() && (NumeralValue(text[j]) >= 0 || UnitValue(text[j]))) ++j;
            if (j == i) {
                out.push_back(text[i++]);
                continue;
            }
            const std::u16string_view run = std::u16string_view(text).substr(i, j - i);
            bool hasNumeral = false;
            for (char16_t ch : run) hasNumeral |= NumeralValue(ch) >= 0;
            // A unit alone is a word more often than a number (千葉, 百合).
            out += hasNumeral ? RunToDigits(run, (flags & kDigitsFull) != 0) : std::u16string(run);
            i = j;
        }
        return out;
    }
    }
    return text;
}

}  // namespace qn::adl
