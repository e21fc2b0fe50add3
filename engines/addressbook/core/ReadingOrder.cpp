#include "addressbook/core/ReadingOrder.h"

#include "addressbook/core/TextMatch.h"

namespace qn::adl {

namespace {

constexpr unsigned kReadingFold = kFoldWidth | kFoldKana | kFoldCase;

// The vowel of each hiragana ぁ..ゖ ("n" for ん).
constexpr char kVowels[] =
    "aaiiuueeoo" "aaiiuueeoo" "aaiiuueeoo" "aaiiuuueeoo" "aiueo" "aaaiiiuuueeeooo" "aiueo" "aauuoo" "aiueo"
    "aaieon" "uae";
static_assert(sizeof kVowels - 1 == u'ゖ' - u'ぁ' + 1);

bool IsHiragana(char16_t ch) { return ch >= u'ぁ' && ch <= u'ゖ'; }

char16_t VowelOf(char16_t ch)
{
    if (!IsHiragana(ch)) return 0;
    switch (kVowels[ch - u'ぁ']) {
    case 'a': return u'あ';
    case 'i': return u'い';
    case 'u': return u'う';
    case 'e': return u'え';
    case 'o': return u'お';
    default: return u'ん';
    }
}

// Tie-breaking attributes of one character; plain forms order first.
// A character's attribute is kPlain plus what it dropped; the steps keep
// every combination distinct.
constexpr char16_t kPlain = 1, kVoiced = 1, kSemiVoiced = 2, kSmall = 3, kLong = 6, kRepeat = 9;

// A hiragana as its plain large kana and the attributes it drops.
char16_t Plain(char16_t ch, char16_t& attr)
{
    // Voiced: が..ぢ and づ..ど one after their base, ば/ぱ one and two after.
    if ((ch >= u'が' && ch <= u'ぢ' && (ch - u'か') % 2 == 1) || (ch >= u'づ' && ch <= u'ど' && (ch - u'つ') % 2 == 1)) {
        attr += kVoiced;
        --ch;
    } else if (ch >= u'ば' && ch <= u'ぽ' && (ch - u'は') % 3 != 0) {
        attr += (ch - u'は') % 3 == 1 ? kVoiced : kSemiVoiced;
        ch = static_cast<char16_t>(ch - (ch - u'は') % 3);
    } else if (ch == u'ゔ') {
        attr += kVoiced;
        ch = u'う';
    } else if (ch >= u'ヷ' && ch <= u'ヺ') {
        attr += kVoiced;
        ch = static_cast<char16_t>(ch == u'ヷ' ? u'わ' : ch - u'ヷ' + u'ゐ' - 1);
    }
    switch (ch) {
    case u'ぁ': case u'ぃ': case u'ぅ': case u'ぇ': case u'ぉ': case u'っ': case u'ゃ': case u'ゅ': case u'ょ': case u'ゎ':
        attr += kSmall;
        return static_cast<char16_t>(ch + 1);
    case u'ゕ': attr += kSmall; return u'か';
    case u'ゖ': attr += kSmall; return u'け';
    default: return ch;
    }
}

// Calls put(primary, attribute) for each character the reading is ordered by.
template <typename Put>
void Walk(const std::u16string& reading, Put put)
{
    char16_t previous = 0;  // the last plain kana, for ー and the iteration marks
    for (size_t i = 0; i < reading.size();) {
        char16_t ch;
        i += FoldChar(reading, i, kReadingFold, ch);
        // Spaces and the dots between the parts of a foreign name (ジョン・スミス)
        // are not read.
        if (ch == u' ' || ch == u'\t' || ch == u'・' || ch == u'･') continue;
        char16_t attr = kPlain;
        if ((ch == u'ゝ' || ch == u'ゞ') && IsHiragana(previous)) {
            attr += kRepeat + (ch == u'ゞ' ? kVoiced : 0);
            ch = previous;
        } else if (ch == u'ー' && VowelOf(previous)) {
            attr += kLong;
            ch = VowelOf(previous);
        } else {
            ch = Plain(ch, attr);
            previous = ch;
        }
        if (!put(ch, attr)) return;
    }
}

}  // namespace

std::u16string ReadingSortKey(const std::u16string& reading)
{
    std::u16string key;
    std::u16string attrs;
    key.reserve(reading.size() * 2 + 1);
    Walk(reading, [&](char16_t ch, char16_t attr) {
        key.push_back(ch);
        attrs.push_back(attr);
        return true;
    });
    if (key.empty()) return key;
    // Primary characters first; the attributes only decide between equal ones.
    key.push_back(u'\0');
    key += attrs;
    return key;
}

char16_t ReadingHead(const std::u16string& reading)
{
    char16_t head = 0;
    Walk(reading, [&](char16_t ch, char16_t) {
        head = ch;
        return false;
    });
    return head;
}

}  // namespace qn::adl
