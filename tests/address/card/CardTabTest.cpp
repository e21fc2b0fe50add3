// The tabbed card in-process on the real engine: each tab's page shows and
// writes the record's items; the 自宅/勤務先/その他 buttons move the address
// fields to another tab without writing; the tab chosen stays chosen.
#include "CardTestFixture.h"

#include <commctrl.h>

#include <cstring>
#include <filesystem>

#include <string>

#include "address/card/CardTab.h"
#include "address/card/CardTmplList.h"
#include "address/card/ContactListProfile.h"
#include "address/card/ContactListSettingsDlg.h"
#include "address/card/ItemLink.h"
#include "address/card/CardTmplPrivate.h"
#include "address/card/CardTmplRenmeiKinmu.h"
#include "address/card/CardTmplSoujuBase.h"
#include "address/card/CardTmplSoujuMimai.h"
#include "address/card/CardTmplUser.h"
#include "address/card/core/MimaiMarks.h"
#include "engines/addressbook/AdlTestValues.h"

namespace {

using namespace cardtest;

enum TabIndex { kAddressTab = 0, kContactTab = 1, kPersonalTab = 2, kGroupTab = 3, kMimaiTab = 4, kFreeTab = 5 };

class CardTabTest : public CardTest {
protected:
    void MakeTabbedCard()
    {
        card_ = std::make_unique<CCardEntryHost>(false);
        ASSERT_TRUE(card_->CreateCard(&owner_, 2));
        pctest::PumpPending();
        ASSERT_NE(Tab(), nullptr);
    }
    CCardTab* Tab() const { return card_->TabPage(); }
    void ShowTab(int index)
    {
        Tab()->ShowPage(index, false);
        pctest::PumpPending();
    }
    HWND Shown(int id) const
    {
        return Tab()->ShownPage() ? ::GetDlgItem(Tab()->ShownPage()->m_hWnd, id) : nullptr;
    }
    void Click(int id)
    {
        HWND button = Shown(id);
        ASSERT_NE(button, nullptr) << id;
        ::SendMessageW(button, BM_CLICK, 0, 0);
        pctest::PumpPending();
    }
    static bool Visible(HWND control) { return control && ::IsWindowVisible(control); }
};

struct TabItem {
    const char* name;
    int tabIndex;
    int button;  // an address-tab or person button clicked first, 0 for none
    int item;
    const wchar_t* typed;
    const char16_t* stored;
};
void PrintTo(const TabItem& t, std::ostream* os) { *os << t.name; }

class TabItemTest : public CardTabTest, public testing::WithParamInterface<TabItem> {};

TEST_P(TabItemTest, IsInTheRecordAfterTheCommitAndUndoneInOneStep)
{
    const TabItem& t = GetParam();
    MakeTabbedCard();
    ShowTab(t.tabIndex);
    if (t.button)
        Click(t.button);
    ExpectTypedIntoRecord(t.item, t.typed, t.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Card, TabItemTest,
    testing::Values(
        TabItem{"name", kAddressTab, 0, 14, L"髙橋　一郎", u"髙橋　一郎"},
        // Digits and kanji numerals of an address stay as typed.
        TabItem{"home_postal", kAddressTab, 0, 33, L"514-0006", u"514-0006"},
        TabItem{"home_address", kAddressTab, 0, 34, L"三重県津市広明町13番地", u"三重県津市広明町13番地"},
        TabItem{"home_phone", kAddressTab, 0, 37, L"059-224-3070", u"059-224-3070"},
        TabItem{"joint_name", kAddressTab, 0, 18, L"髙橋　花子", u"髙橋　花子"},
        // Seven digits get the hyphen the book keeps postal codes with.
        TabItem{"work_postal", kAddressTab, 16428, 49, L"1006590", u"100-6590"},
        TabItem{"work_address", kAddressTab, 16428, 50, L"東京都千代田区丸の内1-9-1 グラントウキョウノースタワー",
                u"東京都千代田区丸の内1-9-1 グラントウキョウノースタワー"},
        TabItem{"work_company", kAddressTab, 16428, 46, L"株式会社 髙島屋商店", u"株式会社 髙島屋商店"},
        TabItem{"work_title", kAddressTab, 16428, 48, L"課長代理", u"課長代理"},
        TabItem{"memo", kAddressTab, 0, 36, L"ﾊﾞｰﾍﾞｷｭｰ仲間", u"ﾊﾞｰﾍﾞｷｭｰ仲間"},
        TabItem{"main_hobby", kPersonalTab, 16585, 67, L"囲碁・将棋", u"囲碁・将棋"},
        // Person 2 (joint name 2): the former surname is item 65 + 14.
        TabItem{"joint2_former_surname", kPersonalTab, 16587, 79, L"髙橋", u"髙橋"},
        TabItem{"joint1_birthday", kPersonalTab, 16586, 71, L"平成2年4月1日", u"1990/04/01"},
        TabItem{"user_memo_5", kFreeTab, 0, 116, L"三重県→東京都へ転居予定", u"三重県→東京都へ転居予定"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardTabTest, TheAddressButtonsMoveTheFieldsToTheTabWithoutWriting)
{
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, kHomeLine1, adltest::Text(u"三重県津市広明町13番地")), first_);
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, 50, adltest::Text(u"東京都千代田区丸の内1-9-1")), first_);
    MakeTabbedCard();
    ShowTab(kAddressTab);
    auto* page = static_cast<CCardTmplRenmeiKinmu*>(Tab()->ShownPage());
    ASSERT_EQ(page->TemplateId(), 1023);
    HWND line1 = Shown(kHomeLine1);
    ASSERT_NE(line1, nullptr);
    EXPECT_EQ(cardtest::Shown(line1), u"三重県津市広明町13番地");
    EXPECT_TRUE(::IsDlgButtonChecked(page->m_hWnd, 16427));
    EXPECT_TRUE(Visible(Shown(18)));
    EXPECT_FALSE(Visible(Shown(46)));
    const std::u16string home = Stored(first_, kHomeLine1);

