#include "layout/text/LineBreakClasses.h"

#include <string_view>

namespace qn::pcx::text {
namespace {

// Full-width counterparts of U+FF61-U+FF9F (half-width punctuation and katakana).
constexpr std::u16string_view kClassHalfWidthKana =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";

char16_t ClassFullWidthForm(char16_t ch) { return ch >= 0xFF61 && ch <= 0xFF9F ? kClassHalfWidthKana[ch - 0xFF61] : ch; }

bool InClassSet(std::u16string_view set, char16_t ch) { return set.find(ch) != std::u16string_view::npos; }

constexpr std::u16string_view kClassOpening = u"「『（［｛〔〈《【〘〖〝‘“｟«([{";
constexpr std::u16string_view kClassClosing = u"」』）］｝〕〉》】〙〗〟’”｠»)]}";
constexpr std::u16string_view kClassHyphens = u"‐–〜～゠";
constexpr std::u16string_view kClassDividing = u"？！‼⁇⁈⁉!?";
constexpr std::u16string_view kClassMiddleDots = u"・：；:;";
constexpr std::u16string_view kClassFullStops = u"。．.";
constexpr std::u16string_view kClassCommas = u"、，,";
constexpr std::u16string_view kClassInseparable = u"―…‥〳〴〵";
constexpr std::u16string_view kClassIteration = u"ヽヾゝゞ々〻";
constexpr std::u16string_view kClassSmallKana =
    u"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ゛゜";
constexpr std::u16string_view kClassPrefixes = u"￥¥＄$￡£＃#€№〒";
constexpr std::u16string_view kClassPostfixes = u"℃℉°′″％%‰‱￠¢ℓ㎎㎏㎜㎝㎞㎡㏄㌔㌘㌢㌧㌫㌶㍉㍍㍑";

}  // namespace

bool IsLatinLetterChar(char16_t ch)
{
    return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') ||
           (ch >= 0x00C0 && ch <= 0x024F && ch != 0x00D7 && ch != 0x00F7);
}

bool IsNumberSeparator(char16_t ch) { return InClassSet(u".,．，:：", ch); }

BreakClass BreakClassOf(char16_t ch)
{
    ch = ClassFullWidthForm(ch);
    if ((ch >= u'0' && ch <= u'9') || (ch >= u'０' && ch <= u'９'))
        return BreakClass::Digit;
    if (IsLatinLetterChar(ch))
        return BreakClass::Latin;
    if (InClassSet(kClassOpening, ch))
        return BreakClass::OpeningBracket;
    if (InClassSet(kClassClosing, ch))
        return BreakClass::ClosingBracket;
    if (InClassSet(kClassHyphens, ch))
        return BreakClass::Hyphen;
    if (InClassSet(kClassDividing, ch))
        return BreakClass::DividingPunctuation;
    if (InClassSet(kClassMiddleDots, ch))
        return BreakClass::MiddleDot;
    if (InClassSet(kClassFullStops, ch))
        return BreakClass::FullStop;
    if (InClassSet(kClassCommas, ch))
        return BreakClass::Comma;
    if (InClassSet(kClassInseparable, ch))
        return BreakClass::Inseparable;
    if (InClassSet(kClassIteration, ch))
        return BreakClass::Iteration;
    if (ch == u'ー')
        return BreakClass::ProlongedSound;
    if (InClassSet(kClassSmallKana, ch))
        return BreakClass::SmallKana;
    if (InClassSet(kClassPrefixes, ch))
        return BreakClass::Prefix;
    if (InClassSet(kClassPostfixes, ch))
        return BreakClass::Postfix;
    if (ch == u'　')
        return BreakClass::IdeographicSpace;
    return BreakClass::Other;
}

bool NeverStartsALine(BreakClass c)
{
    switch (c) {
    case BreakClass::ClosingBracket:
    case BreakClass::Hyphen:
    case BreakClass::DividingPunctuation:
    case BreakClass::MiddleDot:
    case BreakClass::FullStop:
    case BreakClass::Comma:
    case BreakClass::Iteration:
    case BreakClass::ProlongedSound:
    case BreakClass::SmallKana:
    case BreakClass::Postfix:
        return true;
    default:
        return false;
    }
}

bool NeverEndsALine(BreakClass c) { return c == BreakClass::OpeningBracket || c == BreakClass::Prefix; }

bool ClassesAllowBreak(BreakClass before, BreakClass after)
{
    if (NeverStartsALine(after) || NeverEndsALine(before))
        return false;
    if (before == BreakClass::Digit && after == BreakClass::Digit)
        return false;
    return !(before == BreakClass::Inseparable && after == BreakClass::Inseparable);
}

}  // namespace qn::pcx::text
