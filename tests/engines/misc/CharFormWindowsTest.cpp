// The portable width and kana tables against Windows' own LCMapStringW in the
// Japanese locale, over the ranges the tables cover.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "misc/core/CharForm.h"

using namespace qn::misc;

namespace {

constexpr LCID kJapanese = 0x411;

std::wstring Windows(const std::wstring& in, DWORD flags)
{
    wchar_t out[8] = {};
    const int n = LCMapStringW(kJapanese, flags, in.data(), static_cast<int>(in.size()), out, 8);
    return std::wstring(out, n > 0 ? n : 0);
}

std::wstring Ours(const std::wstring& in, std::uint32_t mode)
{
    const std::u16string text(in.begin(), in.end());
    char16_t out[8] = {};
    const std::size_t n = ConvertCharForm(text.data(), text.size(), out, 8, mode);
    return std::wstring(out, out + std::min<std::size_t>(n, 8));
}

// Where we differ on purpose: the voicing marks stay the spacing ゛゜ that
// code page 932 holds (Windows gives the combining U+3099/U+309A), and
// ヷヸヹヺヾ (no code page 932 form) are not split.
bool Exempt(wchar_t ch, std::uint32_t mode)
{
    if (mode == kCharFormFullWidth)
        return ch == 0xFF9E || ch == 0xFF9F || ch == 0x309B || ch == 0x309C;
    if (mode == kCharFormHalfWidth)
        return ch == 0x3099 || ch == 0x309A || (ch >= 0x30F7 && ch <= 0x30FA) || ch == 0x30FE;
    return false;
}

TEST(CharFormWindows, SingleCharactersMatchLCMapString)
{
    const struct {
        DWORD flag;
        std::uint32_t mode;
    } modes[] = {{LCMAP_FULLWIDTH, kCharFormFullWidth},
                 {LCMAP_HALFWIDTH, kCharFormHalfWidth},
                 {LCMAP_KATAKANA, kCharFormKatakana},
                 {LCMAP_HIRAGANA, kCharFormHiragana}};
    // ASCII, the Japanese punctuation and kana blocks, the full-width forms and
    // the half-width kana (｟｠ and the Hangul forms have no code page 932 form).
    const std::pair<wchar_t, wchar_t> ranges[] = {
        {0x20, 0x7E}, {0x3000, 0x30FF}, {0xFF01, 0xFF5E}, {0xFF61, 0xFF9F}};
    for (const auto& m : modes) {
        for (const auto& [first, last] : ranges) {
            for (wchar_t ch = first; ch <= last; ++ch) {
                if (Exempt(ch, m.mode))
                    continue;
                const std::wstring one(1, ch);
                ASSERT_EQ(Ours(one, m.mode), Windows(one, m.flag)) << "mode " << m.mode << " U+" << std::hex
                                                                    << static_cast<unsigned>(ch);
            }
        }
    }
}

TEST(CharFormWindows, HalfWidthKanaJoinWithTheirMarksAsOnWindows)
{
    for (wchar_t base = 0xFF66; base <= 0xFF9D; ++base) {
        for (wchar_t mark : {wchar_t{0xFF9E}, wchar_t{0xFF9F}}) {
            const std::wstring pair{base, mark};
            const std::wstring windows = Windows(pair, LCMAP_FULLWIDTH);
            // ｦﾞ and ﾜﾞ: ヺ and ヷ have no code page 932 form.
            if (windows.size() != 1 || base == 0xFF66 || base == 0xFF9C)
                continue;
            EXPECT_EQ(Ours(pair, kCharFormFullWidth), windows) << std::hex << static_cast<unsigned>(base);
        }
    }
}

}  // namespace