    Click(16428);
    EXPECT_EQ(card_->AddressTab(), kTabWork);
    EXPECT_EQ(::GetDlgCtrlID(line1), 50);
    EXPECT_EQ(cardtest::Shown(line1), u"東京都千代田区丸の内1-9-1");
    EXPECT_TRUE(::IsDlgButtonChecked(page->m_hWnd, 16428));
    EXPECT_FALSE(::IsDlgButtonChecked(page->m_hWnd, 16427));
    // The company lines stand in the place of the joint names.
    EXPECT_TRUE(page->ShowsCompany());
    EXPECT_TRUE(Visible(Shown(46)));
    EXPECT_FALSE(Visible(Shown(18)));

    Click(16427);
    EXPECT_EQ(::GetDlgCtrlID(line1), kHomeLine1);
    EXPECT_EQ(cardtest::Shown(line1), u"三重県津市広明町13番地");
    EXPECT_TRUE(Visible(Shown(18)));
    // Nothing was written by the switches.
    EXPECT_EQ(Stored(first_, kHomeLine1), home);
    EXPECT_NE(ADL_ExeUndo(), 0) << "the switches left an undo step";
}

TEST_F(CardTabTest, AThirdAddressTabIsChosenThroughOther)
{
    MakeTabbedCard();
    ShowTab(kAddressTab);
    // With the book's two tabs, その他 never shows.
    EXPECT_FALSE(Visible(Shown(16429)));
    EXPECT_FALSE(Visible(Shown(16430)));
    card_->DestroyWindow();

    ASSERT_EQ(ADL_AddAddrTab(13, L"実家", 0), 0);
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, 123, adltest::Text(u"三重県伊勢市本町1-1")), first_);
    const std::u16string homePostal = Stored(first_, kHomePostal);
    MakeTabbedCard();
    ShowTab(kAddressTab);
    ASSERT_TRUE(Visible(Shown(16429)));
    HWND list = Shown(16430);
    ASSERT_EQ(::SendMessageW(list, CB_GETCOUNT, 0, 0), 1);
    wchar_t name[32] = {};
    ::SendMessageW(list, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(name));
    EXPECT_STREQ(name, L"実家");
    Click(16429);
    EXPECT_EQ(card_->AddressTab(), 13);
    EXPECT_TRUE(::IsWindowEnabled(list));
    HWND line1 = Shown(123);
    ASSERT_NE(line1, nullptr);
    EXPECT_EQ(cardtest::Shown(line1), u"三重県伊勢市本町1-1");
    // Typing there writes the third tab's item.
    TypeOver(122, L"516-0074");
    Leave();
    EXPECT_EQ(Stored(first_, 122), u"516-0074");
    EXPECT_EQ(Stored(first_, kHomePostal), homePostal);
}

