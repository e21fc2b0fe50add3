#include "runtime/core/SprString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

using qn::spr::kStringBorrowed;
using qn::spr::kStringOwned;
using qn::spr::SharedEmptyText;

TEST(SprString, DefaultIsTheSharedEmptyText) {
    CSprString s;
    EXPECT_EQ(s.kind, kStringBorrowed);
    EXPECT_EQ(s.buf, SharedEmptyText());
    EXPECT_EQ(SharedEmptyText()->count, 1u);
    EXPECT_EQ(s.Text()[0], u'\0');
}

TEST(SprString, EmptyAssignmentsNeverAllocate) {
    CSprString s(u"abc");
    ASSERT_EQ(s.kind, kStringOwned);
    s.AssignW(nullptr);
    EXPECT_EQ(s.buf, SharedEmptyText());
    s.Assign(u"x");
    s.AssignW(u"");
    EXPECT_EQ(s.kind, kStringBorrowed);
    EXPECT_EQ(s.buf, SharedEmptyText());
}

TEST(SprString, OwnedBufferCountsTheTerminator) {
    CSprString s(u"あいう");
    EXPECT_EQ(s.buf->count, 4u);
    EXPECT_EQ(s.Length(), 3u);
    EXPECT_EQ(s.Text()[3], u'\0');
}

TEST(SprString, CopySharesBorrowedAndDuplicatesOwned) {
    CSprString owned(u"text");
    CSprString copy(owned);
    EXPECT_EQ(copy.kind, kStringOwned);
    EXPECT_NE(copy.buf, owned.buf);
    EXPECT_EQ(copy, owned);

    qn::spr::TextBuf* foreign = qn::spr::MakeTextBuf(u"theirs");
    CSprString borrowed;
    borrowed.Borrow(foreign);
    CSprString shared(borrowed);
    EXPECT_EQ(shared.kind, kStringBorrowed);
    EXPECT_EQ(shared.buf, foreign);
    shared.Release();
    borrowed.Release();   // must not free the foreign buffer
    EXPECT_EQ(foreign->view(), u"theirs");
    qn::spr::FreeText(foreign);
}

TEST(SprString, SelfAssignmentAndAppendOfOwnText) {
    CSprString s(u"ab");
    s = s;
    EXPECT_EQ(s.View(), u"ab");
    s.Append(s.View());
    EXPECT_EQ(s.View(), u"abab");
    s.Assign(s.View().substr(1, 2));
    EXPECT_EQ(s.View(), u"ba");
}

TEST(SprString, AppendTurnsABorrowedStringIntoAnOwnedOne) {
    CSprString s;
    s.AppendText(nullptr);
    EXPECT_EQ(s.kind, kStringBorrowed);
    s.AppendText(u"年賀");
    s.AppendChar(u'状');
    EXPECT_EQ(s.kind, kStringOwned);
    EXPECT_EQ(s.View(), u"年賀状");
}

TEST(SprString, MoveLeavesTheSourceEmpty) {
    CSprString a(u"abc");
    CSprString b(std::move(a));
    EXPECT_EQ(b.View(), u"abc");
    EXPECT_EQ(a.buf, SharedEmptyText());   // NOLINT(bugprone-use-after-move)
}

struct SubstringCase {
    const char* label;
    bool right;
    std::uint32_t start;
    std::uint32_t count;
    const char16_t* expected;
};

void PrintTo(const SubstringCase& c, std::ostream* os) { *os << c.label; }

class SprStringSubstring : public ::testing::TestWithParam<SubstringCase> {};

TEST_P(SprStringSubstring, ClampsLikeUnsignedArguments) {
    const SubstringCase& c = GetParam();
    const CSprString s(u"abcde");
    const CSprString r = c.right ? s.Right(c.count) : s.Mid(c.start, c.count);
    EXPECT_EQ(r.View(), std::u16string_view(c.expected));
    EXPECT_EQ(r.kind, kStringOwned);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SprStringSubstring,
    ::testing::Values(SubstringCase{"Mid_2_100_last_three", false, 2, 100, u"cde"},
                      SubstringCase{"Mid_6_1_empty", false, 6, 1, u""},
                      SubstringCase{"Mid_5_1_at_end_empty", false, 5, 1, u""},
                      SubstringCase{"Mid_1_2", false, 1, 2, u"bc"},
                      SubstringCase{"Mid_negative_start_empty", false, static_cast<std::uint32_t>(-1), 2, u""},
                      SubstringCase{"Mid_negative_count_to_end", false, 1, static_cast<std::uint32_t>(-1), u"bcde"},
                      SubstringCase{"Right_2", true, 0, 2, u"de"},
                      SubstringCase{"Right_9_whole", true, 0, 9, u"abcde"},
                      SubstringCase{"Right_0", true, 0, 0, u""}),
    [](const auto& info) { return std::string(info.param.label); });
