// The addressee layout dialog on a card filled from a record: its pages
// change the frames and the card follows at once with preview, Cancel puts
// the frames back, OK keeps the layout for new frames.
#include <windows.h>

#include <gtest/gtest.h>

#include "AddresseeSideFixture.h"
#include "addressbook/Adl.h"
#include "card/format/AddresseeLayoutDialog.h"

using addresseetest::AddresseeSide;
using addresseetest::Utf8;

namespace {

void Click(HWND window, int id) {
    ::CheckDlgButton(window, id, ::IsDlgButtonChecked(window, id) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(window, id)));
}

void Choose(HWND page, int list, int position) {
    ::SendDlgItemMessageW(page, list, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
    ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(page, list)));
}

class AddresseeLayout : public ::testing::Test {
protected:
    void SetUp() override {
        // The book's honorific list, which the honorific fields offer.
        CSprData honorifics;
        int n = 0;
        for (const char16_t* h : {u"様", u"殿", u"御中", u"先生"})
            honorifics.At(++n).SetText(h);
        ASSERT_EQ(ADL_SetListArray(3, 1, honorifics), 0);
        record = side.AddRecord({{14, u"西村　誠"}, {16, u"様"}, {18, u"由美"}, {19, u"様"}, {46, u"西村工務店"},
                                 {49, u"600-8216"}, {50, u"京都府京都市下京区東塩小路町721-1"}},
                                12);
        side.Fill(record);
    }
    std::function<void()> Refill() {
        return [this] { side.binding->FillFromRecord(-1, true, -1); };
    }
    int NameArea() const { return side.AreaOf(2); }
    AddresseeSide side;
    int record = 0;
};

TEST_F(AddresseeLayout, JointNamesAtACompanyFollowTheBoxAndCancelPutsThemBack) {
    ASSERT_EQ(Utf8(side.Shown(2, 5, 1)), "");
    {
        CAddresseeLayoutDialog dialog(side.Doc(), Refill());
        ASSERT_TRUE(dialog.Create(nullptr));
        HWND work = dialog.Page(1).Window();
        // The honorific lists offer the address book's honorifics.
        EXPECT_EQ(::SendDlgItemMessageW(work, CAddresseeWorkPage::kHonorifics[0], CB_GETCOUNT, 0, 0), 4);
        wchar_t company[16] = {};
        ::GetDlgItemTextW(work, CAddresseeWorkPage::kHonorifics[0], company, 16);
        EXPECT_EQ(std::wstring(company), L"御中");
        Click(work, CAddresseeWorkPage::kJointNames);
        EXPECT_EQ(Utf8(side.Shown(2, 5, 1)), Utf8(u"由美")) << "the card did not follow";
        EXPECT_EQ(PCX_GetDocumentData(side.Doc())->jointNamesWithCompany, 1);
        ::SendMessageW(dialog.Window(), WM_COMMAND, IDCANCEL, 0);
        EXPECT_EQ(dialog.Result(), IDCANCEL);
    }
    EXPECT_EQ(Utf8(side.Shown(2, 5, 1)), "");
    EXPECT_EQ(PCX_GetDocumentData(side.Doc())->jointNamesWithCompany, 0);
}

TEST_F(AddresseeLayout, BasicPageWritesTheFramesFields) {
    PcxAreaRecord* address = PCX_GetAreaData(side.Doc(), side.AreaOf(1));
    address->prefectureFlags = 0x20 | 0x06;
    CAddresseeLayoutDialog dialog(side.Doc(), Refill());
    ASSERT_TRUE(dialog.Create(nullptr));
    HWND basic = dialog.Page(0).Window();
    EXPECT_EQ(::SendDlgItemMessageW(basic, CAddresseeBasicPage::kPrefecture, CB_GETCURSEL, 0, 0), 3);
    Choose(basic, CAddresseeBasicPage::kPrefecture, 2);  // 必ず省略
    EXPECT_EQ(PCX_GetAreaData(side.Doc(), side.AreaOf(1))->prefectureFlags, 0x10 | 0x06);
    EXPECT_EQ(Utf8(side.Shown(1, 1, 0)), Utf8(u"京都市下京区東塩小路町七二一ー一"));
    Click(basic, CAddresseeBasicPage::kAlign[2]);
    EXPECT_EQ(PCX_GetAreaData(side.Doc(), NameArea())->jointAlign, 2);
    Click(basic, CAddresseeBasicPage::kLongHonorific);
    EXPECT_EQ(PCX_GetAreaData(side.Doc(), NameArea())->longHonorific, -1);
    ::SendMessageW(dialog.Window(), WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dialog.Result(), IDOK);
    EXPECT_EQ(PCX_GetAreaData(side.Doc(), NameArea())->jointAlign, 2);
    EXPECT_GT(side.UndoCount(), 0) << "a layout change is an edit (the command groups it)";
}