TEST_F(CardTabTest, TheNamePageChoosesTheAddressTheCardGoesTo)
{
    MakeTabbedCard();
    CCardChild* name = card_->PageOf(1018);
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(::IsDlgButtonChecked(name->m_hWnd, 16585));
    ::SendMessageW(::GetDlgItem(name->m_hWnd, 16586), BM_CLICK, 0, 0);
    pctest::PumpPending();
    EXPECT_EQ(Stored(first_, kItemAddresseeTab), u"勤務先");
    EXPECT_EQ(GetRecordDestinationTab(first_), kTabWork);
    EXPECT_EQ(card_->AddressTab(), kTabWork);
    EXPECT_TRUE(::IsDlgButtonChecked(name->m_hWnd, 16586));
    // One undo step takes the choice back.
    ASSERT_EQ(ADL_ExeUndo(), 0);
    EXPECT_EQ(GetRecordDestinationTab(first_), kTabHome);
}

TEST_F(CardTabTest, CtrlTabWrapsAndTheTabChosenStays)
{
    MakeTabbedCard();
    ShowTab(kFreeTab);
    Tab()->Cycle(true);
    EXPECT_EQ(Tab()->ShownIndex(), kAddressTab);
    EXPECT_EQ(Tab()->ShownPage()->TemplateId(), 1023);
    Tab()->Cycle(false);
    EXPECT_EQ(Tab()->ShownIndex(), kFreeTab);
    EXPECT_EQ(Tab()->ShownPage()->TemplateId(), 1030);
    ShowTab(kGroupTab);

    // Another record, and a card made again, show the same tab.
    card_->LoadRecord(ADL_GetRidNow(1) + 1, false);
    EXPECT_EQ(Tab()->ShownIndex(), kGroupTab);
    card_->DestroyWindow();
    MakeTabbedCard();
    EXPECT_EQ(Tab()->ShownIndex(), kGroupTab);
    EXPECT_EQ(CCardTab::CurrentIndex(), kGroupTab);
    ShowTab(kAddressTab);
}

TEST_F(CardTabTest, ATypedFieldIsWrittenWhenTheTabChanges)
{
    MakeTabbedCard();
    ShowTab(kFreeTab);
    HWND memo = Shown(112);
    ASSERT_NE(memo, nullptr);
    ::SetFocus(memo);
    pctest::PumpPending();
    ::SendMessageW(memo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"年賀状は毎年手書き"));
    // No pause and no focus change: the page goes with the tab.
    Tab()->ShowPage(kGroupTab, false);
    EXPECT_EQ(Stored(first_, 112), u"年賀状は毎年手書き");
    ShowTab(kAddressTab);
}

TEST_F(CardTabTest, TwoFieldsChangedWithinThePauseAreBothWritten)
{
    MakeTabbedCard();
    ShowTab(kAddressTab);
    // Texts set into two fields one after the other, with no focus change
    // and no pause between them (as the input assistance fills them).
    ::SendMessageW(Shown(kHomePostal), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"514-0006"));
    ::SendMessageW(Shown(kHomeLine1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"三重県津市広明町13番地"));
    pctest::PumpFor(700);
    EXPECT_EQ(Stored(first_, kHomePostal), u"514-0006");
    EXPECT_EQ(Stored(first_, kHomeLine1), u"三重県津市広明町13番地");
}

