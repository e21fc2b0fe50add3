// The value encodings of address-book exports, with the forms writers get wrong.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "address/importers/core/ValueDecoding.h"
#include "misc/core/Cp932.h"

namespace {

using qn::importers::DecodeBase64;
using qn::importers::DecodeCharset;
using qn::importers::DecodeQuotedPrintable;
using qn::importers::IsUtf8;
using qn::importers::Utf8ToUtf16Checked;

TEST(Base64, WrittenFormsAndGarbage)
{
    const struct {
        const char* text;
        std::optional<std::string> bytes;
    } cases[] = {
        {"5bGx55Sw", "山田"},
        {"5bGx55SwIOWkqumDjg==", "山田 太郎"},
        {"5bGx55SwIOWkqumDjg", "山田 太郎"},  // padding left out
        {"5bGx\r\n 55Sw", "山田"},           // folded
        {"", ""},
        {"5bGx5", std::nullopt},   // a sixth of a byte over
        {"5b=Gx", std::nullopt},   // text after the padding
        {"5bGx55Sw===", std::nullopt},
        {"5bGx*5Sw", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeBase64(c.text), c.bytes) << c.text;
}

TEST(QuotedPrintable, BytesSoftBreaksAndStrayEquals)
{
    const struct {
        const char* text;
        const char* bytes;
    } cases[] = {
        {"=E5=B1=B1=E7=94=B0", "山田"},
        {"=E5=B1=B1=\r\n=E7=94=B0", "山田"},
        {"=e5=b1=b1", "山"},
        {"1=2", "1=2"},  // not an encoded byte: kept
        {"a=", "a"},
        {"=E5=B1", "\xE5\xB1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeQuotedPrintable(c.text), c.bytes) << c.text;
}

TEST(Charset, NamesWritersUse)
{
    const std::string sjis = qn::misc::Utf8ToCp932("能勢");
    for (const char* name : {"SHIFT_JIS", "Shift-JIS", "SJIS", "cp932", "Windows-31J"})
        EXPECT_EQ(DecodeCharset(sjis, name), u"能勢") << name;
    EXPECT_EQ(DecodeCharset("山田", "UTF-8"), u"山田");
    EXPECT_EQ(DecodeCharset("\xE5\xB1", "utf-8"), std::nullopt);
    EXPECT_EQ(DecodeCharset("\xC5\xEC", "EUC-JP"), std::nullopt);
}

// ASCII runs of every length before the first byte that decides, so that a
// run read several bytes at a time never steps over it; a valid text comes
// out of the checked decoding as it reads, an invalid one as nothing.
TEST(Utf8, TheDecidingByteIsFoundAfterAnyAsciiRun)
{
    const struct {
        const char* label;
        std::string tail;
        bool utf8;
        std::u16string text;  // what a valid tail reads as
    } tails[] = {
        {"nothing more", "", true, u""},
        {"a kanji", "\xE9\xAB\x99", true, u"髙"},
        {"an accented letter", "\xC3\xA9", true, u"é"},
        {"a half-width kana", "\xEF\xBD\xB1", true, u"ｱ"},
        {"a kanji past the first plane", "\xF0\xA0\xAE\xB7", true, u"𠮷"},
        {"Shift-JIS 表", "\x95\x5C", false, u""},
        {"a kanji cut at the end", "\xE9\xAB", false, u""},
        {"a lone continuation byte", "\x80", false, u""},
        {"an overlong slash", "\xC0\xAF", false, u""},
        {"an overlong three-byte slash", "\xE0\x80\xAF", false, u""},
        {"a surrogate", "\xED\xA0\x80", false, u""},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false, u""},
        {"a kanji then Shift-JIS", "\xE5\xB1\xB1\x8E\x52", false, u""},
    };
    for (std::size_t run = 0; run <= 18; ++run)
        for (const auto& tail : tails) {
            const std::string bytes = std::string(run, 'a') + tail.tail + "-1";
            EXPECT_EQ(IsUtf8(bytes), tail.utf8) << run << " ASCII bytes, then " << tail.label;
            EXPECT_EQ(IsUtf8(bytes.substr(0, run) + tail.tail), tail.utf8) << run << " ASCII bytes, then " << tail.label
                                                                          << " at the very end";
            std::u16string decoded = u"前の値";
            EXPECT_EQ(Utf8ToUtf16Checked(bytes, decoded), tail.utf8) << run << " ASCII bytes, then " << tail.label;
            EXPECT_EQ(decoded, tail.utf8 ? std::u16string(run, u'a') + tail.text + u"-1" : u"")
                << run << " ASCII bytes, then " << tail.label;
        }
}

}  // namespace
