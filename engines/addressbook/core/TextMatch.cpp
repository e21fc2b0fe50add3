#include "addressbook/core/TextMatch.h"

namespace qn::adl {

namespace {

// Half-width katakana U+FF66..U+FF9F as full-width katakana (marks as ゛ ゜).
constexpr char16_t kHalfKana[] =
    u"ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";

// A full-width voiced katakana split into its base and mark (0 when none).
char16_t VoicedBase(char16_t ch, char16_t& mark)
{
    if (ch == u'ヴ') return mark = u'゛', u'ウ';
    if ((ch >= u'ガ' && ch <= u'ヂ') || (ch >= u'ヅ' && ch <= u'ド')) {
        // Voiced forms sit one after their base in these rows.
        const bool even = ch <= u'ヂ' ? (ch - u'ガ') % 2 == 0 : (ch - u'ヅ') % 2 == 0;
        if (even) return mark = u'゛', static_cast<char16_t>(ch - 1);
        return 0;
    }
    if (ch >= u'バ' && ch <= u'ポ') {
        const int k = (ch - u'ハ') % 3;
        if (k == 1) return mark = u'゛', static_cast<char16_t>(ch - 1);
        if (k == 2) return mark = u'゜', static_cast<char16_t>(ch - 2);
    }
    return 0;
}

char16_t FoldCase(char16_t ch)
{
    if (ch >= u'a' && ch <= u'z') return static_cast<char16_t>(ch - 0x20);
    if (ch >= u'ａ' && ch <= u'ｚ') return static_cast<char16_t>(ch - 0x20);
    return ch;
}

}  // namespace

FoldedText Fold(const std::u16string& text, unsigned flags)
{
    FoldedText out;
    out.text.reserve(text.size());
    out.origin.reserve(text.size());
    auto put = [&](char16_t ch, size_t at) {
        if (flags & kFoldKana && ch >= u'ァ' && ch <= u'ヶ') ch = static_cast<char16_t>(ch - 0x60);
        if (flags & kFoldCase) ch = FoldCase(ch);
        out.text.push_back(ch);
        out.origin.push_back(at);
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t ch = text[i];
        if (flags & kFoldWidth) {
            if (ch >= 0xFF01 && ch <= 0xFF5E) ch = static_cast<char16_t>(ch - 0xFEE0);
            else if (ch == u'　') ch = u' ';
            else if (ch >= 0xFF66 && ch <= 0xFF9F) ch = kHalfKana[ch - 0xFF66];
            if (ch == 0x309B || ch == 0x309C) {
                put(ch, i);
                continue;
            }
            char16_t mark = 0;
            const char16_t hira = ch >= u'が' && ch <= u'ぽ' ? static_cast<char16_t>(ch + 0x60) : ch;
            if (char16_t base = VoicedBase(hira, mark)) {
                put(hira != ch ? static_cast<char16_t>(base - 0x60) : base, i);
                put(mark, i);
                continue;
            }
        }
        put(ch, i);
    }
    return out;
}

std::u16string FoldText(const std::u16string& text, unsigned flags)
{
    if (flags == 0) return text;
    return Fold(text, flags).text;
}

std::vector<Span> FindMatches(const FoldedText& folded, const std::u16string& needle, Match mode)
{
    std::vector<Span> spans;
    const std::u16string& hay = folded.text;
    auto span = [&](size_t b, size_t e) {
        // A span ends after the last original character it covers.
        const size_t ob = b < folded.origin.size() ? folded.origin[b] : folded.origin.empty() ? 0 : folded.origin.back() + 1;
        const size_t oe = e == 0 ? ob : folded.origin[e - 1] + 1;
        spans.push_back({ob, oe});
    };
    switch (mode) {
    case Match::Contains:
        if (needle.empty()) break;
        for (size_t at = hay.find(needle); at != std::u16string::npos; at = hay.find(needle, at + needle.size()))
            span(at, at + needle.size());
        break;
    case Match::Equals:
        if (hay == needle) span(0, hay.size());
        break;
    case Match::StartsWith:
        if (!needle.empty() && hay.compare(0, needle.size(), needle) == 0) span(0, needle.size());
        break;
    case Match::EndsWith:
        if (!needle.empty() && hay.size() >= needle.size() &&
            hay.compare(hay.size() - needle.size(), needle.size(), needle) == 0)
            span(hay.size() - needle.size(), hay.size());
        break;
    }
    return spans;
}

bool Matches(const std::u16string& folded, const std::u16string& needle, Match mode)
{
    switch (mode) {
    case Match::Contains: return folded.find(needle) != std::u16string::npos;
    case Match::Equals: return folded == needle;
    case Match::StartsWith: return folded.size() >= needle.size() && folded.compare(0, needle.size(), needle) == 0;
    case Match::EndsWith:
        return folded.size() >= needle.size() &&
               folded.compare(folded.size() - needle.size(), needle.size(), needle) == 0;
    }
    return false;
}

}  // namespace qn::adl
