#include "layout/text/VerticalForms.h"

#include <algorithm>
#include <iterator>

#include "layout/text/FontMetrics.h"
#include "layout/text/LineBreakClasses.h"

namespace qn::pcx::text {
namespace {

constexpr char16_t kSmallKana[] = u"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ";
// Full-width counterparts of U+FF61-U+FF9F (half-width punctuation and katakana).
constexpr char16_t kHalfWidthKana[] =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
constexpr char16_t kOpening[] = u"「『（［｛〔〈《【〘〖〝‘“｟«";
constexpr char16_t kClosing[] = u"」』）］｝〕〉》】〙〗〟’”｠»";
// Forms the vertical font replaces by a turned or redrawn glyph.
constexpr char16_t kAlternates[] = u"ー―‐〜～…‥＝＿｜￣";

bool In(const char16_t* set, std::size_t n, char16_t ch)
{
    return std::find(set, set + n, ch) != set + n;
}
template <std::size_t N>
bool In(const char16_t (&set)[N], char16_t ch)
{
    return In(set, N - 1, ch);
}

// Half-width katakana and punctuation behave as their full-width forms.
char16_t FullWidthKana(char16_t ch)
{
    return ch >= 0xFF61 && ch <= 0xFF9F ? kHalfWidthKana[ch - 0xFF61] : ch;
}

}  // namespace

bool IsSmallKana(char16_t ch) { return In(kSmallKana, FullWidthKana(ch)); }

bool IsHyphenLike(char16_t ch)
{
    switch (ch) {
    case u'-': case u'－': case u'‐': case u'‑': case u'‒': case u'–': case u'—': case u'―': case u'−':
    case u'ー': case u'ｰ':
        return true;
    default:
        return false;
    }
}

VerticalForm VerticalFormOf(char16_t ch)
{
    ch = FullWidthKana(ch);
    // 、。，． sit in the upper right quarter of a vertical cell.
    if (ch == u'、' || ch == u'。' || ch == u'，' || ch == u'．')
        return {Orientation::Alternate, 5, 5};
    if (IsSmallKana(ch))
        return {Orientation::Alternate, 1, 1};
    if (In(kOpening, ch) || In(kClosing, ch) || In(kAlternates, ch))
        return {Orientation::Alternate, 0, 0};
    // Colons, semicolons and most dashes have no vertical form in common fonts: turn them.
    if (ch == u'：' || ch == u'；' || ch == u'→' || ch == u'←' || IsHyphenLike(ch))
        return {Orientation::Rotated, 0, 0};
    if (IsHalfWidth(ch) && ch != u' ')
        return {Orientation::Rotated, 0, 0};
    return {};
}

bool IsLineStartProhibited(char16_t ch) { return NeverStartsALine(BreakClassOf(ch)); }

bool IsLineEndProhibited(char16_t ch) { return NeverEndsALine(BreakClassOf(ch)); }

}  // namespace qn::pcx::text