TEST_F(CardTabTest, ThePersonChosenStaysAndTheMainNameIsOnlyShown)
{
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, 21, adltest::Text(u"髙橋　一郎")), first_);
    MakeTabbedCard();
    ShowTab(kPersonalTab);
    auto* page = static_cast<CCardTmplPrivate*>(Tab()->ShownPage());
    Click(16585);
    HWND name = Shown(kItemName);
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(::GetWindowLongPtrW(name, GWL_STYLE) & ES_READONLY);
    Click(16587);
    EXPECT_EQ(page->Person(), 2);
    HWND joint = Shown(21);
    ASSERT_EQ(joint, name);
    EXPECT_EQ(cardtest::Shown(joint), u"髙橋　一郎");
    EXPECT_FALSE(::GetWindowLongPtrW(joint, GWL_STYLE) & ES_READONLY);
    ShowTab(kFreeTab);
    ShowTab(kPersonalTab);
    EXPECT_EQ(static_cast<CCardTmplPrivate*>(Tab()->ShownPage())->Person(), 2);
    Click(16585);
    ShowTab(kAddressTab);
}

TEST_F(CardTabTest, TheSendReceiveGridShowsEveryKindAndPagesPastFive)
{
    using adltest::Int;
    using adltest::List;
    using adltest::Text;
    const char16_t* names[] = {u"寒中見舞", u"喪中はがき", u"年賀欠礼", u"残暑見舞", u"誕生日"};
    for (int slot = 3; slot <= 7; ++slot)
        ASSERT_EQ(ADL_SetMimaiInfoOne(slot, List({{1, Int(1)}, {2, Int(0)}, {3, Text(names[slot - 3])}})), 0);
    MakeTabbedCard();
    ShowTab(kMimaiTab);
    auto* base = static_cast<CCardTmplSoujuBase*>(Tab()->ShownPage());
    auto* grid = static_cast<CCardTmplSoujuMimai*>(base->Child());
    ASSERT_NE(grid, nullptr);
    HWND paging = ::GetDlgItem(grid->m_hWnd, CCardTmplSoujuMimai::kNextKinds);
    EXPECT_TRUE(Visible(paging));
    wchar_t label[32] = {};
    ::GetDlgItemTextW(grid->m_hWnd, CCardTmplSoujuMimai::RowLabel(3), label, 32);
    EXPECT_STREQ(label, L"寒中見舞");
    EXPECT_TRUE(Visible(::GetDlgItem(grid->m_hWnd, CCardTmplSouju::RowBase(5))));
    // The other two kinds on the second page, three rows hidden.
    ::SendMessageW(paging, BM_CLICK, 0, 0);
    pctest::PumpPending();
    ::GetDlgItemTextW(grid->m_hWnd, CCardTmplSoujuMimai::RowLabel(1), label, 32);
    EXPECT_STREQ(label, L"残暑見舞");
    EXPECT_EQ(grid->KindOfRow(2), 7);
    EXPECT_TRUE(Visible(::GetDlgItem(grid->m_hWnd, CCardTmplSouju::RowBase(2))));
    EXPECT_FALSE(Visible(::GetDlgItem(grid->m_hWnd, CCardTmplSouju::RowBase(3))));
    EXPECT_FALSE(Visible(::GetDlgItem(grid->m_hWnd, CCardTmplSoujuMimai::RowLabel(3))));

    // A click on row 2's receive mark of the middle year writes kind 7.
    const int year = grid->FirstYear() + 1;
    HWND mark = ::GetDlgItem(grid->m_hWnd, CCardTmplSouju::RowBase(2) + 3);
    ::SendMessageW(mark, BM_CLICK, 0, 0);
    pctest::PumpPending();
    ADLT_MIMAI_DATA cell{year, -9, -9};
    ASSERT_EQ(ADL_GetMimaiDataOne(first_, 7, year, &cell), 0);
    EXPECT_EQ(cell.receive, kMimaiDone);
    EXPECT_EQ(cell.send, kMimaiNone);
    EXPECT_EQ(cardtest::Shown(mark), u"○");
    // 誕生日 takes no 喪: the next click clears it.
    ::SendMessageW(mark, BM_CLICK, 0, 0);
    pctest::PumpPending();
    ASSERT_EQ(ADL_GetMimaiDataOne(first_, 7, year, &cell), 0);
    EXPECT_EQ(cell.receive, kMimaiNone);
    ShowTab(kAddressTab);
}

