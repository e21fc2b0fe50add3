/*
 * Checks when strings share a text buffer, when a write separates them, and how large new buffers
 * become. Pointer comparisons of GetText() show whether two strings share, while GetData() gives
 * the reference count, length and capacity behind the text. Empty strings point to one static
 * block, which writes must leave untouched. The later tests cover clamped substrings, searching,
 * string resources and conversion to and from CP932.
 */
#include "uilib/text/WideString.h"

#include <gtest/gtest.h>

#include <string>

#include "UilibTestIds.h"

namespace {

// Copies by the stored length instead of up to the terminator, so a wrong length fails the
// comparison.
std::wstring W(const CWideString& s) { return std::wstring(s.GetText(), static_cast<size_t>(s.GetLength())); }
const wchar_t* EmptyText() { return *CWideString::GetEmptyStringData(); }

}  // namespace

TEST(WideString, EmptyStringsShareTheStaticData) {
    CWideString a;
    // The cast is needed to choose between the wide and the 8-bit constructor; a bare nullptr fits
    // both.
    CWideString b(static_cast<const wchar_t*>(nullptr));
    CWideString c(L"");
    CWideString d(static_cast<const char*>(""));
    for (const CWideString* s : {&a, &b, &c, &d}) {
        EXPECT_EQ(s->GetText(), EmptyText());
    }
    // Four strings use the block and its count is still -1: the static data is not reference
    // counted.
    EXPECT_EQ(a.GetData()->refs, -1);
}

TEST(WideString, AppendingToACopyOfTheEmptyStringLeavesItEmpty) {
    CWideString empty;
    CWideString copy(empty);
    copy.AppendText(L"abc");
    EXPECT_EQ(W(copy), L"abc");
    EXPECT_EQ(empty.GetText(), EmptyText());
    EXPECT_EQ(EmptyText()[0], L'\0');
    EXPECT_EQ(empty.GetData()->length, 0);
    // Writing through a buffer of the empty string never touches the static data.
    CWideString other;
    // Asking for a writable buffer must move the string off the static block even though there is
    // no text to copy.
    wchar_t* p = other.GetBuffer(4);
    EXPECT_NE(p, EmptyText());
    wcscpy(p, L"xy");
    other.ReleaseBuffer();
    EXPECT_EQ(W(other), L"xy");
    EXPECT_EQ(EmptyText()[0], L'\0');
}

TEST(WideString, CopiesShareUntilTheFirstWrite) {
    CWideString a(L"hello");
    CWideString b(a);
    EXPECT_EQ(a.GetText(), b.GetText());
    EXPECT_EQ(a.GetData()->refs, 2);
    // A size of 0 asks for no extra room, yet the shared buffer is still copied, because the
    // caller may write to it.
    b.GetBuffer(0)[0] = L'j';   // GetBuffer unshares first
    b.ReleaseBuffer();
    EXPECT_EQ(W(a), L"hello");
    EXPECT_EQ(W(b), L"jello");
    EXPECT_EQ(a.GetData()->refs, 1);
}

TEST(WideString, AppendCharsUsesSpareCapacityInPlace) {
    CWideString s(L"abcde");
    // ReleaseBuffer sets the length back to 5 but keeps the room for 100, so three more characters
    // fit without a new buffer.
    s.GetBuffer(100);
    s.ReleaseBuffer();
    const wchar_t* before = s.GetText();
    s.AppendChars(3, L"fgh");
    EXPECT_EQ(s.GetText(), before);
    EXPECT_EQ(W(s), L"abcdefgh");
    EXPECT_EQ(s.GetData()->capacity, 100);
    // Without spare room a new buffer of exactly the needed size is made.
    CWideString t(L"ab");
    t.AppendText(L"c");
    EXPECT_EQ(t.GetData()->capacity, 3);
    // Appending a string to itself.
    t.Append(t);
    // The appended text lies in the very buffer that has to grow from 3 to 6 characters, so it
    // must stay readable until it is copied.
    EXPECT_EQ(W(t), L"abcabc");
}

TEST(WideString, ConcatenationsAreExactlySized) {
    const CWideString a(L"年賀");
    const CWideString s = CWideString::ConcatText(a, L"状");
    EXPECT_EQ(W(s), L"年賀状");
    // Two characters and one more give a capacity of exactly 3, with nothing in reserve.
    EXPECT_EQ(s.GetData()->capacity, 3);
    EXPECT_EQ(W(CWideString::ConcatTextLeft(L"新", a)), L"新年賀");
    EXPECT_EQ(CWideString::Concat(CWideString(), CWideString()).GetText(), EmptyText());
    EXPECT_EQ(W(CWideString::Repeat(L'-', 3)), L"---");
    EXPECT_EQ(CWideString::Repeat(L'-', 0).GetText(), EmptyText());
}

