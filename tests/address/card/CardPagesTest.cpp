// The card's pages in-process on the real engine: what is typed on each
// page is in the record after the commit and goes with one undo; the
// pages that follow the address tab, the joint names, send/receive marks,
// groups, user checks and print toggles.
#include "CardTestFixture.h"

#include <commctrl.h>

#include <string>

#include "services/panes/CardPostalFill.h"
#include "address/card/CardTmplGuide.h"
#include "address/card/CardTmplJusyo.h"
#include "address/card/CardTmplName.h"
#include "address/card/CardTmplNamePrivate.h"
#include "address/card/CardChoiceProfile.h"
#include "address/card/core/PersonItems.h"
#include "address/card/ItemLink.h"
#include "address/card/CardTmplPrivateMini.h"
#include "address/card/CardTmplSoujuMini.h"
#include "address/card/CardTmplUserMini.h"
#include "address/card/core/CardPageList.h"
#include "address/card/core/CardRules.h"
#include "address/card/core/MimaiMarks.h"
#include "services/records/RecordChange.h"

namespace {

using namespace cardtest;

// MakeFullCard passes this to MakeCard. A case that calls MakeCard() bare starts with fewer pages:
// there the contact page 1032 and the joint page 1019 are null until a button brings them in.
constexpr unsigned kAllPageSets =
    kPageSetChosen | kPageSetContact | kPageSetPersonal | kPageSetGroup | kPageSetMimai | kPageSetFree;

// Shared base of the cases below. Pages are named by template id and controls by dialog id. A null
// page or control is an ordinary answer meaning "not on the card now", and many cases assert
// exactly that, so the helpers pass null on instead of failing.
class CardPagesTest : public CardTest {
protected:
    // Every page set, the joint names shown, on an address tab.
    void MakeFullCard(int tab = kTabHome)
    {
        // The card has to exist before its joint names and address tab can be set. The pump at the
        // end lets posted messages finish, so that the controls a case looks up next belong to the
        // final layout.
        MakeCard(kAllPageSets);
        card_->ShowJointNames(true);
        card_->SetAddressTab(tab, false);
        pctest::PumpPending();
    }
    // Ask again after a tab change or a button that swaps pages: the page behind an earlier
    // pointer may have left the card.
    CCardChild* Page(int id) const { return card_->PageOf(id); }
    HWND PageControl(int page, int id) const
    {
        // The page is checked first because m_hWnd cannot be read through a null page. A missing
        // page and a missing control both come back as null.
        return Page(page) ? ::GetDlgItem(Page(page)->m_hWnd, id) : nullptr;
    }
    void Click(int page, int id)
    {
        HWND button = PageControl(page, id);
        // A fatal assertion in a helper leaves only the helper. The calling case runs on after a
        // failed Click, and the page and id printed here tell which button was missing.
        ASSERT_NE(button, nullptr) << page << "/" << id;
        ::SendMessageW(button, BM_CLICK, 0, 0);
        pctest::PumpPending();
    }
    ADLT_MIMAI_DATA Cell(int rid, int kind, int year) const
    {
        // The result of the engine call is not checked. If it fills nothing in, the caller sees -9
        // in both marks.
        ADLT_MIMAI_DATA cell{year, -9, -9};
        ADL_GetMimaiDataOne(rid, kind, year, &cell);
        return cell;
    }
    static std::vector<int> Groups(int rid)
    {
        CSprData list;
        std::vector<int> values;
        const int n = ADL_GetGroupRecordAll(rid, list);
        // The engine's list counts from 1. The ids keep the order the engine gave them, and the
        // cases compare whole vectors, so {1, 3} and {3, 1} are different answers. A count of zero
        // or less gives an empty vector.
        for (int i = 1; i <= n; ++i) values.push_back(list.Find(i)->Deref().ToInt32());
        return values;
    }
};

// One row of the table for PageItem. The typed and the stored text are separate because dates are
// normalised on the way: 昭和50年11月3日 is stored as 1975/11/03 (Showa 50 is 1925 + 50), and 1990/4/1
// gains its zeros as 1990/04/01.
struct TypedItem {
    const char* name;
    // The tab must be one on which the item has a control. The work phone, item 53, has none while
    // the home tab is up.
    int tab;
    int item;
    // Wide text for the Win32 controls; the stored text below is char16_t because the engine's
    // strings are compared in that type.
    const wchar_t* typed;
    const char16_t* stored;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TypedItem. Without it a failing row would be printed as raw bytes.
void PrintTo(const TypedItem& t, std::ostream* os) { *os << t.name; }

class PageItem : public CardPagesTest, public testing::WithParamInterface<TypedItem> {};

TEST_P(PageItem, IsInTheRecordAfterTheCommitAndUndoneInOneStep)
{
    const TypedItem& t = GetParam();
    // The tab comes first, since it decides which items the pages edit; the typing, the commit and
    // the undo are then checked by the fixture's ExpectTypedIntoRecord.
    MakeFullCard(t.tab);
    ExpectTypedIntoRecord(t.item, t.typed, t.stored);
}

// The lambda at the end turns the row's name into the test's name. GoogleTest wants these unique
// and made of letters, digits and underscores, hence work_postal_code rather than a name with
// blanks.
INSTANTIATE_TEST_SUITE_P(
    Card, PageItem,
    testing::Values(
        TypedItem{"company", kTabWork, 46, L"株式会社 髙橋製作所", u"株式会社 髙橋製作所"},
        TypedItem{"department", kTabWork, 47, L"第二営業部", u"第二営業部"},
        TypedItem{"title", kTabWork, 48, L"課長代理", u"課長代理"},
        TypedItem{"work_postal_code", kTabWork, 49, L"510-0001", u"510-0001"},
        TypedItem{"work_address", kTabWork, 50, L"三重県四日市市八田1丁目2番3号", u"三重県四日市市八田1丁目2番3号"},
        TypedItem{"work_phone", kTabWork, 53, L"059-331-0001", u"059-331-0001"},
        TypedItem{"joint_name_1", kTabHome, 18, L"花子", u"花子"},
        TypedItem{"joint_honorific_1", kTabHome, 19, L"様", u"様"},
        TypedItem{"joint_name_2", kTabHome, 21, L"一郎", u"一郎"},
        TypedItem{"joint_honorific_2", kTabHome, 22, L"くん", u"くん"},
        TypedItem{"joint_name_4", kTabHome, 27, L"ジョージ", u"ジョージ"},
        TypedItem{"phone", kTabHome, 37, L"059-352-1234", u"059-352-1234"},
        TypedItem{"mobile", kTabHome, 39, L"090-1234-5678", u"090-1234-5678"},
        TypedItem{"fax", kTabHome, 38, L"059-352-1235", u"059-352-1235"},
        TypedItem{"mail", kTabHome, 42, L"hanako.takahashi@example.jp", u"hanako.takahashi@example.jp"},
        TypedItem{"web", kTabHome, 44, L"https://www.example.jp/ガイド", u"https://www.example.jp/ガイド"},
        // Half-width voiced kana stay as typed.
        TypedItem{"user_memo", kTabHome, 112, L"ﾊﾞｰﾍﾞｷｭｰ仲間・ゴルフは月1回", u"ﾊﾞｰﾍﾞｷｭｰ仲間・ゴルフは月1回"},
        TypedItem{"birthday_era", kTabHome, 64, L"昭和50年11月3日", u"1975/11/03"},
        TypedItem{"joint_2_birthday", kTabHome, 78, L"1990/4/1", u"1990/04/01"}),
    [](const auto& info) { return std::string(info.param.name); });

// The contact page edits one set of items per address tab: 37 and 38 for home, 53 and 54 for work.
// Control looks up by item, so a null for 37 shows that the fields were really handed over and not
// just relabelled.
TEST_F(CardPagesTest, ContactAndCompanyFieldsFollowTheAddressTab)
{
    MakeFullCard(kTabHome);
    ASSERT_NE(Control(37), nullptr);
    card_->SetAddressTab(kTabWork, true);
    pctest::PumpPending();
    // The fields now edit the work tab's items; nothing was written.
    EXPECT_EQ(Control(37), nullptr);
    ASSERT_NE(Control(53), nullptr);
    EXPECT_NE(Control(54), nullptr);  // FAX
    EXPECT_EQ(Stored(first_, 53), u"");
    card_->SetAddressTab(kTabHome, true);
    pctest::PumpPending();
    EXPECT_NE(Control(37), nullptr);
    EXPECT_NE(Control(38), nullptr);
}

TEST_F(CardPagesTest, ACompanyTabShowsTheCompanyPageInThePlaceOfTheJointNames)
{
    MakeCard();
    // Pages 1029 and 1024 take turns. Both are checked after each switch, one present and the
    // other null, so a card that showed both or neither would fail.
    ASSERT_NE(Page(1029), nullptr);
    card_->SetAddressTab(kTabWork, true);
    pctest::PumpPending();
    EXPECT_EQ(Page(1029), nullptr);
    ASSERT_NE(Page(1024), nullptr);
    EXPECT_NE(Control(46), nullptr);
    EXPECT_NE(Control(49), nullptr);  // the address page shows the work address
    card_->SetAddressTab(kTabHome, true);
    pctest::PumpPending();
    EXPECT_NE(Page(1029), nullptr);
    EXPECT_EQ(Page(1024), nullptr);
}

TEST_F(CardPagesTest, TheNumberKindChosenStaysForTheNextRecordAndCard)
{
    // Written straight to the engine before the card is made, so the card's first load already
    // finds a number under item 41.
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, 41, adltest::Text(u"070-5555-0001")), first_);  // PHS of home
    MakeFullCard();
    HWND kinds = PageControl(1032, 17085);
    // CB_SETCURSEL changes the selection without telling the parent. The notification a user's
    // choice would cause is therefore sent by hand below; without it the page would not learn of
    // the new kind.
    ASSERT_NE(kinds, nullptr);
    ::SendMessageW(kinds, CB_SETCURSEL, 2, 0);
    ::SendMessageW(Page(1032)->m_hWnd, WM_COMMAND, MAKEWPARAM(17085, CBN_SELENDOK), reinterpret_cast<LPARAM>(kinds));
    ASSERT_NE(Control(41), nullptr);
    EXPECT_EQ(Shown(Control(41)), u"070-5555-0001");
    EXPECT_EQ(Control(38), nullptr);
    // Another record in the same card must keep the chosen kind, and so must a whole new card. The
    // two are checked one after the other because they could fail separately.
    card_->LoadRecord(ADL_GetRidNext(first_, -3, -3, -1), false);
    EXPECT_NE(Control(41), nullptr);
    card_->DestroyWindow();
    // The new card has new windows, so the list's handle is fetched again below before it is used.
    MakeFullCard();
    EXPECT_NE(Control(41), nullptr);
    // Back to FAX for the other cases.
    kinds = PageControl(1032, 17085);
    ::SendMessageW(kinds, CB_SETCURSEL, 0, 0);
    ::SendMessageW(Page(1032)->m_hWnd, WM_COMMAND, MAKEWPARAM(17085, CBN_SELENDOK), reinterpret_cast<LPARAM>(kinds));
    // The choice outlives the card, as the check of item 41 on the second card shows. Left as it
    // was, it would take the FAX control, item 38, away from later cases such as the "fax" row of
    // PageItem.
    EXPECT_NE(Control(38), nullptr);
}

