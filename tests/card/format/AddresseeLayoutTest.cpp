// The addressee layout dialog on a card filled from a record: its pages
// change the frames and the card follows at once with preview (the step
// pages once after the last press), Cancel puts the frames back, OK keeps
// the layout for new frames.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>

#include "AddresseeSideFixture.h"
#include "addressbook/Adl.h"
#include "WindowTestKit.h"
#include "card/format/AddresseeLayoutDialog.h"
#include "card/format/AddresseeSideView.h"
#include "commands/CommandIds.h"
#include "card/format/LayoutSteps.h"
#include "card/format/PrefectureOmissionDialog.h"

using addresseetest::AddresseeSide;
using addresseetest::Utf8;

namespace {

using addresseetest::Click;
using addresseetest::Choose;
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

// The step arithmetic of the layout pages, with the limits each value keeps.
TEST(LayoutSteps, EachStepKeepsItsRangeAndTheLine) {
    using layoutstep::Kind;
    struct Case {
        Kind kind;
        bool up;
        std::int32_t value, partner;
        std::int32_t wantValue, wantPartner;
    };
    const Case cases[] = {
        {Kind::Start, true, 29000, 5000, 29421, 3346},    // the length gives way to the start
        {Kind::Start, true, 29300, 3000, 29490, 3000},    // the last start; the length still fits
        {Kind::Start, false, 300, 20000, 0, 20000},
        {Kind::Length, true, 32500, 400, 32767, 0},       // the whole line forces the start to 0
        {Kind::Length, true, 20000, 9000, 20468, 9000},
        {Kind::Length, false, 3500, 100, 3276, 100},
        {Kind::Ratio, true, 64000, 0, 65534, 0},
        {Kind::Ratio, false, 9000, 0, 8191, 0},
        {Kind::Gap, false, 1000, 0, 0, 0},
        {Kind::Gap, true, 65000, 0, 65534, 0},
        {Kind::Gap, true, 6553, 0, 7863, 0},
    };
    for (const Case& c : cases) {
        std::int32_t value = c.value, partner = c.partner;
        layoutstep::Step(c.kind, c.up, value, &partner);
        EXPECT_EQ(value, c.wantValue) << static_cast<int>(c.kind) << " from " << c.value;
        EXPECT_EQ(partner, c.wantPartner) << static_cast<int>(c.kind) << " from " << c.value;
    }
    struct Limit {
        Kind kind;
        bool up;
        std::int32_t value;
        bool can;
    };
    const Limit limits[] = {{Kind::Start, true, 29490, false}, {Kind::Start, true, 29489, true},
                            {Kind::Start, false, 0, false},    {Kind::Length, false, 3276, false},
                            {Kind::Length, true, 32767, false}, {Kind::Ratio, false, 8191, false},
                            {Kind::Ratio, true, 65534, false},  {Kind::Gap, false, 0, false},
                            {Kind::Gap, true, 65534, false},    {Kind::Gap, false, 1, true}};
    for (const Limit& l : limits)
        EXPECT_EQ(layoutstep::CanStep(l.kind, l.up, l.value), l.can) << static_cast<int>(l.kind) << " " << l.value;
}

// A card for 髙橋 𠮷男 in 三重県津市広明町, and the layout dialog on its
// レイアウト調整 and 項目の位置 pages.
class AddresseeTune : public ::testing::Test {
protected:
    void SetUp() override {
        side.Fill(side.AddRecord({{14, u"髙橋　𠮷男"}, {16, u"様"}, {33, u"514-0006"},
                                  {34, u"三重県津市広明町13番地"}, {35, u"津中央ビル2F"}}));
        ASSERT_EQ(Utf8(side.Shown(1, 1, 0)), Utf8(u"三重県津市広明町十三番地"));
    }
    void Open() {
        dialog = std::make_unique<CAddresseeLayoutDialog>(side.Doc(), nullptr);
        ASSERT_TRUE(dialog->Create(nullptr));
    }
    void ShowTab(int index) {
        HWND tab = ::GetDlgItem(dialog->Window(), CAddresseeLayoutDialog::kTab);
        ::SendMessageW(tab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
        NMHDR notice{tab, static_cast<UINT_PTR>(CAddresseeLayoutDialog::kTab), static_cast<UINT>(TCN_SELCHANGE)};
        ::SendMessageW(dialog->Window(), WM_NOTIFY, notice.idFrom, reinterpret_cast<LPARAM>(&notice));
        ASSERT_EQ(dialog->ShownPage(), index);
    }
    HWND StartLength() { return dialog->TunePage().SubPage(0).Window(); }
    void Press(HWND page, int id, int times = 1) {
        for (int i = 0; i < times; ++i)
            ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(page, id)));
    }
    // A radio button of a group chosen as a click would.
    void ChooseRadio(HWND page, const int (&group)[3], int index) {
        for (int i = 0; i < 3; ++i)
            ::CheckDlgButton(page, group[i], i == index ? BST_CHECKED : BST_UNCHECKED);
        Press(page, group[index]);
    }
    static bool Shown(HWND window) { return (::GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0; }
    const PcxAreaRecord& Address() const { return *PCX_GetAreaData(side.Doc(), side.AreaOf(1)); }
    const PcxAreaRecord& Name() const { return *PCX_GetAreaData(side.Doc(), side.AreaOf(2)); }
    // Where the address's first line begins along the frame (vertical text: its top).
    std::int32_t AddressTop() const {
        const auto runs = side.Runs(1, 1, 0);
        return runs.empty() ? -1 : runs.front()->Bounds().top;
    }
    AddresseeSide side;
    std::unique_ptr<CAddresseeLayoutDialog> dialog;
};

TEST_F(AddresseeTune, PressesOnTheStartShowOnceAfterTheLastAndMoveTheAddress) {
    const std::int32_t start = Address().itemLayout[0][0];
    const std::int32_t top = AddressTop();
    ASSERT_GE(top, 0);
    Open();
    ShowTab(3);
    Press(StartLength(), CAddresseeStartLengthPage::kStartUp[0], 10);
    EXPECT_EQ(Address().itemLayout[0][0], start) << "laid out before the presses ended";
    EXPECT_TRUE(dialog->TunePage().PreviewPending());
    ASSERT_TRUE(pctest::PumpUntil([&] { return Address().itemLayout[0][0] != start; }, 3000));
    EXPECT_EQ(Address().itemLayout[0][0], start + 10 * layoutstep::kStartStep);
    EXPECT_LE(Address().itemLayout[0][0] + Address().itemLayout[0][2], layoutstep::kWhole);
    EXPECT_GT(AddressTop(), top) << "the address did not move down its frame";
    EXPECT_EQ(Utf8(side.Shown(1, 1, 0)), Utf8(u"三重県津市広明町十三番地"));
    EXPECT_EQ(Utf8(side.Shown(2, 5, 0)).find(Utf8(u"𠮷男")) != std::string::npos, true) << Utf8(side.Shown(2, 5, 0));

    ::SendMessageW(dialog->Window(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(Address().itemLayout[0][0], start);
    EXPECT_EQ(AddressTop(), top);
}

// The last press before OK has had no preview yet: OK still puts it on the card.
TEST_F(AddresseeTune, OkRightAfterAPressKeepsThePress) {
    const std::int32_t length = Name().itemLayout[2][2];
    Open();
    ShowTab(3);
    Press(StartLength(), CAddresseeStartLengthPage::kLengthDown[2]);
    ::SendMessageW(dialog->Window(), WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dialog->Result(), IDOK);
    EXPECT_EQ(Name().itemLayout[2][2], length - layoutstep::kLengthStep);
    EXPECT_EQ(CAddresseeLayoutProfile().layout.itemLayout[2][2], length - layoutstep::kLengthStep)
        << "new frames take what OK kept";
}

TEST_F(AddresseeTune, WithoutPreviewNothingMovesUntilOk) {
    const std::int32_t gap = Name().nameGap;
    Open();
    ::CheckDlgButton(dialog->Window(), CFormatDialog::kPreview, BST_UNCHECKED);
    ::SendMessageW(dialog->Window(), WM_COMMAND, MAKEWPARAM(CFormatDialog::kPreview, BN_CLICKED), 0);
    ShowTab(3);
    ::CheckRadioButton(dialog->TunePage().Window(), CAddresseeTunePage::kStartLength, CAddresseeTunePage::kWidthGap,
                       CAddresseeTunePage::kWidthGap);
    Press(dialog->TunePage().Window(), CAddresseeTunePage::kWidthGap);
    ASSERT_EQ(dialog->TunePage().ShownSubPage(), 1);
    HWND widthGap = dialog->TunePage().SubPage(1).Window();
    EXPECT_TRUE(Shown(widthGap));
    EXPECT_FALSE(Shown(StartLength()));
    Press(widthGap, CAddresseeWidthGapPage::kNameGapUp, 2);
    pctest::PumpFor(800);
    EXPECT_EQ(Name().nameGap, gap);
    ::SendMessageW(dialog->Window(), WM_COMMAND, IDOK, 0);
    EXPECT_EQ(Name().nameGap, gap + 2 * layoutstep::kGapStep);
}

// Buttons grey out at their limits; 初期化 goes back to the kept initial values.
TEST_F(AddresseeTune, ButtonsStopAtTheLimitsAndInitialiseRestores) {
    Open();
    ShowTab(3);
    HWND page = StartLength();
    Press(page, CAddresseeStartLengthPage::kStartUp[1], 80);
    EXPECT_EQ(dialog->TunePage().SubPage(0).Window(), page);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, CAddresseeStartLengthPage::kStartUp[1])));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page, CAddresseeStartLengthPage::kStartDown[1])));
    Press(dialog->TunePage().Window(), CAddresseeTunePage::kInitialise);
    const CAddresseeLayoutProfile kept;
    EXPECT_EQ(Name().itemLayout[1][0], kept.initialItemLayout[1][0]) << "初期化 is previewed at once";
    EXPECT_EQ(Name().itemLayout[1][2], kept.initialItemLayout[1][2]);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page, CAddresseeStartLengthPage::kStartUp[1])));
}

