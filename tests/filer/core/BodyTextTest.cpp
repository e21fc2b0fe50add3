// Searching inside files: the text found as UTF-16, UTF-8 or code page 932
// bytes, also when a file's pieces split it, and the body asked only when
// the name does not hold the text.
#include <gtest/gtest.h>

#include <string>

#include "filer/core/BodyText.h"
#include "filer/core/SearchSpec.h"
#include "misc/core/Cp932.h"

namespace {

std::string Utf16Bytes(std::u16string_view text)
{
    std::string bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

TEST(BodyText, FoundInEachEncodingAFileMayUse)
{
    const struct {
        const char* what;
        std::u16string text;
        std::string file;
        bool found;
    } cases[] = {
        {"UTF-16", u"𠮷田三郎", "\x01\x02" + Utf16Bytes(u"宛名：𠮷田三郎様") + "\0\0", true},
        {"UTF-8", u"三重県四日市市", "name,address\n" + qn::misc::Utf16ToUtf8(u"髙橋,三重県四日市市諏訪町") + "\n", true},
        {"code page 932", u"ガイド", "x," + qn::misc::Utf16ToCp932(u"ｶﾞｲﾄﾞ,ガイド") + "\r\n", true},
        {"voicing kept", u"ガイド", qn::misc::Utf16ToUtf8(u"カイト"), false},
        {"𠮷 is not 吉", u"𠮷田", Utf16Bytes(u"吉田三郎") + qn::misc::Utf16ToUtf8(u"吉田"), false},
        // 𠮷 has no code page 932 form: its "?" must not match.
        {"no code page 932 form", u"𠮷", std::string("??"), false},
        {"absent", u"髙橋", "plain bytes", false},
    };
    for (const auto& c : cases) {
        filer::BodyTextFinder finder(c.text);
        EXPECT_EQ(finder.Feed(c.file), c.found) << c.what;
        EXPECT_EQ(finder.Found(), c.found) << c.what;
    }
}

TEST(BodyText, ATextSplitBetweenPiecesIsFound)
{
    const std::string file = std::string(100, 'x') + Utf16Bytes(u"髙橋家") + std::string(100, 'y');
    for (std::size_t piece = 1; piece <= 9; ++piece) {
        filer::BodyTextFinder finder(u"髙橋家");
        bool found = false;
        for (std::size_t at = 0; at < file.size() && !found; at += piece)
            found = finder.Feed(std::string_view(file).substr(at, piece));
        EXPECT_TRUE(found) << piece;
    }
    // Reset forgets what the last file left behind.
    filer::BodyTextFinder finder(u"髙橋家");
    const std::string whole = Utf16Bytes(u"髙橋家");
    EXPECT_FALSE(finder.Feed(whole.substr(0, 3)));
    finder.Reset();
    EXPECT_FALSE(finder.Feed(whole.substr(3)));
}

TEST(BodyText, AnEmptyTextFindsNothing)
{
    filer::BodyTextFinder finder(u"");
    EXPECT_TRUE(finder.Empty());
    EXPECT_FALSE(finder.Feed("anything"));
}

TEST(BodyText, TheBodyIsAskedOnlyWhenTheNameLacksTheText)
{
    filer::SearchSpec spec;
    spec.flags = filer::kSearchText | filer::kSearchBodyText;
    spec.text = u"𠮷田";
    const qn::misc::CalendarDate day{2026, 12, 16};
    int asked = 0;
    const auto holds = [&asked] { ++asked; return true; };
    const auto lacks = [&asked] { ++asked; return false; };
    EXPECT_TRUE(filer::SearchMatches(spec, u"𠮷田三郎様へ.pcu", day, lacks));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(filer::SearchMatches(spec, u"年賀状.pcu", day, holds));
    EXPECT_FALSE(filer::SearchMatches(spec, u"年賀状.pcu", day, lacks));
    EXPECT_EQ(asked, 2);
    // Without the body box the name alone decides.
    spec.flags = filer::kSearchText;
    EXPECT_FALSE(filer::SearchMatches(spec, u"年賀状.pcu", day, holds));
    // A file outside the dates is not read.
    spec.flags = filer::kSearchText | filer::kSearchBodyText | filer::kSearchDates;
    spec.from = {2027, 1, 1};
    spec.to = {2027, 1, 31};
    asked = 0;
    EXPECT_FALSE(filer::SearchMatches(spec, u"年賀状.pcu", day, holds));
    EXPECT_EQ(asked, 0);
}

}  // namespace
