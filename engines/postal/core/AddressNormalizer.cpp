#include "postal/core/AddressNormalizer.h"
#include "misc/core/CharForm.h"

#include <algorithm>
#include <array>
#include <utility>

namespace qn::postal {
namespace {

bool StartsWithMarker(std::u16string_view text, std::size_t at)
{
    static constexpr std::array<std::u16string_view, 8> markers = {
        u"丁目", u"丁", u"条", u"番地", u"番", u"号", u"地割", u"線"};
    const auto rest = text.substr(at);
    for (auto m : markers) {
        if (rest.substr(0, m.size()) == m) {
            return true;
        }
    }
    return false;
}

bool IsDash(char16_t ch)
{
    return (ch >= 0x2010 && ch <= 0x2015) || ch == 0x2212 || ch == 0xFF0D || ch == 0xFF70;
}

bool IsKe(char16_t ch)
{
    return ch == u'ヶ' || ch == u'ヵ' || ch == u'が' || ch == u'ガ' || ch == u'ケ' || ch == 0xFF79;  // ｹ
}

bool IsKanji(char16_t ch)
{
    return (ch >= 0x3400 && ch <= 0x4DBF) || (ch >= 0x4E00 && ch <= 0x9FFF) || (ch >= 0xF900 && ch <= 0xFAFF) ||
           ch == u'々';
}

// Kyoto's ways to go, each in the form the key keeps (上がる, 上る and 上ル are one).
struct Direction {
    std::u16string_view written;
    std::u16string_view key;
};
constexpr std::array<Direction, 8> kDirections = {{{u"上がる", u"上ル"}, {u"上ガル", u"上ル"}, {u"上る", u"上ル"},
                                                   {u"下がる", u"下ル"}, {u"下ガル", u"下ル"}, {u"下る", u"下ル"},
                                                   {u"入る", u"入"}, {u"入ル", u"入"}}};

// Letters a Japanese reader takes for the same place: の/之/ノ, ッ/ツ, っ/つ.
char16_t SpellingVariant(char16_t ch)
{
    switch (ch) {
    case u'の':
    case u'之': return u'ノ';
    case u'ッ': return u'ツ';
    case u'っ': return u'つ';
    default: return ch;
    }
}

std::uint64_t KanjiMultiplier(char16_t ch)
{
    switch (ch) {
    case u'十': return 10;
    case u'百': return 100;
    case u'千': return 1000;
    case u'万': return 10000;
    case u'億': return 100000000;
    default: return 0;
    }
}

// spans: where each character came from is kept (a key alone needs none).
void Push(NormalizedText& out, bool spans, char16_t ch, std::size_t b, std::size_t e)
{
    out.text.push_back(ch);
    if (!spans) return;
    out.begin.push_back(static_cast<std::uint32_t>(b));
    out.end.push_back(static_cast<std::uint32_t>(e));
}

// Most characters start no way to go: they are passed by one look at the
// first characters instead of a comparison with each.
bool MayStartDirection(char16_t ch)
{
    return std::any_of(kDirections.begin(), kDirections.end(),
                       [&](const Direction& x) { return x.written.front() == ch; });
}

}  // namespace

bool IsKanjiNumeral(char16_t ch) { return KanjiDigit(ch) >= 0; }
// Names only use 十/百/千 as multipliers; 万 and 億 count for house numbers.
bool IsKanjiMultiplier(char16_t ch) { return KanjiMultiplier(ch) != 0; }

std::uint64_t KanjiNumberValue(std::u16string_view run)
{
    std::uint64_t pending = 0;
    std::uint64_t total = 0;
    for (char16_t ch : run) {
        const int d = KanjiDigit(ch);
        if (d >= 0) {
            pending = pending * 10 + static_cast<std::uint64_t>(d);
        } else if (const auto m = KanjiMultiplier(ch)) {
            total += m * (pending ? pending : 1);
            pending = 0;
        }
    }
    return pending + total;
}

namespace {

// Into out, whose text and spans are replaced.
void NormalizeInto(std::u16string_view in, bool strict, bool spans, NormalizedText& out)
{
    out.text.clear();
    out.begin.clear();
    out.end.clear();
    out.text.reserve(in.size());
    if (spans) {
        out.begin.reserve(in.size());
        out.end.reserve(in.size());
    }
    const std::size_t n = in.size();
    std::size_t i = 0;
    while (i < n) {
        char16_t ch = in[i];
        if (!strict && MayStartDirection(ch)) {
            const auto rest = in.substr(i);
            const auto d = std::find_if(kDirections.begin(), kDirections.end(),
                                        [&](const Direction& x) { return rest.substr(0, x.written.size()) == x.written; });
            if (d != kDirections.end()) {
                for (char16_t k : d->key) {
                    Push(out, spans, k, i, i + d->written.size());
                }
                i += d->written.size();
                continue;
            }
        }
        // The tool folds only 十/百/千 runs in names; 万/億 never occur there.
        const bool nameNumeral = KanjiDigit(ch) >= 0 || ch == u'十' || ch == u'百' || ch == u'千';
        if (nameNumeral) {
            std::size_t j = i;
            while (j < n && (KanjiDigit(in[j]) >= 0 || in[j] == u'十' || in[j] == u'百' || in[j] == u'千')) {
                ++j;
            }
            if (StartsWithMarker(in, j)) {
                const auto digits = std::to_string(KanjiNumberValue(in.substr(i, j - i)));
                for (char d : digits) {
                    Push(out, spans, static_cast<char16_t>(d), i, j);
                }
            } else {
                for (std::size_t k = i; k < j; ++k) {
                    Push(out, spans, in[k], k, k + 1);
                }
            }
            i = j;
            continue;
        }
        const std::size_t at = i++;
        if (ch >= 0xFF01 && ch <= 0xFF5E) {
            ch = static_cast<char16_t>(ch - 0xFEE0);
        }
        if (ch == u' ' || ch == u'\t' || ch == 0x3000 || ch == 0x3012) {
            continue;
        }
        const bool afterDigit = !out.text.empty() && out.text.back() >= u'0' && out.text.back() <= u'9';
        if (IsDash(ch) || (ch == u'ー' && afterDigit)) {
            ch = u'-';
        } else if (ch >= u'a' && ch <= u'z') {
            ch = static_cast<char16_t>(ch - u'a' + u'A');
        } else if (IsKe(ch)) {
            ch = u'ケ';
        } else if (ch == u'字') {
            continue;
        } else if (ch == u'大' && i < n && in[i] == u'字') {
            ++i;
            continue;
        } else if (!strict) {
            ch = SpellingVariant(ch);
        }
        Push(out, spans, ch, at, at + 1);
    }
    if (!strict) {
        // A ケ between kanji may be written or not (阿佐ヶ谷 is 阿佐谷, 自由が丘 is 自由ヶ丘).
        std::size_t kept = 0;
        const std::size_t size = out.text.size();
        for (std::size_t k = 0; k < size; ++k) {
            const bool drop = out.text[k] == u'ケ' && k > 0 && k + 1 < size && IsKanji(out.text[k - 1]) &&
                              IsKanji(out.text[k + 1]);
            if (!drop) {
                out.text[kept] = out.text[k];
                if (spans) {
                    out.begin[kept] = out.begin[k];
                    out.end[kept] = out.end[k];
                }
                ++kept;
            }
        }
        out.text.resize(kept);
        if (spans) {
            out.begin.resize(kept);
            out.end.resize(kept);
        }
    }
}

NormalizedText Normalize(std::u16string_view in, bool strict, bool spans = true)
{
    NormalizedText out;
    NormalizeInto(in, strict, spans, out);
    return out;
}

}  // namespace

NormalizedText NormalizeAddress(std::u16string_view in)
{
    NormalizedText norm = Normalize(in, false);
    norm.input = in;
    return norm;
}

std::u16string StrictKey(std::u16string_view input)
{
    return Normalize(input, true, false).text;
}

std::u16string NormalizeKey(std::u16string_view input)
{
    return Normalize(input, false, false).text;
}

void NormalizeKeyInto(std::u16string_view input, std::u16string& out)
{
    NormalizedText n;
    n.text = std::move(out);
    NormalizeInto(input, false, false, n);
    out = std::move(n.text);
}

std::size_t LeadingPostalCodeLength(std::u16string_view input, std::uint32_t* code)
{
    auto digitAt = [&](std::size_t at) -> int {
        if (at >= input.size()) {
            return -1;
        }
        const char16_t ch = input[at];
        if (ch >= u'0' && ch <= u'9') {
            return ch - u'0';
        }
        if (ch >= 0xFF10 && ch <= 0xFF19) {
            return ch - 0xFF10;
        }
        return -1;
    };
    auto isSpace = [&](std::size_t at) {
        return at < input.size() && (input[at] == u' ' || input[at] == u'\t' || input[at] == 0x3000);
    };
    std::size_t i = 0;
    while (isSpace(i)) {
        ++i;
    }
    // 〒, the circled 〶 and the 〠 face are all written for the mark.
    const bool mark = i < input.size() && (input[i] == 0x3012 || input[i] == 0x3036 || input[i] == 0x3020);
    if (mark) {
        ++i;
        while (isSpace(i)) {
            ++i;
        }
    }
    std::uint32_t value = 0;
    for (int n = 0; n < 7; ++n) {
        if (n == 3 && i < input.size() && (input[i] == u'-' || IsDash(input[i]) || input[i] == u'ー')) {
            ++i;
        } else if (n == 3 && !mark) {
            return 0;  // seven bare digits may be a house number
        }
        const int d = digitAt(i);
        if (d < 0) {
            return 0;
        }
        value = value * 10 + static_cast<std::uint32_t>(d);
        ++i;
    }
    if (digitAt(i) >= 0) {
        return 0;
    }
    while (isSpace(i)) {
        ++i;
    }
    if (code) {
        *code = value;
    }
    return i;
}

NormalizedText NormalizeFullAddress(std::u16string_view input)
{
    const std::size_t skip = LeadingPostalCodeLength(input);
    NormalizedText norm = Normalize(input.substr(skip), false);
    for (std::size_t k = 0; k < norm.text.size(); ++k) {
        norm.begin[k] += static_cast<std::uint32_t>(skip);
        norm.end[k] += static_cast<std::uint32_t>(skip);
    }
    norm.input = input;
    return norm;
}

namespace {

constexpr std::array<std::u16string_view, 4> kHouseNumberWords = {u"丁目", u"番地", u"番", u"号"};


std::size_t HouseNumberWordAt(std::u16string_view text, std::size_t at)
{
    for (auto w : kHouseNumberWords) {
        if (text.substr(at, w.size()) == w) {
            return w.size();
        }
    }
    // "3の5", but not the ノ of "8号ノリタケ".
    const bool no = at + 1 < text.size() && (text[at] == u'の' || text[at] == u'ノ');
    return no && qn::misc::IsAsciiDigit(text[at + 1]) ? 1 : 0;
}

}  // namespace

std::u16string HouseNumberKey(std::u16string_view text)
{
    std::u16string out(text);
    HouseNumberKeyInPlace(out);
    return out;
}

void HouseNumberKeyInPlace(std::u16string& text)
{
    // Never longer than the text: what is written stays behind what is read.
    std::size_t n = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const bool afterNumber = n > 0 && qn::misc::IsAsciiDigit(text[n - 1]);
        const std::size_t word = afterNumber ? HouseNumberWordAt(text, i) : 0;
        if (word > 0 || (afterNumber && text[i] == u'-')) {
            i += word > 0 ? word : 1;
            if (i < text.size() && qn::misc::IsAsciiDigit(text[i])) {
                text[n++] = u'-';
            }
            continue;
        }
        text[n++] = text[i++];
    }
    text.resize(n);
}

