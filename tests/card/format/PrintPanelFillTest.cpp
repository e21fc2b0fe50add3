// The addressee side while the print panel is shown: a record change fills
// the front and back documents chosen in the panel and leaves the card on
// screen alone; without the panel the card on screen is filled as always.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AddresseeSideFixture.h"
#include "card/format/AddresseeSideView.h"

using addresseetest::AddresseeSide;

namespace {

// Answers the view's questions from two public fields and records each side reported as filled, so
// a test can change the choice between hints and then check both which sides were filled and in
// what order.
class StandInPanel final : public IPrintPanelSheets {
public:
    // Switches two-sided printing, not the panel itself: IsPrintPanelActive answers true whatever
    // this holds. When it is false, both document queries answer -1 for either side.
    bool active = true;
    int chosen[2] = {0, 1};
    std::vector<int> filled;
    bool IsPrintPanelActive() const override { return true; }
    bool IsTwoSidedActive() const override { return active; }
    int GetPrintPanelSelection(int side) const override { return active ? chosen[side] : -1; }
    int ChosenDocument(int side) const override { return active ? chosen[side] : -1; }
    void SideFilled(int side) override { filled.push_back(side); }
};

class PrintPanelFill : public ::testing::Test {
protected:
    void SetUp() override {
        std::uint32_t code = 0;
        // Documents 0 and 1 are chosen in the panel; 2 is the card on screen.
        for (int i = 0; i < 2; ++i)
            ASSERT_GT(side.cards->OpenNewSheet(0, true, &code, false, true), 0) << std::hex << code;
        ASSERT_EQ(side.cards->GetCount(), 3);
        ASSERT_EQ(side.cards->GetActiveIndex(), 2);
        // Opening a sheet may leave its edit flag set, so the flags are cleared here. A flag found
        // set after a hint then comes from the filling.
        for (int i = 0; i < 3; ++i)
            PCX_SetEditFlag(side.cards->GetDoc(i), 0);
        record = side.AddRecord({{14, u"𠮷田　三郎"}, {16, u"様"}, {33, u"100-6590"},
                                 {34, u"東京都千代田区丸の内1-9-1"}, {35, u"グラントウキョウノースタワー"}});
        // Registered last, so the cards and the record are in place before the view can be led to
        // the panel.
        SetPrintPanelSheets(&panel);
    }
    // The registration is a plain pointer to a member of this fixture, so it must be withdrawn
    // before the fixture is destroyed.
    void TearDown() override { SetPrintPanelSheets(nullptr); }
    std::u16string Name(int index) const { return addresseetest::LaidOutText(side.cards->GetDoc(index), 2, 5, 0); }
    std::u16string Building(int index) const {
        return addresseetest::LaidOutText(side.cards->GetDoc(index), 1, 1, 1);
    }
    // Calls the view directly, with no message loop between. The defaults name no record and index
    // 0; for kHintPrintPanelSideChosen the index is the side to fill.
    void Tell(int hint, int recordId = -1, int index = 0) {
        CUpdateHint data;
        data.recordId = recordId;
        data.index = index;
        view.OnUpdate(hint, &data);
    }

    AddresseeSide side;
    // Built from the cards and the sender inside side, so side must stay declared above it:
    // members are constructed in the order of declaration.
    CAddresseeSideView view{*side.cards, &side.sender};
    StandInPanel panel;
    int record = 0;
};

TEST_F(PrintPanelFill, ARecordChangeFillsTheTwoChosenDocuments) {
    Tell(kHintRecordChanged, record);
    for (int index : {0, 1}) {
        EXPECT_NE(Name(index).find(u"𠮷田"), std::u16string::npos) << index << " " << addresseetest::Utf8(Name(index));
        EXPECT_EQ(Building(index), u"グラントウキョウノースタワー") << index;
        EXPECT_EQ(PCX_GetEditFlag(side.cards->GetDoc(index)), 0) << "filling is no edit";
    }
    EXPECT_TRUE(Name(2).empty()) << "the card on screen is left alone";
    EXPECT_EQ(panel.filled, (std::vector<int>{0, 1}));
}

TEST_F(PrintPanelFill, AChosenDocumentFillsOnlyItsSide) {
    Tell(kHintPrintPanelSideChosen, -1, 1);
    EXPECT_TRUE(Name(0).empty());
    EXPECT_NE(Name(1).find(u"𠮷田"), std::u16string::npos);
    EXPECT_EQ(panel.filled, (std::vector<int>{1}));
    // The sides are 0 and 1. Index 7 must be turned away before it is used as a side, so the list
    // keeps the one entry from the call above.
    Tell(kHintPrintPanelSideChosen, -1, 7);
    EXPECT_EQ(panel.filled.size(), 1u) << "another side value fills nothing";
}

TEST_F(PrintPanelFill, WithoutThePanelTheCardOnScreenIsFilled) {
    panel.active = false;
    Tell(kHintPrintPanelChanged);
    Tell(kHintPrintPanelSideChosen, -1, 0);
    EXPECT_TRUE(panel.filled.empty()) << "the panel's hints do nothing while it prints one side";
    Tell(kHintRecordChanged, record);
    EXPECT_TRUE(Name(0).empty());
    EXPECT_TRUE(Name(1).empty());
    EXPECT_NE(Name(2).find(u"𠮷田"), std::u16string::npos);
}

TEST_F(PrintPanelFill, ADocumentNotChosenIsSkipped) {
    // Side 1 now has no document while two-sided printing stays on, so side 0 must still be filled
    // and side 1 must not be reported.
    panel.chosen[1] = -1;
    Tell(kHintPrintPanelChanged);
    EXPECT_NE(Name(0).find(u"𠮷田"), std::u16string::npos);
    EXPECT_TRUE(Name(1).empty());
    EXPECT_EQ(panel.filled, (std::vector<int>{0}));
}

}  // namespace
