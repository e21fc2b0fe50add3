// CString: double-byte aware scans over Shift-JIS text whose trail bytes look
// like ASCII ('\\' in 表 0x95 0x5C, 'A' in ア 0x83 0x41, 'a' in Ｂ 0x82 0x61),
// clamping, copy on write, string resources and UTF-16 conversion.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "BaseTestText.h"
#include "framework/FwException.h"
#include "framework/FwState.h"
#include "framework/String.h"

using fwtest::Sjis;
using fwtest::SjisLength;
using fwtest::SjisString;

namespace {

// Checks the string class over Shift-JIS text, largely through tables whose rows hold literals and
// small functions without captures. Japanese texts are written in UTF-16 and converted before use.
// The position expected from a search is worked out from the text in front of the match, because
// positions count bytes and not characters. Further tests cover shared buffers, direct buffer
// access, formatting, string resources and UTF-16 conversion; the resource test swaps the current
// resource handle and puts it back.
constexpr UINT kJapaneseStringId = 1001;  // in BaseTest.rc
constexpr UINT kMissingStringId = 1002;

struct FindCase {
    const char* label;
    std::u16string_view text;
    char ch;
    int start;
    // Expected position given as the text before it; null: not found.
    const char16_t* before;
};
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.label; }

// Turns the text in front of a match into a byte offset: 表 gives 2, as it takes two bytes. Null
// gives -1 for no match, which differs from an empty text, meaning a match at 0.
int Expected(const char16_t* before) {
    return before ? SjisLength(before) : -1;
}

class StringFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(StringFind, FindsWholeCharactersOnly) {
    const FindCase& c = GetParam();
    CString s = SjisString(c.text);
    EXPECT_EQ(s.Find(c.ch, c.start), Expected(c.before));
    // The same search through the string overload, so both overloads must agree on every row.
    const char sub[2] = {c.ch, 0};
    EXPECT_EQ(s.Find(sub, c.start), Expected(c.before));
}

// In StartInsideCharacter, byte 1 is the trail byte of 表 (95 5C 5C), so the search must go on to
// the real backslash at 2. StartPastEnd begins at 5 in a text of two bytes and finds nothing.
INSTANTIATE_TEST_SUITE_P(Cases, StringFind, ::testing::Values(
    FindCase{"TrailByteIsNotBackslash", u"表示", '\\', 0, nullptr},
    FindCase{"BackslashAfterTrailByte", u"表\\x", '\\', 0, u"表"},
    FindCase{"SeveralTrailBytes", u"ソ能表\\", '\\', 0, u"ソ能表"},
    FindCase{"TrailByteIsNotLetterA", u"ア", 'A', 0, nullptr},
    FindCase{"LetterAfterKana", u"アA", 'A', 0, u"ア"},
    FindCase{"StartSkipsEarlierMatch", u"\\表\\", '\\', 1, u"\\表"},
    FindCase{"StartInsideCharacter", u"表\\", '\\', 1, u"表"},
    FindCase{"StartPastEnd", u"a\\", '\\', 5, nullptr},
    FindCase{"EmptyText", u"", '\\', 0, nullptr}));

struct ReverseFindCase {
    const char* label;
    std::u16string_view text;
    char ch;
    const char16_t* before;
};
void PrintTo(const ReverseFindCase& c, std::ostream* os) { *os << c.label; }

class StringReverseFind : public ::testing::TestWithParam<ReverseFindCase> {};

TEST_P(StringReverseFind, FindsLastWholeCharacter) {
    const ReverseFindCase& c = GetParam();
    EXPECT_EQ(SjisString(c.text).ReverseFind(c.ch), Expected(c.before));
}

// In PathEndingInKanji the very last byte is 5C but belongs to 表; the last real backslash is at
// byte 6, after C:\dir.
INSTANTIATE_TEST_SUITE_P(Cases, StringReverseFind, ::testing::Values(
    ReverseFindCase{"PathEndingInKanji", u"C:\\dir\\表", '\\', u"C:\\dir"},
    ReverseFindCase{"OnlyTrailBytes", u"表ソ能", '\\', nullptr},
    ReverseFindCase{"Plain", u"a.b.c", '.', u"a.b"}));

TEST(String, SubstringMayNotStartOnTrailByte) {
    CString s = SjisString(u"表x");  // 95 5C 78
    EXPECT_EQ(s.Find("\\x"), -1);
    EXPECT_EQ(SjisString(u"a表x\\x").Find("\\x"), SjisLength(u"a表x"));
    EXPECT_EQ(s.Find(""), 0);
}

TEST(String, FindOneOfMatchesWholeCharacters) {
    EXPECT_EQ(SjisString(u"表/").FindOneOf("\\/"), SjisLength(u"表"));
    std::string set = Sjis(u"能");
    // 表 and 能 (94 5C) share their trail byte, so comparing single bytes would match too early;
    // only the whole character at byte 2 counts.
    EXPECT_EQ(SjisString(u"表能").FindOneOf(set.c_str()), SjisLength(u"表"));
    EXPECT_EQ(SjisString(u"表").FindOneOf("\\"), -1);
}

