#include "address/assist/core/KanaKeys.h"

#include "misc/core/CharForm.h"

namespace qn::assist {

namespace {
constexpr char16_t kVoicedMark = u'゛';
constexpr char16_t kSemiVoicedMark = u'゜';
constexpr char16_t kHalfVoicedMark = u'ﾞ';
constexpr char16_t kHalfSemiVoicedMark = u'ﾟ';

std::u16string Convert(std::u16string_view text, std::uint32_t mode) {
    std::u16string out(qn::misc::ConvertCharForm(text.data(), text.size(), nullptr, 0, mode), u'\0');
    qn::misc::ConvertCharForm(text.data(), text.size(), out.data(), out.size(), mode);
    return out;
}

bool IsMark(char16_t ch) {
    return ch == kVoicedMark || ch == kSemiVoicedMark || ch == kHalfVoicedMark || ch == kHalfSemiVoicedMark;
}

bool IsSemiVoiced(char16_t mark) { return mark == kSemiVoicedMark || mark == kHalfSemiVoicedMark; }

// The full-width kana with the mark, in the kind of kana it was (hiragana or
// katakana); nothing when the kana takes no such mark.
std::u16string JoinMark(char16_t kana, char16_t mark) {
    const bool hiragana = qn::misc::IsHiragana(kana);
    const std::u16string katakana = hiragana ? Convert(std::u16string(1, kana), qn::misc::kCharFormKatakana)
                                             : std::u16string(1, kana);
    std::u16string half = Convert(katakana, qn::misc::kCharFormHalfWidth);
    // Only a plain kana joins: an already voiced one is two half-width characters.
    if (half.size() != 1 || !qn::misc::CharClass(half[0], qn::misc::kClassHalfKanaVoiceable))
        return {};
    half += IsSemiVoiced(mark) ? kHalfSemiVoicedMark : kHalfVoicedMark;
    const std::u16string joined = Convert(half, qn::misc::kCharFormFullWidth);
    if (joined.size() != 1)
        return {};
    return hiragana ? Convert(joined, qn::misc::kCharFormHiragana) : joined;
}
}  // namespace

std::u16string KanaKeyText(std::u16string_view caption, int kind) {
    switch (kind) {
    case kKanaFullKatakana: return Convert(caption, qn::misc::kCharFormKatakana);
    case kKanaHalfKatakana: {
        // ゐ and ゑ have no half-width form.
        if (caption == u"ゐ" || caption == u"ゑ")
            return Convert(caption, qn::misc::kCharFormKatakana);
        std::u16string text = Convert(Convert(caption, qn::misc::kCharFormKatakana), qn::misc::kCharFormHalfWidth);
        for (char16_t& ch : text)
            ch = ch == kVoicedMark ? kHalfVoicedMark : ch == kSemiVoicedMark ? kHalfSemiVoicedMark : ch;
        return text;
    }
    default: return std::u16string(caption);
    }
}

KanaInsertion KanaKeyInsertion(std::u16string_view beforeCaret, std::u16string_view caption, int kind) {
    KanaInsertion insertion{0, KanaKeyText(caption, kind)};
    if (caption.size() != 1 || !IsMark(caption[0]) || beforeCaret.empty())
        return insertion;
    const char16_t previous = beforeCaret.back();
    // A half-width kana takes its mark as the next character: ﾊ then ﾞ is ﾊﾞ.
    if (qn::misc::CharClass(previous, qn::misc::kClassHalfKana | qn::misc::kClassHalfKanaVoiceable)) {
        const std::u16string full = JoinMark(Convert(std::u16string(1, previous), qn::misc::kCharFormFullWidth)[0], caption[0]);
        if (!full.empty())
            insertion.text = std::u16string(1, IsSemiVoiced(caption[0]) ? kHalfSemiVoicedMark : kHalfVoicedMark);
        return insertion;
    }
    const std::u16string joined = JoinMark(previous, caption[0]);
    if (!joined.empty())
        insertion = {1, joined};
    return insertion;
}

std::u16string ComposeKanaKey(std::u16string_view composition, std::u16string_view caption) {
    const KanaInsertion insertion = KanaKeyInsertion(composition, caption, kKanaHiragana);
    std::u16string text(composition.substr(0, composition.size() - insertion.replaceBefore));
    return text + insertion.text;
}

std::u16string CompositionReadingOf(std::u16string_view text) {
    std::u16string reading;
    // Anything but kana (kanji, a surrogate pair's halves) goes over as it is.
    for (const char16_t ch : text) {
        const std::u16string one(1, ch);
        if (qn::misc::IsHiragana(ch) || IsMark(ch) || ch == u'ー')
            reading += KanaKeyText(one, kKanaHalfKatakana);
        else if (ch >= u'ァ' && ch <= u'ヶ')
            reading += KanaKeyText(Convert(one, qn::misc::kCharFormHiragana), kKanaHalfKatakana);
        else
            reading += one;
    }
    return reading;
}

}  // namespace qn::assist
