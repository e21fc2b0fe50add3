// Messages the callers raise, read through both tables as the program
// registers them (the library's first, the program's after it): each is found
// in the table of its group, and a question offers the buttons its caller
// compares against (5 yes, 6 no).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "LibraryTestSupport.h"
#include "uilib/base/MessageTable.h"

namespace {

// A message of each table, standing for it.
constexpr DWORD kProgramTable = 0x0F80000A, kLibraryTable = 0x040102C0;

struct RaisedMessage {
    DWORD code;
    WORD kind;               // 1 error, 2 warning, 3 question, 4 information
    DWORD table;             // the table whose group holds the code
    int inserts;             // the inserts its text takes
};

void PrintTo(const RaisedMessage& m, std::ostream* os) { *os << std::hex << m.code; }

class RaisedMessagesTest : public testing::TestWithParam<RaisedMessage> {
protected:
    void SetUp() override {
        FreeMessageTables();
        // The library's table beside the library is there from the start (1).
        ASSERT_GE(AddMessageTable(TestFile("QNCDLGJ.TBL").c_str()), 0);
        ASSERT_EQ(AddMessageTable(TestFile("PO_JEM.TBL").c_str()), 0);
    }
    void TearDown() override {
        ReleaseCurrentMessage();
        FreeMessageTables();
    }
};

TEST_P(RaisedMessagesTest, IsFoundInItsTableWithTheCallersButtons) {
    const RaisedMessage& m = GetParam();
    const QxMessageInsert place{CString("PLACE01"), CString("12")};
    QxMessage message;
    ASSERT_TRUE(LoadMessage(m.code, m.inserts ? &place : nullptr, m.inserts, message));
    EXPECT_EQ(message.module, FindMessageModule(m.table));
    EXPECT_EQ(message.record.kind, m.kind);
    EXPECT_EQ(message.record.insertCount, m.inserts);
    QxButtonRow row;
    ASSERT_TRUE(LoadButtonRow(message.module, message.record.buttonTableId, 1, row));
    std::vector<int> results;
    for (WORD caption : row.captionIds)
        results.push_back(MapButtonResult(message.module, caption));
    const std::vector<int> expected = m.kind == 3 ? std::vector<int>{5, 6} : std::vector<int>{1};
    EXPECT_EQ(results, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Questions, RaisedMessagesTest,
    testing::Values(RaisedMessage{0x0F80117E, 3, kProgramTable, 0},    // the automatic backup
                    RaisedMessage{0x0F80113A, 3, kProgramTable, 1},    // an earlier version's senders
                    RaisedMessage{0x04010649, 3, kLibraryTable, 0}));  // moving the home folder

INSTANTIATE_TEST_SUITE_P(
    Notices, RaisedMessagesTest,
    testing::Values(RaisedMessage{0x0F8010BE, 1, kProgramTable, 0}, RaisedMessage{0x0F8010C2, 1, kProgramTable, 0},
                    RaisedMessage{0x0F80113B, 1, kProgramTable, 0}, RaisedMessage{0x0F802581, 1, kProgramTable, 0},
                    RaisedMessage{0x0F8010AD, 1, kProgramTable, 0}, RaisedMessage{0x0F8010AE, 1, kProgramTable, 0},
                    RaisedMessage{0x0F801168, 4, kProgramTable, 0}, RaisedMessage{0x0F801167, 2, kProgramTable, 0},
                    RaisedMessage{0x0F8011F9, 4, kProgramTable, 0}, RaisedMessage{0x01010869, 1, kProgramTable, 0},
                    RaisedMessage{0x01011452, 1, kProgramTable, 0}, RaisedMessage{0x03000075, 1, kProgramTable, 0},
                    RaisedMessage{0x040102C2, 2, kLibraryTable, 0}, RaisedMessage{0x0401042E, 2, kLibraryTable, 0}));

}  // namespace
