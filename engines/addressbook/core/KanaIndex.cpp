#include "addressbook/core/KanaIndex.h"

#include "addressbook/core/ReadingOrder.h"

namespace qn::adl {

int KanaRow(const std::u16string& reading)
{
    // The reading's first character as the dictionary order reads it: a
    // plain hiragana for any kana (voiced, small, half-width, ゔ, ヶ alike).
    const char16_t ch = ReadingHead(reading);
    if (ch >= u'A' && ch <= u'Z') return kKanaRowLatin;
    // First hiragana of each row; a row runs to the next one's start.
    static constexpr char16_t kRowStart[] = {u'ぁ', u'か', u'さ', u'た', u'な', u'は', u'ま', u'ゃ', u'ら', u'ゎ', u'ゔ'};
    for (int row = 0; row < 10; ++row)
        if (ch >= kRowStart[row] && ch < kRowStart[row + 1]) return row + 1;
    return kKanaRowOther;
}

std::u16string KanaRowName(int row)
{
    static const char16_t* const kNames[] = {u"", u"あ行", u"か行", u"さ行", u"た行", u"な行", u"は行",
                                             u"ま行", u"や行", u"ら行", u"わ行", u"ABC", u"他"};
    return row >= 0 && row <= 12 ? kNames[row] : u"";
}

}  // namespace qn::adl
