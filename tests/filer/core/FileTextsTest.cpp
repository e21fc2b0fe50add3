// Shortened texts and paths, resolver messages, sorted folder entries and
// names made unique, as the file dialogs and Send To use them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "filer/core/FolderEntries.h"
#include "filer/core/PathTexts.h"
#include "filer/core/ResolverMessages.h"
#include "filer/core/SaveTypeList.h"
#include "filer/core/ShortenedText.h"

namespace {

// A proportional stand-in for the screen font: periods 2, ASCII and
// half-width kana 6, other characters 12 (a surrogate pair counts once).
int FakeWidth(std::u16string_view text)
{
    int width = 0;
    for (char16_t c : text) {
        if (c >= 0xDC00 && c <= 0xDFFF)
            continue;
        width += c == u'.' ? 2 : c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F) ? 6 : 12;
    }
    return width;
}

TEST(ShortenedText, PlainTextKeepsWholeCharacters)
{
    const struct {
        const char16_t* text;
        int limit;
        const char16_t* result;
    } cases[] = {
        {u"年賀状", 37, u"年賀状"},                 // 36 < 37: unchanged
        {u"年賀状", 36, u"年賀..."},                // as wide as the limit: shortened
        {u"ｶﾞｲﾄﾞﾌﾞｯｸ", 40, u"ｶﾞｲﾄﾞ..."},          // the voicing mark stays with its kana
        {u"ｶﾞｲﾄﾞﾌﾞｯｸ", 34, u"ｶﾞｲ..."},
        {u"𠮷田家の年賀状", 35, u"𠮷田..."},
        {u"𠮷田家の年賀状", 24, u"𠮷..."},  // a surrogate pair is never cut in two
        {u"𠮷田家の年賀状", 18, u"..."},
        {u"三重県四日市市", 1000, u"三重県四日市市"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filer::ShortenText(c.text, c.limit, FakeWidth), c.result) << c.limit;
}

TEST(ShortenedText, PathKeepsFirstAndLastWholeComponents)
{
    const std::u16string path = u"C:\\年賀状\\髙橋家\\𠮷田家\\年賀状2027.pcu";
    const std::u16string two = u"C:\\...\\𠮷田家\\年賀状2027.pcu";
    const std::u16string three = u"C:\\...\\髙橋家\\𠮷田家\\年賀状2027.pcu";
    ASSERT_LT(FakeWidth(two), FakeWidth(three));
    ASSERT_LT(FakeWidth(three), FakeWidth(path));
    const struct {
        int limit;
        std::u16string result;
    } cases[] = {
        {FakeWidth(path), path},  // fits: unchanged
        {FakeWidth(three), three},
        {FakeWidth(three) - 1, two},
        {FakeWidth(two), two},
        // Not even the last component: the longest tail after "C:\...".
        {FakeWidth(u"C:\\...") + FakeWidth(u"2027.pcu"), u"C:\\...2027.pcu"},
        {FakeWidth(u"C:\\...") + FakeWidth(u"2027.pcu") - 1, u"C:\\...027.pcu"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filer::CompactPath(path, c.limit, FakeWidth), c.result) << c.limit;

    // Without a separator a name is shortened as text, never as a path.
    EXPECT_EQ(filer::CompactPath(u"年賀状2027.pcu", 40, FakeWidth), u"年賀...");
    EXPECT_EQ(filer::CompactPath(u"", 0, FakeWidth), u"");
    // A tail is never started inside a surrogate pair.
    EXPECT_EQ(filer::CompactPath(u"C:\\𠮷田家𠮷", FakeWidth(u"C:\\...") + 12, FakeWidth), u"C:\\...𠮷");
}

TEST(ResolverMessages, EachCodeHasItsMessage)
{
    const struct {
        int code;
        unsigned message;
    } cases[] = {
        {-112, 0x0401036D}, {-111, 0x0401036C}, {-110, 0x0401036B}, {-109, 0x0401036A}, {-108, 0x040102C8},
        {-107, 0x040102C7}, {-106, 0x040102EE}, {-105, 0x040102C4}, {-104, 0x040102C3}, {-103, 0x040102C2},
        {-102, 0x040102C1}, {-6, 0x040102C1},   {-8, 0x04010624},   {-4, 0x04010390},   {0, 0},
        {-1, 0},            {-101, 0},          {-113, 0},          {-5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filer::ResolverMessageCode(c.code), c.message) << c.code;
}

std::u16string Names(const std::vector<filer::FolderEntry>& entries)
{
    std::u16string out;
    for (const auto& e : entries)
        out += e.name + u"|";
    return out;
}

TEST(FolderEntries, SortedByNameOrTimeKeepingArrivalOrderOfEquals)
{
    const std::vector<filer::FolderEntry> listed = {
        {u"b.pcu", 300}, {u"A.pcu", 100}, {u"髙橋\\", 200}, {u"ａ.pcu", 100}, {u"年賀状2027.pcu", 300},
    };
    const struct {
        filer::FolderSort sort;
        bool descending;
        const char16_t* order;
    } cases[] = {
        {filer::FolderSort::None, false, u"b.pcu|A.pcu|髙橋\\|ａ.pcu|年賀状2027.pcu|"},
        // "A" and full-width "ａ" are one name to the folder; ties go by code.
        {filer::FolderSort::Name, false, u"A.pcu|ａ.pcu|b.pcu|年賀状2027.pcu|髙橋\\|"},
        {filer::FolderSort::Name, true, u"髙橋\\|年賀状2027.pcu|b.pcu|ａ.pcu|A.pcu|"},
        // Equal times keep the order the folder gave them, either way.
        {filer::FolderSort::Time, false, u"A.pcu|ａ.pcu|髙橋\\|b.pcu|年賀状2027.pcu|"},
        {filer::FolderSort::Time, true, u"b.pcu|年賀状2027.pcu|髙橋\\|A.pcu|ａ.pcu|"},
    };
    for (const auto& c : cases) {
        auto entries = listed;
        filer::SortFolderEntries(entries, c.sort, c.descending);
        EXPECT_EQ(Names(entries), c.order) << int(c.sort) << c.descending;
    }
}

TEST(UniqueFileName, NumbersAfterTheBaseAndNeverReplaces)
{
    const std::set<std::u16string> taken = {
        u"D:\\髙橋\\年賀状2027.pcu", u"D:\\髙橋\\年賀状2027_1.pcu", u"D:\\髙橋\\ｶﾞｲﾄﾞ", u"D:\\髙橋\\.pcu",
    };
    const auto exists = [&](const std::u16string& path) { return taken.count(path) > 0; };
    const struct {
        const char16_t* name;
        const char16_t* result;
    } cases[] = {
        {u"𠮷田家.pcu", u"D:\\髙橋\\𠮷田家.pcu"},
        {u"年賀状2027.pcu", u"D:\\髙橋\\年賀状2027_2.pcu"},
        {u"ｶﾞｲﾄﾞ", u"D:\\髙橋\\ｶﾞｲﾄﾞ_1"},  // no extension: none added
        {u".pcu", u"D:\\髙橋\\.pcu_1"},       // a leading period is no extension
        {u"..\\年賀状2027.pcu", u""},         // never outside the folder
        {u"..", u""},
        {u"CON.pcu", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filer::UniqueFileName(u"D:\\髙橋", c.name, exists), c.result);

    // Every number taken: nothing, rather than a name already there.
    EXPECT_EQ(filer::UniqueFileName(u"D:\\髙橋", u"x.pcu", [](const std::u16string&) { return true; }), u"");
}

}  // namespace

namespace {

TEST(SaveTypeList, TheKindsTypesWithTheirExtensions)
{
    const auto cards = filer::BuildSaveTypeList(u"RuriZadaZ3.0Uviv");
    ASSERT_EQ(cards.size(), 4u);
    const struct {
        const char16_t* name;
        const char16_t* patterns;
        const char16_t* extension;
        const char16_t* typeId;
    } expected[] = {
        {u"おもてファイル", u"*.pco", u"pco", u"PostCardV3.0Omote"},
        {u"おもてテンプレート", u"*.pto", u"pto", u"PostCardV3.0OmoteTemplate"},
        {u"うらファイル", u"*.pcu", u"pcu", u"PostCardV3.0Ura"},
        {u"うらテンプレート", u"*.ptu", u"ptu", u"PostCardV3.0UraTemplate"},
    };
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i].name, expected[i].name);
        EXPECT_EQ(cards[i].patterns, expected[i].patterns);
        EXPECT_EQ(cards[i].extension, expected[i].extension);
        EXPECT_EQ(cards[i].typeId, expected[i].typeId);
    }
    const auto pictures = filer::BuildSaveTypeList(u"PostCardV3.0PictureSave");
    ASSERT_EQ(pictures.size(), 4u);
    EXPECT_EQ(pictures[1].patterns, u"*.jpg;*.jpeg;*.jpe");
    EXPECT_EQ(pictures[1].extension, u"jpg");
    EXPECT_TRUE(filer::BuildSaveTypeList(u"年賀状").empty());
}

}  // namespace