TEST_F(CardPagesTest, TheJointNamesButtonAddsAndRemovesTheirPage)
{
    MakeCard();
    EXPECT_EQ(Page(1019), nullptr);
    for (int hidden : {18, 19, 20}) EXPECT_FALSE(::IsWindowVisible(Control(hidden))) << hidden;
    // The button is a toggle. The first click adds page 1019 and reveals the first joint person's
    // controls on page 1029; the second click, at the end, takes the page away again.
    Click(1029, 16435);
    ASSERT_NE(Page(1019), nullptr);
    EXPECT_TRUE(::IsWindowVisible(Control(18)));
    EXPECT_NE(Control(27), nullptr);
    // The pages stack without overlapping.
    RECT first{}, second{};
    ::GetWindowRect(Page(1029)->m_hWnd, &first);
    ::GetWindowRect(Page(1019)->m_hWnd, &second);
    // The bottom of a window rectangle lies one past its last row, so equality means that the
    // pages touch with neither a gap nor an overlap.
    EXPECT_EQ(second.top, first.bottom);
    Click(1029, 16435);
    EXPECT_EQ(Page(1019), nullptr);
}

TEST_F(CardPagesTest, TheContactButtonShowsTheContactPage)
{
    MakeCard();
    ASSERT_NE(Page(1054), nullptr);
    EXPECT_EQ(Page(1032), nullptr);
    // Both pages carry the button under the same id, 7032. Clicking it on 1054 puts 1032 in its
    // place with its own copy checked, and clicking that copy brings 1054 back.
    Click(1054, 7032);
    ASSERT_NE(Page(1032), nullptr);
    EXPECT_EQ(Page(1054), nullptr);
    EXPECT_EQ(::IsDlgButtonChecked(Page(1032)->m_hWnd, 7032), BST_CHECKED);
    Click(1032, 7032);
    EXPECT_EQ(Page(1032), nullptr);
    EXPECT_NE(Page(1054), nullptr);
}

TEST_F(CardPagesTest, TheHeadPersonStoresTheLabelNotTheName)
{
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, 18, adltest::Text(u"花子")), first_);
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, 21, adltest::Text(u"一郎")), first_);
    MakeFullCard();
    HWND head = Control(kItemHeadPerson);
    ASSERT_NE(head, nullptr);
    // No entry may be selected for an empty item; choosing the first one by default would show a
    // head person the record does not have.
    EXPECT_EQ(::SendMessageW(head, CB_GETCURSEL, 0, 0), CB_ERR);  // item 61 is empty
    // CB_GETLBTEXT is given no buffer size, so the array must be longer than the longest entry the
    // list can return.
    wchar_t entry[64] = {};
    ::SendMessageW(head, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(entry));
    EXPECT_STREQ(entry, L"連名2 ：一郎");
    ::SendMessageW(head, CB_SETCURSEL, 2, 0);
    ::SendMessageW(Page(1019)->m_hWnd, WM_COMMAND, MAKEWPARAM(kItemHeadPerson, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(head));
    // The list shows "連名2 ：一郎" but the record gets just "連名2". The stored text thus holds no copy
    // of the name that could go stale when item 21 is changed.
    EXPECT_EQ(Stored(first_, kItemHeadPerson), u"連名2");
    card_->LoadRecord(first_, false);
    // The reload has to find the entry from the label alone. The same handle still answers,
    // because loading a record refills the page and does not make it anew.
    EXPECT_EQ(::SendMessageW(head, CB_GETCURSEL, 0, 0), 2);
}

