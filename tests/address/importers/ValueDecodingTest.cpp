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
// run read several bytes at a time never steps over it.
TEST(Utf8, TheDecidingByteIsFoundAfterAnyAsciiRun)
{
    const struct {
        const char* label;
        std::string tail;
        bool utf8;
    } tails[] = {
        {"nothing more", "", true},
        {"a kanji", "\xE9\xAB\x99", true},
        {"Shift-JIS 表", "\x95\x5C", false},
        {"a kanji cut at the end", "\xE9\xAB", false},
        {"a lone continuation byte", "\x80", false},
        {"an overlong slash", "\xC0\xAF", false},
        {"a surrogate", "\xED\xA0\x80", false},
        {"a kanji then Shift-JIS", "\xE5\xB1\xB1\x8E\x52", false},
    };
    for (std::size_t run = 0; run <= 18; ++run)
        for (const auto& tail : tails) {
            const std::string bytes = std::string(run, 'a') + tail.tail + "-1";
            EXPECT_EQ(IsUtf8(bytes), tail.utf8) << run << " ASCII bytes, then " << tail.label;
            EXPECT_EQ(IsUtf8(bytes.substr(0, run) + tail.tail), tail.utf8) << run << " ASCII bytes, then " << tail.label
                                                                          << " at the very end";
        }
}

}  // namespace
