// Grapheme clusters: which units of a text make one character, and where a
// caret or a selection end inside one goes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "layout/core/GraphemeClusters.h"

using namespace qn::pcx;

namespace {

struct ClusterCase {
    const char* label;
    std::u16string text;
    std::vector<std::size_t> lengths;  // units of each cluster in order
};
void PrintTo(const ClusterCase& c, std::ostream* os) { *os << c.label; }

class Clusters : public ::testing::TestWithParam<ClusterCase> {};

TEST_P(Clusters, SplitIntoTheCharactersAReaderSees)
{
    const ClusterCase& c = GetParam();
    std::vector<std::size_t> lengths;
    for (std::size_t i = 0; i < c.text.size();) {
        ASSERT_TRUE(IsClusterBoundary(c.text, i)) << i;
        const std::size_t end = ClusterEnd(c.text, i);
        ASSERT_GT(end, i);
        for (std::size_t k = i + 1; k < end; ++k)
            EXPECT_FALSE(IsClusterBoundary(c.text, k)) << k;
        lengths.push_back(end - i);
        i = end;
    }
    EXPECT_EQ(lengths, c.lengths);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Clusters,
    ::testing::Values(
        ClusterCase{"surrogate_pair", u"𠮷野家", {2, 1, 1}},
        ClusterCase{"kana_with_combining_semi_voiced_mark", u"か\u309Aき", {2, 1}},
        ClusterCase{"latin_with_combining_acute", u"Cafe\u0301", {1, 1, 1, 2}},
        ClusterCase{"ideographic_variation_selector", u"葛\U000E0100城", {3, 1}},
        ClusterCase{"pair_with_selector_and_mark", u"𠮷\U000E0100\u0301あ", {5, 1}},
        ClusterCase{"emoji_with_skin_tone", u"👍🏽!", {4, 1}},
        ClusterCase{"emoji_joined_by_zwj", u"👨\u200D👩\u200D👧", {8}},
        ClusterCase{"emoji_presentation_selector", u"☎\uFE0F電話", {2, 1, 1}},
        ClusterCase{"crlf_is_one", u"あ\r\nい", {1, 2, 1}},
        ClusterCase{"mark_after_line_feed_stands_alone", u"\n\u0301", {1, 1}},
        ClusterCase{"mark_at_start_stands_alone", u"\u309Aか", {1, 1}},
        ClusterCase{"lone_surrogates_are_their_own", u"\xD842あ\xDFB7", {1, 1, 1}},
        // Half-width sound marks are spacing characters with cells of their own.
        ClusterCase{"half_width_voiced_mark_keeps_its_cell", u"ｶﾞ", {1, 1}}),
    [](const auto& info) { return std::string(info.param.label); });

struct SnapCase {
    const char* label;
    std::u16string text;
    std::size_t pos, floor, ceil, nearest;
};
void PrintTo(const SnapCase& c, std::ostream* os) { *os << c.label; }

class ClusterEdges : public ::testing::TestWithParam<SnapCase> {};

TEST_P(ClusterEdges, APositionInsideACharacterGoesToItsEdges)
{
    const SnapCase& c = GetParam();
    EXPECT_EQ(ClusterFloor(c.text, c.pos), c.floor);
    EXPECT_EQ(ClusterCeil(c.text, c.pos), c.ceil);
    EXPECT_EQ(ClusterNearest(c.text, c.pos), c.nearest);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClusterEdges,
    ::testing::Values(SnapCase{"on_a_boundary", u"𠮷野", 2, 2, 2, 2},
                      SnapCase{"inside_a_pair_tie_goes_after", u"𠮷野", 1, 0, 2, 2},
                      SnapCase{"near_the_start_of_a_long_cluster", u"あ𠮷\U000E0100", 2, 1, 5, 1},
                      SnapCase{"near_the_end_of_a_long_cluster", u"あ𠮷\U000E0100", 4, 1, 5, 5},
                      SnapCase{"past_the_end", u"あ", 7, 1, 1, 1}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
