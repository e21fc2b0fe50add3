/*
 * Checks text conversion between the run-time's UTF-16 strings and narrow CStrings, and the string
 * array built on them. Outputs start with old content in several tests, because a conversion has
 * to replace it and not append to it. Empty text leads back to the one shared buffer rather than
 * to a new allocation.
 */
#include "runtime/win/EngineStrings.h"

#include <gtest/gtest.h>

#include "runtime/win/SprStringArray.h"

TEST(UrlEncodeText, KeepsUnreservedEncodesTheRest) {
    struct Row {
        const char16_t* in;
        const char* expected;
    };
    // A space becomes a plus sign and other characters are encoded as UTF-8 bytes in upper-case
    // hex, so あ gives three groups. The tilde is encoded, while the asterisk, parentheses and
    // apostrophe stay.
    const Row rows[] = {
        {u"a b*(c)", "a+b*(c)"}, {u"~", "%7E"}, {u"あ", "%E3%81%82"}, {u"A-z_0.9'", "A-z_0.9'"},
        {u"a&b=c/d", "a%26b%3Dc%2Fd"}, {u"", ""},
    };
    for (const Row& r : rows) {
        CString out("stale");
        UrlEncodeText(CSprString(r.in), out);
        EXPECT_STREQ(out.GetString(), r.expected);
    }
}

TEST(AnsiConversion, EmptyTextGivesTheSharedEmptyStringAndMinusOne) {
    CSprString s(u"old");
    EXPECT_EQ(ConvertAnsiToSprString(CString(""), s), -1);
    EXPECT_EQ(s.buf, qn::spr::SharedEmptyText());
}

TEST(AnsiConversion, Cp932RoundTrip) {
    const CString ansi("\x8f\x5a\x8f\x8a abc");   // 住所 abc
    CSprString s;
    // The result is the index of the last character: the text has 6 characters, so 5, which also
    // explains -1 for empty text. The buffer's count of 7 includes the terminator.
    EXPECT_EQ(ConvertAnsiToSprString(ansi, s), 5);
    EXPECT_EQ(s.View(), u"住所 abc");
    EXPECT_EQ(s.buf->count, 7u);
    CString back;
    CStringFromSprString(back, s);
    EXPECT_STREQ(back.GetString(), ansi.GetString());
    CSprString constructed(u"x");
    ConstructFromAnsi(constructed, ansi);
    EXPECT_EQ(constructed, s);
}

// Growth adds an eighth of the old size, but at least 4, and never gives less than was asked for:
// 40 + 40 / 8 = 45, so 42 still fits. The step counts from the old size and not from the capacity:
// from 1 element it gives 1 + 4 = 5.
TEST(SprStringArray, GrowthFollowsTheEighthRule) {
    CSprStringArray a;
    a.SetSize(40);
    EXPECT_EQ(a.GetCapacity(), 40);
    a.SetSize(41);
    EXPECT_EQ(a.GetCapacity(), 45);
    a.SetSize(42);
    EXPECT_EQ(a.GetCapacity(), 45);
    CSprStringArray small;
    small.SetSize(1);
    EXPECT_EQ(small.GetCapacity(), 4);   // at least 4
    small.SetSize(5);
    EXPECT_EQ(small.GetCapacity(), 5);   // 1 + 4 < 5
}

// List elements count from 1 and array positions from 0. Numbers are turned into text on the way
// in.
TEST(SprStringArray, FillsFromAListAndCopiesOut) {
    CSprData list;
    list.At(1).SetText(u"一");
    list.At(2).SetLong(2);
    list.At(3).SetText(u"");
    CSprStringArray a;
    EXPECT_EQ(a.SetFromList(list), 3);
    CSprString s;
    a.GetAt(s, 0);
    EXPECT_EQ(s.View(), u"一");
    EXPECT_EQ(s.kind, qn::spr::kStringOwned);
    a.GetAt(s, 1);
    EXPECT_EQ(s.View(), u"2");
    a.GetAt(s, 2);
    EXPECT_TRUE(s.IsEmpty());
    a.GetAt(s, 3);   // outside: empty
    EXPECT_EQ(s.buf, qn::spr::SharedEmptyText());
    a.SetAt(0, CSprString(u"新"));
    a.GetAt(s, 0);
    EXPECT_EQ(s.View(), u"新");
}
