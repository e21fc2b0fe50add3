// The sender layout dialog on a card whose sender frame is filled: its
// pages change the frame with preview, Cancel puts it back, OK keeps the
// layout for new sender frames.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AddresseeSideFixture.h"
#include "card/format/SenderLayoutDialog.h"

using addresseetest::AddresseeSide;

namespace {

// Works the dialog's pages through the messages their controls would send, and checks the frame
// record in the document, which changes as soon as a control is used.
class SenderLayout : public ::testing::Test {
protected:
    void SetUp() override {
        side.sender.fields = {{{0, 0}, L"514-0006"},
                              {{1, 0}, L"三重県津市広明町13番地"},
                              {{5, 0}, L"髙橋　𠮷男"},
                              {{7, 0}, L"059-224-3111"}};
        // The fields alone change nothing on the card; this refresh carries them into the
        // document. The assertion after it makes sure the sender frame exists before a test uses
        // Frame.
        side.binding->RefreshItemLabels(true);
        ASSERT_GE(side.AreaOf(3), 0);
    }
    // Looks the record up on each call, so a check sees what the document holds at that moment. It
    // relies on SetUp having found the area.
    PcxAreaRecord& Frame() const { return *PCX_GetAreaData(side.Doc(), side.AreaOf(3)); }
    void Open() {
        // What the frame holds now is what Cancel brings back, so a test that needs certain
        // starting values sets them before calling this.
        dialog = std::make_unique<CSenderLayoutDialog>(side.Doc());
        ASSERT_TRUE(dialog->Create(nullptr));
    }
    HWND Page(int index) { return dialog->Page(index).Window(); }
    static void Send(HWND page, int id, int code) {
        ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(::GetDlgItem(page, id)));
    }
    // CB_SETCURSEL sends no notification, so the one a user's choice would cause follows by hand.
    // The position is that in the list, which need not be the value stored in the frame.
    static void Choose(HWND page, int list, int position) {
        ::SendDlgItemMessageW(page, list, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
        Send(page, list, CBN_SELCHANGE);
    }
    // CheckDlgButton changes the mark without a click, so the page is told separately; it reads
    // the new state when BN_CLICKED arrives.
    static void Tick(HWND page, int id, bool on) {
        ::CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED);
        Send(page, id, BN_CLICKED);
    }
    static std::wstring Text(HWND page, int id) {
        wchar_t text[64] = {};
        ::GetDlgItemTextW(page, id, text, 64);
        return text;
    }
    AddresseeSide side;
    std::unique_ptr<CSenderLayoutDialog> dialog;
};

// Names one to a line take no separator; the others take "・".
TEST_F(SenderLayout, TheSeparatorFollowsTheArrangement) {
    Open();
    HWND basic = Page(0);
    Choose(basic, CSenderBasicPage::kArrangement, 0);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(basic, CSenderBasicPage::kSeparator)));
    Choose(basic, CSenderBasicPage::kArrangement, 4);  // 2 / 3人
    // List position 4 is stored as arrangement 3: positions and stored values are not the same
    // numbers.
    EXPECT_EQ(Frame().arrangement, 3);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(basic, CSenderBasicPage::kSeparator)));
    Tick(basic, CSenderBasicPage::kSeparator, true);
    EXPECT_EQ(Frame().jointSeparator, CSenderBasicPage::kSeparatorChar);
    ::SendMessageW(dialog->Window(), WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dialog->Result(), IDOK);
    // Made after OK, so it loads what the dialog has just kept.
    const CSenderLayoutProfile kept;
    EXPECT_EQ(kept.layout.arrangement, 3) << "new sender frames take what OK kept";
    EXPECT_EQ(kept.layout.jointSeparator, CSenderBasicPage::kSeparatorChar);
}

