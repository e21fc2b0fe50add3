#include "addressbook/core/CharKindConvert.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "addressbook/core/ItemTable.h"
#include "misc/core/CharForm.h"
#include "postal/core/AddressNormalizer.h"
#include "postal/core/PlaceNames.h"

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

int NumeralValue(char16_t ch) { return qn::postal::KanjiDigit(ch); }

int UnitValue(char16_t ch) { return ch == u'十' ? 10 : ch == u'百' ? 100 : ch == u'千' ? 1000 : 0; }
uint64_t BigUnitValue(char16_t ch) { return ch == u'万' ? 10000 : ch == u'億' ? 100000000 : 0; }

bool IsNumeralOrUnit(char16_t ch) { return NumeralValue(ch) >= 0 || UnitValue(ch) != 0; }
bool IsRunChar(char16_t ch) { return IsNumeralOrUnit(ch) || BigUnitValue(ch) != 0; }

// A run of kanji numerals as a number: positional forms with 十百千 (and 万
// 億), else digit by digit.
std::u16string RunToDigits(std::u16string_view run, bool full)
{
    std::string digits;
    bool positional = false;
    for (char16_t ch : run) positional |= UnitValue(ch) != 0 || BigUnitValue(ch) != 0;
    if (positional) {
        uint64_t total = 0, section = 0;
        int cur = -1;
        for (char16_t ch : run) {
            if (const int unit = UnitValue(ch)) {
                section += static_cast<uint64_t>(cur < 0 ? 1 : cur) * static_cast<uint64_t>(unit);
                cur = -1;
            } else if (const uint64_t big = BigUnitValue(ch)) {
                section += cur > 0 ? static_cast<uint64_t>(cur) : 0;
                total += (section == 0 ? 1 : section) * big;
                section = 0;
                cur = -1;
            } else {
                cur = NumeralValue(ch);
            }
        }
        total += section + (cur > 0 ? static_cast<uint64_t>(cur) : 0);
        digits = std::to_string(total);
    } else {
        for (char16_t ch : run) digits.push_back(static_cast<char>('0' + NumeralValue(ch)));
    }
    std::u16string out;
    for (char d : digits) out.push_back(full ? static_cast<char16_t>(u'０' + (d - '0')) : static_cast<char16_t>(d));
    return out;
}

bool IsDigitChar(char16_t ch) { return (ch >= u'0' && ch <= u'9') || (ch >= u'０' && ch <= u'９'); }

bool IsDash(char16_t ch)
{
    return ch == u'-' || ch == u'－' || ch == u'‐' || ch == u'‑' || ch == u'‒' || ch == u'–' || ch == u'—' ||
           ch == u'―' || ch == u'−' || ch == u'ー' || ch == u'ｰ';
}

bool IsBlank(char16_t ch) { return ch == u' ' || ch == u'　'; }

// A character that carries a word on: kanji, 々 and kana.
bool IsWordChar(char16_t ch) { return (ch >= 0x3400 && ch <= 0x9FFF) || ch == u'々' || (ch >= u'ぁ' && ch <= u'ヿ'); }

bool NumberLike(std::u16string_view text, size_t at)
{
    return at < text.size() && (IsDigitChar(text[at]) || IsNumeralOrUnit(text[at]));
}

// End of the number (kanji numerals or digits) at `at`; `at` when none.
size_t NumberEnd(std::u16string_view text, size_t at)
{
    size_t end = at;
    while (end < text.size() && (IsDigitChar(text[end]) || IsRunChar(text[end]))) ++end;
    return end;
}

// A count written after a number: its length and its rank in an address
// (丁目 1, 番地 and 番 2, 号 3, a floor or room 4); 0 when none stands there.
struct Counter {
    size_t length = 0;
    int rank = 0;
};

bool IsHiragana(char16_t ch) { return ch >= u'ぁ' && ch <= u'ゖ'; }

