/*
 * Follows a message from its code to finished lines: tables are registered by path, a code is
 * looked up in the table serving its group, and the caller's inserts are put into the text, which
 * is split into lines. The composing step is tested alone on plain strings, the rest on table
 * files. The list of tables is shared by the whole process, so the fixture empties it before and
 * after each case.
 */
#include <gtest/gtest.h>

#include "LibraryTestSupport.h"
#include "uilib/base/MessageTable.h"
#include "TestSupport.h"

namespace {

struct ComposeCase {
    const char* label;
    std::string text;
    // The number in an insert is an offset into the original text, not into the text as it grows:
    // two inserts at 1 in "ab" give "a12b", not "a21b". For a text of length 2, offsets 2 and 3
    // both append and 4 is dropped.
    std::vector<QxInsertText> inserts;
    // At most eight lines are kept. "\r\n" makes a single break, and a break at the very end
    // leaves an empty last line.
    std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ComposeCase.
void PrintTo(const ComposeCase& c, std::ostream* os) { *os << c.label; }

class ComposeTest : public testing::TestWithParam<ComposeCase> {};

TEST_P(ComposeTest, PlacesInsertsAndSplitsLines) {
    EXPECT_EQ(ComposeMessageLines(GetParam().text, GetParam().inserts), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Inserts, ComposeTest,
    testing::Values(
        ComposeCase{"AtStart", "abc", {{"A", "x", 0}}, {"xabc"}},
        ComposeCase{"TwoAtOnePlaceInOrder", "ab", {{"A", "1", 1}, {"B", "2", 1}}, {"a12b"}},
        ComposeCase{"EmptyValueShowsName", "ab", {{"NAME", nullptr, 1}}, {"a<NAME>b"}},
        ComposeCase{"AtLengthAndLengthPlusOne", "ab", {{"A", "x", 2}, {"B", "y", 3}}, {"abxy"}},
        ComposeCase{"BeyondIsDropped", "ab", {{"A", "x", 4}}, {"ab"}},
        ComposeCase{"ValueSplitsLines", "a", {{"A", "1\r\n2", 1}}, {"a1", "2"}},
        ComposeCase{"NineLinesKeepEight", "1\n2\n3\n4\n5\n6\n7\n8\n9", {},
                    {"1", "2", "3", "4", "5", "6", "7", "8"}},
        // 0x5C is the trail byte of "表"; it must not be taken for anything.
        ComposeCase{"DoubleByteKeptWhole", "\x95\x5C\n", {}, {"\x95\x5C", ""}}));

class MessageTableTest : public testing::Test {
protected:
    void SetUp() override { FreeMessageTables(); }
    void TearDown() override {
        ReleaseCurrentMessage();
        FreeMessageTables();
    }
};

// The results are 0 for added, 1 for already listed, -1 for a full list and -10 for a null or
// empty name.
TEST_F(MessageTableTest, AddResults) {
    EXPECT_EQ(AddMessageTable(""), -10);
    EXPECT_EQ(AddMessageTable(nullptr), -10);
    EXPECT_EQ(AddMessageTable("A.TBL"), 0);
    EXPECT_EQ(AddMessageTable("A.TBL"), 1);
    EXPECT_EQ(AddMessageTable("a.TBL"), 0);  // exact comparison
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(AddMessageTable(("T" + std::to_string(i)).c_str()), 0);
    // The library's table is entry 0, so ten are taken now.
    EXPECT_EQ(AddMessageTable("LAST"), 0);
    // The library's table, the two spellings of A.TBL, T0 to T6 and LAST make 1 + 2 + 7 + 1 = 11
    // entries, which is the limit; the repeated A.TBL took no place.
    EXPECT_EQ(AddMessageTable("FULL"), -1);
}

// Both files hold the group of 0x0F820001 and 0x0F820002, and the one added later takes it over
// completely. A record missing there is not sought in the earlier file, so the order of
// registration decides what is found.
TEST_F(MessageTableTest, GroupIsServedByTheLaterFileOnly) {
    ASSERT_EQ(AddMessageTable(TestFile("TESTFIRST.TBL").c_str()), 0);
    ASSERT_EQ(AddMessageTable(TestFile("TESTSECOND.TBL").c_str()), 0);
    QxMessage message;
    struct Case {
        DWORD code;
        const char* firstLine;  // null: missing
    } cases[] = {
        {0x0F820002, "\x93\xF1\x94\xD4\x96\xDA\x82\xCC\x95\x5C\x82\xCC\x95\xB6\x82\xC5\x82\xB7\x81\x42"},
        {0x0F820001, nullptr},  // only the earlier file holds it
        {0x0F810001, "\x88\xEA\x8D\x73\x96\xDA\x82\xC5\x82\xB7\x81\x42"},
        {0x0F830001, nullptr},  // no file lists the group
        {0x0F81FFFF, nullptr},  // the group's file lacks the record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        bool found = LoadMessage(c.code, nullptr, 0, message);
        EXPECT_EQ(found, c.firstLine != nullptr);
        if (found && c.firstLine) {
            EXPECT_STREQ(message.lines[0], c.firstLine);
        }
    }
}

TEST_F(MessageTableTest, InsertsResolveAgainstTheCallersPairs) {
    ASSERT_EQ(AddMessageTable(TestFile("TESTFIRST.TBL").c_str()), 0);
    struct Case {
        const char* label;
        // Names match in any case, so "file" serves FILE. A pair with an empty value shows the
        // name in angle brackets, while without pairs the bare names stand in the text.
        std::vector<QxMessageInsert> pairs;
        std::string expected;
    } cases[] = {
        {"BothGiven", {{"file", "a.txt"}, {"WHY", "!"}}, "a.txt\x82\xF0\x8A\x4A\x82\xAF\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81\x42!"},
        {"EmptyValue", {{"FILE", ""}, {"WHY", "!"}}, "<FILE>\x82\xF0\x8A\x4A\x82\xAF\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81\x42!"},
        {"NoPairs", {}, "FILE\x82\xF0\x8A\x4A\x82\xAF\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81\x42WHY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QxMessage message;
        ASSERT_TRUE(LoadMessage(0x0F810003, c.pairs.data(), static_cast<int>(c.pairs.size()), message));
        EXPECT_EQ(std::string(message.lines[0].GetString()), c.expected);
    }
}

TEST_F(MessageTableTest, ProgramTableHoldsOutOfMemory) {
    ASSERT_EQ(AddMessageTable(TestFile("PO_JEM.TBL").c_str()), 0);
    QxMessage message;
    ASSERT_TRUE(LoadMessage(0x0F80000A, nullptr, 0, message));
    EXPECT_EQ(message.record.kind, 1);
    EXPECT_EQ(message.lines.size(), 2u);
    QxButtonRow row;
    // The record only names a button table, and the row holds caption ids rather than results.
    // Both steps need the module the message came from; here the single caption maps to 1.
    ASSERT_TRUE(LoadButtonRow(message.module, message.record.buttonTableId, 1, row));
    ASSERT_EQ(row.captionIds.size(), 1u);
    EXPECT_EQ(MapButtonResult(message.module, row.captionIds[0]), 1);
}

TEST_F(MessageTableTest, ProgramTableIsFoundInTheProgramFolderFromAnyWorkingFolder) {
    // A planted table in the working folder must not be the one used.
    pctest::TempDir elsewhere;
    // This file cannot be loaded as a module, so picking it up would make LoadMessage fail.
    pctest::WriteFileBytes(elsewhere / "PO_JEM.TBL", "not a module");
    char saved[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, saved);
    ASSERT_TRUE(::SetCurrentDirectoryA(elsewhere.path().string().c_str()));
    EXPECT_EQ(AddProgramMessageTable(), 0);
    EXPECT_EQ(AddProgramMessageTable(), 1);  // the same full path once
    QxMessage message;
    // The result is kept until the working folder is restored, because a failed ASSERT returns at
    // once and would leave later tests in the temporary folder, which Windows cannot remove while
    // it is current.
    bool loaded = LoadMessage(0x0F80000A, nullptr, 0, message);
    ::SetCurrentDirectoryA(saved);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(message.record.kind, 1);
}

}  // namespace