TEST_F(CardTabTest, GroupsAndUserChecksOnTheirTabs)
{
    using adltest::Int;
    using adltest::List;
    using adltest::Text;
    ASSERT_EQ(ADL_EditGroupInfo(CSprData(), List({{1, List({{1, Int(0)}, {3, Text(u"家族")}})},
                                                  {2, List({{1, Int(0)}, {3, Text(u"会社関係")}})}})),
              0);
    MakeTabbedCard();
    ShowTab(kGroupTab);
    HWND list = Shown(16985);
    ASSERT_EQ(ListView_GetItemCount(list), 2);
    ListView_SetCheckState(list, 1, TRUE);
    pctest::PumpPending();
    CSprData groups;
    ASSERT_EQ(ADL_GetGroupRecordAll(first_, groups), 1);
    ShowTab(kFreeTab);
    Click(16886);
    EXPECT_FALSE(Stored(first_, 118).empty());
    ShowTab(kAddressTab);
}

// The 連絡先 tab with the stored settings and stand-ins for the mail
// program and the browser.
class ContactListTest : public CardTabTest {
protected:
    void SetUp() override
    {
        CardTabTest::SetUp();
        opened_.clear();
        SetLinkOpener(&RecordOpened);
        SetMailProgramProbe(&NoMailProgram);
        CContactListProfile profile;
        saved_ = {profile.order, profile.shown};
    }
    void TearDown() override
    {
        SetLinkOpener(nullptr);
        SetMailProgramProbe(nullptr);
        CContactListProfile profile;
        profile.order = saved_.first;
        profile.shown = saved_.second;
        profile.Save();
        CardTabTest::TearDown();
    }
    void Store(const std::string& shown)
    {
        CContactListProfile profile;
        profile.shown = shown;
        ASSERT_TRUE(profile.Save());
    }
    CCardTmplList* List()
    {
        ShowTab(kContactTab);
        return static_cast<CCardTmplList*>(Tab()->ShownPage());
    }
    void Select(CCardTmplList* page, int row)
    {
        ListView_SetItemState(::GetDlgItem(page->m_hWnd, CCardTmplList::kList), row, LVIS_FOCUSED | LVIS_SELECTED,
                              LVIS_FOCUSED | LVIS_SELECTED);
        pctest::PumpPending();
    }
    static std::wstring Cell(CCardTmplList* page, int row)
    {
        wchar_t text[256] = {};
        LVITEMW item{};
        item.iSubItem = 1;
        item.pszText = text;
        item.cchTextMax = 256;
        ::SendDlgItemMessageW(page->m_hWnd, CCardTmplList::kList, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                              reinterpret_cast<LPARAM>(&item));
        return text;
    }
    static bool RecordOpened(const std::wstring& link)
    {
        opened_.push_back(link);
        return true;
    }
    static bool NoMailProgram() { return false; }
    static bool AMailProgram() { return true; }

    static inline std::vector<std::wstring> opened_;
    std::pair<std::string, std::string> saved_;
};

TEST_F(ContactListTest, ShowsTheStoredItemsOfTheBooksTabsOnce)
{
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, 53, adltest::Text(u"03-3211-0001")), first_);
    // 126 is of a tab the book does not have; 42 comes twice.
    Store("53,126,42,42,37,");
    MakeTabbedCard();
    CCardTmplList* page = List();
    EXPECT_EQ(page->RowItems(), (std::vector<int>{53, 42, 37}));
    EXPECT_EQ(Cell(page, 0), L"03-3211-0001");
    // The next build stored what it showed.
    EXPECT_EQ(CContactListProfile().shown, "53,42,37,");
    ShowTab(kAddressTab);
}