TEST(WideString, SubstringsClamp) {
    const CWideString s(L"abcde");
    struct Row {
        CWideString got;
        const wchar_t* expected;
    };
    // A negative start counts as 0 without shortening the count, so Mid(-2, 2) is "ab". A count
    // past the end is cut: Mid(3, 10) finds only two characters. Negative counts give an empty
    // string.
    const Row rows[] = {
        {s.Mid(10, 3), L""},  {s.Mid(3, 10), L"de"}, {s.Mid(-2, 2), L"ab"}, {s.Mid(1, -1), L""},
        {s.Mid(2), L"cde"},   {s.Mid(5), L""},       {s.Left(-1), L""},     {s.Left(2), L"ab"},
        {s.Left(99), L"abcde"}, {s.Right(99), L"abcde"}, {s.Right(2), L"de"}, {s.Right(-3), L""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(W(r.got), r.expected);
    }
}

TEST(WideString, SearchAndAnsiComparison) {
    const CWideString s(L"abcabc");
    EXPECT_EQ(s.FindChar(L'c'), 2);
    EXPECT_EQ(s.FindChar(L'z'), -1);
    EXPECT_EQ(s.Find(L"cab"), 2);
    EXPECT_EQ(s.Find(L"x"), -1);
    EXPECT_EQ(CWideString(L"住所").CompareAnsi("\x8f\x5a\x8f\x8a"), 0);   // 住所 in CP932
    EXPECT_LT(CWideString(L"a").CompareAnsi("b"), 0);
    // Four bytes form two double-byte characters, and the length counts characters.
    EXPECT_EQ(CWideString("\x8f\x5a\x8f\x8a").GetLength(), 2);
}

TEST(WideString, AssignAndEmpty) {
    CWideString a(L"one");
    CWideString b(L"two");
    a = b;
    EXPECT_EQ(a.GetText(), b.GetText());
    // After the assignment above both strings share one buffer; new text for one must not reach
    // the other.
    a = L"three";
    EXPECT_EQ(W(a), L"three");
    EXPECT_EQ(W(b), L"two");
    // The source points into the string's own "three", one character in, so overwriting it too
    // early would damage the two characters taken.
    a.AssignChars(2, a.GetText() + 1);   // from its own text
    EXPECT_EQ(W(a), L"hr");
    a.Empty();
    EXPECT_EQ(a.GetText(), EmptyText());
    a.AssignAnsi("abc");
    EXPECT_EQ(W(a), L"abc");
}

TEST(WideString, SmallValuesAreStringResourceIds) {
    // MAKEINTRESOURCEW packs the id into the pointer value. The constructor has to recognise such
    // a small value and load the resource, since reading it as an address would crash.
    const CWideString s(MAKEINTRESOURCEW(IDS_SHORT));
    EXPECT_EQ(W(s), L"abc");
    CWideString missing;
    EXPECT_FALSE(missing.LoadString(999));
    EXPECT_TRUE(missing.IsEmpty());
}

TEST(WideString, LongResourcesLoadThroughTheGrowingBuffer) {
    CWideString s;
    ASSERT_TRUE(s.LoadString(IDS_LONG));
    ASSERT_EQ(s.GetLength(), IDS_LONG_LENGTH);
    EXPECT_EQ(s.GetText()[0], L'A');
    // The text repeats the alphabet: the last index is 599, and 599 % 26 = 1 gives B. A load cut
    // short or shifted would end differently.
    EXPECT_EQ(s.GetText()[IDS_LONG_LENGTH - 1], static_cast<wchar_t>(L'A' + (IDS_LONG_LENGTH - 1) % 26));
    // The string still holds the 600 characters, so this also checks that a shorter text replaces
    // a longer one completely.
    ASSERT_TRUE(s.LoadString(IDS_BORDER));
    EXPECT_EQ(s.GetLength(), IDS_BORDER_LENGTH);
}

// The program's 8-bit text is CP932 whatever the system code page: the
// characters whose forms differ from other Shift-JIS tables must survive.
TEST(WideString, Cp932ConversionsRoundTripJapanese) {
    struct Case {
        const wchar_t* wide;
        const char* cp932;
    } const cases[] = {
        {L"髙橋", "\xFB\xFC\x8B\xB4"},
        {L"三重県", "\x8E\x4F\x8F\x64\x8C\xA7"},
        {L"ｶﾞｯｺｳ", "\xB6\xDE\xAF\xBA\xB3"},
        {L"①～", "\x87\x40\x81\x60"},
        {L"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WideToCp932(c.wide), c.cp932);
        EXPECT_EQ(Cp932ToWide(c.cp932), c.wide);
    }
    // The bytes 81 60 above belong to the full-width tilde, so this similar character becomes a
    // question mark and does not survive a round trip.
    EXPECT_EQ(WideToCp932(L"\x301C"), "?");  // the wave dash has no CP932 form
}
