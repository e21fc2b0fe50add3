// The address card in-process with the real engine: it shows a record, writes
// an edited item back on each trigger as one undo step, refuses a date that
// is no date, makes a new record from the blank one, and outlives a record
// deleted under it.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CardTestFixture.h"
#include "address/ImeCompositionKit.h"
#include "TestText.h"
#include "address/assist/EntryHelper.h"
#include "address/assist/NameSpacingTipDialog.h"
#include "address/card/core/RecordOperations.h"
#include "address/card/CardPersonSwitch.h"
#include "address/card/CardTmplGuide.h"
#include "services/settings/DialogProfile.h"
#include "address/card/FloatingCardWnd.h"
#include "address/card/AlignWindowToControl.h"
#include "address/card/core/CardPageList.h"
#include "services/records/RecordChange.h"
#include "ime/win/ImeLibrary.h"

namespace {

using namespace cardtest;

TEST_F(CardTest, ShowsTheItemsOfTheRecord)
{
    MakeCard();
    EXPECT_EQ(card_->RecordId(), first_);
    EXPECT_EQ(Shown(Control(kItemName)), u"佐藤　太郎");
    EXPECT_EQ(Shown(Control(kItemReading)), u"サトウ タロウ");
    EXPECT_EQ(Shown(Control(kItemRelation)), u"友人");
    EXPECT_EQ(Shown(Control(kHomePostal)), u"060-0001");
    EXPECT_EQ(Shown(Control(kHomeLine1)), u"北海道札幌市中央区北一条西2-1");
    // The pages stack without overlapping.
    RECT name{}, address{};
    ::GetWindowRect(card_->PageOf(1018)->m_hWnd, &name);
    ::GetWindowRect(card_->PageOf(1021)->m_hWnd, &address);
    EXPECT_EQ(address.top, name.bottom);
    EXPECT_FALSE(CCardChild::IsCommitPending());  // loading arms nothing

    // Another record: the Mie address.
    const int mie = ADL_GetRidNext(first_, -3, -3, -1);
    ASSERT_TRUE(card_->LoadRecord(mie, false));
    EXPECT_EQ(Shown(Control(kHomeLine1)), u"三重県津市栄町1-891");
    EXPECT_EQ(Shown(Control(kItemName)), Stored(mie, kItemName));
    EXPECT_FALSE(CCardChild::IsCommitPending());
}

// What a card shows: each window under it with its class, id, text, place
// and whether it shows.
std::vector<std::wstring> WindowTree(HWND card)
{
    std::vector<std::wstring> tree;
    const auto add = [&](HWND window) {
        wchar_t name[64] = {}, text[256] = {};
        ::GetClassNameW(window, name, 64);
        ::GetWindowTextW(window, text, 256);
        RECT r{};
        ::GetWindowRect(window, &r);
        ::MapWindowPoints(nullptr, card, reinterpret_cast<POINT*>(&r), 2);
        tree.push_back(std::wstring(name) + L" " + std::to_wstring(::GetDlgCtrlID(window)) + L" [" + text + L"] " +
                       std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," + std::to_wstring(r.right) +
                       L"," + std::to_wstring(r.bottom) + (::IsWindowVisible(window) ? L" shown" : L" hidden"));
    };
    add(card);
    std::function<void(HWND)> each = add;
    ::EnumChildWindows(
        card,
        [](HWND window, LPARAM each) {
            (*reinterpret_cast<std::function<void(HWND)>*>(each))(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&each));
    return tree;
}

// The docked card made while idle comes a page a piece, shows nothing and
// follows nothing before its last piece, and ends as the card made at once.
TEST_F(CardTest, ACardMadeInPiecesEndsAsTheCardMadeAtOnce)
{
    card_ = std::make_unique<CCardEntryHost>(false);
    ASSERT_TRUE(card_->CreateCard(&owner_));
    pctest::PumpPending();
    const std::vector<std::wstring> whole = WindowTree(card_->m_hWnd);
    const size_t pages = card_->Pages().size();
    ASSERT_GT(pages, 1u);
    card_->DestroyWindow();

    card_ = std::make_unique<CCardEntryHost>(false);
    ASSERT_TRUE(card_->CreateCardInPieces(&owner_));
    EXPECT_FALSE(card_->IsWhole());
    EXPECT_FALSE(::IsWindowVisible(card_->m_hWnd));
    EXPECT_EQ(Control(kItemName), nullptr);
    EXPECT_EQ(CCardEntryHost::DockedCard(), nullptr);
    size_t pieces = 0;
    while (card_->MakeNextPiece()) {
        ++pieces;
        ASSERT_LE(pieces, pages + 1);
        if (!card_->IsWhole()) {
            EXPECT_EQ(CCardEntryHost::DockedCard(), nullptr) << "after piece " << pieces;
        }
    }
    EXPECT_EQ(pieces, pages + 1);  // a page a piece, then the record
    EXPECT_TRUE(card_->IsWhole());
    EXPECT_EQ(CCardEntryHost::DockedCard(), card_.get());
    pctest::PumpPending();
    EXPECT_EQ(WindowTree(card_->m_hWnd), whole);
    EXPECT_EQ(Shown(Control(kItemName)), u"佐藤　太郎");
}

// A card finished early (it is about to be shown) makes the rest at once,
// with the record current then and the pages that record wants.
TEST_F(CardTest, ACardFinishedEarlyShowsTheRecordCurrentThen)
{
    const int mie = ADL_GetRidNext(first_, -3, -3, -1);
    for (const int piecesFirst : {0, 1, 2}) {
        SCOPED_TRACE(piecesFirst);
        ADL_JmpRecord(first_);
        card_ = std::make_unique<CCardEntryHost>(false);
        ASSERT_TRUE(card_->CreateCardInPieces(&owner_));
        for (int i = 0; i < piecesFirst; ++i)
            ASSERT_TRUE(card_->MakeNextPiece());
        ASSERT_NE(ADL_JmpRecord(mie), 0);
        card_->FinishPieces();
        EXPECT_TRUE(card_->IsWhole());
        EXPECT_FALSE(card_->MakeNextPiece());
        EXPECT_TRUE(::IsWindowVisible(card_->m_hWnd));
        EXPECT_EQ(card_->RecordId(), mie);
        EXPECT_EQ(Shown(Control(kItemName)), Stored(mie, kItemName));
        EXPECT_EQ(Shown(Control(kHomeLine1)), u"三重県津市栄町1-891");
        const std::vector<std::wstring> early = WindowTree(card_->m_hWnd);
        card_->DestroyWindow();
        card_ = std::make_unique<CCardEntryHost>(false);
        ASSERT_TRUE(card_->CreateCard(&owner_));
        EXPECT_EQ(WindowTree(card_->m_hWnd), early);
        card_->DestroyWindow();
    }
}

struct Trigger {
    const char* name;
    std::function<void(CardTest&, CCardEntryHost&, HWND outside)> fire;
};
void PrintTo(const Trigger& t, std::ostream* os) { *os << t.name; }

class CommitTrigger : public CardTest, public testing::WithParamInterface<Trigger> {};

TEST_P(CommitTrigger, WritesTheEditAsOneUndoStep)
{
    MakeCard();
    const std::u16string before = Stored(first_, kHomeLine1);
    TypeOver(kHomeLine1, L"三重県伊勢市宇治館町1 おかげ横丁2F");
    EXPECT_TRUE(CCardChild::IsCommitPending());
    EXPECT_EQ(Stored(first_, kHomeLine1), before);  // not yet
    GetParam().fire(*this, *card_, outside_);
    EXPECT_FALSE(CCardChild::IsCommitPending());
    EXPECT_EQ(Stored(first_, kHomeLine1), u"三重県伊勢市宇治館町1 おかげ横丁2F");
    EXPECT_EQ(ADL_GetRecordCount(-2, -2, 0), 8);
    ASSERT_EQ(ADL_ExeUndo(), 0);
    EXPECT_EQ(Stored(first_, kHomeLine1), before);
}

INSTANTIATE_TEST_SUITE_P(
    Card, CommitTrigger,
    testing::Values(
        Trigger{"timer", [](CardTest&, CCardEntryHost&, HWND) { pctest::PumpFor(900); }},
        Trigger{"focus_to_next_page_item",
                [](CardTest&, CCardEntryHost& card, HWND) {
                    ::SetFocus(card.FindItemWindow(kItemName));
                    pctest::PumpPending();
                }},
        Trigger{"focus_leaves_the_card",
                [](CardTest&, CCardEntryHost&, HWND outside) {
                    ::SetFocus(outside);
                    pctest::PumpPending();
                }},
        Trigger{"record_move",
                [](CardTest&, CCardEntryHost& card, HWND) {
                    // The list moves on; the edit still goes to the record it was typed into.
                    ADL_JmpRecordNext();
                    RefreshAllViews();
                    EXPECT_NE(card.RecordId(), ADL_GetRidTop(-3, -3, -1));
                }},
        Trigger{"close", [](CardTest&, CCardEntryHost& card, HWND) { card.DestroyWindow(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardTest, EachKeyPostponesTheCommit)
{
    MakeCard();
    TypeOver(kItemReading, L"ゴ");
    for (wchar_t c : std::wstring(L"トウ")) {
        pctest::PumpFor(300);
        TypeChar(Control(kItemReading), c);
    }
    pctest::PumpFor(300);
    EXPECT_EQ(Stored(first_, kItemReading), u"サトウ タロウ");  // 300 ms after the last key
    pctest::PumpFor(600);
    EXPECT_EQ(Stored(first_, kItemReading), u"ゴトウ");
}

TEST_F(CardTest, ADateThatIsNoDateIsRefused)
{
    MakeCard(kPageSetChosen | kPageSetPersonal);
    ASSERT_NE(Control(kItemBirthday), nullptr);
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, kItemBirthday, adltest::Text(u"1975/11/3")), first_);
    card_->LoadRecord(first_, false);

    // Leaving for another item of the card: the user is told, nothing stored.
    TypeOver(kItemBirthday, L"2月30日");
    ::SetFocus(Control(kItemName));
    pctest::PumpPending();
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_NE(g_shown[0].find(L"日付として正しくない"), std::wstring::npos);
    EXPECT_EQ(Stored(first_, kItemBirthday), u"1975/11/03");
    EXPECT_EQ(Shown(Control(kItemBirthday)), u"1975/11/03");

    // Moving to another record with the bad date typed: neither record takes it.
    g_shown.clear();
    TypeOver(kItemBirthday, L"平成99年");
    const int second = ADL_GetRidNext(first_, -3, -3, -1);
    ::SetFocus(outside_);
    ADL_JmpRecord(second);
    RefreshAllViews();
    pctest::PumpPending();
    EXPECT_TRUE(g_shown.empty());  // the focus had left the card: no message
    EXPECT_EQ(Stored(first_, kItemBirthday), u"1975/11/03");
    EXPECT_EQ(Stored(second, kItemBirthday), u"");
    EXPECT_EQ(card_->RecordId(), second);

    // A real date, in the era form, is written once.
    TypeOver(kItemBirthday, L"昭和50年11月3日");
    ::SetFocus(Control(kItemName));
    pctest::PumpPending();
    EXPECT_EQ(Stored(second, kItemBirthday), u"1975/11/03");
    ASSERT_EQ(ADL_ExeUndo(), 0);
    EXPECT_EQ(Stored(second, kItemBirthday), u"");
}

// A name typed without a blank between family and given name gets the tip
// when the user moves on to another field of the card: once per change, not
// when the focus leaves the card, and not after its box was ticked.
TEST_F(CardTest, ANameWithoutABlankGetsTheSpacingTipOnMovingOn)
{
    CNameSpacingTipDialog::ResetForTests();
    MakeCard();
    struct Case {
        const wchar_t* name;
        bool withinCard;
        bool tick;
        int tips;
    } cases[] = {
        {L"髙橋一郎", true, false, 1},   {L"𠮷田三郎", true, false, 1}, {L"ﾀｶﾊｼｶﾞｸ", true, false, 1},
        {L"髙橋　一郎", true, false, 0}, {L"𠮷田 三郎", true, false, 0}, {L"", true, false, 0},
        {L"山田花子", false, false, 0},  {L"佐藤次郎", true, true, 1},    {L"鈴木四郎", true, false, 0},
    };
    // The tip, when posted, is answered inside the pump.
    const auto moveOn = [&](HWND to) {
        ::SetFocus(to);
        pctest::PumpPending();
        pctest::PumpFor(100);
    };
    for (const Case& c : cases) {
        const std::u16string name(c.name, c.name + wcslen(c.name));
        TypeOver(kItemName, c.name);
        tips_.tick = c.tick;
        const int before = tips_.seen;
        moveOn(c.withinCard ? Control(kItemReading) : outside_);
        EXPECT_EQ(tips_.seen - before, c.tips) << pctest::Utf8(name);
        EXPECT_EQ(Stored(first_, kItemName), name);
    }
    tips_.tick = false;
    CNameSpacingTipDialog::ResetForTests();

    // Back to the name and away again without a change: no second tip.
    TypeOver(kItemName, L"高田一郎");
    int before = tips_.seen;
    moveOn(Control(kItemReading));
    EXPECT_EQ(tips_.seen - before, 1);
    before = tips_.seen;
    moveOn(Control(kItemName));
    moveOn(Control(kItemReading));
    EXPECT_EQ(tips_.seen - before, 0);
}

// 氏名候補 on the name page switches the personal-name candidates and shows
// whether they are on, also after they were switched elsewhere.
TEST_F(CardTest, TheNameCandidatesButtonSwitchesTheNameCandidates)
{
    CEntryHelper& helper = CEntryHelper::Instance();
    const bool before = helper.IsKindEnabled(kEntryName);
    helper.SetKindEnabled(kEntryName, false);
    MakeCard();
    HWND button = ::GetDlgItem(::GetParent(Control(kItemName)), 7095);
    ASSERT_NE(button, nullptr);
    const auto checked = [&] { return ::SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; };
    EXPECT_FALSE(checked());
    for (bool on : {true, false, true}) {
        ::SendMessageW(button, BM_CLICK, 0, 0);
        pctest::PumpPending();
        EXPECT_EQ(helper.IsKindEnabled(kEntryName), on);
        EXPECT_EQ(checked(), on);
    }
    helper.SetKindEnabled(kEntryName, false);
    AnnounceRecordChange(nullptr, 17, RecordChange{});
    pctest::PumpPending();
    EXPECT_FALSE(checked());
    helper.SetKindEnabled(kEntryName, before);
}

bool g_bookChanged = true;
bool TestBookChanged() { return g_bookChanged; }

// A new relation typed into the card is offered in its list next time, but
// only once the book has changes; a birthday typed is written either way
// (it has no other write).
TEST_F(CardTest, ChoiceListsLearnOnlyInAChangedBookButDatesAreAlwaysWritten)
{
    MakeCard(kPageSetChosen | kPageSetPersonal);
    ASSERT_NE(Control(kItemBirthday), nullptr);
    ASSERT_EQ(ADL_SetRegistryOption(3, 1), 0);  // the options' automatic lists
    CCardEntryHost::SetBookChangedProbe(&TestBookChanged);
    const auto listed = [](const std::u16string& text) {
        const std::vector<std::u16string> list = GetItemList(kItemRelation);
        return std::find(list.begin(), list.end(), text) != list.end();
    };
    struct Case {
        bool changed;
        const wchar_t* relation;
        const wchar_t* birthday;
        const char16_t* stored;
    } cases[] = {
        {false, L"はとこ", L"昭和50年11月3日", u"1975/11/03"},
        {true, L"義理の叔母", L"1990/4/1", u"1990/04/01"},
    };
    for (const Case& c : cases) {
        g_bookChanged = c.changed;
        const std::u16string relation(c.relation, c.relation + wcslen(c.relation));
        ASSERT_FALSE(listed(relation));
        TypeOver(kItemRelation, c.relation);
        ::SetFocus(Control(kItemReading));
        pctest::PumpPending();
        EXPECT_EQ(listed(relation), c.changed) << pctest::Utf8(relation);
        EXPECT_EQ(Stored(first_, kItemRelation), relation);
        TypeOver(kItemBirthday, c.birthday);
        ::SetFocus(Control(kItemName));
        pctest::PumpPending();
        EXPECT_EQ(Stored(first_, kItemBirthday), c.stored);
    }
    CCardEntryHost::SetBookChangedProbe(nullptr);
    g_bookChanged = true;
}

TEST_F(CardTest, TheBlankRecordBecomesOneNewRecord)
{
    ADL_JmpNullRecordItemTop();
    MakeCard();
    ASSERT_EQ(card_->RecordId(), 0);
    EXPECT_EQ(Shown(Control(kItemName)), u"");
    TypeOver(kItemName, L"長谷川　美咲");
    TypeOver(kItemReading, L"ハセガワ ミサキ");  // the name was written when its field was left
    TypeOver(kHomePostal, L"514-0004");
    TypeOver(kHomeLine1, L"三重県津市栄町1-891");
    ::SetFocus(outside_);
    pctest::PumpPending();
    const int rid = card_->RecordId();
    ASSERT_GT(rid, 0);
    EXPECT_EQ(ADL_GetRecordCount(-2, -2, 0), 9);
    EXPECT_EQ(Stored(rid, kItemName), u"長谷川　美咲");
    EXPECT_EQ(Stored(rid, kItemReading), u"ハセガワ ミサキ");
    EXPECT_EQ(Stored(rid, kHomePostal), u"514-0004");
    EXPECT_EQ(Stored(rid, kHomeLine1), u"三重県津市栄町1-891");
}

TEST_F(CardTest, SurvivesItsRecordBeingDeleted)
{
    MakeCard();
    TypeOver(kItemName, L"消される人");
    ::SetFocus(outside_);
    ::SetFocus(Control(kItemReading));
    TypeOver(kItemReading, L"ケサレルヒト");
    // The list deletes the record the card shows while an edit waits.
    ASSERT_EQ(ADL_DelRecord(first_), 0);
    pctest::PumpFor(900);
    RefreshAllViews();
    pctest::PumpPending();
    EXPECT_EQ(ADL_GetRecordCount(-2, -2, 0), 7);
    EXPECT_NE(card_->RecordId(), first_);
    EXPECT_EQ(Shown(Control(kItemName)), Stored(card_->RecordId(), kItemName));
    // No record was made of the lost edit.
    for (int rid = ADL_GetRidTop(-2, -2, -2); rid > 0; rid = ADL_GetRidNext(rid, -3, -3, -1))
        EXPECT_NE(Stored(rid, kItemReading), u"ケサレルヒト");
}

TEST_F(CardTest, TheAddressPageFollowsTheTab)
{
    MakeCard();
    card_->SetAddressTab(kTabWork, true);
    pctest::PumpPending();
    EXPECT_EQ(Control(kHomePostal), nullptr);
    ASSERT_NE(Control(kWorkPostal), nullptr);
    TypeOver(kWorkPostal, L"100-0005");
    ::SetFocus(Control(kItemName));
    pctest::PumpPending();
    EXPECT_EQ(Stored(first_, kWorkPostal), u"100-0005");
    EXPECT_EQ(Stored(first_, kHomePostal), u"060-0001");
}

TEST_F(CardTest, EnterWalksTheItemsAndWrapsToTheFirst)
{
    MakeCard();
    ::SetFocus(Control(kItemName));
    card_->OnEnter();
    HWND focus = ::GetFocus();
    EXPECT_TRUE(focus == Control(kItemHonorific) || ::GetParent(focus) == Control(kItemHonorific));
    card_->OnEnter();  // from inside the choice box on to the reading
    EXPECT_EQ(::GetFocus(), Control(kItemReading));
    ::SetFocus(Control(kHomeLine2));  // the card's last item
    card_->OnEnter();
    EXPECT_EQ(::GetFocus(), Control(kItemName));
}

// Forgets the kept places (profile 116, items 1 and 2).
void ForgetFloatingPlaces()
{
    struct Kept : CDialogProfile {
        Kept() : CDialogProfile(116) {}
        void ExchangeItem(int item, int kind, int mode) override
        {
            std::int16_t none = 0;
            if (item == 1 || item == 2) ExchangeShort(item, none, kind, mode);
        }
    } kept;
    kept.Load(kExchangeSave);
}

TEST_F(CardTest, FloatingCardStandsBesideTheList)
{
    ForgetFloatingPlaces();
    // The second record lives in 三重県.
    ADL_JmpRecord(ADL_GetRidNext(first_, -3, -3, -1));
    CFloatingCardWnd* floating = ShowFloatingCard(&owner_, owner_.m_hWnd);
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(GetCardPresence(), 1);
    pctest::PumpFor(200);
    RECT list{}, card{};
    ::GetWindowRect(owner_.m_hWnd, &list);
    ::GetWindowRect(floating->m_hWnd, &card);
    EXPECT_EQ(card.right, list.right);
    EXPECT_EQ(card.top, list.top);
    EXPECT_EQ(::GetFocus(), floating->Card()->FindItemWindow(kItemName));
    ::RedrawWindow(floating->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(floating->m_hWnd), "entry-card-floating"));
    EXPECT_EQ(ShowFloatingCard(&owner_, owner_.m_hWnd), floating);
    EXPECT_TRUE(CloseFloatingCard());
    pctest::PumpPending();
    EXPECT_EQ(GetCardPresence(), 0);
}

// The bottom of the screen as the floating card measures it.
int ScreenBottom()
{
    HDC dc = ::GetDC(nullptr);
    RECT screen{};
    ::GetClipBox(dc, &screen);
    ::ReleaseDC(nullptr, dc);
    return screen.bottom;
}

// The outer height of a window holding the card whole.
int WholeCardHeight(HWND floating, HWND card)
{
    RECT content{};
    ::GetWindowRect(card, &content);
    RECT outer{0, 0, content.right - content.left, content.bottom - content.top};
    ::AdjustWindowRectEx(&outer, static_cast<DWORD>(::GetWindowLongPtrW(floating, GWL_STYLE) & ~(WS_VSCROLL | WS_HSCROLL)),
                         FALSE, static_cast<DWORD>(::GetWindowLongPtrW(floating, GWL_EXSTYLE)));
    return outer.bottom - outer.top;
}

TEST_F(CardTest, AFloatingCardTallerThanTheRoomBelowTheListIsCutAndScrolls)
{
    ForgetFloatingPlaces();
    // The list stands 300 pixels above the screen's bottom.
    const int room = 300;
    HWND list = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, ScreenBottom() - room, 520, 40,
                                  owner_.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(list, nullptr);
    CFloatingCardWnd* floating = ShowFloatingCard(&owner_, list);
    ASSERT_NE(floating, nullptr);
    pctest::PumpFor(200);
    HWND window = floating->m_hWnd;
    HWND card = floating->Card()->m_hWnd;
    ASSERT_GT(WholeCardHeight(window, card), room) << "the card must be taller than the room for this test";
    RECT outer{}, client{}, content{};
    ::GetWindowRect(window, &outer);
    ::GetClientRect(window, &client);
    ::GetWindowRect(card, &content);
    EXPECT_TRUE(floating->Scrolls());
    EXPECT_EQ(outer.bottom - outer.top, room);
    EXPECT_TRUE(::GetWindowLongPtrW(window, GWL_STYLE) & WS_VSCROLL);
    // One bar wider: the card keeps its whole width beside the bar.
    EXPECT_FALSE(::GetWindowLongPtrW(window, GWL_STYLE) & WS_HSCROLL);
    EXPECT_EQ(client.right, content.right - content.left);
    EXPECT_EQ(floating->ScrollOffset().y, 0);

    // A page down: a page further, or to the card's end.
    ::SendMessageW(window, WM_VSCROLL, SB_PAGEDOWN, 0);
    const int last = static_cast<int>(content.bottom - content.top) - client.bottom;
    const int paged = std::min(static_cast<int>(client.bottom), last);
    EXPECT_GT(paged, 0);
    EXPECT_EQ(floating->ScrollOffset().y, paged);
    POINT at{0, 0};
    ::MapWindowPoints(card, window, &at, 1);
    EXPECT_EQ(at.y, -paged);
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(window), "card-floating-cut"));
    // The focus on the name, scrolled out of sight, brings it back whole.
    HWND name = floating->Card()->FindItemWindow(kItemName);
    ::SetFocus(outside_);
    ::SetFocus(name);
    pctest::PumpPending();
    EXPECT_LT(floating->ScrollOffset().y, paged);
    RECT shown{};
    ::GetWindowRect(name, &shown);
    ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&shown), 2);
    EXPECT_GE(shown.top, 0);
    EXPECT_LE(shown.bottom, client.bottom);

    // With room enough the card is whole again and the bar goes.
    ::SetWindowPos(list, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ::SendMessageW(window, CCardEntryHost::kMsgContentSized, 1, 1);
    ::GetWindowRect(window, &outer);
    EXPECT_FALSE(floating->Scrolls());
    EXPECT_EQ(outer.bottom - outer.top, WholeCardHeight(window, card));
    EXPECT_FALSE(::GetWindowLongPtrW(window, GWL_STYLE) & WS_VSCROLL);
    EXPECT_TRUE(CloseFloatingCard());
    pctest::PumpPending();
    ForgetFloatingPlaces();
}

