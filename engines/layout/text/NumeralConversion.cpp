/*
 * Turns address text into layout cells, deciding for each number whether its digits are kept,
 * become kanji or share one cell. ConversionFor reads that choice from the card's words, and the
 * caller hands it to PrepareAddressText along with the text. AppendAddressPiece then walks the
 * text, alternating between stretches without digits and whole numbers, which NumberRuns splits at
 * their dashes. Cells are appended strictly in text order, so the overload that takes piece ends
 * can record a piece's end simply as the cell count reached so far.
 */
#include "layout/text/NumeralConversion.h"

#include <algorithm>
#include <vector>

#include "layout/text/VerticalForms.h"
#include "misc/core/CharForm.h"

namespace qn::pcx::text {
namespace {

// Indexed directly by DigitValue, so a result of -1 has to be filtered out before the lookup.
constexpr char16_t kKanjiDigit[] = u"〇一二三四五六七八九";

// Bits of the numeral word per group: vertical, horizontal.
constexpr std::uint32_t kVerticalBits[] = {0x2, 0x4, 0x8, 0x10, 0x20, 0x10000};
constexpr std::uint32_t kHorizontalBits[] = {0x40, 0x80, 0x100, 0x200, 0x400, 0x20000};
// Indexed by NumeralGroup like the two tables above. ConversionFor checks the index against
// kVerticalBits alone, so the three tables must keep the same length.
constexpr std::uint32_t kKumimojiBits[] = {0x02, 0x04, 0x08, 0x10, 0x20, 0x40};
constexpr std::uint32_t kAutoVertical = 0x2000;
constexpr std::uint32_t kAutoHorizontal = 0x4000;

void AppendVerticalSegment(std::u16string_view segment, CellText& out)
{
    // The first call has no buffer and only yields the length for the string; the second call
    // fills it.
    std::u16string wide(misc::ConvertCharForm(segment.data(), segment.size(), nullptr, 0,
                                              misc::kCharFormFullWidth),
                        u'\0');
    misc::ConvertCharForm(segment.data(), segment.size(), wide.data(), wide.size(), misc::kCharFormFullWidth);
    for (Cell& c : ToCells(wide)) {
        // The test runs after widening, so it sees the dash in its full-width form. A cell with a
        // tail is left as it is.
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
    // A negative group becomes a huge unsigned value, so the one comparison below rejects it along
    // with groups past the end.
    const auto g = static_cast<std::size_t>(group);
    if (g >= std::size(kVerticalBits))
        return NumeralConversion::Keep;
    if (vertical) {
        if (!(numeralWord & kAutoVertical))
            return NumeralConversion::Keep;
        // Tested before the kanji bit, so 組文字 wins when both are set: for Address2 a numeral word
        // of 0x2004 with a kumimoji word of 0x04 gives Kumimoji, and with 0 it gives Kanji.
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
        // Characters that are not digits pass through unchanged, so "1-2" becomes 一-二.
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
    // A leading zero has no positional form: "05" is written 〇五.
    if (tens == 0)
        return KanjiDigits(digits);
    std::u16string out;
    // A single ten is written without its digit, and a zero in the ones place is dropped: "10"
    // gives 十, "34" gives 三十四.
    if (tens > 1)
        out += kKanjiDigit[tens];
    out += u'十';
    if (ones > 0)
        out += kKanjiDigit[ones];
    return out;
}

bool IsLatinLetter(char16_t ch)
{
    return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || (ch >= u'Ａ' && ch <= u'Ｚ') ||
           (ch >= u'ａ' && ch <= u'ｚ');
}

int DigitValue(char16_t ch)
{
    if (ch >= u'0' && ch <= u'9')
        return ch - u'0';
    if (ch >= u'０' && ch <= u'９')
        return ch - u'０';
    return -1;
}

namespace {

// The digit runs of one number: runs joined by single dashes ("3-1-1234", "100－0001").
std::vector<std::u16string_view> NumberRuns(std::u16string_view text, std::size_t from, std::size_t end)
{
    std::vector<std::u16string_view> runs;
    std::size_t i = from;
    for (;;) {
        std::size_t j = i;
        while (j < end && DigitValue(text[j]) >= 0)
            ++j;
        runs.push_back(text.substr(i, j - i));
        // A dash joins two runs only when a digit follows it at once: "3--1" ends after the 3, and
        // the dashes go to the next stretch without digits. The bound is tested first because both
        // text[j] and text[j + 1] are read.
        if (j + 1 >= end || !IsHyphenLike(text[j]) || DigitValue(text[j + 1]) < 0)
            return runs;
        i = j + 1;
    }
}

// Expects a run made of digits only, because the -1 that DigitValue returns for other characters
// is not checked here.
std::u16string AsciiDigits(std::u16string_view run)
{
    std::u16string digits;
    for (char16_t ch : run)
        digits += static_cast<char16_t>(u'0' + DigitValue(ch));
    return digits;
}

// Appends text [from, end) with every number converted as a whole: one
// number keeps one form, whichever dashes join its runs. The neighbours of a
// number are looked at in the whole text.
void AppendAddressPiece(std::u16string_view text, std::size_t from, std::size_t end, NumeralConversion conversion,
                        bool vertical, CellText& out)
{
    std::size_t i = from;
    while (i < end) {
        std::size_t j = i;
        if (DigitValue(text[i]) < 0) {
            while (j < end && DigitValue(text[j]) < 0)
                ++j;
            if (vertical)
                AppendVerticalSegment(text.substr(i, j - i), out);
            else
                AppendText(text.substr(i, j - i), out);
            i = j;
            continue;
        }
        const std::vector<std::u16string_view> runs = NumberRuns(text, i, end);
        // The runs are views into text, so the end of the last one gives the position just after
        // the number.
        j = static_cast<std::size_t>(runs.back().data() + runs.back().size() - text.data());
        const char16_t before = i > 0 ? text[i - 1] : 0;
        const char16_t after = j < text.size() ? text[j] : 0;
        // Only the character directly beside the number counts. In "B-12" that is the dash, so the
        // 12 is still converted, but as 一二, since the dash makes it hyphenated.
        NumeralConversion c = IsLatinLetter(before) || IsLatinLetter(after) ? NumeralConversion::Keep : conversion;
        // ConversionFor never returns Kumimoji for horizontal text, but PrepareAddressText takes
        // the conversion from its caller and may be given it.
        if (!vertical && c == NumeralConversion::Kumimoji)
            c = NumeralConversion::Keep;
        const bool hyphenated = runs.size() > 1 || IsHyphenLike(before) || IsHyphenLike(after);
        // Judged over all runs before any is written, so the number keeps one form. Under Kumimoji
        // "3-12-104" gets one cell per run, while in "3-1-1234" the four-digit run turns every run
        // into kanji digits.
        bool fitsCells = true;
        for (std::u16string_view run : runs)
            fitsCells = fitsCells && run.size() <= kMaxKumimojiDigits;
        for (std::size_t n = 0; n < runs.size(); ++n) {
            const std::u16string_view run = runs[n];
            if (n > 0) {
                // Each run after the first starts right behind a single dash in the same text, so
                // the character before its data is that dash. This holds only while the runs are
                // views into text and not copies.
                const char16_t dash = run.data()[-1];
                if (vertical)
                    AppendVerticalSegment(std::u16string_view(&dash, 1), out);
                else
                    out.push_back({dash, 0});
            }
            const bool leadingZero = run.size() > 1 && DigitValue(run[0]) == 0;
            if (c == NumeralConversion::Kanji) {
                // "12" standing alone becomes 十二, but in "1-12" it becomes 一二.
                AppendText(run.size() <= 2 && !leadingZero && !hyphenated ? KanjiPositional(run) : KanjiDigits(run), out);
            } else if (c == NumeralConversion::Kumimoji && !fitsCells) {
                // A run too long for one cell: the whole number in kanji digits.
                AppendText(KanjiDigits(run), out);
            } else if (c == NumeralConversion::Kumimoji && run.size() >= 2) {
                // Both digit widths are brought to ASCII before they share a cell. A single digit
                // falls through to the full-width branch below.
                out.push_back(GroupCell(AsciiDigits(run), 0));
            } else if (vertical) {
                for (char16_t ch : run)
                    out.push_back({static_cast<char16_t>(u'０' + DigitValue(ch)), 0});
            } else {
                AppendText(run, out);
            }
        }
        i = j;
    }
}

}  // namespace

CellText PrepareAddressText(std::u16string_view text, NumeralConversion conversion, bool vertical)
{
    CellText out;
    out.reserve(text.size() + 4);
    AppendAddressPiece(text, 0, text.size(), conversion, vertical, out);
    return out;
}

CellText PrepareAddressText(std::u16string_view text, NumeralConversion conversion, bool vertical,
                            std::span<const std::size_t> ends, std::vector<std::size_t>& cellEnds)
{
    CellText out;
    out.reserve(text.size() + 4);
    cellEnds.clear();
    std::size_t from = 0;
    for (std::size_t end : ends) {
        // An end before the previous one yields an empty piece and an end past the text is cut
        // back, so pieces never overlap and cellEnds gets one entry per end. Text after the last
        // end is not laid out.
        end = std::clamp(end, from, text.size());
        // A number is followed only up to the piece's end. If "12" were cut between its digits,
        // Kanji would give 一二 instead of 十二.
        AppendAddressPiece(text, from, end, conversion, vertical, out);
        // Cell and text positions differ: vertical "12" under Kumimoji ends at 2 in the text but
        // at 1 among the cells.
        cellEnds.push_back(out.size());
        from = end;
    }
    return out;
}

}  // namespace qn::pcx::text
