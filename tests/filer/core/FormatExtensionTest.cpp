// A save dialog's name when another format is picked: the format's
// extension replaces another offered format's, is added where there is none,
// and names that are patterns or folders stay as typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filer/core/FormatExtension.h"
#include "misc/core/Cp932.h"

namespace {

TEST(FormatExtension, ExtensionsOfAFormatsPatterns)
{
    EXPECT_EQ(filer::PatternExtensions(u"*.jpg;*.jpeg;*.jpe"), (std::vector<std::u16string>{u"jpg", u"jpeg", u"jpe"}));
    EXPECT_EQ(filer::PatternExtensions(u"*.pcu"), std::vector<std::u16string>{u"pcu"});
    EXPECT_TRUE(filer::PatternExtensions(u"*.*").empty());
    EXPECT_TRUE(filer::PatternExtensions(u"").empty());
}

TEST(FormatExtension, TheNameTakesThePickedFormatsExtension)
{
    const std::vector<std::u16string> offered = {u"gif", u"jpg", u"jpeg", u"jpe", u"bmp", u"png"};
    const std::vector<std::u16string> png = {u"png"}, jpeg = {u"jpg", u"jpeg", u"jpe"};
    const struct {
        const char16_t* typed;
        const std::vector<std::u16string>* format;
        const char16_t* shown;
    } cases[] = {
        {u"𠮷田三郎様へ.gif", &png, u"𠮷田三郎様へ.png"},
        {u"𠮷田三郎様へ.GIF", &png, u"𠮷田三郎様へ.png"},        // letters without case
        {u"髙橋家.JPEG", &jpeg, u"髙橋家.JPEG"},                 // already one of the format's
        {u"髙橋家.png", &jpeg, u"髙橋家.jpg"},
        {u"ｶﾞｲﾄﾞ 2027", &png, u"ｶﾞｲﾄﾞ 2027.png"},              // none yet
        {u"年賀状.2027", &png, u"年賀状.2027.png"},              // not a format's: kept, one added
        {u"三重県四日市市.gif. ", &png, u"三重県四日市市.png"},      // Windows drops the blank and period
        {u"ｶﾞｲﾄﾞ 2027.", &png, u"ｶﾞｲﾄﾞ 2027.png"},
        {u"..", &png, u".."},                                    // nothing left to name
        {u"..\\髙橋家", &png, u"..\\髙橋家.png"},
        {u"C:\\三重県.d\\四日市", &png, u"C:\\三重県.d\\四日市.png"},  // a dot in a folder is no extension
        {u"C:\\三重県\\", &png, u"C:\\三重県\\"},                  // a folder
        {u"*.gif", &png, u"*.gif"},                              // a pattern
        {u".gif", &png, u".gif"},
        {u"", &png, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filer::NameForFormat(c.typed, *c.format, offered), c.shown) << qn::misc::Utf16ToUtf8(c.typed);
    // A format without an extension leaves every name.
    EXPECT_EQ(filer::NameForFormat(u"髙橋家.gif", {}, offered), u"髙橋家.gif");
}

TEST(FormatExtension, ATypedExtensionPicksItsFormat)
{
    const std::vector<std::vector<std::u16string>> formats = {{u"gif"}, {u"jpg", u"jpeg"}, {u"png"}, {}};
    const struct {
        const char16_t* typed;
        int chosen;
        int saved;
    } cases[] = {
        {u"𠮷田三郎様へ.gif", 2, 0},  {u"髙橋家.JPEG", 0, 1},   {u"髙橋家.png", 2, 2},
        {u"ｶﾞｲﾄﾞ 2027", 2, 2},         {u"年賀状.2027", 1, 1},   {u"*.gif", 2, 2},
        {u"C:\\a.gif\\card", 2, 2}, {u".gif", 2, 2},      {u"𠮷田.GIF. ", 2, 0},
        {u"三重県\\", 0, 0},        {u"ｶﾞｲﾄﾞ.png", 3, 2},  // over a format without extensions
    };
    for (const auto& c : cases)
        EXPECT_EQ(filer::FormatOfName(c.typed, formats, c.chosen), c.saved) << qn::misc::Utf16ToUtf8(c.typed);
}

TEST(FormatExtension, BeforeASaveTheNameAndItsFormatAgree)
{
    // GIF, JPEG, PNG and one without an extension, as the image output offers them.
    const std::vector<std::vector<std::u16string>> formats = {{u"gif"}, {u"jpg", u"jpeg"}, {u"png"}, {}};
    const struct {
        const char16_t* typed;
        int chosen;
        const char16_t* name;
        int format;
    } cases[] = {
        {u"card.gif", 2, u"card.gif", 0},                  // another format's extension chooses it
        {u"𠮷田三郎様へ.JPEG", 0, u"𠮷田三郎様へ.JPEG", 1},  // any of its extensions, any case
        {u"髙橋家", 2, u"髙橋家.png", 2},                    // none: the chosen format's
        {u"年賀状.2027", 1, u"年賀状.2027.jpg", 1},          // one no format knows: kept, one added
        {u"三重県.png.", 0, u"三重県.png", 2},
        {u"*.gif", 2, u"*.gif", 2},                        // a pattern filters, it is not saved
        {u"髙橋家.gif", 3, u"髙橋家.gif", 0},
        {u"髙橋家.txt", 3, u"髙橋家.txt", 3},              // a format without extensions takes any name
        {u"", 1, u"", 1},
    };
    for (const auto& c : cases) {
        const filer::FormatMatch match = filer::MatchNameToFormats(c.typed, formats, c.chosen);
        EXPECT_EQ(match.name, c.name) << qn::misc::Utf16ToUtf8(c.typed);
        EXPECT_EQ(match.format, c.format) << qn::misc::Utf16ToUtf8(c.typed);
    }
    // Without a chosen format nothing is decided.
    EXPECT_EQ(filer::MatchNameToFormats(u"card.gif", formats, -1).format, -1);
    EXPECT_EQ(filer::MatchNameToFormats(u"card", formats, -1).name, u"card");
}

}  // namespace