// 丁目, 番地 and 号室 always count; 番, 号, 階 and 室 only when no word goes on
// after them in kanji or katakana (一番町, 四番丁 and 二階堂 are names; a
// particle may follow: 五階で, 一号です), and in free text not when a blank
// follows (二階 俊博 is a name). 一番 before a particle is "most" (一番の思い出).
Counter CounterAt(std::u16string_view text, size_t at, bool freeText)
{
    const std::u16string_view rest = text.substr(at);
    if (rest.starts_with(u"丁目")) return {2, 1};
    if (rest.starts_with(u"番地")) return {2, 2};
    if (rest.starts_with(u"号室")) return {2, 4};
    if (rest.empty() || std::u16string_view(u"番号階室").find(rest[0]) == std::u16string_view::npos) return {};
    const char16_t next = rest.size() > 1 ? rest[1] : 0;
    const bool wordGoesOn = next && IsWordChar(next) && !IsHiragana(next) && !IsNumeralOrUnit(next) &&
                            !(rest[0] == u'号' && std::u16string_view(u"館棟").find(next) != std::u16string_view::npos);
    const bool superlative = rest[0] == u'番' && at >= 1 && text[at - 1] == u'一' && IsHiragana(next) &&
                             (at < 2 || !NumberLike(text, at - 2));
    if (wordGoesOn || superlative || (freeText && next && IsBlank(next))) return {};
    return {1, rest[0] == u'番' ? 2 : rest[0] == u'号' ? 3 : 4};
}

// The counted number after a count: an address goes from the larger count to
// the smaller (三丁目二番一号), so a count followed by a larger one is part of
// a name (六番三丁目: the town 六番), and a room comes last (三室2418 is no room).
bool CountsInOrder(std::u16string_view text, size_t begin, size_t end, Counter counter, bool freeText)
{
    const size_t after = end + counter.length;
    const size_t next = NumberEnd(text, after);
    if (counter.rank == 4 && text[end] == u'室') {
        // A room of one numeral is a word (三室, 二室); a room number runs on to nothing.
        const bool oneNumeral = end - begin == 1 && NumeralValue(text[begin]) >= 0;
        if (oneNumeral || next > after) return false;
    }
    if (next > after) {
        const Counter following = CounterAt(text, next, freeText);
        if (following.length > 0 && following.rank < counter.rank) return false;
    }
    return true;
}

Counter CountAfter(std::u16string_view text, size_t begin, size_t end, bool freeText)
{
    const Counter c = CounterAt(text, end, freeText);
    return c.length > 0 && CountsInOrder(text, begin, end, c, freeText) ? c : Counter{};
}

// Whether text[begin] follows a counted number (三丁目|五, 十番|一号, 三番地の|四).
bool AfterCountedNumber(std::u16string_view text, size_t begin, bool freeText)
{
    size_t at = begin;
    if (at >= 2 && text[at - 1] == u'の') --at;
    for (size_t n : {size_t{2}, size_t{1}}) {
        if (at < n + 1) continue;
        const Counter c = CounterAt(text, at - n, freeText);
        if (c.length == n && NumberLike(text, at - n - 1)) return true;
    }
    return false;
}

bool StartsWithAny(std::u16string_view text, std::initializer_list<std::u16string_view> words)
{
    for (std::u16string_view w : words)
        if (text.starts_with(w)) return true;
    return false;
}

// Dates and amounts of free text: 令和七年, 一月三日 (after a year or before a
// day), 三千円, 二十歳, 五％.
bool IsDateOrAmount(std::u16string_view text, size_t begin, size_t end)
{
    const std::u16string_view after = text.substr(end);
    auto numberThen = [&](size_t at, char16_t unit) {
        const size_t e = NumberEnd(text, at);
        return e > at && e < text.size() && text[e] == unit;
    };
    if (after.starts_with(u"年")) {
        const bool era = begin >= 2 && StartsWithAny(text.substr(begin - 2), {u"令和", u"平成", u"昭和", u"大正", u"明治", u"西暦"});
        return era || numberThen(end + 1, u'月');
    }
    if (after.starts_with(u"月")) return (begin > 0 && text[begin - 1] == u'年') || numberThen(end + 1, u'日');
    if (after.starts_with(u"日")) return begin > 0 && text[begin - 1] == u'月';
    return StartsWithAny(after, {u"円", u"歳", u"才", u"％", u"%", u"パーセント"});
}

