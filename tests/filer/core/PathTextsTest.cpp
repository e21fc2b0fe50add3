// Path texts taken apart and trimmed as the file dialogs show and check them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filer/core/PathTexts.h"

namespace {

std::string Join(const std::vector<std::u16string>& parts)
{
    std::string out;
    for (const auto& p : parts) {
        for (char16_t c : p)
            out += c < 0x80 ? char(c) : '#';
        out += '|';
    }
    return out;
}

TEST(PathTexts, SplitPathComponents)
{
    const struct {
        const char16_t* path;
        const char* parts;
    } cases[] = {
        {u"C:\\a\\b\\c\\file.txt", "C:\\|a\\|b\\|c\\|file.txt|"},
        {u"\\\\server\\share\\年賀状.pco", "\\\\server\\|share\\|###.pco|"},
        {u"C:\\\\a//b", "C:\\\\|a//|b|"},
        {u"dir\\", "dir\\|"},
        {u"三重県の住所録.qnr", ""},  // no separator: no components
        {u"", ""},
        {u"\\", "\\|"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Join(filer::SplitPathComponents(c.path)), c.parts) << c.parts;
}

TEST(PathTexts, TrimmingSeparatorsAndDots)
{
    std::u16string text = u"C:\\住所録\\\\\\";
    filer::StripTrailingSeparators(text);
    EXPECT_EQ(text, u"C:\\住所録\\");

    const struct {
        const char16_t* text;
        bool keepNone;
        const char16_t* result;
        bool periodBack;
    } trims[] = {
        {u"年賀状 . .", false, u"年賀状.", true},
        {u"年賀状 . .", true, u"年賀状", false},
        {u"年賀状   ", false, u"年賀状", false},
        {u"年賀状.pco", false, u"年賀状.pco", false},
        {u"ﾊﾟ.", false, u"ﾊﾟ.", true},  // a voiced half-width kana keeps its mark
    };
    for (const auto& c : trims) {
        std::u16string t = c.text;
        EXPECT_EQ(filer::TrimTrailingDots(t, c.keepNone), c.periodBack);
        EXPECT_EQ(t, c.result);
    }

    const struct {
        const char16_t* text;
        const char16_t* result;
    } dots[] = {{u"名前.", u"名前"}, {u"..", u".."}, {u".", u"."}, {u"a..", u"a."}, {u"名前", u"名前"}};
    for (const auto& c : dots) {
        std::u16string t = c.text;
        filer::StripFinalDot(t);
        EXPECT_EQ(t, c.result);
    }
}

}  // namespace