TEST_F(AddresseeTune, ItemPositionPageWritesBothFieldsOfAGroup) {
    Open();
    ShowTab(2);
    HWND page = dialog->Page(2).Window();
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, layoutgroup::kAddress2Indent)))
        << "the indent counts only when it is chosen";
    ::SetDlgItemInt(page, layoutgroup::kAddress2Indent, 3, FALSE);
    ChooseRadio(page, layoutgroup::kAddress2, 2);
    EXPECT_EQ(Address().address2Start, 2);
    EXPECT_EQ(Address().address2Indent, 3);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page, layoutgroup::kAddress2Indent)));
    ChooseRadio(page, layoutgroup::kTitle, 1);
    EXPECT_EQ(Name().titlePosition, 2);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, layoutgroup::kTitleThreshold)));
    ::SetDlgItemInt(page, layoutgroup::kDepartmentStep, 2, FALSE);  // EN_CHANGE writes it
    EXPECT_EQ(Name().departmentStep, 2);
    EXPECT_EQ(Utf8(side.Shown(1, 1, 1)), Utf8(u"津中央ビル２Ｆ")) << "the building keeps its floor";
}

// Drives the command's modal dialog from inside its loop: two presses on
// the address's start, then the answer.
UINT_PTR g_answer = 0;
BOOL CALLBACK FindLayoutDialog(HWND window, LPARAM found) {
    if (!::GetDlgItem(window, CAddresseeLayoutDialog::kTab))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}