// Whether the numerals text[begin, end) are a number: written with 〇 (二〇二六,
// 三〇一; 〇 alone is a blank left for a name); a count before a counter in order; a part of a dashed number (三－五);
// the last part after a counted number (三丁目五); in an address, the number
// right after the place names the dictionary knows (三室|二四一八); in free text
// a date or an amount.
bool IsNumber(std::u16string_view text, size_t begin, size_t end, ConvertTextKind kind, size_t placesEnd)
{
    const bool freeText = kind == ConvertTextKind::Text;
    const std::u16string_view run = text.substr(begin, end - begin);
    // 〇〇 stands for a name left out (〇〇ハイツ, 〇〇町), never for a number.
    if (run.find_first_not_of(u'〇') == std::u16string_view::npos) return false;
    if (run.find(u'〇') != std::u16string_view::npos) return true;
    if (CountAfter(text, begin, end, freeText).length > 0) return true;
    if (end + 1 < text.size() && IsDash(text[end]) && NumberLike(text, end + 1)) return true;
    if (begin >= 2 && IsDash(text[begin - 1]) && NumberLike(text, begin - 2)) return true;
    const bool wordGoesOn = end < text.size() && IsWordChar(text[end]);
    if (!wordGoesOn && AfterCountedNumber(text, begin, freeText)) return true;
    if (kind == ConvertTextKind::Address && begin == placesEnd && !wordGoesOn) return true;
    // The lot number that ends an address line, written with 十百千 (二階堂|九百十五);
    // numerals one by one there may end a name (三木一二三) and stay.
    const bool endsTheLine = end == text.size() || IsBlank(text[end]);
    bool positional = false;
    for (size_t k = begin; k < end; ++k) positional |= UnitValue(text[k]) != 0;
    if (kind == ConvertTextKind::Address && endsTheLine && positional && end - begin >= 2) return true;
    return freeText && IsDateOrAmount(text, begin, end);
}

// Which characters of the text lie in place names the dictionary knows, and
// where the first run of them ends (npos without one). An address is asked as
// a whole (line 1 in front of line 2); free text from the start of each kanji
// run, where an address may begin ("実家は|名古屋市…").
std::vector<bool> PlaceNameMask(std::u16string_view text, const ConvertContext& context, size_t& placesEnd)
{
    std::vector<bool> mask(text.size(), false);
    placesEnd = std::u16string_view::npos;
    if (!context.places) return mask;
    auto mark = [&](const std::vector<qn::postal::PlaceName>& names, std::ptrdiff_t offset) {
        for (const qn::postal::PlaceName& n : names)
            for (std::ptrdiff_t k = static_cast<std::ptrdiff_t>(n.begin) + offset;
                 k < static_cast<std::ptrdiff_t>(n.end) + offset; ++k)
                if (k >= 0 && k < static_cast<std::ptrdiff_t>(text.size())) mask[static_cast<size_t>(k)] = true;
    };
    if (context.kind == ConvertTextKind::Address) {
        const std::u16string whole = std::u16string(context.addressBefore) + std::u16string(text);
        const std::vector<qn::postal::PlaceName> names = qn::postal::PlaceNamesOfAddress(*context.places, whole);
        const auto offset = -static_cast<std::ptrdiff_t>(context.addressBefore.size());
        mark(names, offset);
        if (!names.empty() && names.back().end >= context.addressBefore.size())
            placesEnd = names.back().end - context.addressBefore.size();
        return mask;
    }
    for (size_t p = 0; p < text.size(); ++p) {
        if (mask[p] || !qn::misc::IsKanji(text[p]) || (p > 0 && qn::misc::IsKanji(text[p - 1]))) continue;
        mark(qn::postal::PlaceNamesOfAddress(*context.places, text.substr(p)), static_cast<std::ptrdiff_t>(p));
    }
    return mask;
}

std::u16string NumeralsToDigits(const std::u16string& text, bool full, const ConvertContext& context)
{
    if (context.kind == ConvertTextKind::Name || context.kind == ConvertTextKind::Organisation) return text;
    bool any = false;
    for (char16_t ch : text) any |= IsNumeralOrUnit(ch);
    if (!any) return text;
    size_t placesEnd = 0;
    const std::vector<bool> inPlace = PlaceNameMask(text, context, placesEnd);
    const std::u16string_view t(text);
    std::u16string out;
    out.reserve(t.size());
    size_t i = 0;
    while (i < t.size()) {
        // A run starts with a numeral or 十百千 (万一 and 億万 are words).
        if (!IsNumeralOrUnit(t[i]) || inPlace[i]) {
            out.push_back(t[i++]);
            continue;
        }
        size_t j = i;
        bool placed = false;
        while (j < t.size() && IsRunChar(t[j])) placed |= inPlace[j++];
        const std::u16string_view run = t.substr(i, j - i);
        bool hasNumeral = false;
        for (char16_t ch : run) hasNumeral |= NumeralValue(ch) >= 0;
        // A unit alone is a word more often than a number (千葉, 百合, 麻布十番),
        // unless 丁目 or 番地 follow or it counts on after a number (六丁目十番).
        const std::u16string_view after = t.substr(j);
        const bool freeText = context.kind == ConvertTextKind::Text;
        const bool counted = after.starts_with(u"丁目") || after.starts_with(u"番地") ||
                             (CountAfter(t, i, j, freeText).length > 0 && AfterCountedNumber(t, i, freeText));
        const bool convert = !placed && run.size() <= 20 && (hasNumeral || counted) &&
                             IsNumber(t, i, j, context.kind, placesEnd);
        out += convert ? RunToDigits(run, full) : std::u16string(run);
        i = j;
    }
    return out;
}