// Three presses of up bring 連絡先 to the top; the gap labels follow the order.
TEST_F(SenderLayout, TheOrderListMovesAnItemAndTheGapsFollowIt) {
    Open();
    HWND order = Page(1);
    ::SendDlgItemMessageW(order, CSenderOrderPage::kOrder, LB_SETCURSEL, 3, 0);
    Send(order, CSenderOrderPage::kOrder, LBN_SELCHANGE);
    for (int i = 0; i < 3; ++i)
        Send(order, CSenderOrderPage::kUp, BN_CLICKED);
    // Item 3 moves up one place at a time: 0 1 2 3 becomes 0 1 3 2, then 0 3 1 2, then 3 0 1 2.
    // The selection moves with it, so at the top up is disabled.
    const std::int32_t want[4] = {3, 0, 1, 2};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Frame().itemOrder[i], want[i]) << i;
    EXPECT_EQ(::SendDlgItemMessageW(order, CSenderOrderPage::kOrder, LB_GETCURSEL, 0, 0), 0);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(order, CSenderOrderPage::kUp)));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(order, CSenderOrderPage::kDown)));
    HWND widthGap = dialog->TunePage().SubPage(1).Window();
    // The order was changed on another page, so this one is refreshed before its labels are read.
    dialog->TunePage().SubPage(1).Refresh();
    EXPECT_EQ(Text(widthGap, CSenderWidthGapPage::kGapLabels[0]), L"連絡先 ⇔ 住所");
    EXPECT_EQ(Text(widthGap, CSenderWidthGapPage::kGapLabels[2]), L"会社名・部署名 ⇔ 役職名・氏名");
    // The first gap steps the gap after 連絡先, the item now first.
    const std::int32_t gap = Frame().itemLayout[3][3];
    Send(widthGap, CSenderWidthGapPage::kGapUp[0], BN_CLICKED);
    ::SendMessageW(dialog->Window(), WM_COMMAND, IDOK, 0);
    EXPECT_EQ(Frame().itemLayout[3][3], gap + 1310);
}

TEST_F(SenderLayout, RemarkAndTitleAndContactAlignment) {
    // Set before Open, so that 0 is the value Cancel has to restore.
    Frame().remarkPosition = 0;
    Open();
    HWND widthGap = dialog->TunePage().SubPage(1).Window();
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(widthGap, CSenderWidthGapPage::kRemarkGapUp)))
        << "the remark is not on the name's line";
    HWND order = Page(1);
    Tick(order, CSenderOrderPage::kRemarkOnNameLine, true);
    Tick(order, CSenderOrderPage::kRemarkNextLine, false);
    EXPECT_EQ(Frame().remarkPosition, 3);
    dialog->TunePage().SubPage(1).Refresh();
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(widthGap, CSenderWidthGapPage::kRemarkGapUp)));
    Choose(order, CSenderOrderPage::kContactHeading, 2);
    EXPECT_EQ(Frame().contactHeading, -1);

    HWND start = Page(2);
    Tick(start, CSenderStartPage::kHeadingShown, false);
    Choose(start, CSenderStartPage::kContactAlign, 1);  // 中央揃え
    // Two values share this field: the heading's alignment in the upper 16 bits and the contact's
    // in the lower. List position 1 is stored as 2, and a hidden heading puts kNoHeading in the
    // upper half.
    EXPECT_EQ(Frame().contactAlign, (CSenderStartPage::kNoHeading << 16) | 2);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(start, CSenderStartPage::kHeadingAlign)));
    Tick(start, CSenderStartPage::kHeadingShown, true);
    Choose(start, CSenderStartPage::kHeadingAlign, 2);  // 右揃え
    // Position 2 of the heading list is stored as 1 in the upper half; the lower half keeps its 2.
    EXPECT_EQ(Frame().contactAlign, (1 << 16) | 2);
    ::SendMessageW(dialog->Window(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(Frame().remarkPosition, 0) << "Cancel puts the frame back";
    EXPECT_EQ(Frame().contactAlign, 0);
}

// Lining the starts up acts on all four items at once.
TEST_F(SenderLayout, CentringUsesTheFreeRoomOfEachItem) {
    // Gives each item the same length, so that one expected start holds for all four.
    for (auto& entry : Frame().itemLayout)
        entry[2] = 3276;
    Open();
    HWND startLength = dialog->TunePage().SubPage(0).Window();
    Send(startLength, CSenderStartLengthPage::kCentre, BN_CLICKED);
    // The free room is 32767 - 3276 = 29491, and half of it, rounded down, is 14745.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Frame().itemLayout[i][0], 14745) << i;
    Send(startLength, CSenderStartLengthPage::kAlignEnd, BN_CLICKED);
    EXPECT_EQ(Frame().itemLayout[3][0], 32767 - 3276);
    // At 29491 the item already ends at 32767, so its start cannot be moved further.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(startLength, CSenderStartLengthPage::kStartUp[3])));
}

TEST(SenderLayoutDialog, ACardWithoutASenderFrameEndsWithThePendingError) {
    // No sender fields are set here, so the card has no sender frame. The outcome is read from
    // Result and PendingError rather than from what Create returns.
    AddresseeSide side;
    CSenderLayoutDialog dialog(side.Doc());
    dialog.Create(nullptr);
    EXPECT_EQ(dialog.Result(), CFormatDialog::kPendingError);
    EXPECT_EQ(dialog.PendingError(), CSenderLayoutDialog::kNoFrame);
}

}  // namespace