BOOL CALLBACK FindStartPage(HWND child, LPARAM found) {
    if (!::GetDlgItem(child, CAddresseeStartLengthPage::kStartUp[0]))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}
void CALLBACK AnswerLayoutDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindLayoutDialog, reinterpret_cast<LPARAM>(&dialog));
    HWND page = nullptr;
    if (dialog)
        ::EnumChildWindows(dialog, &FindStartPage, reinterpret_cast<LPARAM>(&page));
    if (!page)
        return;
    ::KillTimer(nullptr, timer);
    HWND button = ::GetDlgItem(page, CAddresseeStartLengthPage::kStartUp[0]);
    for (int i = 0; i < 2; ++i)
        ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(CAddresseeStartLengthPage::kStartUp[0], BN_CLICKED),
                       reinterpret_cast<LPARAM>(button));
    ::PostMessageW(dialog, WM_COMMAND, g_answer, 0);
}

// The menu command: what OK keeps is one undo step; Cancel leaves neither a
// step nor a changed card behind.
TEST_F(AddresseeTune, TheCommandIsOneUndoStepAndCancelLeavesNoTrace) {
    CAddresseeSideView view(*side.cards, &side.sender);
    const std::int32_t start = Address().itemLayout[0][0];
    const int undo = side.UndoCount();
    PCX_SetEditFlag(side.Doc(), 0);
    struct Case {
        UINT_PTR answer;
        std::int32_t start;
        int steps;
        int edited;
    };
    const Case cases[] = {{IDCANCEL, start, 0, 0}, {IDOK, start + 2 * layoutstep::kStartStep, 1, 1}};
    for (const Case& c : cases) {
        g_answer = c.answer;
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, &AnswerLayoutDialog);
        EXPECT_TRUE(view.OnCommand(ID_宛先のレイアウト, nullptr));
        ::KillTimer(nullptr, timer);
        EXPECT_EQ(Address().itemLayout[0][0], c.start) << c.answer;
        EXPECT_EQ(side.UndoCount(), undo + c.steps) << c.answer;
        EXPECT_EQ(PCX_GetEditFlag(side.Doc()) != 0, c.edited != 0) << c.answer;
    }
}