TEST_F(CardPagesTest, PrintTogglesAndUserChecksStoreTheirMarks)
{
    MakeFullCard(kTabWork);
    // A print toggle's control id is its item number, while the user checks have ids of their own:
    // 16885 stands for item 117 and 16886 for item 118. That is why the table has both columns.
    const struct {
        int page, control, item;
    } toggles[] = {{1018, 97, 97}, {1024, 100, 100}, {1024, 102, 102}, {1121, 16885, 117}, {1121, 16886, 118}};
    for (const auto& t : toggles) {
        // The starting text is read and not assumed, since a toggle may begin marked or empty. Two
        // clicks must bring back precisely this text.
        const std::u16string before = Stored(first_, t.item);
        Click(t.page, t.control);
        const std::u16string once = Stored(first_, t.item);
        EXPECT_NE(once, before) << t.item;
        // Two truth values are compared: the stored text is empty exactly when the button is not
        // checked. This holds for either starting state.
        EXPECT_EQ(once.empty(), ::IsDlgButtonChecked(Page(t.page)->m_hWnd, t.control) != BST_CHECKED) << t.item;
        Click(t.page, t.control);
        EXPECT_EQ(Stored(first_, t.item), before) << t.item;
    }
    // Checking stores the item's mark value, unchecking the empty text.
    Click(1121, 16885);
    EXPECT_EQ(Stored(first_, 117), u"○");
}

// The name's writes the other views are told of.
class NameWrites : public IRecordChangeListener {
public:
    // The listener is registered for the lifetime of the object. In the loop below each case has
    // its own NameWrites, so the list starts empty and no pointer to a dead listener stays behind.
    NameWrites() { AddRecordChangeListener(this); }
    ~NameWrites() { RemoveRecordChangeListener(this); }
    void OnRecordChange(int code, const RecordChange& change) override
    {
        // Other kinds of change and other items are dropped, so the list holds the name's writes
        // alone, in the order they were announced.
        if (code == kChangeItem && change.item == kItemName)
            texts.push_back(change.text);
    }
    std::vector<std::u16string> texts;
};

TEST_F(CardPagesTest, APrintToggleOrAJointPersonsItemTouchesTheNameInItsUndoStep)
{
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, kItemName, adltest::Text(u"𠮷田　三郎")), first_);
    ADL_CancelUndoData();
    MakeFullCard();
    const std::u16string name = u"𠮷田　三郎";
    struct Case {
        const char* what;
        int item;
        const wchar_t* typed;  // null: the item is a toggle, clicked
        // True where the card must also write the name, so that views watching the name hear of a
        // change in an item that goes with it.
        bool touches;
    };
    const Case cases[] = {
        {"the name's print toggle", 97, nullptr, true},
        {"joint person 1's print toggle", 20, nullptr, true},
        {"joint person 2's name", 21, L"美咲", true},
        {"joint person 1's honorific", 19, L"殿", true},
        {"the phone", 37, L"059-352-1234", false},
        {"a user memo", 112, L"ﾊﾞｰﾍﾞｷｭｰ仲間", false},
    };
    for (const Case& c : cases) {
        const std::u16string before = Stored(first_, c.item);
        // Created after the starting text is read and before anything is typed or clicked, so
        // whatever it records comes from this case's own action.
        NameWrites writes;
        if (c.typed) {
            TypeOver(c.item, c.typed);
            Leave();
        } else {
            HWND toggle = Control(c.item);
            ASSERT_NE(toggle, nullptr) << c.what;
            ::SendMessageW(toggle, BM_CLICK, 0, 0);
            pctest::PumpPending();
        }
        EXPECT_NE(Stored(first_, c.item), before) << c.what;
        const std::vector<std::u16string> touched =
            c.touches ? std::vector<std::u16string>{name + u" ", name} : std::vector<std::u16string>{};
        EXPECT_EQ(writes.texts, touched) << c.what;
        EXPECT_EQ(Stored(first_, kItemName), name) << c.what;
        // One undo takes the change back; the name was never changed.
        ASSERT_EQ(ADL_ExeUndo(), 0) << c.what;
        // This is what proves the single step. Were the touch an undo step of its own, the one
        // undo would take back a write of the name and leave the item changed.
        EXPECT_EQ(Stored(first_, c.item), before) << c.what;
        EXPECT_EQ(Stored(first_, kItemName), name) << c.what;
        // The undo ran on the engine and not through the card, so the record is loaded again to
        // let the next case start from pages that agree with it.
        card_->LoadRecord(first_, false);
    }
}

TEST_F(CardPagesTest, SendReceiveMarksStepByMouseAndKeyboard)
{
    MakeFullCard();
    // The cast is not checked at run time. It relies on template 1124 being this class, and a null
    // page stays null and is caught by the assertion that follows.
    auto* strip = static_cast<CCardTmplSoujuMini*>(Page(1124));
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->KindShown(), 1);  // 年賀状 takes 喪
    const int year = strip->FirstYear();
    // Marks are numbered in pairs per year: kFirstMark + 2 * column is the send mark and the next
    // id the receive mark. So send + 3 further down is the receive mark of the second column.
    const int send = CCardTmplSoujuMini::kFirstMark;
    Click(1124, send);
    EXPECT_EQ(Cell(first_, 1, year).send, kMimaiDone);
    EXPECT_EQ(Shown(PageControl(1124, send)), u"○");
    Click(1124, send);
    // For this kind the mark runs nothing, ○, 喪 and back to nothing. Two clicks from nothing
    // therefore end on 喪.
    EXPECT_EQ(Cell(first_, 1, year).send, kMimaiMourning);
    EXPECT_EQ(Shown(PageControl(1124, send)), u"喪");
    // One click is one undo step.
    ASSERT_EQ(ADL_ExeUndo(), 0);
    EXPECT_EQ(Cell(first_, 1, year).send, kMimaiDone);
    // After the undo the record says ○ while the strip last showed 喪. Loading again makes the next
    // two clicks start from ○ and pass 喪 to reach nothing.
    card_->LoadRecord(first_, false);
    Click(1124, send);
    Click(1124, send);
    EXPECT_EQ(Cell(first_, 1, year).send, kMimaiNone);

    // The space bar on the receive mark of the next year.
    HWND receive = PageControl(1124, send + 3);
    ::SetFocus(receive);
    ::SendMessageW(receive, WM_KEYDOWN, VK_SPACE, 0);
    ::SendMessageW(receive, WM_KEYUP, VK_SPACE, 0xC0000001);
    // A button acts when the space bar is released, so both key messages are needed. The two top
    // bits in the release's last argument say that the key was down and is now going up, as a real
    // key release reports it.
    pctest::PumpPending();
    EXPECT_EQ(Cell(first_, 1, year + 1).receive, kMimaiDone);
    // The neighbour in the same column must stay untouched; a wrong pairing of ids would show up
    // here.
    EXPECT_EQ(Cell(first_, 1, year + 1).send, kMimaiNone);

    // A kind without 喪 goes back to nothing after ○.
    HWND kinds = PageControl(1124, CCardTmplSoujuMini::kKindList);
    ::SendMessageW(kinds, CB_SETCURSEL, 1, 0);
    ::SendMessageW(strip->m_hWnd, WM_COMMAND, MAKEWPARAM(CCardTmplSoujuMini::kKindList, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(kinds));
    // List entries count from 0 and kinds from 1, so entry 1 is kind 2.
    ASSERT_EQ(strip->KindShown(), 2);
    Click(1124, send);
    EXPECT_EQ(Cell(first_, 2, year).send, kMimaiDone);
    Click(1124, send);
    EXPECT_EQ(Cell(first_, 2, year).send, kMimaiNone);
}