struct EditCase {
    const char* label;
    void (*edit)(CString&);
    std::u16string_view before;
    std::u16string_view after;
};
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.label; }

class StringEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(StringEdit, LeavesDoubleByteCharactersAlone) {
    const EditCase& c = GetParam();
    CString s = SjisString(c.before);
    c.edit(s);
    EXPECT_EQ(std::string(s, s.GetLength()), Sjis(c.after));
}

// TrimRightKeepsTrailBackslash holds 95 5C 5C 5C: two backslashes go and the 5C of 表 stays.
// UpperAsciiOnly has Ｂ as 82 61, whose trail byte looks like a lower-case a and must not change.
// InsertClamped treats position 99 as the end.
INSTANTIATE_TEST_SUITE_P(Cases, StringEdit, ::testing::Values(
    EditCase{"UpperAsciiOnly", [](CString& s) { s.MakeUpper(); }, u"qn:Ｂａｂc", u"QN:ＢａｂC"},
    EditCase{"LowerAsciiOnly", [](CString& s) { s.MakeLower(); }, u"アAB", u"アab"},
    EditCase{"TrimRightKeepsTrailBackslash", [](CString& s) { s.TrimRight('\\'); }, u"表\\\\", u"表"},
    EditCase{"TrimRightSpaces", [](CString& s) { s.TrimRight(); }, u"表 \t ", u"表"},
    EditCase{"TrimLeftSpaces", [](CString& s) { s.TrimLeft(); }, u"  表", u"表"},
    EditCase{"ReplaceChar", [](CString& s) { s.Replace('\\', '/'); }, u"表\\能\\", u"表/能/"},
    EditCase{"ReplaceText", [](CString& s) { s.Replace("\\x", "/"); }, u"表x\\x", u"表x/"},
    EditCase{"RemoveChar", [](CString& s) { s.Remove('\\'); }, u"\\表\\ソ", u"表ソ"},
    EditCase{"InsertClamped", [](CString& s) { s.Insert(99, "!"); }, u"表", u"表!"},
    EditCase{"DeleteRange", [](CString& s) { s.Delete(1, 2); }, u"abcd", u"ad"}));

TEST(String, CompareNoCaseFoldsOnlySingleByteLetters) {
    EXPECT_EQ(CString("File1.QNR").CompareNoCase("file1.qnr"), 0);
    // ア (83 41) and ヂ (83 61) differ only in a trail byte that looks like 'A'/'a'.
    EXPECT_NE(SjisString(u"ア").CompareNoCase(Sjis(u"ヂ").c_str()), 0);
    EXPECT_LT(CString("a").CompareNoCase("B"), 0);
    EXPECT_GT(CString("ab").CompareNoCase("A"), 0);
}

struct ClampCase {
    const char* label;
    CString (*take)(const CString&);
    const char* expected;
};
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.label; }

class StringClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(StringClamp, ClampsByteCounts) {
    const CString s("abc");
    EXPECT_STREQ(GetParam().take(s), GetParam().expected);
}

// Too large a count stops at the end and a negative one gives an empty string. In MidNegativeStart
// the start -2 becomes 0 while the count stays 2, which gives ab; shortening the count by the same
// amount would give nothing.
INSTANTIATE_TEST_SUITE_P(Cases, StringClamp, ::testing::Values(
    ClampCase{"LeftAll", [](const CString& s) { return s.Left(2); }, "ab"},
    ClampCase{"LeftTooMany", [](const CString& s) { return s.Left(9); }, "abc"},
    ClampCase{"LeftNegative", [](const CString& s) { return s.Left(-1); }, ""},
    ClampCase{"MidFrom", [](const CString& s) { return s.Mid(1); }, "bc"},
    ClampCase{"MidPastEnd", [](const CString& s) { return s.Mid(7); }, ""},
    ClampCase{"MidCountTooMany", [](const CString& s) { return s.Mid(1, 10); }, "bc"},
    ClampCase{"MidNegativeStart", [](const CString& s) { return s.Mid(-2, 2); }, "ab"},
    ClampCase{"MidNegativeCount", [](const CString& s) { return s.Mid(1, -3); }, ""},
    ClampCase{"RightSome", [](const CString& s) { return s.Right(2); }, "bc"},
    ClampCase{"RightTooMany", [](const CString& s) { return s.Right(10); }, "abc"},
    ClampCase{"RightNegative", [](const CString& s) { return s.Right(-4); }, ""}));