// The omission choice touches its three bits only; Cancel touches nothing.
TEST(PrefectureOmission, OkWritesTheThreeBitsAndKeepsTheRest) {
    std::int32_t flags = 0x20 | 0x01;
    {
        CPrefectureOmissionDialog dialog(flags);
        ASSERT_TRUE(dialog.Create(nullptr));
        EXPECT_EQ(::IsDlgButtonChecked(dialog.Window(), 9461), BST_CHECKED);
        EXPECT_EQ(::IsDlgButtonChecked(dialog.Window(), 9464), BST_UNCHECKED);
        ::CheckDlgButton(dialog.Window(), 9461, BST_UNCHECKED);
        ::CheckDlgButton(dialog.Window(), 9464, BST_CHECKED);
        ::SendMessageW(dialog.Window(), WM_COMMAND, IDOK, 0);
        EXPECT_EQ(dialog.Result(), IDOK);
    }
    EXPECT_EQ(flags, 0x20 | 0x04);
    {
        CPrefectureOmissionDialog dialog(flags);
        ASSERT_TRUE(dialog.Create(nullptr));
        ::CheckDlgButton(dialog.Window(), 9463, BST_CHECKED);
        ::SendMessageW(dialog.Window(), WM_COMMAND, IDCANCEL, 0);
    }
    EXPECT_EQ(flags, 0x20 | 0x04);
}

TEST_F(AddresseeTune, OmissionButtonOnlyForTheChosenOmission) {
    Open();
    HWND basic = dialog->Page(0).Window();
    HWND button = ::GetDlgItem(basic, CAddresseeBasicPage::kPrefectureOmission);
    Choose(basic, CAddresseeBasicPage::kPrefecture, 1);
    EXPECT_FALSE(::IsWindowEnabled(button));
    Choose(basic, CAddresseeBasicPage::kPrefecture, 3);
    EXPECT_TRUE(::IsWindowEnabled(button));
    EXPECT_EQ(Address().prefectureFlags & 0x38, 0x20);
}

}  // namespace