std::size_t HouseNumberLength(std::u16string_view text)
{
    std::size_t i = 0;
    bool digits = false;
    while (i < text.size()) {
        if (qn::misc::IsAsciiDigit(text[i]) || (digits && text[i] == u'-')) {
            digits = true;
            ++i;
        } else if (const std::size_t word = digits ? HouseNumberWordAt(text, i) : 0) {
            i += word;
        } else {
            break;
        }
    }
    return digits ? i : 0;
}

namespace {

// The digits of a postal code written with 〒 (or 〶, 〠), blanks and dashes
// of any width, in half- or full-width digits; nothing when anything else
// appears or more than seven digits do.
// A code's digits, at most seven: kept in place, as a code is read for every
// row an import enters (twice: once to report, once to store).
struct CodeDigits {
    std::array<char16_t, 7> digits{};
    std::size_t count = 0;
    std::u16string_view view() const { return {digits.data(), count}; }
};

std::optional<CodeDigits> PostalDigits(std::u16string_view text)
{
    CodeDigits out;
    for (char16_t ch : text) {
        if (ch >= 0xFF10 && ch <= 0xFF19) {
            ch = static_cast<char16_t>(ch - 0xFF10 + u'0');
        }
        if (ch >= u'0' && ch <= u'9') {
            if (out.count == out.digits.size()) {
                return std::nullopt;
            }
            out.digits[out.count++] = ch;
        } else if (!(ch == u'-' || IsDash(ch) || ch == u'ー' || ch == u' ' || ch == 0x3000 || ch == 0x3012 ||
                     ch == 0x3036 || ch == 0x3020)) {
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace

std::optional<std::uint32_t> ParsePostalCode(std::u16string_view text)
{
    const auto digits = PostalDigits(text);
    if (!digits || digits->count != 7) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (char16_t ch : digits->view()) {
        value = value * 10 + static_cast<std::uint32_t>(ch - u'0');
    }
    return value;
}

bool ToPostalCodeForm(std::u16string& text)
{
    // A code already in its form stays as it is: an import puts every row's
    // code into the form twice (to report it, then to store it).
    const auto digit = [&](std::size_t i) { return text[i] >= u'0' && text[i] <= u'9'; };
    if (text.size() == 8 && text[3] == u'-' && digit(0) && digit(1) && digit(2) && digit(4) && digit(5) &&
        digit(6) && digit(7))
        return true;
    // Written over the text itself: an import stores a code for every row.
    const auto digits = PostalDigits(text);
    if (!digits || (digits->count != 7 && digits->count != 3)) {
        return false;
    }
    const std::u16string_view d = digits->view();
    if (d.size() == 3) {
        text.assign(d);
    } else {
        text.resize(8);
        std::char_traits<char16_t>::copy(text.data(), d.data(), 3);
        text[3] = u'-';
        std::char_traits<char16_t>::copy(text.data() + 4, d.data() + 3, 4);
    }
    return true;
}

std::u16string FormatPostalCode(std::uint32_t code)
{
    std::u16string s(8, u'0');
    for (int i = 7; i >= 0; --i) {
        if (i == 3) {
            s[3] = u'-';
            continue;
        }
        s[static_cast<std::size_t>(i)] = static_cast<char16_t>(u'0' + code % 10);
        code /= 10;
    }
    return s;
}

}  // namespace qn::postal