// ---- digits to kanji numerals ----

bool IsAsciiLetter(char16_t ch) { return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z'); }
bool IsLetterEitherWidth(char16_t ch)
{
    return IsAsciiLetter(ch) || (ch >= u'Ａ' && ch <= u'Ｚ') || (ch >= u'ａ' && ch <= u'ｚ');
}

// Characters of the text that are codes, not numbers: mail and web
// addresses, phone numbers (ten or more digits from a 0 or a +, with their
// separators and brackets), postal codes after 〒, and digits touching Latin
// letters (B604, 3M).
std::vector<bool> CodeMask(std::u16string_view t)
{
    std::vector<bool> code(t.size(), false);
    auto markRange = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < t.size(); ++k) code[k] = true;
    };
    // Web addresses run to the next blank or character outside ASCII.
    for (std::u16string_view scheme : {std::u16string_view(u"http://"), std::u16string_view(u"https://"),
                                       std::u16string_view(u"www.")}) {
        for (size_t at = t.find(scheme); at != std::u16string_view::npos; at = t.find(scheme, at + 1)) {
            size_t end = at;
            while (end < t.size() && t[end] > u' ' && t[end] < 0x7F) ++end;
            markRange(at, end);
        }
    }
    // Mail addresses: the local part and the domain around an @.
    auto mailChar = [](char16_t ch) {
        return IsAsciiLetter(ch) || (ch >= u'0' && ch <= u'9') || std::u16string_view(u"._%+-").find(ch) != std::u16string_view::npos;
    };
    for (size_t at = t.find(u'@'); at != std::u16string_view::npos; at = t.find(u'@', at + 1)) {
        size_t from = at, to = at + 1;
        while (from > 0 && mailChar(t[from - 1])) --from;
        while (to < t.size() && mailChar(t[to])) ++to;
        if (from < at && t.substr(at, to - at).find(u'.') != std::u16string_view::npos) markRange(from, to);
    }
    // Phone numbers and postal codes.
    auto phoneChar = [](char16_t ch) {
        return IsDigitChar(ch) || IsDash(ch) || std::u16string_view(u"()（）+＋").find(ch) != std::u16string_view::npos;
    };
    for (size_t at = 0; at < t.size();) {
        if (!phoneChar(t[at])) {
            ++at;
            continue;
        }
        size_t end = at, digits = 0;
        char16_t first = 0;
        while (end < t.size() && phoneChar(t[end])) {
            if (IsDigitChar(t[end])) {
                if (!first) first = t[end];
                ++digits;
            }
            ++end;
        }
        const bool plus = t[at] == u'+' || t[at] == u'＋';
        const bool phone = digits >= 10 && (plus || first == u'0' || first == u'０');
        size_t mark = at;
        while (mark > 0 && IsBlank(t[mark - 1])) --mark;
        const bool postal = mark > 0 && t[mark - 1] == u'〒';
        if (phone || postal) markRange(at, end);
        at = end;
    }
    // Digits that belong to a Latin word.
    for (size_t at = 0; at < t.size();) {
        if (!IsDigitChar(t[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < t.size() && IsDigitChar(t[end])) ++end;
        if ((at > 0 && IsLetterEitherWidth(t[at - 1])) || (end < t.size() && IsLetterEitherWidth(t[end])))
            markRange(at, end);
        at = end;
    }
    return code;
}

int DigitValueOf(char16_t ch) { return ch >= u'0' && ch <= u'9' ? ch - u'0' : ch >= u'０' && ch <= u'９' ? ch - u'０' : -1; }

// Kanji numerals of a number of one or two digits with 十 (一, 十二, 二十); other numbers digit by digit.
std::u16string Positional(std::u16string_view digits)
{
    const int tens = digits.size() == 2 ? DigitValueOf(digits[0]) : 0;
    const int ones = DigitValueOf(digits.back());
    std::u16string out;
    if (tens > 1) out.push_back(kNumerals[static_cast<size_t>(tens)]);
    if (tens > 0) out.push_back(u'十');
    if (ones > 0 || tens == 0) out.push_back(kNumerals[static_cast<size_t>(ones)]);
    return out;
}

std::u16string DigitsToNumerals(const std::u16string& text, unsigned flags, const ConvertContext& context)
{
    if (context.kind != ConvertTextKind::Address && context.kind != ConvertTextKind::Text) return text;
    auto chosen = [&](char16_t ch) {
        return ((flags & kDigitsHalf) && ch >= u'0' && ch <= u'9') || ((flags & kDigitsFull) && ch >= u'０' && ch <= u'９');
    };
    const std::u16string_view t(text);
    const std::vector<bool> code = CodeMask(t);
    std::u16string out;
    for (size_t i = 0; i < t.size();) {
        if (!IsDigitChar(t[i])) {
            out.push_back(t[i++]);
            continue;
        }
        size_t j = i;
        bool all = true, coded = false;
        while (j < t.size() && IsDigitChar(t[j])) {
            all = all && chosen(t[j]);
            coded = coded || code[j];
            ++j;
        }
        const std::u16string_view run = t.substr(i, j - i);
        if (coded) {
            out += run;
        } else {
            // A lone number of one or two digits is written with 十, as the address side writes it.
            const auto joined = [](char16_t ch) {
                return IsDash(ch) || std::u16string_view(u".,．，:：").find(ch) != std::u16string_view::npos;
            };
            const bool lone = run.size() <= 2 && DigitValueOf(run[0]) != 0 && !(i > 0 && joined(t[i - 1])) &&
                              !(j < t.size() && joined(t[j]));
            if (all && lone) {
                out += Positional(run);
            } else {
                for (char16_t ch : run) {
                    const int d = DigitValueOf(ch);
                    out.push_back(chosen(ch) ? kNumerals[static_cast<size_t>(d)] : ch);
                }
            }
        }
        i = j;
    }
    return out;
}

}  // namespace

