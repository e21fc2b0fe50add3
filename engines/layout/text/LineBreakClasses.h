#pragma once
// The character classes of JIS X 4051 (日本語文書の組版方法) that decide where a
// line of Japanese text may end, and the rule between two neighbours.
#include <cstdint>

namespace qn::pcx::text {

enum class BreakClass : std::uint8_t {
    OpeningBracket,       // cl-01 「『（［【〔〈《 and ( [ {: never end a line
    ClosingBracket,       // cl-02 」』）］】〕〉》 and ) ] }: never start one
    Hyphen,               // cl-03 ‐ – 〜 ～ ゠: never start a line
    DividingPunctuation,  // cl-04 ？！‼⁇⁈⁉ and ! ?: never start a line
    MiddleDot,            // cl-05 ・：； and : ;: never start a line
    FullStop,             // cl-06 。． and .: never start a line
    Comma,                // cl-07 、， and ,: never start a line
    Inseparable,          // cl-08 ―…‥: never parted from one another (――, ……)
    Iteration,            // cl-09 ヽヾゝゞ々〻: never start a line
    ProlongedSound,       // cl-10 ー: never starts a line
    SmallKana,            // cl-11 ぁっゃ ァッャ ㇰ…, and the voicing marks ゛゜
    Prefix,               // cl-12 ￥¥＄$￡£＃#€№, and 〒: never parted from the number after them
    Postfix,              // cl-13 ℃°′″％%‰￠¢ and unit squares (㎜㎏): never parted from the number before them
    IdeographicSpace,     // cl-14 the full-width blank
    Digit,                // cl-22 a digit of a number (half or full width): the digits of a number stay together
    Latin,                // cl-25 a letter of a Latin word, accented ones included (Noël): a word stays whole
    Other,                // kana, kanji and the rest: a line may end on either side
};

// The class of a character; half-width katakana and punctuation take the
// class of their full-width forms.
BreakClass BreakClassOf(char16_t ch);

bool NeverStartsALine(BreakClass c);
bool NeverEndsALine(BreakClass c);

// A letter of a Latin word: A-Z, a-z and the accented letters of Latin-1 and
// Latin Extended-A/B (× and ÷ are signs, not letters).
bool IsLatinLetterChar(char16_t ch);

// Whether a line may end between two neighbours as far as their classes go:
// not before a character that never starts a line, not after one that never
// ends a line, not between two digits or two of ―…‥. The digits of a number
// with its decimal or thousands separator (3.5, 3,000), and Latin words, need
// the neighbours further out: the line breaker looks at those.
bool ClassesAllowBreak(BreakClass before, BreakClass after);

// A separator inside a number when digits stand on both sides: . , ． ， : ：
bool IsNumberSeparator(char16_t ch);

}  // namespace qn::pcx::text
