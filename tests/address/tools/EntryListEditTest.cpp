/*
 * Checks the edit operations of a list of strings and the rule that enables its buttons, both
 * driven by a 1-based chosen line. The line after the last entry counts as a line too, so a list
 * of n entries shows n + 1 of them. The move calls return the entry's new line, or the same line
 * when it can't move.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "address/tools/core/EntryListEdit.h"

namespace {

using namespace qn::tools;

TEST(EntryListEdit, EntriesGoInWhereTheLineIsChosenAndMoveAsTheButtonsSay)
{
    CEntryList list({u"様", u"殿", u"先生"});
    EXPECT_TRUE(list.Insert(4, u"御中")) << "the end line appends";
    EXPECT_TRUE(list.Insert(1, u"さま")) << "entry 1 chosen: first";
    EXPECT_EQ(list.Entries(), (std::vector<std::u16string>{u"さま", u"様", u"殿", u"先生", u"御中"}));
    EXPECT_EQ(list.MoveToTop(4), 1);
    EXPECT_EQ(list.MoveDown(1), 2);
    EXPECT_EQ(list.MoveUp(5), 4);
    EXPECT_EQ(list.MoveUp(1), 1) << "the first stays";
    EXPECT_EQ(list.MoveDown(5), 5) << "the last stays";
    EXPECT_EQ(list.Entries(), (std::vector<std::u16string>{u"さま", u"先生", u"様", u"御中", u"殿"}));
    list.Remove(3);
    list.Remove(6);  // the end line: nothing
    list.Change(2, u"先生方");
    EXPECT_EQ(list.Entries(), (std::vector<std::u16string>{u"さま", u"先生方", u"御中", u"殿"}));
}

TEST(EntryListEdit, ButtonsFollowTheChosenLineAndAFullListTakesNoMore)
{
    // lines includes the end line: 4 stands for three entries, so 3 is the last that can be
    // chosen.
    struct Case {
        int selected, lines;
        EntryButtons expected;
    };
    const Case cases[] = {
        // top, up, down, change, remove, add
        {1, 4, {false, false, true, true, true, true}},
        {2, 4, {true, true, true, true, true, true}},
        {3, 4, {true, true, false, true, true, true}},
        {4, 4, {false, false, false, false, false, true}},  // the end line
        {1, 1, {false, false, false, false, false, true}},  // an empty list
        {0, 4, {false, false, false, false, false, true}},  // nothing chosen: no entry to work on
        {1, 251, {false, false, true, true, true, false}},  // 250 entries
    };
    for (const Case& c : cases) {
        const EntryButtons b = EntryButtonsFor(c.selected, c.lines);
        EXPECT_EQ(std::vector<bool>({b.top, b.up, b.down, b.change, b.remove, b.add}),
                  std::vector<bool>({c.expected.top, c.expected.up, c.expected.down, c.expected.change,
                                     c.expected.remove, c.expected.add}))
            << c.selected << " of " << c.lines;
    }
    std::vector<std::u16string> full(kMaxListEntries, u"様");
    CEntryList list(full);
    EXPECT_FALSE(list.Insert(1, u"殿"));
    EXPECT_EQ(list.Entries().size(), 250u);
}

}  // namespace
