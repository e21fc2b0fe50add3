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


bool IsNumeralOrUnit(char16_t ch) { return NumeralValue(ch) >= 0 || UnitValue(ch) != 0; }

bool IsDigitChar(char16_t ch) { return (ch >= u'0' && ch <= u'9') || (ch >= u'０' && ch <= u'９'); }

bool IsDash(char16_t ch)
{
    return ch == u'-' || ch == u'－' || ch == u'‐' || ch == u'―' || ch == u'−' || ch == u'ー';
}

// A character that carries a word on: kanji, 々 and kana.
bool IsWordChar(char16_t ch) { return (ch >= 0x3400 && ch <= 0x9FFF) || ch == u'々' || (ch >= u'ぁ' && ch <= u'ヿ'); }

bool NumberLike(std::u16string_view text, size_t at)
{
    return at < text.size() && (IsDigitChar(text[at]) || IsNumeralOrUnit(text[at]));
}

// Counters that make the numerals before them a count: 丁目 and 番地 always;
// 番, 号, 階 and 室 only when no word goes on after them (一番町, 四番丁 and
// 二階堂 are names).
size_t CounterAt(std::u16string_view text, size_t at)
{
    const std::u16string_view rest = text.substr(at);
    if (rest.starts_with(u"丁目") || rest.starts_with(u"番地") || rest.starts_with(u"号室")) return 2;
    if (rest.empty() || std::u16string_view(u"番号階室").find(rest[0]) == std::u16string_view::npos) return 0;
    const bool wordGoesOn = rest.size() > 1 && IsWordChar(rest[1]) && !IsNumeralOrUnit(rest[1]) &&
                            !(rest[0] == u'号' && std::u16string_view(u"館棟").find(rest[1]) != std::u16string_view::npos);
    return wordGoesOn ? 0 : 1;
}

// Whether text[begin] follows a counted number (三丁目|五, 十番|一号).
bool AfterCountedNumber(std::u16string_view text, size_t begin)
{
    for (size_t n : {size_t{2}, size_t{1}})
        if (begin >= n + 1 && CounterAt(text, begin - n) == n && NumberLike(text, begin - n - 1)) return true;
    return false;
}

// Whether the numerals text[begin, end) are a number of the address: a count
// before a counter, a part of a dashed number (三－五), or the last part after a
// counted number (三丁目五), or digits written with 〇 (二〇二六). Numerals
// inside names (三重県, 八王子, 六本木, 四日市, 一番町) stay.
bool IsAddressNumber(std::u16string_view text, size_t begin, size_t end)
{
    // 〇 writes digits one by one (二〇二六, 三〇一); names do not use it.
    if (text.substr(begin, end - begin).find(u'〇') != std::u16string_view::npos) return true;
    if (CounterAt(text, end) != 0) return true;
    if (end + 1 < text.size() && IsDash(text[end]) && NumberLike(text, end + 1)) return true;
    if (begin >= 2 && IsDash(text[begin - 1]) && NumberLike(text, begin - 2)) return true;
    const bool wordGoesOn = end < text.size() && IsWordChar(text[end]);
    return !wordGoesOn && AfterCountedNumber(text, begin);
}

std::u16string NumeralsToDigits(const std::u16string& text, bool full)
{
    std::u16string out;
    size_t i = 0;
    while (i < text.size()) {
        size_t j = i;
        while (j < text.size() && IsNumeralOrUnit(text[j])) ++j;
        if (j == i) {
            out.push_back(text[i++]);
            continue;
        }
        const std::u16string_view run = std::u16string_view(text).substr(i, j - i);
        bool hasNumeral = false;
        for (char16_t ch : run) hasNumeral |= NumeralValue(ch) >= 0;
        // A unit alone is a word more often than a number (千葉, 百合, 麻布十番),
        // unless 丁目 or 番地 follow or it counts on after a number (六丁目十番).
        const std::u16string_view after = std::u16string_view(text).substr(j);
        const bool counted = after.starts_with(u"丁目") || after.starts_with(u"番地") ||
                             (CounterAt(text, j) != 0 && AfterCountedNumber(text, i));
        out += (hasNumeral || counted) && IsAddressNumber(text, i, j) ? RunToDigits(run, full) : std::u16string(run);
        i = j;
    }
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
    case ConvertMethod::ArabicDigits: return NumeralsToDigits(text, (flags & kDigitsFull) != 0);
    }
    return text;
}

}  // namespace qn::adl