// The floating card's 閉じる strip closes it, writing what was typed first;
// the docked card has no such strip.
// Where the floating card was left: kept for the address-book mode and for
// the card modes apart, so each opens where the user put it there.
bool g_floatingInAddressBookMode = false;
bool FloatingInAddressBookMode() { return g_floatingInAddressBookMode; }

class FloatingPlaceTest : public CardTest {
protected:
    void SetUp() override
    {
        CardTest::SetUp();
        ForgetFloatingPlaces();
        CCardTmplGuide::SetAddressBookModeProbe(&FloatingInAddressBookMode);
    }
    void TearDown() override
    {
        CloseFloatingCard();
        pctest::PumpPending();
        ForgetFloatingPlaces();
        CCardTmplGuide::SetAddressBookModeProbe(nullptr);
        CardTest::TearDown();
    }
    // Opens the floating card in a mode; its top left corner.
    POINT OpenIn(bool addressBook)
    {
        g_floatingInAddressBookMode = addressBook;
        CFloatingCardWnd* floating = ShowFloatingCard(&owner_, owner_.m_hWnd);
        RECT at{};
        if (floating) ::GetWindowRect(floating->m_hWnd, &at);
        return {at.left, at.top};
    }
    void MoveAndClose(int x, int y)
    {
        ::SetWindowPos(GetFloatingCard()->m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        EXPECT_TRUE(CloseFloatingCard());
        pctest::PumpPending();
    }
};

TEST_F(FloatingPlaceTest, EachModeReopensWhereTheCardWasLeft)
{
    const POINT first = OpenIn(true);
    RECT list{};
    ::GetWindowRect(owner_.m_hWnd, &list);
    EXPECT_EQ(first.y, list.top);
    MoveAndClose(40, 70);
    // The card modes have no place yet: beside the list.
    EXPECT_EQ(OpenIn(false).y, first.y);
    EXPECT_EQ(OpenIn(false).x, first.x);
    MoveAndClose(300, 90);
    const struct {
        bool addressBook;
        POINT expected;
    } cases[] = {{true, {40, 70}}, {false, {300, 90}}, {true, {40, 70}}};
    for (const auto& c : cases) {
        const POINT at = OpenIn(c.addressBook);
        EXPECT_EQ(at.x, c.expected.x) << c.addressBook;
        EXPECT_EQ(at.y, c.expected.y) << c.addressBook;
        EXPECT_TRUE(CloseFloatingCard());
        pctest::PumpPending();
    }
}

TEST_F(FloatingPlaceTest, APlaceOffEveryScreenIsNotUsed)
{
    const POINT first = OpenIn(true);
    MoveAndClose(-30000, -30000);
    const POINT again = OpenIn(true);
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.y, first.y);
}

