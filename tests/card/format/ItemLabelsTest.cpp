// The item labels of the addressee side: each label pair reads the current
// sender's list at its index, and a refresh writes them into the sender's
// frames without being an edit of the card.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AddresseeSideFixture.h"
#include "card/design/ItemLabels.h"
#include "card/format/AddresseeSideView.h"

using addresseetest::AddresseeSide;
using addresseetest::Utf8;

namespace {

constexpr int kSenderFrame = 3, kSenderPostalBoxes = 4;

// One label for the postal code, company and title whatever the variant;
// none outside the list or where the sender has no field.
TEST(ItemLabels, EachPairReadsTheLabelAtItsIndex) {
    addresseetest::TableSender sender;
    sender.fields = {{{2, 0}, L"株式会社ソフト表現"}, {{8, 0}, L"TEL"}, {{0, 0}, L"5100822"}};
    const struct {
        int group, variant;
        std::optional<std::wstring> label;
    } cases[] = {{2, 3, L"株式会社ソフト表現"}, {2, 0, L"株式会社ソフト表現"}, {8, 0, L"TEL"},
                 {0, 1, L"5100822"},             {8, 1, std::nullopt},         {5, 1, std::nullopt},
                 {9, 7, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(GetItemLabel(&sender, c.group, c.variant, true), c.label) << c.group << "," << c.variant;
    EXPECT_EQ(GetItemLabel(nullptr, 5, 0, true), std::nullopt);
}

// A sheet shown again takes the current sender into its own frames: a label
// that changed is laid out although no relayout is asked, one the sender no
// longer prints is emptied, and the card is not modified and gets no undo
// step.
TEST(ItemLabels, ARefreshShowsTheCurrentSenderWithoutAnEdit) {
    AddresseeSide side;
    side.sender.fields = {{{0, 0}, L"5100822"},
                          {{1, 0}, L"三重県四日市市芝田1丁目2番3号"},
                          {{5, 0}, L"𠮷田　三郎"},
                          {{7, 0}, L"059-354-0000"},
                          {{8, 0}, L"TEL"}};
    CAddresseeSideView view(*side.cards, &side.sender);
    // A card without sender frames is given none by a refresh.
    ASSERT_EQ(view.RefreshItemLabels(true, false), 0u);
    EXPECT_EQ(side.AreaOf(kSenderFrame), -1);
    EXPECT_EQ(side.AreaOf(kSenderPostalBoxes), -1);
    // The sender chosen: its frames are made.
    side.binding->OnUpdate(kHintSenderChanged, nullptr);
    ASSERT_GE(side.AreaOf(kSenderFrame), 0);
    // Family and given name are drawn apart, the blank between them not as a character.
    EXPECT_EQ(Utf8(side.Shown(kSenderFrame, 5, 0)), Utf8(u"𠮷田三郎"));
    EXPECT_EQ(side.ElementText(kSenderFrame, 8, 0), u"TEL");
    EXPECT_EQ(Utf8(side.Shown(kSenderPostalBoxes, 0, 0)), "5100822");

    PCX_SetEditFlag(side.Doc(), 0);
    const int undo = side.UndoCount();
    side.sender.fields[{5, 0}] = L"鈴木　花子";
    side.sender.fields.erase({7, 0});
    ASSERT_EQ(view.RefreshItemLabels(false, false), 0u);
    EXPECT_EQ(Utf8(side.Shown(kSenderFrame, 5, 0)), Utf8(u"鈴木花子")) << "laid out although no relayout was asked";
    EXPECT_EQ(side.ElementText(kSenderFrame, 7, 0), u"") << "the earlier sender's number does not stay";
    EXPECT_EQ(Utf8(side.Shown(kSenderFrame, 1, 0)), Utf8(u"三重県四日市市芝田一丁目二番三号"));
    EXPECT_EQ(PCX_GetEditFlag(side.Doc()), 0);
    EXPECT_EQ(side.UndoCount(), undo);
    EXPECT_TRUE(side.reported.empty());
}

}  // namespace
