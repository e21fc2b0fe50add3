// The portable CP932 table against Windows' own conversions, for every
// character and every two-byte code.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "misc/core/Cp932.h"

using namespace qn::misc;

// The conversions below name page 932 themselves, so this checks the environment the tests run in,
// not their input.
TEST(Cp932Windows, ProcessRunsInCodePage932)
{
    ASSERT_EQ(GetACP(), 932u) << "the Wine runner must set the Japanese locale";
}

TEST(Cp932Windows, EncodingMatchesWideCharToMultiByte)
{
    for (unsigned u = 1; u < 0x10000; ++u) {
        if (u >= 0xD800 && u < 0xE000)
            continue;
        const wchar_t w = static_cast<wchar_t>(u);
        char win[4] = {};
        BOOL usedDefault = FALSE;
        // The input length is given as 1, so no terminator is converted and n counts only the
        // character's bytes. Flags of 0 leave best-fit mapping on.
        const int n = WideCharToMultiByte(932, 0, &w, 1, win, sizeof win, nullptr, &usedDefault);
        bool mapped = false;
        const char16_t ch = static_cast<char16_t>(u);
        const std::string ours = Utf16ToCp932(std::u16string_view(&ch, 1), &mapped);
        ASSERT_EQ(ours, std::string(win, n)) << "U+" << std::hex << u;
        // Windows sets usedDefault when it had to substitute its default character, which is the
        // opposite of mapped.
        ASSERT_EQ(mapped, !usedDefault) << "U+" << std::hex << u;
    }
}

TEST(Cp932Windows, DecodingMatchesMultiByteToWideChar)
{
    // Values below 0x100 stand for single bytes and the rest for a lead and a trail byte, so
    // 0x8140 becomes 81 40. A lead byte alone is skipped here, but every trail value is tried,
    // valid or not.
    for (unsigned code = 0; code < 0x10000; ++code) {
        std::string bytes;
        if (code < 0x100) {
            if (IsCp932LeadByte(static_cast<unsigned char>(code)))
                continue;
            bytes.assign(1, static_cast<char>(code));
        } else {
            if (!IsCp932LeadByte(static_cast<unsigned char>(code >> 8)))
                continue;
            bytes = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        }
        wchar_t win[4] = {};
        const int n = MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), win, 4);
        const std::u16string ours = Cp932ToUtf16(bytes);
        // The cast relies on wchar_t being 16 bits wide on Windows.
        ASSERT_EQ(ours, std::u16string(reinterpret_cast<const char16_t*>(win), n))
            << "code " << std::hex << code;
    }
}

TEST(Cp932Windows, JapaneseSamplesMatch)
{
    const char* samples[] = {"年賀状の作成", "〜～－①髙ﾍﾙﾌﾟ", "表示ソ能", "A\x81"};
    for (const char* s : samples) {
        // Both encoders start from the same UTF-16 text, so the sample with a stray byte compares
        // only how they encode what Utf8ToUtf16 made of it.
        const std::u16string text = Utf8ToUtf16(s);
        const std::string ours = Utf16ToCp932(text);
        char win[64] = {};
        const int n = WideCharToMultiByte(932, 0, reinterpret_cast<const wchar_t*>(text.data()),
                                          static_cast<int>(text.size()), win, sizeof win, nullptr, nullptr);
        EXPECT_EQ(ours, std::string(win, n)) << s;
    }
}