TEST_F(CardPagesTest, MourningForAYearIsShownOnTheNextLoad)
{
    const int year = ThisCalendarYear();
    const ADLT_MIMAI_DATA cell{year, kMimaiMourning, kMimaiMourning};
    // The mark is stored before the card is made, so the strip can only have it from its load. The
    // call returns the record's id on success.
    ASSERT_EQ(ADL_SetMimaiDataOne(first_, 1, &cell), first_);
    MakeFullCard();
    auto* strip = static_cast<CCardTmplSoujuMini*>(Page(1124));
    ASSERT_NE(strip, nullptr);
    // The strip shows a window of years, so the column is the distance from its first one. If it
    // starts at the year before this one, the column is 1 and the marks are kFirstMark + 2 and +
    // 3. The two range checks keep a year outside the window from being read as some other
    // control's id.
    const int column = year - strip->FirstYear();
    ASSERT_GE(column, 0);
    ASSERT_LT(column, CCardTmplSoujuMini::kYears);
    EXPECT_EQ(Shown(PageControl(1124, CCardTmplSoujuMini::kFirstMark + 2 * column)), u"喪");
    EXPECT_EQ(Shown(PageControl(1124, CCardTmplSoujuMini::kFirstMark + 2 * column + 1)), u"喪");
    EXPECT_EQ(Shown(PageControl(1124, CCardTmplSoujuMini::kFirstYearLabel + column)), MimaiYearLabel(year));
}

TEST_F(CardPagesTest, TheYearsStepInsideTheirRange)
{
    MakeFullCard();
    auto* strip = static_cast<CCardTmplSoujuMini*>(Page(1124));
    ASSERT_NE(strip, nullptr);
    const int last = LastMimaiYear(ThisCalendarYear());
    // The window ends on the last year. With a last year of 2030 and three columns, for example,
    // it would start at 2028.
    EXPECT_EQ(strip->FirstYear() + CCardTmplSoujuMini::kYears - 1, last);  // the latest years first
    EXPECT_FALSE(::IsWindowEnabled(PageControl(1124, CCardTmplSoujuMini::kLater)));
    Click(1124, CCardTmplSoujuMini::kEarlier);
    // One click moves the window by one year and not by a whole window: the first year goes from
    // last - kYears + 1 to last - kYears.
    EXPECT_EQ(strip->FirstYear(), last - CCardTmplSoujuMini::kYears);
    EXPECT_EQ(Shown(PageControl(1124, CCardTmplSoujuMini::kFirstYearLabel)), MimaiYearLabel(strip->FirstYear()));
    EXPECT_TRUE(::IsWindowEnabled(PageControl(1124, CCardTmplSoujuMini::kLater)));
}

TEST_F(CardPagesTest, AMarkOnTheBlankRecordMakesOneRecord)
{
    // The engine is put on its blank record first, so the card comes up with record id 0 and no
    // record behind it.
    ADL_JmpNullRecordItemTop();
    MakeFullCard();
    ASSERT_EQ(card_->RecordId(), 0);
    auto* strip = static_cast<CCardTmplSoujuMini*>(Page(1124));
    Click(1124, CCardTmplSoujuMini::kFirstMark);
    const int rid = card_->RecordId();
    ASSERT_GT(rid, 0);
    // The test book holds eight records, so nine means that the mark made exactly one.
    EXPECT_EQ(ADL_GetRecordCount(-2, -2, 0), 9);
    EXPECT_EQ(Cell(rid, 1, strip->FirstYear()).send, kMimaiDone);
    // Later edits go to the same record.
    TypeOver(kItemName, L"髙橋　花子");
    Leave();
    EXPECT_EQ(Stored(rid, kItemName), u"髙橋　花子");
    // Still nine: the typing was written to the record the mark had made and did not make a second
    // one.
    EXPECT_EQ(ADL_GetRecordCount(-2, -2, 0), 9);
}

// A stand-in for the postal helper of the input assistance, on one place:
// 〒510-0001 is 三重県四日市市八田.
bool MiePostalFill(CardPostalFill& fill)
{
    const std::u16string place = u"三重県四日市市八田";
    // The order of the tests matters. With nothing known both fields are supplied; a known code
    // then wins and sets the address to the bare place; only after that is the address used to
    // find the code. Typed house numbers survive in that last case because line1 is left alone.
    if (fill.postalCode.empty() && fill.line1.empty()) {
        fill.postalCode = u"510-0001";  // typed into the helper's own dialog
        fill.line1 = place;
        return true;
    }
    if (fill.postalCode == u"510-0001") {
        fill.line1 = place;
        return true;
    }
    if (fill.line1.starts_with(place)) {
        fill.postalCode = u"510-0001";
        return true;
    }
    return false;
}

class PostalButtonTest : public CardPagesTest {
protected:
    void SetUp() override
    {
        // The helper is held globally and not by a card. It is in place before a case can make one
        // and is taken off after the base class has cleaned up. Left behind, it would switch on
        // the button that WithoutAPostalHelperTheButtonIsOff expects to be off.
        SetCardPostalFiller(&MiePostalFill);
        CardPagesTest::SetUp();
    }
    void TearDown() override
    {
        CardPagesTest::TearDown();
        SetCardPostalFiller(nullptr);
    }
};

TEST_F(PostalButtonTest, OnTheBlankRecordMakesOneRecordWithCodeAndAddress)
{
    ADL_JmpNullRecordItemTop();
    MakeCard();
    Click(1021, 16394);
    const int rid = card_->RecordId();
    ASSERT_GT(rid, 0);
    EXPECT_EQ(ADL_GetRecordCount(-2, -2, 0), 9);
    EXPECT_EQ(Stored(rid, 33), u"510-0001");
    EXPECT_EQ(Stored(rid, 34), u"三重県四日市市八田");  // not 3重県
    EXPECT_EQ(Shown(Control(34)), u"三重県四日市市八田");
    EXPECT_EQ(::GetFocus(), Control(34));
    // Making the record and filling its two items is one step, so a single undo brings the count
    // from nine back to eight.
    ASSERT_EQ(ADL_ExeUndo(), 0);
    EXPECT_EQ(ADL_GetRecordCount(-2, -2, 0), 8);
}

TEST_F(PostalButtonTest, FillsTheCodeFromTheAddressAndTheAddressFromTheCode)
{
    MakeCard();
    // The field is not left before the click, yet both texts are expected in the record
    // afterwards: the button has to work from what is on the page, including text not yet
    // committed.
    TypeOver(34, L"三重県四日市市八田1丁目2番3号");
    Click(1021, 16394);
    EXPECT_EQ(Stored(first_, 33), u"510-0001");
    EXPECT_EQ(Stored(first_, 34), u"三重県四日市市八田1丁目2番3号");
    TypeOver(33, L"510-0001");
    // Now the code is there and the address is empty, so the same button works in the other
    // direction.
    TypeOver(34, L"");
    Click(1021, 16394);
    EXPECT_EQ(Stored(first_, 34), u"三重県四日市市八田");
    // Nothing found: nothing written.
    TypeOver(33, L"999-9999");
    Leave();
    const std::u16string line1 = Stored(first_, 34);
    Click(1021, 16394);
    EXPECT_EQ(Stored(first_, 34), line1);
}

TEST_F(CardPagesTest, WithoutAPostalHelperTheButtonIsOff)
{
    MakeCard();
    EXPECT_FALSE(::IsWindowEnabled(PageControl(1021, 16394)));
}

class GroupPageTest : public CardPagesTest {
protected:
    void SetUp() override
    {
        CardPagesTest::SetUp();
        using adltest::Int;
        using adltest::List;
        using adltest::Text;
        // The outer keys 1 to 3 are the group ids that ADL_AddGroupRecordOne takes and Groups
        // returns, and inner key 3 holds the name on display. The base SetUp must run first, as
        // the groups go into the test's book.
        ASSERT_EQ(ADL_EditGroupInfo(CSprData(), List({{1, List({{1, Int(0)}, {3, Text(u"家族")}})},
                                                      {2, List({{1, Int(0)}, {3, Text(u"会社関係")}})},
                                                      {3, List({{1, Int(0)}, {3, Text(u"ゴルフ仲間")}})}})),
                  0);
    }
    // Inside SetUp the using-declaration makes List mean adltest::List; in the cases it is this
    // member, the page's list window.
    HWND List() const { return PageControl(1122, 16985); }
};