TEST_F(CardTest, TheFloatingCardsCloseButtonClosesItAfterTheEdit)
{
    CFloatingCardWnd* floating = ShowFloatingCard(&owner_, owner_.m_hWnd);
    ASSERT_NE(floating, nullptr);
    pctest::PumpPending();
    CCardChild* strip = floating->Card()->PageOf(7009);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(floating->Card()->PageOf(1140), nullptr);
    HWND name = floating->Card()->FindItemWindow(kItemName);
    ::SetFocus(name);
    ::SendMessageW(name, EM_SETSEL, 0, -1);
    for (wchar_t c : std::wstring(L"髙橋　一郎")) TypeChar(name, c);
    ::SendMessageW(::GetDlgItem(strip->m_hWnd, 16685), BM_CLICK, 0, 0);
    pctest::PumpPending();
    EXPECT_EQ(GetCardPresence(), 0);
    EXPECT_EQ(Stored(first_, kItemName), u"髙橋　一郎");
}

}  // namespace

namespace {

// The person switch on the personal page of the card.
class PersonSwitchTest : public CardTest {
protected:
    void SetUp() override
    {
        CardTest::SetUp();
        MakeCard();
        // A page of the test's own beside the card's pages.
        page_ = std::make_unique<CCardChild>();
        ASSERT_TRUE(page_->CreatePage(kPersonalTestPage, card_.get()));
        personSwitch_.Attach(page_.get(), 0, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        if (page_ && page_->m_hWnd)
            page_->DestroyWindow();
        page_.reset();
        CardTest::TearDown();
    }
    HWND Control(int item) const override { return ::GetDlgItem(page_->m_hWnd, item); }
    std::wstring Age() const
    {
        wchar_t text[32] = {};
        ::GetDlgItemTextW(page_->m_hWnd, CCardPersonSwitch::kAgeControl, text, 32);
        return text;
    }
    static constexpr int kPersonalTestPage = 9042;
    std::unique_ptr<CCardChild> page_;
    CCardPersonSwitch personSwitch_;
};

TEST_F(PersonSwitchTest, EditsGoToTheChosenPersonsItems)
{
    constexpr int kFormerSurname = 65;          // the main person's
    constexpr int kSecondJointFormer = 65 + 14;  // joint person 2's
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, kSecondJointFormer, adltest::Text(u"渡邊")), first_);
    personSwitch_.SwitchTo(2);
    EXPECT_EQ(Control(kFormerSurname), nullptr);
    ASSERT_NE(Control(kSecondJointFormer), nullptr);
    EXPECT_EQ(Shown(Control(kSecondJointFormer)), u"渡邊");
    TypeOver(kSecondJointFormer, L"髙橋");
    ::SetFocus(outside_);
    pctest::PumpPending();
    EXPECT_EQ(Stored(first_, kSecondJointFormer), u"髙橋");
    EXPECT_EQ(Stored(first_, kFormerSurname), u"");