TEST_F(ContactListTest, EditingInPlaceWritesOnlyAChange)
{
    Store("37,42,");
    MakeTabbedCard();
    CCardTmplList* page = List();
    HWND edit = ::GetDlgItem(page->m_hWnd, CCardTmplList::kInPlaceEdit);
    const std::u16string before = Stored(first_, 37);

    // Escape leaves the record as it was.
    page->StartEdit(0);
    ASSERT_TRUE(::IsWindowVisible(edit));
    ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"059-999-9999"));
    ::SendMessageW(edit, EM_SETMODIFY, TRUE, 0);
    page->EndEdit(false);
    EXPECT_FALSE(::IsWindowVisible(edit));
    EXPECT_EQ(Stored(first_, 37), before);
    // Enter without a change writes nothing (no undo step).
    page->StartEdit(0);
    page->EndEdit(true);
    EXPECT_NE(ADL_ExeUndo(), 0);
    // Enter after typing writes the row's item, one undo step.
    page->StartEdit(0);
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
    ::SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"059-224-3070"));
    page->EndEdit(true);
    EXPECT_EQ(Stored(first_, 37), u"059-224-3070");
    EXPECT_EQ(Cell(page, 0), L"059-224-3070");
    ASSERT_EQ(ADL_ExeUndo(), 0);
    EXPECT_EQ(Stored(first_, 37), before);
    ShowTab(kAddressTab);
}

TEST_F(ContactListTest, TheActionButtonOpensOnlyLinks)
{
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, 42, adltest::Text(u"hanako@example.jp")), first_);
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, 44, adltest::Text(u"www.example.jp/")), first_);
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, 60, adltest::Text(u"file:///C:/Windows/system32/calc.exe")), first_);
    Store("42,44,60,37,");
    MakeTabbedCard();
    CCardTmplList* page = List();
    HWND action = ::GetDlgItem(page->m_hWnd, CCardTmplList::kActionButton);
    // A mail row without a mail program stays off.
    Select(page, 0);
    EXPECT_FALSE(::IsWindowEnabled(action));
    SetMailProgramProbe(&AMailProgram);
    Select(page, 1);
    Select(page, 0);
    EXPECT_TRUE(::IsWindowEnabled(action));
    page->OpenSelectedLink();
    Select(page, 1);
    EXPECT_TRUE(::IsWindowEnabled(action));
    page->OpenSelectedLink();
    EXPECT_EQ(opened_, (std::vector<std::wstring>{L"mailto:hanako@example.jp", L"http://www.example.jp/"}));
    // A path in the web address is not opened: the web message instead.
    Select(page, 2);
    page->OpenSelectedLink();
    EXPECT_EQ(opened_.size(), 2u);
    ASSERT_FALSE(g_shown.empty());
    EXPECT_NE(g_shown.back().find(L"ホームページを開けませんでした"), std::wstring::npos);
    // A phone is no link.
    Select(page, 3);
    EXPECT_FALSE(::IsWindowEnabled(action));
    ShowTab(kAddressTab);
}

