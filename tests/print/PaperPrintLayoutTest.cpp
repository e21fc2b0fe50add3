// What the print dialog offers for each paper of the shipped dictionary:
// the card shown's name, the tack-seal start with its limit, the print
// order of four-up sheets and its values per side and direction.
#include "print/PaperPrintLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "PrintTestSupport.h"
#include "TestSupport.h"

namespace {

class PaperPrintLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        printtest::UseShippedPaperDictionary(dir.path());
    }
    pctest::TempDir dir;
};

TEST_F(PaperPrintLayoutTest, EachPaperKindOffersItsOwnChoices)
{
    struct Case {
        const char* name;
        int paper, side, columns, rows;
        const wchar_t* label;
        bool tackStart;
        int limit;
        bool printOrder;
    };
    const Case cases[] = {
        {"年賀はがき", 2, 0, 1, 1, L"表示しているはがき(&C)", false, 1, false},
        {"A4 ４面付はがき", 8, 0, 2, 2, L"表示している４面付はがき(&C)", true, 4, true},
        {"長形3号 envelope", 20, 0, 1, 1, L"表示している封筒(&C)", false, 1, false},
        {"label sheet 3 x 8", 33, 0, 3, 8, L"表示しているタックシール(&C)", true, 24, false},
        {"label sheet of 200 x 100 is capped", 33, 0, 200, 100, L"表示しているタックシール(&C)", true, 10000, false},
        {"commercial postcard", 9, 0, 1, 1, L"表示しているはがき(&C)", false, 1, false},
        {"back on A4", 40, 1, 1, 1, L"表示しているうら面(&C)", false, 1, false},
        {"back on a picture postcard", 135, 1, 1, 1, L"表示しているはがき(&C)", false, 1, false},
        {"back of a four-up sheet", 8, 1, 2, 2, L"表示している４面付はがき(&C)", true, 4, true},
        // One label to the sheet: nowhere else to start.
        {"back on an envelope", 21, 1, 1, 1, L"表示しているタックシール(&C)", false, 1, false},
        {"a user's own paper size", -1, 0, 1, 1, L"表示しているはがき(&C)", false, 1, false},
    };
    for (const Case& c : cases) {
        PcxDocumentData data{};
        data.paperId = c.paper;
        data.side = c.side;
        data.labelCounts[0] = c.columns;
        data.labelCounts[1] = c.rows;
        PaperPrintLayout layout;
        ASSERT_TRUE(ReadPaperPrintLayout(data, layout)) << c.name;
        EXPECT_EQ(layout.shownCardLabel, c.label) << c.name;
        EXPECT_EQ(layout.tackStart, c.tackStart) << c.name;
        if (c.tackStart) {
            EXPECT_EQ(layout.tackLimit, c.limit) << c.name;
        }
        EXPECT_EQ(layout.printOrder, c.printOrder) << c.name;
    }
    PcxDocumentData unknown{};
    unknown.paperId = 3000;
    PaperPrintLayout layout;
    EXPECT_FALSE(ReadPaperPrintLayout(unknown, layout));
}

TEST(PrintOrder, ValuesFollowTheSideAndTheDirection)
{
    struct Case {
        int side, direction, index;
        std::int16_t first, second;
    };
    const Case cases[] = {
        {0, 1, 0, 0, 0}, {0, 1, 1, 1, 0}, {0, 1, 2, 2, 1}, {0, 3, 1, 1, 1}, {0, 3, 2, 1, 0},
        {1, 2, 1, 1, 0}, {1, 2, 2, 1, 1}, {1, 3, 1, 2, 1}, {1, 3, 2, 1, 0}, {1, 3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto order = PrintOrderValues(c.side, c.direction, c.index);
        EXPECT_EQ(order[0], c.first) << c.side << "/" << c.direction << "/" << c.index;
        EXPECT_EQ(order[1], c.second) << c.side << "/" << c.direction << "/" << c.index;
    }
}

}  // namespace
