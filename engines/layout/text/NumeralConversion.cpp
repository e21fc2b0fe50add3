#include "layout/text/NumeralConversion.h"

#include "layout/text/VerticalForms.h"
#include "misc/core/CharForm.h"

namespace qn::pcx::text {
namespace {

constexpr char16_t kKanjiDigit[] = u"〇一二三四五六七八九";

// Bits of the numeral word per group: vertical, horizontal.
constexpr std::uint32_t kVerticalBits[] = {0x2, 0x4, 0x8, 0x10, 0x20, 0x10000};
constexpr std::uint32_t kHorizontalBits[] = {0x40, 0x80, 0x100, 0x200, 0x400, 0x20000};
constexpr std::uint32_t kKumimojiBits[] = {0x02, 0x04, 0x08, 0x10, 0x20, 0x40};
constexpr std::uint32_t kAutoVertical = 0x2000;
constexpr std::uint32_t kAutoHorizontal = 0x4000;

int DigitValue(char16_t ch)
{
    if (ch >= u'0' && ch <= u'9')
        return ch - u'0';
    if (ch >= u'０' && ch <= u'９')
        return ch - u'０';
    return -1;
}

bool IsLatinLetter(char16_t ch)
{
    return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || (ch >= u'Ａ' && ch <= u'Ｚ') ||
           (ch >= u'ａ' && ch <= u'ｚ');
}

void AppendVerticalSegment(std::u16string_view segment, CellText& out)
{
    std::u16string wide(misc::ConvertCharForm(segment.data(), segment.size(), nullptr, 0,
                                              misc::kCharFormFullWidth),
                        u'\0');
    misc::ConvertCharForm(segment.data(), segment.size(), wide.data(), wide.size(), misc::kCharFormFullWidth);
    for (Cell& c : ToCells(wide)) {
        if (c.tail.empty() && IsHyphenLike(c.ch))
            c.ch = u'ー';
        out.push_back(std::move(c));
    }
}

void AppendText(std::u16string_view text, CellText& out)
{
    for (Cell& c : ToCells(text))
        out.push_back(std::move(c));
}

}  // namespace

NumeralConversion ConversionFor(NumeralGroup group, bool vertical, std::uint32_t numeralWord,
                                std::uint32_t kumimojiWord)
{
    const auto g = static_cast<std::size_t>(group);
    if (g >= std::size(kVerticalBits))
        return NumeralConversion::Keep;
    if (vertical) {
        if (!(numeralWord & kAutoVertical))
            return NumeralConversion::Keep;
        if (kumimojiWord & kKumimojiBits[g])
            return NumeralConversion::Kumimoji;
        return (numeralWord & kVerticalBits[g]) ? NumeralConversion::Kanji : NumeralConversion::Keep;
    }
    if (!(numeralWord & kAutoHorizontal))
        return NumeralConversion::Keep;
    return (numeralWord & kHorizontalBits[g]) ? NumeralConversion::Kanji : NumeralConversion::Keep;
}

std::u16string KanjiDigits(std::u16string_view digits)
{
    std::u16string out;
    for (char16_t ch : digits) {
        const int v = DigitValue(ch);
        out += v >= 0 ? kKanjiDigit[v] : ch;
    }
    return out;
}

std::u16string KanjiPositional(std::u16string_view digits)
{
    // Up to two digits; anything longer is written digit by digit.
    if (digits.size() > 2 || digits.empty())
        return KanjiDigits(digits);
    for (char16_t ch : digits)
        if (DigitValue(ch) < 0)
            return KanjiDigits(digits);
    if (digits.size() == 1)
        return std::u16string(1, kKanjiDigit[DigitValue(digits[0])]);
    const int tens = DigitValue(digits[0]);
    const int ones = DigitValue(digits[1]);
    if (tens == 0)
        return KanjiDigits(digits);
    std::u16string out;
    if (tens > 1)
        out += kKanjiDigit[tens];
    out += u'十';
    if (ones > 0)
        out += kKanjiDigit[ones];
    return out;
}

CellText PrepareAddressText(std::u16string_view text, NumeralConversion conversion, bool vertical)
{
    CellText out;
    out.reserve(text.size() + 4);
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t j = i;
        if (DigitValue(text[i]) < 0) {
            while (j < text.size() && DigitValue(text[j]) < 0)
                ++j;
            if (vertical)
                AppendVerticalSegment(text.substr(i, j - i), out);
            else
                AppendText(text.substr(i, j - i), out);
            i = j;
            continue;
        }
        while (j < text.size() && DigitValue(text[j]) >= 0)
            ++j;
        const std::u16string_view run = text.substr(i, j - i);
        const char16_t before = i > 0 ? text[i - 1] : 0;
        const char16_t after = j < text.size() ? text[j] : 0;
        const bool touchesLatin = IsLatinLetter(before) || IsLatinLetter(after);
        const bool hyphenated = IsHyphenLike(before) || IsHyphenLike(after) || before == u'ー' || after == u'ー';
        const bool leadingZero = run.size() > 1 && DigitValue(run[0]) == 0;
        NumeralConversion c = touchesLatin ? NumeralConversion::Keep : conversion;
        if (!vertical && c == NumeralConversion::Kumimoji)
            c = NumeralConversion::Keep;
        if (c == NumeralConversion::Kanji) {
            AppendText(run.size() <= 2 && !leadingZero && !hyphenated ? KanjiPositional(run) : KanjiDigits(run), out);
        } else if (c == NumeralConversion::Kumimoji && run.size() >= 2 && run.size() <= kMaxKumimojiDigits) {
            std::u16string digits;
            for (char16_t ch : run)
                digits += static_cast<char16_t>(u'0' + DigitValue(ch));
            out.push_back(GroupCell(digits, 0));
        } else if (c == NumeralConversion::Kumimoji && run.size() > kMaxKumimojiDigits) {
            AppendText(KanjiDigits(run), out);
        } else if (vertical) {
            for (char16_t ch : run)
                out.push_back({static_cast<char16_t>(u'０' + DigitValue(ch)), 0});
        } else {
            AppendText(run, out);
        }
        i = j;
    }
    return out;
}

}  // namespace qn::pcx::text