TEST_F(GroupPageTest, CheckingAGroupAddsTheRecordInOneStep)
{
    ASSERT_GT(ADL_AddGroupRecordOne(first_, 1), 0);
    MakeFullCard();
    HWND list = List();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(ListView_GetItemCount(list), 3);
    wchar_t name[32] = {};
    // For this message the row number travels in the second argument of SendMessageW. The
    // structure only needs the buffer, its length and a zero column, which the empty braces give.
    LVITEMW row{};
    row.pszText = name;
    row.cchTextMax = 32;
    ::SendMessageW(list, LVM_GETITEMTEXTW, 2, reinterpret_cast<LPARAM>(&row));
    EXPECT_STREQ(name, L"ゴルフ仲間");
    EXPECT_TRUE(ListView_GetCheckState(list, 0));
    EXPECT_FALSE(ListView_GetCheckState(list, 2));
    // Ticking rows while the list is being filled raises the same notification as a user's tick.
    // The page has to tell the two apart, or merely showing a record would write to it.
    EXPECT_EQ(Groups(first_), (std::vector<int>{1}));  // showing wrote nothing

    // Changing the state from code notifies the page as a click on the box does. Row 2 is group 3,
    // since rows count from 0 and group ids from 1.
    ListView_SetCheckState(list, 2, TRUE);
    pctest::PumpPending();
    EXPECT_EQ(Groups(first_), (std::vector<int>{1, 3}));
    ASSERT_EQ(ADL_ExeUndo(), 0);
    EXPECT_EQ(Groups(first_), (std::vector<int>{1}));
    ListView_SetCheckState(list, 0, FALSE);
    pctest::PumpPending();
    EXPECT_TRUE(Groups(first_).empty());
}

TEST_F(GroupPageTest, OnTheBlankRecordShowingWritesNothingAndACheckMakesTheRecord)
{
    ADL_JmpNullRecordItemTop();
    MakeFullCard();
    EXPECT_EQ(ADL_GetRecordCount(-2, -2, 0), 8);
    ListView_SetCheckState(List(), 1, TRUE);
    pctest::PumpPending();
    const int rid = card_->RecordId();
    ASSERT_GT(rid, 0);
    EXPECT_EQ(ADL_GetRecordCount(-2, -2, 0), 9);
    EXPECT_EQ(Groups(rid), (std::vector<int>{2}));
    // The new record and its group belong to one step: undoing it leaves no empty record behind.
    ASSERT_EQ(ADL_ExeUndo(), 0);
    EXPECT_EQ(ADL_GetRecordCount(-2, -2, 0), 8);
}

TEST_F(CardPagesTest, ABookWithoutGroupsShowsADisabledList)
{
    // This case uses the plain fixture on purpose: the SetUp of GroupPageTest would have made
    // three groups.
    MakeFullCard();
    HWND list = PageControl(1122, 16985);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ListView_GetItemCount(list), 0);
    EXPECT_FALSE(::IsWindowEnabled(list));
}

TEST_F(CardPagesTest, TheUserMemoArrowsStopAtTheEnds)
{
    ASSERT_EQ(ADL_SetUserItemName(2, 112, L"勤務先メモ"), 0);
    MakeFullCard();
    auto* memos = static_cast<CCardTmplUserMini*>(Page(1121));
    ASSERT_NE(memos, nullptr);
    EXPECT_EQ(Shown(PageControl(1121, 16785)), u"勤務先メモ");
    EXPECT_FALSE(::IsWindowEnabled(PageControl(1121, CCardTmplUserMini::kPrevious)));
    // More clicks than there are memos. Starting on memo 1, four clicks reach memo 5 and the other
    // two must change nothing. The memos are items 112 to 116, so the last one is 116.
    for (int i = 0; i < 6; ++i) Click(1121, CCardTmplUserMini::kNext);
    EXPECT_EQ(memos->MemoShown(), 5);
    EXPECT_TRUE(::IsWindowVisible(Control(116)));
    EXPECT_FALSE(::IsWindowVisible(Control(112)));
    EXPECT_FALSE(::IsWindowEnabled(PageControl(1121, CCardTmplUserMini::kNext)));
    TypeOver(116, L"ｻﾞﾝｷﾞｮｳ多め");
    Leave();
    EXPECT_EQ(Stored(first_, 116), u"ｻﾞﾝｷﾞｮｳ多め");
}

TEST_F(CardPagesTest, ThePersonalStripShowsTheChosenItemOfEveryPerson)
{
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, 18, adltest::Text(u"花子")), first_);
    // Personal items repeat every seven numbers, one block per person: 64 is the addressee's
    // birthday, 64 + 7 the first joint person's and 64 + 14 the second's. Hobbies run the same way
    // from 67.
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, 64 + 7, adltest::Text(u"1975/1/1")), first_);
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, 67 + 7, adltest::Text(u"ガーデニング")), first_);
    MakeFullCard();
    auto* strip = static_cast<CCardTmplPrivateMini*>(Page(1129));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(Shown(PageControl(1129, 16491)), u"花子");
    EXPECT_EQ(Shown(PageControl(1129, CCardTmplPrivateMini::kFirstAge)), u"\u3000歳");  // no birthday
    // The expected age is built from two digits: in 2030 it would be 55, so a 5 and a 5 after the
    // wide blank. A birthday on 1 January makes the plain difference of years right on any day of
    // the year.
    EXPECT_EQ(Shown(PageControl(1129, CCardTmplPrivateMini::kFirstAge + 1)),
              u"\u3000" + std::u16string(1, u'0' + (ThisCalendarYear() - 1975) / 10) +
                  std::u16string(1, u'0' + (ThisCalendarYear() - 1975) % 10) + u"歳");
    strip->Choose(5);  // 趣味
    // One hobby control for each of five persons, seven numbers apart.
    for (int item : {67, 74, 81, 88, 95}) EXPECT_NE(Control(item), nullptr) << item;
    EXPECT_EQ(Control(65), nullptr);
    EXPECT_TRUE(::IsWindowVisible(Control(74)));
    EXPECT_FALSE(::IsWindowVisible(Control(64)));
    EXPECT_EQ(Shown(Control(74)), u"ガーデニング");
    TypeOver(81, L"バードウォッチング");
    Leave();
    EXPECT_EQ(Stored(first_, 81), u"バードウォッチング");
    // The chooser's positions do not follow the item numbers: 0 shows item 64, 1 shows item 62 and
    // 5 shows item 67.
    strip->Choose(1);  // 性別: the choice boxes
    EXPECT_TRUE(::IsWindowVisible(Control(62)));
    EXPECT_FALSE(::IsWindowVisible(Control(67)));
    strip->Choose(0);
    EXPECT_TRUE(::IsWindowVisible(Control(64)));
}

