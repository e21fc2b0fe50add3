// The frame arrangement window on a card of the tests' own: the buttons that
// apply to the selection, the reference codes its radios stand for, a press
// lining the selected frames up against the paper or the frame selected last,
// the z-order presses running the menu's commands, and the reference and place
// kept for the next opening.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LayoutFixtures.h"
#include "SettingsTestRoot.h"
#include "card/FrameArrangeDialog.h"
#include "commands/CommandIds.h"

namespace {

TEST(FrameArrangeCodes, RadiosAndZOrderButtons) {
    const std::pair<int, int> references[] = {{0, 1}, {1, 0}, {2, 2}, {-1, -1}, {3, -1}};
    for (auto [radio, code] : references)
        EXPECT_EQ(CFrameArrangeDialog::ReferenceOfRadio(radio), code) << radio;
    const std::pair<int, UINT> orders[] = {
        {CFrameArrangeDialog::kToTop, ID_枠最上へ},          {CFrameArrangeDialog::kToBottom, ID_枠最下へ},
        {CFrameArrangeDialog::kUpOne, ID_枠を1つ前面へ},     {CFrameArrangeDialog::kDownOne, ID_枠を1つ背面へ},
        {CFrameArrangeDialog::kAboveBackground, ID_枠を背景の前へ},
        {CFrameArrangeDialog::kBelowBackground, ID_枠を背景の背面へ},
        {CFrameArrangeDialog::kLeft, 0u}};
    for (auto [button, command] : orders)
        EXPECT_EQ(CFrameArrangeDialog::ZOrderCommand(button), command) << button;
}

// Two text frames of a greeting, 謹賀新年 and 本年もよろしく, and the card's others.
class FrameArrange : public ::testing::Test {
protected:
    void SetUp() override {
        greeting = card.AddArea(6, {1500, 1000, 6501, 3000});
        wish = card.AddArea(6, {2000, 4000, 9000, 5000});
        PCX_ReleaseSelect(card.doc);
    }
    void Open() {
        dialog = std::make_unique<CFrameArrangeDialog>([this] { return card.doc; },
                                                       [this](UINT command) { commands.push_back(command); });
        ASSERT_NE(dialog->Create(nullptr), nullptr);
    }
    HWND Item(int id) const { return ::GetDlgItem(dialog->Window(), id); }
    bool Enabled(int id) const { return ::IsWindowEnabled(Item(id)) != FALSE; }
    void Press(int id) const {
        ::SendMessageW(dialog->Window(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
    }
    void Pick(int radio) const {
        ::CheckRadioButton(dialog->Window(), CFrameArrangeDialog::kPaperReference, CFrameArrangeDialog::kFrameReference,
                           radio);
        Press(radio);
    }
    void Select(int area) {
        PCX_SelectArea(card.doc, area, 1);
        if (dialog)
            dialog->OnSelectionChanged();
    }
    const PcxRect& Rect(int area) const { return PCX_GetAreaData(card.doc, area)->rect; }
    SettingsTestRoot settings;
    pcxtest::CardFixture card;
    int greeting = -1, wish = -1;
    std::vector<UINT> commands;
    std::unique_ptr<CFrameArrangeDialog> dialog;
};

TEST_F(FrameArrange, NothingSelectedLeavesEveryButtonOff) {
    Open();
    EXPECT_EQ(::IsDlgButtonChecked(dialog->Window(), CFrameArrangeDialog::kPaperReference), BST_CHECKED)
        << "the first opening measures against the paper";
    for (int id : {CFrameArrangeDialog::kLeft, CFrameArrangeDialog::kMiddle, CFrameArrangeDialog::kWidth,
                   CFrameArrangeDialog::kToTop, CFrameArrangeDialog::kBelowBackground,
                   CFrameArrangeDialog::kPaperReference, CFrameArrangeDialog::kFrameReference})
        EXPECT_FALSE(Enabled(id)) << id;
    Select(greeting);
    EXPECT_TRUE(Enabled(CFrameArrangeDialog::kLeft));
    EXPECT_TRUE(Enabled(CFrameArrangeDialog::kBoth));
    EXPECT_TRUE(Enabled(CFrameArrangeDialog::kPrintableReference));
    EXPECT_FALSE(Enabled(CFrameArrangeDialog::kFrameReference)) << "one frame";
    Select(wish);
    EXPECT_TRUE(Enabled(CFrameArrangeDialog::kFrameReference));
}

TEST_F(FrameArrange, ThePressLinesTheFramesUpAgainstItsReference) {
    Select(greeting);
    Select(wish);
    Open();
    // Against the paper: both right edges on the card's.
    const PcxRect paper = PCX_GetDocumentData(card.doc)->paperRect;
    Press(CFrameArrangeDialog::kRight);
    EXPECT_EQ(Rect(greeting).right, paper.right);
    EXPECT_EQ(Rect(wish).right, paper.right);
    EXPECT_EQ(Rect(greeting).right - Rect(greeting).left, 5001) << "size kept";
    // Against the printable area: the card's margins of 3 and 5 mm.
    PCX_GetDocumentData(card.doc)->paperMargins = {300, 500, 400, 600};
    Pick(CFrameArrangeDialog::kPrintableReference);
    Press(CFrameArrangeDialog::kLeft);
    EXPECT_EQ(Rect(greeting).left, 300);
    Press(CFrameArrangeDialog::kBottom);
    EXPECT_EQ(Rect(wish).bottom, paper.bottom - 600);
    // Against the frame selected last (謹賀新年 is the wish's reference).
    PCX_ReleaseSelect(card.doc);
    Select(wish);
    Select(greeting);
    Pick(CFrameArrangeDialog::kFrameReference);
    const PcxRect reference = Rect(greeting);
    Press(CFrameArrangeDialog::kTop);
    EXPECT_EQ(Rect(greeting).top, reference.top) << "the reference stays";
    EXPECT_EQ(Rect(wish).top, reference.top);
    // The width of the reference.
    Press(CFrameArrangeDialog::kWidth);
    EXPECT_EQ(Rect(wish).right - Rect(wish).left, reference.right - reference.left);
    EXPECT_EQ(Rect(wish).bottom - Rect(wish).top, 1000) << "text keeps its height";
    // A single frame takes the last-frame reference away: back to the paper.
    PCX_ReleaseSelect(card.doc);
    Select(wish);
    EXPECT_EQ(::IsDlgButtonChecked(dialog->Window(), CFrameArrangeDialog::kPaperReference), BST_CHECKED);
}

TEST_F(FrameArrange, ZOrderPressesRunTheMenusCommands) {
    Select(greeting);
    Open();
    for (int id : {CFrameArrangeDialog::kToTop, CFrameArrangeDialog::kDownOne, CFrameArrangeDialog::kBelowBackground})
        Press(id);
    EXPECT_EQ(commands, (std::vector<UINT>{ID_枠最上へ, ID_枠を1つ背面へ, ID_枠を背景の背面へ}));
}

TEST_F(FrameArrange, TheReferenceAndPlaceAreKeptForTheNextOpening) {
    Select(greeting);
    Open();
    Pick(CFrameArrangeDialog::kPrintableReference);
    ::SetWindowPos(dialog->Window(), nullptr, 40, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dialog->Close();
    const CFrameArrangeProfile kept;
    EXPECT_EQ(kept.reference, 1);
    EXPECT_EQ(kept.left, 40);
    EXPECT_EQ(kept.top, 60);
    EXPECT_GT(kept.bottom, kept.top);
    Open();
    EXPECT_EQ(::IsDlgButtonChecked(dialog->Window(), CFrameArrangeDialog::kPrintableReference), BST_CHECKED);
    RECT rc{};
    ::GetWindowRect(dialog->Window(), &rc);
    EXPECT_EQ(rc.left, 40);
    EXPECT_EQ(rc.top, 60);
}

}  // namespace
