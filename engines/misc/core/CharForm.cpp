/*
 * Classifies UTF-16 characters and converts them between half and full width and between hiragana
 * and katakana. Width conversion rests on one table of half-width kana and its inverse, while
 * ASCII and the kana pairs are shifted by fixed code point offsets. Voiced kana need extra care,
 * since one full-width character corresponds to a half-width base plus a mark. ConvertCharForm
 * checks the mode, runs each character through the width and kana steps in an order that depends
 * on the direction, and sends the results to a Writer that counts even what it cannot store.
 */
#include "misc/core/CharForm.h"

#include <array>

namespace qn::misc {
namespace {

constexpr char16_t kHalfKanaFirst = 0xFF61;  // ｡
constexpr char16_t kHalfKanaLast = 0xFF9F;   // ﾟ
constexpr char16_t kHalfVoiced = 0xFF9E;     // ﾞ
constexpr char16_t kHalfSemiVoiced = 0xFF9F; // ﾟ
constexpr char16_t kWideVoiced = 0x309B;     // ゛
constexpr char16_t kWideSemiVoiced = 0x309C; // ゜
constexpr char16_t kIdeographicSpace = 0x3000;
// Code page 932 shows 0x5C as the yen sign, so "\\" and "＼" are no width pair
// (as in Windows' own mapping).
constexpr char16_t kWideBackslash = 0xFF3C;

// Full-width form of U+FF61..U+FF9F, in order.
constexpr std::array<char16_t, kHalfKanaLast - kHalfKanaFirst + 1> kHalfKanaToWide = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3,  // ｡｢｣､･ｦｧｨ
    0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC,  // ｩｪｫｬｭｮｯｰ
    0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF,  // ｱｲｳｴｵｶｷｸ
    0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF,  // ｹｺｻｼｽｾｿﾀ
    0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD,  // ﾁﾂﾃﾄﾅﾆﾇﾈ
    0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF,  // ﾉﾊﾋﾌﾍﾎﾏﾐ
    0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9, 0x30EA,  // ﾑﾒﾓﾔﾕﾖﾗﾘ
    0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, kWideVoiced, kWideSemiVoiced,  // ﾙﾚﾛﾜﾝﾞﾟ
};

// Half-width form of the full-width characters U+3000..U+30FF that have one
// (0 = none); voiced kana are handled apart.
struct WideToHalfTable {
    std::array<char16_t, 0x100> half{};
    WideToHalfTable()
    {
        for (unsigned i = 0; i < kHalfKanaToWide.size(); ++i)
            half[kHalfKanaToWide[i] - 0x3000] = static_cast<char16_t>(kHalfKanaFirst + i);
        half[0] = u' ';
    }
};

const WideToHalfTable& WideToHalf()
{
    // Built on the first call and shared from then on; C++ makes the initialization of a local
    // static thread-safe.
    static const WideToHalfTable table;
    return table;
}

// Indexes the table without a check, so ch must already have passed IsHalfKana or a narrower test.
char16_t HalfToWide(char16_t ch) { return kHalfKanaToWide[ch - kHalfKanaFirst]; }

bool IsHalfKana(char16_t ch) { return ch >= kHalfKanaFirst && ch <= kHalfKanaLast; }

// ｳ, ｶ-ﾄ, ﾊ-ﾎ: the half-width kana that can carry ﾞ.
bool IsHalfVoiceable(char16_t ch)
{
    return ch == 0xFF73 || (ch >= 0xFF76 && ch <= 0xFF84) || (ch >= 0xFF8A && ch <= 0xFF8E);
}

bool IsHalfSemiVoiceable(char16_t ch) { return ch >= 0xFF8A && ch <= 0xFF8E; }

// Full-width ka..to and ha..ho rows: the unvoiced kana whose next code point is
// the voiced one (ッ U+30C3 sits between them and has no voiced form).
bool IsWideVoiceableBase(char16_t ch)
{
    // Up to U+30C2 unvoiced and voiced kana alternate, so even offsets are the bases. The small ッ
    // shifts the parity, so the count restarts at U+30C4. The ha row runs in threes: unvoiced,
    // voiced, semi-voiced.
    if (ch >= 0x30AB && ch <= 0x30C2)
        return (ch - 0x30AB) % 2 == 0;
    if (ch >= 0x30C4 && ch <= 0x30C8)
        return (ch - 0x30C4) % 2 == 0;
    if (ch >= 0x30CF && ch <= 0x30DB)
        return (ch - 0x30CF) % 3 == 0;
    return false;
}

bool IsWideHaRow(char16_t ch) { return ch >= 0x30CF && ch <= 0x30DB && (ch - 0x30CF) % 3 == 0; }

// Unvoiced base of a voiced full-width katakana, with its mark; 0 when ch is not one.
char16_t SplitVoiced(char16_t ch, char16_t& mark)
{
    // ヴ lies far from its base ウ (U+30A6), so the neighbour tests below cannot find it.
    if (ch == 0x30F4) {  // ヴ
        mark = kHalfVoiced;
        return 0x30A6;
    }
    if (ch >= 0x30AB && ch <= 0x30DD) {
        const char16_t prev = static_cast<char16_t>(ch - 1);
        // Looks back one place for a voiced kana, then two for a semi-voiced one: ガ U+30AC finds カ
        // U+30AB, and パ U+30D1 finds ハ U+30CF. The mark is set only when a base is returned.
        if (IsWideVoiceableBase(prev)) {
            mark = kHalfVoiced;
            return prev;
        }
        const char16_t prev2 = static_cast<char16_t>(ch - 2);
        if (IsWideHaRow(prev2)) {
            mark = kHalfSemiVoiced;
            return prev2;
        }
    }
    return 0;
}

// Joined full-width form of a half-width kana and a following ﾞ/ﾟ; 0 when they do not join.
char16_t JoinVoiced(char16_t base, char16_t mark)
{
    if (mark == kHalfVoiced && IsHalfVoiceable(base)) {
        const char16_t wide = HalfToWide(base);
        // The voiced form is normally the next code point, but the one after ウ is the small ェ, so
        // ヴ is named outright.
        return wide == 0x30A6 ? char16_t{0x30F4} : static_cast<char16_t>(wide + 1);
    }
    if (mark == kHalfSemiVoiced && IsHalfSemiVoiceable(base))
        return static_cast<char16_t>(HalfToWide(base) + 2);
    return 0;
}

bool IsHiraganaConvertible(char16_t ch) { return (ch >= 0x3041 && ch <= 0x3096) || ch == 0x309D || ch == 0x309E; }
bool IsKatakanaConvertible(char16_t ch) { return (ch >= 0x30A1 && ch <= 0x30F6) || ch == 0x30FD || ch == 0x30FE; }

char16_t HiraganaToKatakana(char16_t ch)
{
    // The two kana blocks run in parallel 0x60 apart: あ U+3042 becomes ア U+30A2.
    return IsHiraganaConvertible(ch) ? static_cast<char16_t>(ch + 0x60) : ch;
}

// Bounded output that also measures. Count goes on past cap_ and with a null out_, so the caller
// learns the full length needed; what lies beyond the capacity is dropped.
class Writer {
public:
    Writer(char16_t* out, std::size_t cap) : out_(out), cap_(cap) {}
    void Put(char16_t ch)
    {
        if (out_ && count_ < cap_)
            out_[count_] = ch;
        ++count_;
    }
    std::size_t Count() const { return count_; }

private:
    char16_t* out_;
    std::size_t cap_;
    std::size_t count_ = 0;
};

// The half-width (1 or 2 characters) form of one character.
void PutHalfWidth(char16_t ch, Writer& w)
{
    // The full-width ASCII block is 0xFEE0 above ASCII: Ａ U+FF21 becomes U+0041. The excluded ＼
    // falls through to the last line and is copied.
    if (ch >= 0xFF01 && ch <= 0xFF5E && ch != kWideBackslash) {
        w.Put(static_cast<char16_t>(ch - 0xFEE0));
        return;
    }
    char16_t mark = 0;
    if (const char16_t base = SplitVoiced(ch, mark)) {
        // Puts two characters, so ガ becomes ｶ and ﾞ. With room for only one, the base is written
        // without its mark, though both are counted.
        w.Put(WideToHalf().half[base - 0x3000]);
        w.Put(mark);
        return;
    }
    if (ch >= 0x3000 && ch <= 0x30FF && WideToHalf().half[ch - 0x3000] != 0) {
        w.Put(WideToHalf().half[ch - 0x3000]);
        return;
    }
    w.Put(ch);
}

// The full-width form of in[i] (joining a following voicing mark); returns the
// characters consumed.
std::size_t PutFullWidth(const char16_t* in, std::size_t i, std::size_t len, Writer& w)
{
    const char16_t ch = in[i];
    if (ch >= 0x21 && ch <= 0x7E && ch != u'\\') {
        w.Put(static_cast<char16_t>(ch + 0xFEE0));
        return 1;
    }
    if (ch == u' ') {
        w.Put(kIdeographicSpace);
        return 1;
    }
    if (IsHalfKana(ch)) {
        if (i + 1 < len) {
            // A mark is taken only when it joins the kana before it. Otherwise it is left for the
            // next call, which widens it on its own to ゛ or ゜.
            if (const char16_t joined = JoinVoiced(ch, in[i + 1])) {
                w.Put(joined);
                return 2;
            }
        }
        w.Put(HalfToWide(ch));
        return 1;
    }
    w.Put(ch);
    return 1;
}

char16_t ConvertKana(char16_t ch, std::uint32_t mode)
{
    // Expects a mode that ValidMode accepted, in which the two kana bits are never both set. With
    // neither set, ch passes unchanged.
    if (mode & kCharFormKatakana)
        return HiraganaToKatakana(ch);
    if (mode & kCharFormHiragana)
        return KatakanaToHiragana(ch);
    return ch;
}

bool ValidMode(std::uint32_t mode)
{
    const std::uint32_t known = kCharFormFullWidth | kCharFormHalfWidth | kCharFormKatakana | kCharFormHiragana;
    // Rejects an empty mode, unknown bits, and both directions of the same conversion; one width
    // bit together with one kana bit is allowed.
    if (mode == 0 || (mode & ~known) != 0)
        return false;
    const bool bothWidths = (mode & kCharFormFullWidth) && (mode & kCharFormHalfWidth);
    const bool bothKana = (mode & kCharFormKatakana) && (mode & kCharFormHiragana);
    return !bothWidths && !bothKana;
}

}  // namespace