// Each page filled for one record, for a look at the Japanese text.
TEST_F(CardPagesTest, Screenshots)
{
    using adltest::Text;
    const std::pair<int, const char16_t*> items[] = {
        {14, u"髙橋　一郎"},     {15, u"タカハシ イチロウ"}, {18, u"花子"},
        {19, u"様"},             {21, u"翔"},                {22, u"くん"},
        {33, u"510-0001"},       {34, u"三重県四日市市八田1丁目2番3号"},
        {46, u"株式会社 髙橋製作所"}, {47, u"第二営業部"}, {48, u"課長代理"},
        {37, u"059-352-1234"},   {39, u"090-1234-5678"},     {38, u"059-352-1235"},
        {42, u"ichiro@example.jp"}, {44, u"https://www.example.jp/"},
        {64, u"1975/11/3"},      {71, u"1978/4/29"},         {112, u"ﾊﾞｰﾍﾞｷｭｰ仲間・ゴルフは月1回"},
        {117, u"○"}};
    for (const auto& [item, text] : items) ASSERT_EQ(ADL_ChgRecordItem(first_, 2, item, Text(text)), first_) << item;
    using adltest::Int;
    using adltest::List;
    ASSERT_EQ(ADL_EditGroupInfo(CSprData(), List({{1, List({{1, Int(0)}, {3, Text(u"家族")}})},
                                                  {2, List({{1, Int(0)}, {3, Text(u"会社関係")}})}})),
              0);
    ASSERT_GT(ADL_AddGroupRecordOne(first_, 2), 0);
    const ADLT_MIMAI_DATA mourning{ThisCalendarYear(), kMimaiMourning, kMimaiDone};
    ASSERT_EQ(ADL_SetMimaiDataOne(first_, 1, &mourning), first_);
    // The same record is shown once per tab, since the company and joint name pages replace one
    // another. The card is destroyed at the end of each round, before MakeFullCard makes the next.
    for (int tab : {kTabHome, kTabWork}) {
        MakeFullCard(tab);
        // The owner as tall as the card, so that every page is on screen.
        RECT card{};
        ::GetWindowRect(card_->m_hWnd, &card);
        ::SetWindowPos(owner_.m_hWnd, nullptr, 0, 0, 520, card.bottom - card.top + 8, SWP_NOZORDER | SWP_NOMOVE);
        ::RedrawWindow(owner_.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(card_->m_hWnd),
                                           tab == kTabHome ? "entry-card-all-pages" : "entry-card-all-pages-work"));
        // The card is taller than the screen: each page is brought to its top.
        for (const CardPageEntry& entry : card_->Pages()) {
            CCardChild* page = Page(entry.templateId);
            // The list of pages can name one that is not on the card at the moment; there is no
            // window to capture for it.
            if (!page) continue;
            // The position is taken relative to the owner's client area, so it stays the same
            // however far the owner has already been moved. A page 700 pixels down puts the owner
            // at -700, which brings the page to the top of the screen.
            RECT at{};
            ::GetWindowRect(page->m_hWnd, &at);
            ::MapWindowPoints(nullptr, owner_.m_hWnd, reinterpret_cast<POINT*>(&at), 2);
            ::SetWindowPos(owner_.m_hWnd, nullptr, 0, -at.top, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
            ::RedrawWindow(owner_.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(page->m_hWnd),
                                               "entry-card-" + std::to_string(entry.templateId)));
        }
        ::SetWindowPos(owner_.m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
        card_->DestroyWindow();
    }
}

// The name page's record number and buttons follow the record shown: the
// first record cannot step back, the last one not on, the blank record after
// the last shows 新規 and cannot be deleted.
TEST_F(CardPagesTest, TheNamePageShowsWhereTheRecordStands)
{
    // One row per position of interest. The flags are the expected enabled state of the buttons,
    // and a null number means that 新規 is shown instead of a number.
    struct Where {
        const char* name;
        int position;  // in the list, 0 for the blank record
        const wchar_t* number;
        bool first, previous, next, last, remove;
    };
    const Where cases[] = {
        {"first", 1, L"1", false, false, true, true, true},
        {"middle", 4, L"4", true, true, true, true, true},
        {"last", 8, L"8", true, true, false, false, true},
        {"blank", 0, nullptr, true, true, false, false, false},
    };
    MakeCard();
    // The Win32 calls promise only a nonzero value for true, so the result is turned into a bool
    // before it is compared with the table.
    const auto enabled = [&](int id) { return ::IsWindowEnabled(PageControl(1018, id)) != FALSE; };
    const auto visible = [&](int id) { return ::IsWindowVisible(PageControl(1018, id)) != FALSE; };
    for (const Where& w : cases) {
        SCOPED_TRACE(w.name);
        // A list position is turned into a record id. Position 0 is not looked up, because id 0 is
        // how LoadRecord is asked for the blank record.
        const int rid = w.position ? ADL_ChgRdno2Rid(w.position, -3, -3, -1) : 0;
        card_->LoadRecord(rid, false);
        pctest::PumpPending();
        EXPECT_EQ(visible(CCardTmplJump::kNewLabel), w.number == nullptr);
        EXPECT_EQ(visible(CCardTmplJump::kNumber), w.number != nullptr);
        EXPECT_EQ(visible(CCardTmplJump::kNumberLabel), w.number != nullptr);
        if (w.number) {
            const std::wstring number = w.number;
            EXPECT_EQ(Shown(PageControl(1018, CCardTmplJump::kNumber)), std::u16string(number.begin(), number.end()));
        }
        EXPECT_EQ(enabled(CCardTmplJump::kFirst), w.first);
        EXPECT_EQ(enabled(CCardTmplJump::kPrevious), w.previous);
        EXPECT_EQ(enabled(CCardTmplJump::kNext), w.next);
        EXPECT_EQ(enabled(CCardTmplJump::kLast), w.last);
        EXPECT_EQ(enabled(CCardTmplName::kDeleteRecord), w.remove);
        // The button for a new record shares the delete button's flag: both are off on the blank
        // record and on elsewhere.
        EXPECT_EQ(enabled(CCardTmplName::kNewRecord), w.remove);
    }
}

// Under the addressee the name page shows when the record was last
// changed: the engine's date, renewed by every write, none on the blank
// record until the typing there makes a record.
TEST_F(CardPagesTest, TheNamePageShowsWhenTheRecordWasLastChanged)
{
    MakeCard();
    HWND date = PageControl(1018, CCardTmplName::kLastUpdate);
    ASSERT_NE(date, nullptr);
    // Checked on its own because the comparison below would also hold if both texts were empty.
    EXPECT_FALSE(Stored(first_, kItemLastUpdate).empty());
    EXPECT_EQ(Shown(date), Stored(first_, kItemLastUpdate));

    // A write of the record shows the date again (the page had lost it).
    ::SetWindowTextW(date, L"");
    TypeOver(kItemName, L"髙橋　一郎");
    Leave();
    EXPECT_EQ(Stored(first_, kItemName), u"髙橋　一郎");
    // The label was emptied by hand above, so a text here can only come from the page showing the
    // date again after the write.
    EXPECT_FALSE(Shown(date).empty());
    EXPECT_EQ(Shown(date), Stored(first_, kItemLastUpdate));

    card_->LoadRecord(0, false);
    pctest::PumpPending();
    EXPECT_EQ(Shown(date), u"");
    TypeOver(kItemName, L"𠮷田　三郎");
    Leave();
    const int made = card_->RecordId();
    ASSERT_GT(made, 0);
    EXPECT_EQ(Stored(made, kItemName), u"𠮷田　三郎");
    // The control is looked up again and the handle from before the record was made is not relied
    // on.
    date = PageControl(1018, CCardTmplName::kLastUpdate);
    EXPECT_FALSE(Shown(date).empty());
    EXPECT_EQ(Shown(date), Stored(made, kItemLastUpdate));
}

