/*
 * Folds texts to a common form and looks for needles in them. Folding goes character by character
 * through FoldChar, which may join a kana and its voicing mark; Fold also records where each
 * folded character began, and FindMatches uses that to give spans in the original text. The needle
 * must be folded with the same flags as the text. Matches answers yes or no under nearly the same
 * rules, while Contains is a plain substring test.
 */
#include "addressbook/core/TextMatch.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qn::adl {

namespace {

// Half-width forms U+FF61..U+FF9F in full width (marks as ゛ ゜).
constexpr char16_t kHalfForms[] =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";

bool IsSemiMark(char16_t ch) { return ch == 0xFF9F || ch == 0x309A || ch == 0x309C; }

char16_t FoldCase(char16_t ch)
{
    if (ch >= u'a' && ch <= u'z') return static_cast<char16_t>(ch - 0x20);
    if (ch >= u'ａ' && ch <= u'ｚ') return static_cast<char16_t>(ch - 0x20);
    return ch;
}

char16_t FoldWidth(char16_t ch)
{
    if (ch >= 0xFF01 && ch <= 0xFF5E) return static_cast<char16_t>(ch - 0xFEE0);
    if (ch == u'　') return u' ';
    if (ch >= 0xFF61 && ch <= 0xFF9F) return kHalfForms[ch - 0xFF61];
    if (ch == 0x3099) return u'゛';
    if (ch == 0x309A) return u'゜';
    return ch;
}

// A match must not cut a voicing mark off the character it belongs to.
bool Whole(const std::u16string& hay, size_t begin, size_t end)
{
    // Rejects a match whose last character is followed by its mark: ｶ is not found in an unfolded
    // ｶﾞ.
    if (end < hay.size() && end > begin && IsVoicingMark(hay[end])) return false;
    if (begin > 0 && begin < hay.size() && IsVoicingMark(hay[begin])) return false;
    return true;
}

// The first whole occurrence of needle at or after from.
size_t FindWhole(const std::u16string& hay, const std::u16string& needle, size_t from)
{
    // After a rejected place the search moves on by one character only, so an overlapping
    // candidate is still tried.
    for (size_t at = hay.find(needle, from); at != std::u16string::npos; at = hay.find(needle, at + 1))
        if (Whole(hay, at, at + needle.size())) return at;
    return std::u16string::npos;
}

bool StartsWhole(const std::u16string& hay, const std::u16string& needle)
{
    return !needle.empty() && hay.compare(0, needle.size(), needle) == 0 && Whole(hay, 0, needle.size());
}

bool EndsWhole(const std::u16string& hay, const std::u16string& needle)
{
    // The size test comes first because the subtraction below would wrap for a text shorter than
    // the needle.
    return !needle.empty() && hay.size() >= needle.size() &&
           hay.compare(hay.size() - needle.size(), needle.size(), needle) == 0 &&
           Whole(hay, hay.size() - needle.size(), hay.size());
}

}  // namespace

bool IsVoicingMark(char16_t ch)
{
    return ch == 0xFF9E || ch == 0xFF9F || (ch >= 0x3099 && ch <= 0x309C);
}

char16_t ComposeVoiced(char16_t base, bool semi)
{
    // Katakana are shifted down by 0x60 to share the hiragana rules, then shifted back: カ 30AB
    // becomes か 304B, が 304C, ガ 30AC.
    const bool katakana = base >= u'ァ' && base <= u'ヾ';
    const char16_t h = katakana ? static_cast<char16_t>(base - 0x60) : base;
    char16_t r = 0;
    // This row runs in threes (は ば ぱ), so only every third character is a plain one. The rows
    // below run in pairs, split in two ranges because the small っ between ち and つ upsets the even
    // steps.
    if (h >= u'は' && h <= u'ほ' && (h - u'は') % 3 == 0) r = static_cast<char16_t>(h + (semi ? 2 : 1));
    else if (semi) return 0;
    else if ((h >= u'か' && h <= u'ち' && (h - u'か') % 2 == 0) || (h >= u'つ' && h <= u'と' && (h - u'つ') % 2 == 0))
        r = static_cast<char16_t>(h + 1);
    else if (h == u'う') r = u'ゔ';
    else if (h == u'ゝ') r = u'ゞ';
    else if (katakana && base >= u'ワ' && base <= u'ヲ') return static_cast<char16_t>(base + 8);  // ヷ..ヺ
    if (r == 0) return 0;
    return katakana ? static_cast<char16_t>(r + 0x60) : r;
}