TEST_F(AddresseeLayout, WithoutPreviewOkAppliesOnceAndNewFramesTakeTheLayout) {
    {
        CAddresseeLayoutDialog dialog(side.Doc(), Refill());
        ASSERT_TRUE(dialog.Create(nullptr));
        Click(dialog.Window(), CFormatDialog::kPreview);
        Click(dialog.Page(0).Window(), CAddresseeBasicPage::kAlign[3]);
        EXPECT_EQ(PCX_GetAreaData(side.Doc(), NameArea())->jointAlign, 0) << "changed without preview";
        ::SendMessageW(dialog.Window(), WM_COMMAND, IDOK, 0);
    }
    EXPECT_EQ(PCX_GetAreaData(side.Doc(), NameArea())->jointAlign, 3);
    // The next card starts with it: its frames read the kept profile.
    std::uint32_t code = 0;
    ASSERT_GT(side.cards->OpenNewSheet(0, true, &code, false, true), 0);
    side.Fill(side.AddRecord({{14, u"大野　聡"}, {16, u"様"}}));
    EXPECT_EQ(PCX_GetAreaData(side.Doc(), NameArea())->jointAlign, 3);
}

// Without anybody named, the company takes the honorific the work page sets.
TEST_F(AddresseeLayout, CompanyHonorificFollowsTheWorkPage) {
    const int company = side.AddRecord({{46, u"株式会社テスト商事"}, {49, u"105-0011"}, {50, u"東京都港区芝公園4-2-8"}}, 12);
    side.Fill(company);
    ASSERT_EQ(Utf8(side.Shown(2, 6, 0)), Utf8(u"御中"));
    CAddresseeLayoutDialog dialog(side.Doc(), Refill());
    ASSERT_TRUE(dialog.Create(nullptr));
    Choose(dialog.Page(1).Window(), CAddresseeWorkPage::kHonorifics[0], 1);  // 殿
    EXPECT_EQ(Utf8(side.Shown(2, 6, 0)), Utf8(u"殿"));
    ::SendMessageW(dialog.Window(), WM_COMMAND, IDOK, 0);
    EXPECT_EQ(CAddresseeLayoutProfile().honorifics[0], L"殿");
}

TEST(AddresseeLayoutDialog, HorizontalFramesAndCardsWithoutFrames) {
    AddresseeSide side;
    {
        CAddresseeLayoutDialog dialog(side.Doc(), nullptr);
        dialog.Create(nullptr);
        EXPECT_EQ(dialog.Result(), CFormatDialog::kPendingError);
        EXPECT_EQ(dialog.PendingError(), CAddresseeLayoutDialog::kNoFrame);
    }
    side.Fill(side.AddRecord({{14, u"横山　光"}, {16, u"様"}}));
    PCX_GetAreaData(side.Doc(), side.AreaOf(2))->writingDirection = 2;
    CAddresseeLayoutDialog dialog(side.Doc(), nullptr);
    ASSERT_TRUE(dialog.Create(nullptr));
    wchar_t caption[16] = {};
    ::GetDlgItemTextW(dialog.Page(0).Window(), CAddresseeBasicPage::kAlign[0], caption, 16);
    EXPECT_EQ(std::wstring(caption), L"左(&T)");
}

}  // namespace
