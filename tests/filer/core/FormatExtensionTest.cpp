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

}  // namespace