// The text size: the pages are made again in it, what was being typed is
// written first, and the next card (the next run) has it too.
class TextSizeTest : public CardPagesTest {
protected:
    void SetUp() override
    {
        CardPagesTest::SetUp();
        // With -1 stored no size counts as chosen and the card takes the one that suits the
        // screen, as the first check of the next case shows. The value outlives a card, so it is
        // reset both before and after each case.
        StoreCardChoice(CCardChoiceProfile::kCardLayout, -1, CCardChoiceProfile::kCardFontSizeItem);
    }
    void TearDown() override
    {
        StoreCardChoice(CCardChoiceProfile::kCardLayout, -1, CCardChoiceProfile::kCardFontSizeItem);
        CardPagesTest::TearDown();
    }
    static int FontHeight(HWND control)
    {
        LOGFONTW font{};
        auto handle = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
        if (!handle || !::GetObjectW(handle, sizeof font, &font))
            return 0;
        // A negative height measures the characters and a positive one the cell. The sign is
        // dropped so that sizes compare as plain numbers, and 0 stands for a control without a
        // font of its own.
        return font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
    }
    int CardHeight() const
    {
        RECT r{};
        ::GetWindowRect(card_->m_hWnd, &r);
        return r.bottom - r.top;
    }
};

TEST_F(TextSizeTest, ThePagesAreMadeAgainInTheSizeAndItIsKept)
{
    MakeCard();
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    // Nothing is stored at this point, so the size must follow from the screen's resolution and
    // not from a fixed number.
    ASSERT_EQ(card_->FontSize(), CardFontSizeForDpi(dpi));
    const int smallFont = FontHeight(Control(kItemName));
    const int smallCard = CardHeight();
    ASSERT_GT(smallFont, 0);

    // Typed, not yet written, when the size changes.
    ::SetFocus(Control(kItemName));
    ::SetWindowTextW(Control(kItemName), L"髙橋　一郎");
    pctest::PumpPending();
    CCardEntryHost::PostFontSize(card_->m_hWnd, 12);
    pctest::PumpPending();
    EXPECT_EQ(Stored(first_, kItemName), u"髙橋　一郎");
    EXPECT_EQ(card_->FontSize(), 12);
    // The controls are looked up again after the change, as the pages that held the old ones are
    // gone.
    EXPECT_GT(FontHeight(Control(kItemName)), smallFont);
    EXPECT_GT(CardHeight(), smallCard);
    EXPECT_EQ(Shown(Control(kItemName)), u"髙橋　一郎");
    EXPECT_EQ(StoredCardChoice(CCardChoiceProfile::kCardLayout, CCardChoiceProfile::kCardFontSizeItem), 12);

    // Sizes past the menu's ends change nothing.
    for (int refused : {8, 16, 0}) {
        CCardEntryHost::PostFontSize(card_->m_hWnd, refused);
        pctest::PumpPending();
        EXPECT_EQ(card_->FontSize(), 12) << refused;
    }
    const int largeFont = FontHeight(Control(kItemName));

    // The next card comes up in the size kept.
    card_->DestroyWindow();
    MakeCard();
    EXPECT_EQ(card_->FontSize(), 12);
    EXPECT_EQ(FontHeight(Control(kItemName)), largeFont);
}

TEST_F(TextSizeTest, TheFloatingCardKeepsItsPagesAtNine)
{
    StoreCardChoice(CCardChoiceProfile::kCardLayout, 12, CCardChoiceProfile::kCardFontSizeItem);
    MakeCard();
    const int large = FontHeight(Control(kItemName));
    card_->DestroyWindow();
    card_ = std::make_unique<CCardEntryHost>(true);
    ASSERT_TRUE(card_->CreateCard(&owner_, 1));
    pctest::PumpPending();
    // The card reports the stored size, yet its pages use a smaller font than the docked card did
    // at 12. Both checks are needed: the first shows that the choice was read, the second that the
    // pages do not follow it.
    EXPECT_EQ(card_->FontSize(), 12);
    EXPECT_LT(FontHeight(Control(kItemName)), large);
}

// The map button opens the map search for address line 1 as the page
// shows it, and only that search page.
std::wstring g_opened;
// The opener is a plain function pointer and cannot capture anything, so the link is left in a
// global for the case to read. Returning true reports that the browser started.
bool RememberLink(const std::wstring& link)
{
    g_opened = link;
    return true;
}
bool RefuseLink(const std::wstring&) { return false; }

TEST_F(CardPagesTest, TheMapButtonSearchesTheAddressShown)
{
    MakeCard();
    SetLinkOpener(&RememberLink);
    TypeOver(kHomeLine1, L"三重県津市広明町13番地");
    Click(1021, CCardTmplJusyo::kMapButton);
    // The address goes into the link as percent-encoded UTF-8: 三 becomes %E4%B8%89, while the
    // digits 13 stay as they are.
    EXPECT_EQ(g_opened, L"https://www.openstreetmap.org/search?query="
                        L"%E4%B8%89%E9%87%8D%E7%9C%8C%E6%B4%A5%E5%B8%82%E5%BA%83%E6%98%8E%E7%94%BA13%E7%95%AA%E5%9C%B0");
    // A browser that does not start is said.
    SetLinkOpener(&RefuseLink);
    Click(1021, CCardTmplJusyo::kMapButton);
    SetLinkOpener(nullptr);
    // One message after two clicks: the link that opened said nothing and the refused one was
    // reported. The normal opener is back by now, so later cases are not affected.
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_NE(g_shown[0].find(L"ホームページを開けませんでした"), std::wstring::npos);
}

// The title strip's buttons: help, and closing the card, which in the
// address-book mode shows the list alone and elsewhere closes the settings
// screen. They go to the window that owns the card.
std::vector<WPARAM> g_commands;
// The owner's own window procedure, kept while RecordCommands stands in front of it. It has to be
// set before the next message arrives, since all messages are forwarded through it.
WNDPROC g_ownerProc = nullptr;
LRESULT CALLBACK RecordCommands(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The low word is the command and the high word the notification code, which is dropped. The
    // message is noted and still passed on, so the owner behaves as usual.
    if (msg == WM_COMMAND)
        g_commands.push_back(LOWORD(wParam));
    return ::CallWindowProcW(g_ownerProc, window, msg, wParam, lParam);
}
bool g_addressBookMode = false;
bool AddressBookMode() { return g_addressBookMode; }

TEST_F(CardPagesTest, TheTitleStripSendsHelpAndCloseForTheMode)
{
    MakeCard();
    ASSERT_NE(Page(CCardTmplGuide::kTemplateId), nullptr);
    // It stands above the name page, as high as its strip.
    RECT guide{}, name{};
    ::GetWindowRect(Page(CCardTmplGuide::kTemplateId)->m_hWnd, &guide);
    ::GetWindowRect(Page(1018)->m_hWnd, &name);
    EXPECT_EQ(guide.bottom, name.top);
    EXPECT_LT(guide.bottom - guide.top, 40);

    // The list is shared with the memo strip's case, so it is emptied before use.
    g_commands.clear();
    g_ownerProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(owner_.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordCommands)));
    CCardTmplGuide::SetAddressBookModeProbe(&AddressBookMode);
    Click(CCardTmplGuide::kTemplateId, CCardTmplGuide::kHelp);
    // The same close button is clicked in both modes and has to ask the probe at each click: 32898
    // goes out in address-book mode, 32966 otherwise.
    g_addressBookMode = true;
    Click(CCardTmplGuide::kTemplateId, CCardTmplGuide::kClose);
    g_addressBookMode = false;
    Click(CCardTmplGuide::kTemplateId, CCardTmplGuide::kClose);
    CCardTmplGuide::SetAddressBookModeProbe(nullptr);
    ::SetWindowLongPtrW(owner_.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_ownerProc));
    EXPECT_EQ(g_commands, (std::vector<WPARAM>{32926, 32898, 32966}));
}