TEST_F(ContactListTest, TheSettingsDialogMovesAndChecksRows)
{
    std::string order = "53,126,37,";
    std::string shown = "53,";
    CContactListSettingsDlg dialog(order, shown);
    ASSERT_TRUE(dialog.Create(CContactListSettingsDlg::kTemplateId, &owner_));
    pctest::PumpPending();
    // 126 went; the other items of both tabs follow in tab order.
    ASSERT_EQ(dialog.Order().size(), 16u);
    EXPECT_EQ(dialog.Order()[0], 53);
    EXPECT_EQ(dialog.Order()[1], 37);
    HWND up = ::GetDlgItem(dialog.m_hWnd, CContactListSettingsDlg::kUp);
    HWND down = ::GetDlgItem(dialog.m_hWnd, CContactListSettingsDlg::kDown);
    HWND list = ::GetDlgItem(dialog.m_hWnd, CContactListSettingsDlg::kList);
    EXPECT_FALSE(::IsWindowEnabled(up));
    EXPECT_TRUE(::IsWindowEnabled(down));
    // Row 1 (53, checked) goes down one place and keeps its check.
    dialog.MoveSelected(false);
    EXPECT_EQ(dialog.Order()[0], 37);
    EXPECT_EQ(dialog.Order()[1], 53);
    EXPECT_TRUE(ListView_GetCheckState(list, 1));
    EXPECT_FALSE(ListView_GetCheckState(list, 0));
    ListView_SetCheckState(list, 15, TRUE);
    ListView_SetItemState(list, 15, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    pctest::PumpPending();
    EXPECT_FALSE(::IsWindowEnabled(down));
    EXPECT_TRUE(::IsWindowEnabled(up));
    ::SendMessageW(dialog.m_hWnd, WM_COMMAND, IDOK, 0);
    pctest::PumpPending();
    EXPECT_EQ(order, "37,53,38,39,40,41,42,43,44,54,55,56,57,58,59,60,");
    EXPECT_EQ(shown, "53,60,");
    if (dialog.m_hWnd)
        dialog.DestroyWindow();
}

// Each tab filled for one record, for a look at the Japanese text.
TEST_F(CardTabTest, Screenshots)
{
    using adltest::Text;
    const std::pair<int, const char16_t*> items[] = {
        {14, u"髙橋　花子"}, {15, u"タカハシ ハナコ"}, {33, u"514-0006"}, {34, u"三重県津市広明町13番地"},
        {37, u"059-224-3070"}, {18, u"髙橋　太郎"}, {19, u"様"}, {42, u"hanako@example.jp"},
        {44, u"https://www.example.jp/"}, {46, u"株式会社 髙橋製作所"}, {49, u"100-6590"},
        {50, u"東京都千代田区丸の内1-9-1"}, {51, u"グラントウキョウノースタワー"}, {64, u"1975/11/3"},
        {65, u"髙橋"}, {67, u"囲碁"}, {112, u"ﾊﾞｰﾍﾞｷｭｰ仲間"}};
    for (const auto& [item, text] : items) ASSERT_EQ(ADL_ChgRecordItem(first_, 2, item, Text(text)), first_) << item;
    MakeTabbedCard();
    RECT card{};
    ::GetWindowRect(card_->m_hWnd, &card);
    ::SetWindowPos(owner_.m_hWnd, nullptr, 0, 0, 520, card.bottom - card.top + 8, SWP_NOZORDER | SWP_NOMOVE);
    const char* names[] = {"address", "contact", "personal", "group", "mimai", "free"};
    for (int i = 0; i < CCardTab::kTabCount; ++i) {
        ShowTab(i);
        ::RedrawWindow(owner_.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(card_->m_hWnd), std::string("card-tab-") + names[i]));
    }
    ShowTab(kAddressTab);
    Click(16428);
    ::RedrawWindow(owner_.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(card_->m_hWnd), "card-tab-address-work"));
    Click(16427);
}

}  // namespace

namespace {

// A 24-bit picture file: its left half red, its right half blue.
std::string TwoColourBmp(int width, int height)
{
    const int row = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(row * height);
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    for (int y = 0; y < height; ++y) {
        std::string line(static_cast<size_t>(row), '\0');
        for (int x = 0; x < width; ++x) {
            const bool left = x < width / 2;
            line[static_cast<size_t>(x * 3)] = static_cast<char>(left ? 0 : 255);      // blue
            line[static_cast<size_t>(x * 3 + 2)] = static_cast<char>(left ? 255 : 0);  // red
        }
        bytes += line;
    }
    return bytes;
}

// The program's loader reads many formats; the card needs only a packed DIB.
HGLOBAL ReadBmpAsDib(const std::wstring& path)
{
    const std::string bytes = pctest::ReadFileBytes(path);
    if (bytes.size() <= sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) || bytes.compare(0, 2, "BM") != 0)
        return nullptr;
    const size_t size = bytes.size() - sizeof(BITMAPFILEHEADER);
    HGLOBAL dib = ::GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(::GlobalLock(dib), bytes.data() + sizeof(BITMAPFILEHEADER), size);
    ::GlobalUnlock(dib);
    return dib;
}