std::uint32_t CharClass(char16_t ch, std::uint32_t mask)
{
    // The branches exclude each other, so at most one bit is set before masking. Hiragana, kanji
    // and voiced katakana such as ガ get none and answer 0 for every mask.
    std::uint32_t bits = 0;
    if (ch < 0x80) {
        if (ch < 0x20 || ch == 0x7F)
            bits = kClassControl;
        else if (ch >= u'0' && ch <= u'9')
            bits = kClassDigit;
        else if (ch == u' ')
            bits = kClassSpace;
        else if (ch >= u'A' && ch <= u'Z')
            bits = kClassUpper;
        else if (ch >= u'a' && ch <= u'z')
            bits = kClassLower;
        else
            bits = kClassSymbol;
    } else if (ch >= 0xFF01 && ch <= 0xFF5E) {
        if (ch >= 0xFF10 && ch <= 0xFF19)
            bits = kClassWideDigit;
        else if (ch >= 0xFF21 && ch <= 0xFF3A)
            bits = kClassWideUpper;
        else if (ch >= 0xFF41 && ch <= 0xFF5A)
            bits = kClassWideLower;
        else
            bits = kClassWideSymbol;
    } else if (IsHalfKana(ch)) {
        if (ch <= 0xFF64)
            bits = kClassHalfPunct;
        else if (ch == 0xFF65 || ch == 0xFF70)
            bits = kClassHalfKanaSign;
        else if (ch == kHalfVoiced || ch == kHalfSemiVoiced)
            bits = kClassHalfVoiceMark;
        else if (IsHalfVoiceable(ch))
            bits = kClassHalfKanaVoiceable;
        else
            bits = kClassHalfKana;
    } else if (ch == kIdeographicSpace) {
        bits = kClassWideSpace;
    } else if (ch == 0x3001 || ch == 0x3002 || ch == 0x300C || ch == 0x300D) {
        bits = kClassWidePunct;
    } else if (ch >= 0x30A1 && ch <= 0x30FC && WideToHalf().half[ch - 0x3000] != 0) {
        bits = kClassWideKana;  // includes ・ and ー
    }
    return bits & mask;
}

