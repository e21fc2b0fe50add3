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

struct RaisedMessage {
    DWORD code;
    WORD kind;               // 1 error, 2 warning, 3 question, 4 information
    const char* table;       // the table whose group holds the code
    int inserts;             // the inserts its text takes
};

void PrintTo(const RaisedMessage& m, std::ostream* os) { *os << std::hex << m.code; }

class RaisedMessagesTest : public testing::TestWithParam<RaisedMessage> {
protected:
    void SetUp() override {
        FreeMessageTables();
        ASSERT_EQ(AddMessageTable(TestFile("QNCDLGJ.TBL").c_str()), 0);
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
    EXPECT_EQ(message.module, FindMessageModule(m.code));
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(message.module, path, MAX_PATH);
    EXPECT_NE(std::string(path).find(m.table), std::string::npos) << path;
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
    testing::Values(RaisedMessage{0x0F80117E, 3, "PO_JEM", 0},    // the automatic backup
                    RaisedMessage{0x0F80113A, 3, "PO_JEM", 1},    // an earlier version's senders
                    RaisedMessage{0x04010649, 3, "QNCDLGJ", 0}));  // moving the home folder

INSTANTIATE_TEST_SUITE_P(
    Notices, RaisedMessagesTest,
    testing::Values(RaisedMessage{0x0F8010BE, 1, "PO_JEM", 0}, RaisedMessage{0x0F8010C2, 1, "PO_JEM", 0},
                    RaisedMessage{0x0F80113B, 1, "PO_JEM", 0}, RaisedMessage{0x0F802581, 1, "PO_JEM", 0},
                    RaisedMessage{0x0F8010AD, 1, "PO_JEM", 0}, RaisedMessage{0x0F8010AE, 1, "PO_JEM", 0},
                    RaisedMessage{0x0F801168, 4, "PO_JEM", 0}, RaisedMessage{0x0F801167, 2, "PO_JEM", 0},
                    RaisedMessage{0x0F8011F9, 4, "PO_JEM", 0}, RaisedMessage{0x01010869, 1, "PO_JEM", 0},
                    RaisedMessage{0x01011452, 1, "PO_JEM", 0}, RaisedMessage{0x03000075, 1, "PO_JEM", 0},
                    RaisedMessage{0x040102C2, 2, "QNCDLGJ", 0}, RaisedMessage{0x0401042E, 2, "QNCDLGJ", 0}));

}  // namespace