TEST(String, CopiesShareUntilWritten) {
    CString a("path");
    CString b = a;
    // Equal pointers prove that the copy shares its buffer; the writes below must then detach b
    // and c so that a keeps its text.
    EXPECT_EQ(static_cast<const char*>(a), static_cast<const char*>(b));
    b += "\\x";
    b.MakeUpper();
    EXPECT_STREQ(a, "path");
    EXPECT_STREQ(b, "PATH\\X");
    CString c = a;
    c.SetAt(0, 'b');
    EXPECT_STREQ(a, "path");
    EXPECT_STREQ(c, "bath");
    // Source and target are one buffer here, and growth may replace it, so the old contents must
    // stay readable until copied.
    a += a;  // append to itself
    EXPECT_STREQ(a, "pathpath");
}

TEST(String, ConstructorsAndConcatenation) {
    EXPECT_STREQ(CString('-', 3), "---");
    EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());
    EXPECT_STREQ(CString("abcdef", 2), "ab");
    EXPECT_STREQ("x" + CString("y") + 'z', "xyz");
    CString s;
    for (int i = 0; i < 1000; ++i) {
        s += 'a';
    }
    EXPECT_EQ(s.GetLength(), 1000);
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_STREQ(s, "");
}

TEST(String, BufferAccess) {
    CString s("ab");
    // A second reference to the buffer, so GetBuffer has to give s a copy of its own before the
    // write.
    CString shared = s;
    char* p = s.GetBuffer(20);
    std::strcpy(p, "longer text");
    s.ReleaseBuffer();
    EXPECT_STREQ(s, "longer text");
    EXPECT_EQ(s.GetLength(), 11);
    EXPECT_STREQ(shared, "ab");
    p = s.GetBuffer(0);
    // Given a length, the string is cut to it; without one, as above, the length is found from the
    // null that strcpy wrote.
    s.ReleaseBuffer(3);
    EXPECT_STREQ(s, "lon");
    EXPECT_EQ(s.GetLength(), 3);
}

TEST(String, Format) {
    CString s;
    s.Format("File%d", 4);
    EXPECT_STREQ(s, "File4");
    std::string big(5000, 'x');
    s.Format("%s-%s", big.c_str(), "end");
    EXPECT_EQ(s.GetLength(), 5004);
    EXPECT_STREQ(s.Right(4), "-end");
}

TEST(String, LoadString) {
    CString s("unchanged");
    EXPECT_FALSE(s.LoadString(kMissingStringId));
    EXPECT_STREQ(s, "unchanged");
    ASSERT_TRUE(s.LoadString(kJapaneseStringId));
    EXPECT_EQ(std::string(s), Sjis(u"表示テスト\\ソ"));
    // A resource module without the string: the program's own table answers.
    HINSTANCE saved = FwGetResourceHandle();
    FwSetResourceHandle(GetModuleHandleW(L"kernel32.dll"));
    CString again;
    EXPECT_TRUE(again.LoadString(kJapaneseStringId));
    EXPECT_EQ(again, s);
    FwSetResourceHandle(saved);
}

TEST(String, Utf16RoundTripsThroughCodePage932) {
    // ① lies outside the JIS X 0208 set but is in Windows code page 932, so it shows which table
    // the conversion uses.
    const wchar_t* text = L"年賀状 表示\\ソフト ①";
    CString s(text);
    EXPECT_EQ(std::string(s), Sjis(u"年賀状 表示\\ソフト ①"));
    EXPECT_EQ(s.ToWide(), std::wstring(text));
    CString assigned;
    assigned = text;
    EXPECT_EQ(assigned, s);
    BSTR bstr = s.AllocSysString();
    EXPECT_EQ(std::wstring(bstr, SysStringLen(bstr)), std::wstring(text));
    SysFreeString(bstr);
}

TEST(String, ConversionIntoCallerBuffers) {
    std::string sjis = Sjis(u"表示テ");
    // With no buffer the call reports the size needed, null included: three characters and the
    // null make 4.
    EXPECT_EQ(FwAnsiToWide(nullptr, sjis.c_str(), 0), 4);
    wchar_t wide[3];
    // Room for three units holds two characters and the null, and the result counts the null.
    EXPECT_EQ(FwAnsiToWide(wide, sjis.c_str(), 3), 3);
    EXPECT_EQ(std::wstring(wide), L"表示");

    EXPECT_EQ(FwWideToAnsi(nullptr, L"表示テ", 0), 7);
    char narrow[4];  // room for one and a half characters
    // 表 takes two bytes and the null one. The fourth byte could hold only half of 示, so that
    // character is dropped whole and the result is 3.
    EXPECT_EQ(FwWideToAnsi(narrow, L"表示テ", 4), 3);
    EXPECT_EQ(std::string(narrow), Sjis(u"表"));
    char exact[7];
    EXPECT_EQ(FwWideToAnsi(exact, L"表示テ", 7), 7);
    EXPECT_EQ(std::string(exact), sjis);
}

}  // namespace
