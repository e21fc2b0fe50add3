#include "filer/core/SearchText.h"

#include "misc/core/CharForm.h"

namespace filer {

namespace {

constexpr char16_t kCombiningVoiced = 0x3099;
constexpr char16_t kCombiningSemiVoiced = 0x309A;

// The hiragana that a combining mark voices, and the character it becomes
// (0 when the mark does not belong on it).
char16_t Voiced(char16_t base, char16_t mark)
{
    const bool haToHo = base >= u'は' && base <= u'ほ' && (base - u'は') % 3 == 0;
    if (mark == kCombiningSemiVoiced)
        return haToHo ? static_cast<char16_t>(base + 2) : 0;
    const bool kaToChi = base >= u'か' && base <= u'ち' && (base - u'か') % 2 == 0;
    const bool tsuToTo = base >= u'つ' && base <= u'と' && (base - u'つ') % 2 == 0;
    if (kaToChi || tsuToTo || haToHo)
        return static_cast<char16_t>(base + 1);
    return base == u'う' ? u'ゔ' : 0;
}

}  // namespace

std::u16string FoldForSearch(std::u16string_view text)
{
    // Full width first: it joins a half-width kana with its ﾞ/ﾟ into one.
    std::u16string wide(qn::misc::ConvertCharForm(text.data(), text.size(), nullptr, 0, qn::misc::kCharFormFullWidth),
                        u'\0');
    qn::misc::ConvertCharForm(text.data(), text.size(), wide.data(), wide.size(), qn::misc::kCharFormFullWidth);
    std::u16string folded;
    folded.reserve(wide.size());
    for (const char16_t ch : wide) {
        if ((ch == kCombiningVoiced || ch == kCombiningSemiVoiced) && !folded.empty()) {
            if (const char16_t joined = Voiced(folded.back(), ch)) {
                folded.back() = joined;
                continue;
            }
        }
        folded.push_back(qn::misc::SearchFoldChar(ch));
    }
    return folded;
}

bool NameContains(std::u16string_view name, std::u16string_view typed)
{
    return FoldForSearch(name).find(FoldForSearch(typed)) != std::u16string::npos;
}

}  // namespace filer