    // Back to the main person: later edits go to the main person's items.
    personSwitch_.SwitchTo(0);
    TypeOver(kFormerSurname, L"斉藤");
    ::SetFocus(outside_);
    pctest::PumpPending();
    EXPECT_EQ(Stored(first_, kFormerSurname), u"斉藤");
    EXPECT_EQ(Stored(first_, kSecondJointFormer), u"髙橋");
}

TEST_F(PersonSwitchTest, ShowsTheAgeOrABlank)
{
    personSwitch_.Load(first_);
    EXPECT_EQ(Age(), L"\u3000歳");
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, 64 + 7, adltest::Text(u"1975/1/1")), first_);  // joint person 1
    personSwitch_.SwitchTo(1);
    EXPECT_EQ(Age(), std::to_wstring(now.wYear - 1975) + L"歳");
    personSwitch_.SwitchTo(0);
    EXPECT_EQ(Age(), L"\u3000歳");
}

}  // namespace

namespace {

// A hidden panel in one window stood level with a button of another: it
// keeps its left edge and its size and is shown.
TEST(AlignWindowTest, APanelStandsLevelWithAButtonOfAnotherWindow)
{
    HWND top = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 40, 60, 400, 400, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(top, nullptr);
    HWND page = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 150, 300, 200, top, nullptr, nullptr,
                                  nullptr);
    HWND button = ::CreateWindowExW(0, L"BUTTON", L"ひと言", WS_CHILD | WS_VISIBLE, 12, 80, 60, 41, page, nullptr,
                                    nullptr, nullptr);
    HWND panel = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 25, 5, 90, 27, top, nullptr, nullptr, nullptr);
    AlignWindowToControl(panel, button);
    RECT at{};
    ::GetWindowRect(panel, &at);
    ::MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&at), 2);
    // The button's own parent's coordinates: 80 + (41 - 27) / 2 - 6.
    EXPECT_EQ(at.top, 81);
    EXPECT_EQ(at.left, 25);
    EXPECT_EQ(at.right - at.left, 90);
    EXPECT_EQ(at.bottom - at.top, 27);
    EXPECT_TRUE(::GetWindowLongPtrW(panel, GWL_STYLE) & WS_VISIBLE);
    // A button at its page's top: the panel does not leave its window.
    ::SetWindowPos(button, nullptr, 12, 2, 60, 27, SWP_NOZORDER);
    AlignWindowToControl(panel, button);
    ::GetWindowRect(panel, &at);
    ::MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&at), 2);
    EXPECT_EQ(at.top, 0);
    EXPECT_EQ(at.left, 25);
    ::DestroyWindow(top);
}

}  // namespace