std::u16string ConvertCharKinds(const std::u16string& text, ConvertMethod method, unsigned flags)
{
    return ConvertCharKinds(text, method, flags, ConvertContext{});
}

std::u16string ConvertCharKinds(const std::u16string& text, ConvertMethod method, unsigned flags,
                                const ConvertContext& context)
{
    switch (method) {
    case ConvertMethod::FullWidth: return ConvertWidth(text, true, flags);
    case ConvertMethod::HalfWidth: return ConvertWidth(text, false, flags);
    case ConvertMethod::KanjiNumerals: return DigitsToNumerals(text, flags, context);
    case ConvertMethod::ArabicDigits: return NumeralsToDigits(text, (flags & kDigitsFull) != 0, context);
    }
    return text;
}

ConvertTextKind TextKindOfItem(const ItemDef& def)
{
    if (def.role == 1 || def.role == 2) return ConvertTextKind::Name;
    // 旧姓 and ニックネーム of the person and the four joint names.
    for (int p = 0; p <= 4; ++p)
        if (def.id == 65 + 7 * p || def.id == 66 + 7 * p) return ConvertTextKind::Name;
    if (def.role >= kRoleCompany && def.role <= kRoleTitle) return ConvertTextKind::Organisation;
    if (def.role == kRolePostal) return ConvertTextKind::PostalCode;
    if (def.role == kRoleLine1 || def.role == kRoleLine2) return ConvertTextKind::Address;
    if (def.role >= kRoleFirstContact && def.role <= kRoleLastContact) return ConvertTextKind::Contact;
    return ConvertTextKind::Text;
}

std::u16string DuplicateForm(const std::u16string& text, ConvertTextKind kind, const qn::postal::CZipLookup* places)
{
    std::u16string out;
    DuplicateFormInto(text, kind, places, out);
    return out;
}

void DuplicateFormInto(std::u16string_view text, ConvertTextKind kind, const qn::postal::CZipLookup* places,
                       std::u16string& out)
{
    // Never longer than the text: written in place and cut to size.
    out.resize(text.size());
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i];
        if (ch == u' ' || ch == u'\u3000' || ch == u'\t') continue;
        const bool betweenDigits = i > 0 && i + 1 < text.size() && IsDigitChar(text[i - 1]) && IsDigitChar(text[i + 1]);
        const bool longVowel = ch == u'ー' || ch == u'ｰ';
        out[n++] = IsDash(ch) && (!longVowel || betweenDigits) ? u'-' : ch;
    }
    out.resize(n);
    if (kind != ConvertTextKind::Address) return;
    const std::u16string digits = NumeralsToDigits(out, false, ConvertContext{ConvertTextKind::Address, places, {}});
    qn::postal::NormalizeKeyInto(digits, out);
    // One house in one notation: 3丁目15番2号, 3-15-2 and 3丁目15番地2 alike.
    qn::postal::HouseNumberKeyInPlace(out);
}

}  // namespace qn::adl