TEST_F(CardTabTest, TheRecordsPictureIsShownScaledDownIntoItsBox)
{
    pctest::TempDir folder;
    const std::filesystem::path wide = folder.path() / L"𠮷田家の写真.bmp";
    const std::filesystem::path small = folder.path() / L"年賀状2027.bmp";
    const std::filesystem::path damaged = folder.path() / L"髙橋 美咲.bmp";
    pctest::WriteFileBytes(wide, TwoColourBmp(400, 200));
    pctest::WriteFileBytes(small, TwoColourBmp(40, 30));
    pctest::WriteFileBytes(damaged, TwoColourBmp(400, 200).substr(0, 30));
    CCardTmplUser::SetPictureReader(&ReadBmpAsDib);
    // Tall enough for the tab page's foot to be on the screen.
    ::SetWindowPos(owner_.m_hWnd, nullptr, 0, 0, 520, 700, SWP_NOMOVE | SWP_NOZORDER);
    MakeTabbedCard();
    ShowTab(kFreeTab);
    HWND picture = Shown(CCardTmplUser::kPicture);
    ASSERT_NE(picture, nullptr);
    RECT box{};
    ::GetClientRect(picture, &box);
    ASSERT_GT(box.right, 40);
    ASSERT_GT(box.bottom, 30);
    ASSERT_LT(box.bottom * 2, box.right) << "a box wider than 2:1 lets the 400 x 200 picture fill its height";

    struct Case {
        const char* what;
        std::wstring path;
        bool shown;
        SIZE size;  // 0: the box's
    };
    const Case cases[] = {
        {"a photo twice as wide as high, fitted", wide.wstring(), true, {box.bottom * 2, box.bottom}},
        {"a small picture at its own size", small.wstring(), true, {40, 30}},
        {"a file no longer there", (folder.path() / L"消えた写真.bmp").wstring(), false, {}},
        {"a file cut short", damaged.wstring(), false, {}},
        {"no picture", L"", false, {}},
    };
    for (const Case& c : cases) {
        const std::u16string path(c.path.begin(), c.path.end());
        ASSERT_EQ(ADL_ChgRecordItem(first_, 2, CCardTmplUser::kPictureItem, adltest::Text(path)), first_) << c.what;
        card_->LoadRecord(first_, false);
        pctest::PumpPending();
        RECT at{};
        ::GetClientRect(picture, &at);
        const bool hasImage = ::SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0) != 0;
        EXPECT_EQ(hasImage, c.shown) << c.what;
        const SIZE expected = c.shown ? c.size : SIZE{box.right, box.bottom};
        EXPECT_EQ(at.right, expected.cx) << c.what;
        EXPECT_EQ(at.bottom, expected.cy) << c.what;
        if (c.path == wide.wstring()) {
            // Drawn, not only sized: red on the left, blue on the right.
            HWND page = Tab()->ShownPage()->m_hWnd;
            ::RedrawWindow(page, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            POINT left{at.right / 4, at.bottom / 2}, right{at.right * 3 / 4, at.bottom / 2};
            ::MapWindowPoints(picture, page, &left, 1);
            ::MapWindowPoints(picture, page, &right, 1);
            const pctest::Capture shot = pctest::CaptureClient(page);
            EXPECT_EQ(shot.At(left.x, left.y), RGB(255, 0, 0));
            EXPECT_EQ(shot.At(right.x, right.y), RGB(0, 0, 255));
            EXPECT_TRUE(pctest::SaveScreenshot(shot, "card-page-free-picture"));
        }
    }
    CCardTmplUser::SetPictureReader(nullptr);
}

}  // namespace