bool IsDigitEitherWidth(char16_t ch) { return CharClass(ch, kClassDigit | kClassWideDigit) != 0; }

bool IsKanji(char16_t ch)
{
    return (ch >= 0x4E00 && ch <= 0x9FFF) || (ch >= 0x3400 && ch <= 0x4DBF) || (ch >= 0xF900 && ch <= 0xFAFF) ||
           ch == 0x3005 || ch == 0x3006 || ch == 0x3007;
}

bool IsAsciiSpace(char16_t ch) { return ch == u' '; }

bool IsHiragana(char16_t ch) { return IsHiraganaConvertible(ch); }

bool IsVoicedKatakana(char16_t ch)
{
    char16_t mark = 0;
    return SplitVoiced(ch, mark) != 0;
}

char16_t KatakanaToHiragana(char16_t ch)
{
    return IsKatakanaConvertible(ch) ? static_cast<char16_t>(ch - 0x60) : ch;
}

std::size_t ConvertCharForm(const char16_t* in, std::size_t inLen, char16_t* out, std::size_t outCap,
                            std::uint32_t mode)
{
    Writer w(out, outCap);
    if (!in)
        return 0;
    if (!ValidMode(mode)) {
        for (std::size_t i = 0; i < inLen; ++i)
            w.Put(in[i]);
        return w.Count();
    }
    if (mode & kCharFormFullWidth) {
        // Widen first so that ｶﾞ joins before the kana conversion sees it.
        for (std::size_t i = 0; i < inLen;) {
            // PutFullWidth puts exactly one character per call, so wide[0] is always set, while i
            // advances by one or by two when a mark was joined.
            char16_t wide[2];
            Writer one(wide, 2);
            i += PutFullWidth(in, i, inLen, one);
            w.Put(ConvertKana(wide[0], mode));
        }
        return w.Count();
    }
    for (std::size_t i = 0; i < inLen; ++i) {
        // Kana conversion comes before narrowing, because only katakana have half-width forms:
        // with katakana and half width together, が becomes ガ and then ｶ and ﾞ. The result can thus
        // be up to twice as long as the input.
        const char16_t ch = ConvertKana(in[i], mode);
        if (mode & kCharFormHalfWidth)
            PutHalfWidth(ch, w);
        else
            w.Put(ch);
    }
    return w.Count();
}

char16_t SearchFoldChar(char16_t ch)
{
    // Width is folded first so that the later steps see plain forms: ａ becomes a and then A, ｶ
    // becomes カ and then か. Unlike ConvertCharForm, this also folds ＼ to the ASCII backslash, and
    // a half-width voicing mark stays a character of its own.
    if (ch >= 0xFF01 && ch <= 0xFF5E)
        ch = static_cast<char16_t>(ch - 0xFEE0);
    else if (ch == kIdeographicSpace)
        ch = u' ';
    else if (IsHalfKana(ch))
        ch = HalfToWide(ch);
    if (ch >= u'a' && ch <= u'z')
        ch = static_cast<char16_t>(ch - 0x20);
    return KatakanaToHiragana(ch);
}

}  // namespace qn::misc
