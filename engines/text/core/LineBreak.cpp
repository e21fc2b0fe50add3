/*
 * Decides where UTF-16 text may be cut or broken and which word class a unit has. The functions
 * keep no state; AdjustBreak combines the two kinsoku tests with PreviousCharStart so that it
 * steps back by whole characters.
 */
#include "text/core/LineBreak.h"

#include <cwctype>

#include "misc/core/CharForm.h"

namespace qn::text {

std::size_t CharUnitsAt(std::u16string_view text, std::size_t i) {
    if (i >= text.size())
        return 0;
    // An unpaired surrogate counts as one unit, so a loop over broken text still moves forward.
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
        return 2;
    return 1;
}

std::size_t PreviousCharStart(std::u16string_view text, std::size_t i) {
    if (i == 0)
        return 0;
    if (i >= 2 && IsLowSurrogate(text[i - 1]) && IsHighSurrogate(text[i - 2]))
        return i - 2;
    return i - 1;
}

bool IsVoicingOf(char16_t kana, char16_t mark) {
    if (mark == 0xFF9E || mark == 0xFF9F)
        return kana >= 0xFF66 && kana <= 0xFF9D;
    if (mark == 0x3099 || mark == 0x309A)
        return kana >= 0x3041 && kana <= 0x30FA;
    return false;
}

bool IsNoLineStart(char16_t ch) {
    static constexpr std::u16string_view kNoStart =
        u"、。，．,.)）]］}｝〕〉》」』】〙〗〟’”｠»"
        u"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
        u"ｧｨｩｪｫｯｬｭｮ"
        u"ー－‐゠–〜～ｰ・：；:;？！?!‼⁇⁈⁉ヽヾゝゞ々〻゛゜ﾞﾟ｡､｣";
    return kNoStart.find(ch) != std::u16string_view::npos;
}

bool IsNoLineEnd(char16_t ch) {
    static constexpr std::u16string_view kNoEnd = u"(（[［{｛〔〈《「『【〘〖〝‘“｟«｢";
    return kNoEnd.find(ch) != std::u16string_view::npos;
}

std::size_t AdjustBreak(std::u16string_view text, std::size_t lineStart, std::size_t i) {
    // Pull characters down to the next line until the rule holds, but never
    // more than a few (a long run of closing marks breaks where it must).
    std::size_t k = i;
    // With text[5] a full stop, text[4] a closing bracket and ordinary characters before them, a
    // break at 5 moves to 4 and then to 3. The result lies at most three characters before i.
    for (int step = 0; step < 4; ++step) {
        if (k >= text.size())
            return k;
        bool badStart = IsNoLineStart(text[k]);
        std::size_t prev = PreviousCharStart(text, k);
        bool badEnd = k > lineStart && IsNoLineEnd(text[prev]);
        if (!badStart && !badEnd)
            return k;
        // Going on would return lineStart itself, an empty line, and the caller's loop would make
        // no progress.
        if (prev <= lineStart)
            break;
        k = prev;
    }
    return i;
}

WordClass WordClassOf(char16_t ch) {
    using namespace qn::misc;
    // The full stop is tested first, so 3.14 is two Latin runs with a separator between them.
    if (ch == u' ' || ch == u'.' || ch == u'\u3000' || ch == u'\t')
        return WordClass::Separator;
    if ((ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || ch == u'_' ||
        CharClass(ch, kClassWideDigit | kClassWideUpper | kClassWideLower) != 0)
        return WordClass::Latin;
    if (IsHiragana(ch))
        return WordClass::Hiragana;
    if ((ch >= 0x30A1 && ch <= 0x30FA) || ch == 0x30FC || (ch >= 0xFF66 && ch <= 0xFF9F))
        return WordClass::Katakana;
    // Either half of a surrogate pair gives Kanji here, so callers may classify a pair by its
    // first unit.
    if (IsKanji(ch) || IsHighSurrogate(ch) || IsLowSurrogate(ch))
        return WordClass::Kanji;
    return WordClass::Symbol;
}

}  // namespace qn::text