namespace {

// The name typed on the card through the input method takes its reading
// along, as the list's editor does, where the book fills readings in: the
// input method's own reading, else (Wine's input method gives none) the kana
// the composition showed before it was converted. Compositions are set and
// completed through the input context, which sends the real message
// sequence.
const wchar_t* g_imeReading = nullptr;
bool ImeReadingStandIn(HIMC, DWORD kind, std::wstring* reading)
{
    if (kind != GCS_RESULTREADSTR || !g_imeReading)
        return false;
    *reading = g_imeReading;
    return true;
}

class CardReadingTest : public CardTest {
protected:
    void TearDown() override
    {
        SetImeReadingSource(nullptr);
        g_imeReading = nullptr;
        ClearPendingReading();
        CardTest::TearDown();
    }
    static bool Compose(const std::vector<const wchar_t*>& steps) { return imetest::ComposeInFocus(steps); }
};

TEST_F(CardReadingTest, ANameComposedOnTheCardTakesItsReadingAlong)
{
    struct Case {
        const char* what;
        const char16_t* name;  // stored before
        const char16_t* reading;
        bool keepName;  // the caret put after the name, or the name selected and typed over
        std::vector<std::vector<const wchar_t*>> typed;  // compositions, each completed
        const wchar_t* imeReading;                        // what the input method gives, or none
        const char16_t* nameAfter;
        const char16_t* readingAfter;
    };
    const Case cases[] = {
        {"typed over: the old reading goes", u"佐藤　太郎", u"サトウ タロウ", false, {{L"よしだ", L"𠮷田"}}, nullptr,
         u"𠮷田", u"ﾖｼﾀﾞ"},
        {"kept: the reading goes on from the record's", u"髙橋", u"タカハシ", true, {{L"まこと", L"誠"}}, nullptr,
         u"髙橋誠", u"タカハシﾏｺﾄ"},
        {"two words, voiced half-width kana kept", u"鈴木　一郎", u"スズキ イチロウ", false,
         {{L"かぶしきがいしゃ", L"株式会社"}, {L"がいど", L"ｶﾞｲﾄﾞ"}}, nullptr, u"株式会社ｶﾞｲﾄﾞ",
         u"ｶﾌﾞｼｷｶﾞｲｼｬｶﾞｲﾄﾞ"},
        {"the input method's own reading wins", u"佐藤　太郎", u"サトウ タロウ", false, {{L"わたなべ", L"渡邊"}},
         L"ﾜﾀﾅﾍﾞ", u"渡邊", u"ﾜﾀﾅﾍﾞ"},
        {"a character it could not read goes with its mark", u"佐藤　太郎", u"サトウ タロウ", false,
         {{L"さいとう", L"齋藤"}}, L"ｻｲ?ﾄｳ", u"齋藤", u"ｻﾄｳ"},
    };
    ASSERT_EQ(ADL_SetRegistryOption(4, adltest::Int(1)), 0);  // readings follow names
    SetImeReadingSource(&ImeReadingStandIn);
    MakeCard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(ADL_ChgRecordItem(first_, 2, kItemName, adltest::Text(c.name), 0), 0);
        ASSERT_GT(ADL_ChgRecordItem(first_, 2, kItemReading, adltest::Text(c.reading), 0), 0);
        card_->LoadRecord(first_, false);
        pctest::PumpPending();
        HWND name = Control(kItemName);
        ASSERT_NE(name, nullptr);
        ::SetFocus(name);
        pctest::PumpPending();
        const LPARAM end = static_cast<LPARAM>(::GetWindowTextLengthW(name));
        ::SendMessageW(name, EM_SETSEL, c.keepName ? end : 0, end);
        g_imeReading = c.imeReading;
        for (const auto& steps : c.typed)
            if (!Compose(steps))
                GTEST_SKIP() << "no input context in this prefix";
        EXPECT_EQ(Shown(name), c.nameAfter);
        EXPECT_EQ(Shown(Control(kItemReading)), c.readingAfter) << "shown while the name is typed";
        Leave();
        EXPECT_EQ(Stored(first_, kItemName), c.nameAfter);
        EXPECT_EQ(Stored(first_, kItemReading), c.readingAfter);
        EXPECT_FALSE(HasPendingReading());
    }
}

// Where the book does not fill readings in, the reading stays as it was.
TEST_F(CardReadingTest, WithoutTheBooksOptionTheReadingStays)
{
    ASSERT_EQ(ADL_SetRegistryOption(4, adltest::Int(0)), 0);
    MakeCard();
    HWND name = Control(kItemName);
    ASSERT_NE(name, nullptr);
    ::SetFocus(name);
    pctest::PumpPending();
    ::SendMessageW(name, EM_SETSEL, 0, -1);
    if (!Compose({L"よしだ", L"𠮷田"}))
        GTEST_SKIP() << "no input context in this prefix";
    EXPECT_EQ(Shown(name), u"𠮷田");
    EXPECT_EQ(Shown(Control(kItemReading)), u"サトウ タロウ");
    Leave();
    EXPECT_EQ(Stored(first_, kItemName), u"𠮷田");
    EXPECT_EQ(Stored(first_, kItemReading), u"サトウ タロウ");
}

}  // namespace
