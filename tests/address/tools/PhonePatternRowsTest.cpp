/*
 * Checks how three before/after rows of phone patterns are judged and turned into pattern pairs,
 * and which pairs a list of dated rules gives for one day. A row passes when both sides hold the
 * same number of x, since those digits are carried over from the old number to the new. The check
 * reports one verdict and the index of the row it concerns, and the conversion then skips empty
 * rows and writes the x in capitals. Rules not taken from rows are filtered by date instead and
 * keep their x as written, with the built-in mobile pairs following them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "address/tools/core/PhonePatternRows.h"

namespace {

using namespace qn::tools;

TEST(PhonePatternRows, OwnRowsAreRefusedAtTheFirstRowWhoseDigitsWouldNotCarryOver)
{
    struct Case {
        PatternRows rows;
        RowsVerdict verdict;
        // Index of the refused row, counted from 0 with empty rows included. The -1 of the good
        // cases is a filler that is not compared.
        int row;
    };
    // The count of x decides: 06-xxx-xxxx has seven and 06-6xx-xxxx six, so row 0 is refused,
    // while 06-6xxx-xxxx keeps seven. Two fixed numbers pass as well, with none on either side.
    const Case cases[] = {
        // 大阪: one more digit in front, the seven carried over.
        {{{{"06-xxx-xxxx", "06-6xxx-xxxx"}, {}, {}}}, RowsVerdict::Good, -1},
        {{{{"06-xxx-xxxx", "06-6XXX-XXXX"}, {}, {}}}, RowsVerdict::Good, -1},
        {{{{"06-xxx-xxxx", "06-6xx-xxxx"}, {}, {}}}, RowsVerdict::BadRow, 0},
        // 高知市 (0886-66 → 088-666) with an empty row between two good ones.
        {{{{"0886-66-xxxx", "088-666-xxxx"}, {}, {"0198-2x-xxxx", "0198-62-xxxx"}}}, RowsVerdict::BadRow, 2},
        {{{{"0886-66-xxxx", "088-666-xxxx"}, {}, {"0198-2x-xxxx", "0198-6x-xxxx"}}}, RowsVerdict::Good, -1},
        {{{{}, {"", "090-1xxx-xxxx"}, {}}}, RowsVerdict::BadRow, 1},
        {{{{"010-xx-xxxxx", ""}, {}, {}}}, RowsVerdict::BadRow, 0},
        {{{{}, {}, {}}}, RowsVerdict::AllEmpty, 0},
        // A fixed pattern with no x against one with x is a change of digits too.
        {{{{"0467-81-2345", "0467-81-xxxx"}, {}, {}}}, RowsVerdict::BadRow, 0},
        {{{{"0467-81-2345", "0467-82-2345"}, {}, {}}}, RowsVerdict::Good, -1},
    };
    for (const Case& c : cases) {
        const RowsCheck check = CheckPatternRows(c.rows);
        EXPECT_EQ(check.verdict, c.verdict) << c.rows[0].before << " → " << c.rows[0].after;
        if (c.verdict != RowsVerdict::Good) {
            EXPECT_EQ(check.row, c.row) << c.rows[0].before;
        }
    }
}

TEST(PhonePatternRows, RowsWithABeforeTextGoInOrderWithTheirXWrittenAlike)
{
    const PatternRows rows{{{"0886-66-xxxx", "088-666-XXXX"}, {}, {"06-xxx-xxxx", "06-6xxx-xxxx"}}};
    const std::vector<qn::assist::PatternPair> pairs = PatternsOfRows(rows);
    // The empty middle row yields no pair, so the third row becomes pairs[1].
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].oldPattern, "0886-66-XXXX");
    EXPECT_EQ(pairs[0].newPattern, "088-666-XXXX");
    EXPECT_EQ(pairs[1].oldPattern, "06-XXX-XXXX");
    EXPECT_EQ(pairs[1].newPattern, "06-6XXX-XXXX");
}

TEST(PhonePatternRows, EveryRenumberingInForceComesFirstThenTheMobileTableWhateverTheDay)
{
    const std::vector<qn::assist::CodeChangeRule> rules = {
        {"高知県 / 高知市の一部", "0886-66-xxxx", "088-666-xxxx", "2004/10/01"},
        {"岩手県 / 一関", "0191-2x-xxxx", "0191-32-xxxx", "2027/03/01"},  // not yet
        {"大阪府 / 大阪", "06-xxx-xxxx", "06-6xxx-xxxx", "1992/01/01"},
        {"沖縄県 / 名護", "0980-5x-xxxx", "0980-52-xxxx", "2001/1/1"},  // not a date of ten characters
        {"宮城県 / 仙台", "022-2xx-xxxx", "022-22x-xxxx", "2026/12/17"},  // today
    };
    // Rules 0, 2 and 4 pass: a rule dated on the day itself already counts, one dated later does
    // not, and 2001/1/1 is left out for its length although that day is long past.
    const std::vector<qn::assist::PatternPair> pairs = PatternsInForce(rules, {2026, 12, 17});
    const std::size_t mobile = qn::assist::BuiltinMobilePatterns().size();
    ASSERT_EQ(mobile, 14u);
    ASSERT_EQ(pairs.size(), 3 + mobile);
    EXPECT_EQ(pairs[0].oldPattern, "0886-66-xxxx");
    EXPECT_EQ(pairs[1].oldPattern, "06-xxx-xxxx");
    EXPECT_EQ(pairs[2].oldPattern, "022-2xx-xxxx");
    // The mobile table starts right after the three rules, at index 3.
    EXPECT_EQ(pairs[3].oldPattern, "010-xx-xxxxx");
    EXPECT_EQ(pairs[3].newPattern, "090-1xxx-xxxx");
    EXPECT_EQ(pairs.back().oldPattern, "080-xxx-xxxx");
    EXPECT_EQ(PatternsInForce({}, {2026, 12, 17}).size(), mobile) << "no list: the mobile pairs alone";
}

}  // namespace