size_t FoldChar(std::u16string_view text, size_t at, unsigned flags, char16_t& out)
{
    char16_t ch = text[at];
    size_t used = 1;
    // Width goes first, since ComposeVoiced knows only full-width kana, and kana folding follows
    // the joining: ｶ and ﾞ become カ, then ガ, then が. A mark that cannot be joined stays a
    // character of its own.
    if (flags & kFoldWidth) {
        ch = FoldWidth(ch);
        if (at + 1 < text.size() && IsVoicingMark(text[at + 1]))
            if (const char16_t voiced = ComposeVoiced(ch, IsSemiMark(text[at + 1]))) {
                ch = voiced;
                used = 2;
            }
    }
    if (flags & kFoldKana && ((ch >= u'ァ' && ch <= u'ヶ') || ch == u'ヽ' || ch == u'ヾ'))
        ch = static_cast<char16_t>(ch - 0x60);
    if (flags & kFoldCase) ch = FoldCase(ch);
    out = ch;
    return used;
}

FoldedText Fold(const std::u16string& text, unsigned flags)
{
    FoldedText out;
    out.text.reserve(text.size());
    out.origin.reserve(text.size() + 1);
    for (size_t i = 0; i < text.size();) {
        char16_t ch;
        const size_t used = FoldChar(text, i, flags, ch);
        out.text.push_back(ch);
        out.origin.push_back(i);
        i += used;
    }
    // The closing entry lets a match at the very end find its end. Width folding turns ｶﾞA into ガA
    // with origins 0, 2, 3, so ガ covers 0 to 2.
    out.origin.push_back(text.size());
    return out;
}

std::u16string FoldText(const std::u16string& text, unsigned flags)
{
    if (flags == 0) return text;
    std::u16string out;
    FoldInto(text, flags, out);
    return out;
}

void FoldInto(std::u16string_view text, unsigned flags, std::u16string& out)
{
    // Never longer than the text: written in place and cut to size.
    out.resize(text.size());
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++n) {
        char16_t ch;
        i += FoldChar(text, i, flags, ch);
        out[n] = ch;
    }
    out.resize(n);
}

std::vector<Span> FindMatches(const FoldedText& folded, const std::u16string& needle, Match mode)
{
    std::vector<Span> spans;
    const std::u16string& hay = folded.text;
    auto span = [&](size_t b, size_t e) { spans.push_back({folded.origin[b], folded.origin[e]}); };
    switch (mode) {
    case Match::Contains:
        // An empty needle would match without moving on and loop forever.
        if (needle.empty()) break;
        // Resumes behind the match, so spans never overlap: aa in aaaa gives 0 to 2 and 2 to 4.
        for (size_t at = FindWhole(hay, needle, 0); at != std::u16string::npos;
             at = FindWhole(hay, needle, at + needle.size()))
            span(at, at + needle.size());
        break;
    case Match::Equals:
        if (hay == needle) span(0, hay.size());
        break;
    case Match::StartsWith:
        if (StartsWhole(hay, needle)) span(0, needle.size());
        break;
    case Match::EndsWith:
        if (EndsWhole(hay, needle)) span(hay.size() - needle.size(), hay.size());
        break;
    }
    return spans;
}

bool Matches(const std::u16string& folded, const std::u16string& needle, Match mode)
{
    switch (mode) {
    case Match::Contains: return FindWhole(folded, needle, 0) != std::u16string::npos;
    case Match::Equals: return folded == needle;
    // An empty needle passes here, though FindMatches gives no span for it.
    case Match::StartsWith: return needle.empty() || StartsWhole(folded, needle);
    case Match::EndsWith: return needle.empty() || EndsWhole(folded, needle);
    }
    return false;
}

// Voicing marks are not considered, so this can say yes where Matches says no.
bool Contains(std::u16string_view text, std::u16string_view needle)
{
    if (needle.empty()) return true;
    if (text.size() < needle.size()) return false;
    const size_t starts = text.size() - needle.size() + 1;  // places a match may start
    const char16_t first = needle.front();
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(first));
    // A block is read only if all eight places are possible starts, which also keeps the load
    // inside the text. With 20 characters and a needle of 3 there are 18 starts: blocks at 0 and
    // 8, then 16 and 17 in the loop below.
    for (; i + 8 <= starts; i += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        // Two bits for each character equal to the first.
        for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(block, wanted))); mask != 0;) {
            // The lowest set bit halved is the character's place in the block: bit 4 means place
            // 2. Both its bits are cleared before the next candidate.
            const unsigned lane = static_cast<unsigned>(__builtin_ctz(mask)) / 2;
            if (text.substr(i + lane, needle.size()) == needle) return true;
            mask &= ~(3u << (lane * 2));
        }
    }
#endif
    for (; i < starts; ++i)
        if (text[i] == first && text.substr(i, needle.size()) == needle) return true;
    return false;
}

}  // namespace qn::adl