// The stacked card's memo strip has the フリー tab's buttons that rename the
// user items and show the record's picture; they stand clear of the two
// checks and go to the main window.
TEST_F(CardPagesTest, TheMemoStripRenamesTheUserItemsLikeTheFreeTab)
{
    MakeFullCard();
    const struct {
        int button;
        WPARAM command;
    } buttons[] = {{CCardTmplUser::kItemNamesButton, 34771}, {CCardTmplUser::kPictureButton, 34778}};
    for (const auto& row : buttons) {
        HWND button = PageControl(1121, row.button);
        ASSERT_NE(button, nullptr) << row.button;
        EXPECT_TRUE(::IsWindowVisible(button)) << row.button;
        RECT place{};
        ::GetWindowRect(button, &place);
        for (int check : {CCardTmplUser::kCheck1, CCardTmplUser::kCheck2}) {
            RECT box{}, overlap{};
            ::GetWindowRect(PageControl(1121, check), &box);
            // IntersectRect answers false when the rectangles share no area, so a button that
            // merely touches a check still counts as clear of it.
            EXPECT_FALSE(::IntersectRect(&overlap, &place, &box)) << check;
        }
        g_commands.clear();
        // The owner's procedure is swapped for this one click and put back straight after, so the
        // list holds what the click sent and must equal the single command.
        g_ownerProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(owner_.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordCommands)));
        Click(1121, row.button);
        ::SetWindowLongPtrW(owner_.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_ownerProc));
        EXPECT_EQ(g_commands, (std::vector<WPARAM>{row.command})) << row.button;
    }
}

// The greeting panel's addressee block shows the record, never writes it:
// the names with the chosen personal item (a birthday with its age), the
// address the card goes to, and the company lines for a work address.
class AddresseeBlockTest : public CardPagesTest {
protected:
    void TearDown() override
    {
        // The personal item chosen on the page is stored beyond the card's life, and one case
        // leaves it at 5. The next one has to start from the birthday again.
        StoreCardChoice(CCardChoiceProfile::kPersonalItem, 0);
        CardPagesTest::TearDown();
    }
    void MakeGreetingPanelCard()
    {
        card_ = std::make_unique<CCardEntryHost>(false, 13);
        ASSERT_TRUE(card_->CreateCard(&owner_));
        pctest::PumpPending();
    }
    // Cases that bring in adltest::Text hide this member by that name, which is why they call it
    // as AddresseeBlockTest::Text.
    std::u16string Text(int page, int id) const { return Shown(PageControl(page, id)); }
};

TEST_F(AddresseeBlockTest, APrivateAddressShowsTheJointNamesAndTheChosenItem)
{
    using adltest::Text;
    // The birthdays are written in two styles to show that the block displays the stored form:
    // 平成2年4月1日 comes out as 1990/04/01, Heisei 2 being 1988 + 2.
    const std::pair<int, const char16_t*> items[] = {
        {14, u"髙橋　一郎"}, {18, u"髙橋　花子"}, {64, u"1975/11/3"}, {71, u"平成2年4月1日"},
        {67, u"囲碁"}, {74, u"茶道"}, {34, u"三重県津市広明町13番地"}, {35, u"津中央ビル２Ｆ"}};
    for (const auto& [item, text] : items) ASSERT_EQ(ADL_ChgRecordItem(first_, 2, item, Text(text)), first_) << item;
    const int records = ADL_GetRecordCount(-2, -2, 0);
    MakeGreetingPanelCard();
    ASSERT_NE(Page(1058), nullptr);
    EXPECT_EQ(Page(1061), nullptr);
    EXPECT_EQ(AddresseeBlockTest::Text(1058, CCardTmplNamePrivate::kMainName), u"髙橋　一郎");
    // The age is computed by BirthdayAge and not spelled out, so the expected text stays right as
    // the years pass.
    EXPECT_EQ(AddresseeBlockTest::Text(1058, CCardTmplNamePrivate::kMainItem),
              u"1975/11/03　" + BirthdayAge(u"1975/11/03") + u"歳");
    EXPECT_EQ(AddresseeBlockTest::Text(1058, 18), u"髙橋　花子");
    EXPECT_EQ(AddresseeBlockTest::Text(1058, CCardTmplNamePrivate::kFirstLine),
              u"1990/04/01　" + BirthdayAge(u"1990/04/01") + u"歳");
    // The second joint person has no name or birthday here, and the line has to stay empty instead
    // of showing an age label alone.
    EXPECT_EQ(AddresseeBlockTest::Text(1058, CCardTmplNamePrivate::kFirstLine + 1), u"");
    EXPECT_EQ(AddresseeBlockTest::Text(1058, CCardTmplNamePrivate::kAddressLabel), u"自宅 宛");
    EXPECT_EQ(AddresseeBlockTest::Text(1058, CCardTmplNamePrivate::kAddressLine1), u"三重県津市広明町13番地");
    EXPECT_EQ(AddresseeBlockTest::Text(1058, CCardTmplNamePrivate::kAddressLine2), u"津中央ビル２Ｆ");

    // 趣味 chosen: every person's hobby, and the choice is kept.
    HWND chooser = PageControl(1058, CCardTmplNamePrivate::kChooser);
    ::SendMessageW(chooser, CB_SETCURSEL, 5, 0);
    ::SendMessageW(Page(1058)->m_hWnd, WM_COMMAND, MAKEWPARAM(CCardTmplNamePrivate::kChooser, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(chooser));
    pctest::PumpPending();
    EXPECT_EQ(AddresseeBlockTest::Text(1058, CCardTmplNamePrivate::kMainItem), u"囲碁");
    EXPECT_EQ(AddresseeBlockTest::Text(1058, CCardTmplNamePrivate::kFirstLine), u"茶道");
    EXPECT_EQ(StoredCardChoice(CCardChoiceProfile::kPersonalItem), 5);
    // Shown only: nothing was written.
    EXPECT_EQ(ADL_GetRecordCount(-2, -2, 0), records);
}

TEST_F(AddresseeBlockTest, AWorkAddressShowsTheCompanyOfThatAddress)
{
    using adltest::Text;
    CSprString work;
    // The tab's name is asked from the engine because item 12 has to hold precisely that name for
    // the card to go to the work address. The same text is expected in the label further down.
    ASSERT_EQ(ADL_GetAddrTab2Name(kTabWork, work), 0);
    // The home address is filled in as well, so a block that ignored the choice of address would
    // show 津市 and fail.
    const std::pair<int, std::u16string> items[] = {
        {12, work.Str()}, {46, u"株式会社 髙島屋商店"}, {47, u"営業部"}, {48, u"課長代理"},
        {50, u"東京都千代田区丸の内1-9-1"}, {34, u"三重県津市広明町13番地"}};
    for (const auto& [item, text] : items)
        ASSERT_EQ(ADL_ChgRecordItem(first_, 2, item, Text(text.c_str())), first_) << item;
    MakeGreetingPanelCard();
    ASSERT_NE(Page(1061), nullptr);
    EXPECT_EQ(Page(1058), nullptr);
    EXPECT_EQ(AddresseeBlockTest::Text(1061, CCardTmplNamePrivate::kFirstLine), u"株式会社 髙島屋商店");
    EXPECT_EQ(AddresseeBlockTest::Text(1061, CCardTmplNamePrivate::kFirstLine + 1), u"営業部");
    EXPECT_EQ(AddresseeBlockTest::Text(1061, CCardTmplNamePrivate::kFirstLine + 3), u"課長代理");
    EXPECT_EQ(AddresseeBlockTest::Text(1061, CCardTmplNamePrivate::kAddressLabel), work.Str() + u" 宛");
    EXPECT_EQ(AddresseeBlockTest::Text(1061, CCardTmplNamePrivate::kAddressLine1), u"東京都千代田区丸の内1-9-1");
}

}  // namespace
