// The 送受 tab's greeting page in-process on the real engine: ひと言 typed for
// a kind and year is in the record after the pause or on leaving, in one
// undo step, and belongs to the record it was typed into; the page's kind
// and the tab's choice of page are kept for the next card.
#include "CardTestFixture.h"

#include <algorithm>
#include <string>
#include <thread>

#include "address/assist/KanaKeyboard.h"
#include "address/card/CardChoiceProfile.h"
#include "address/card/CardTab.h"
#include "address/card/CardTmplHitokotoBtn.h"
#include "address/card/CardTmplHitokotoRefer.h"
#include "address/card/CardTmplHitokotoThree.h"
#include "address/card/CardTmplSoujuBase.h"
#include "address/card/core/MimaiMarks.h"
#include "services/content/PartsLibraryManager.h"
#include "services/phrases/SampleSentenceDialog.h"
#include "commands/CommandIds.h"
#include "SettingsTestRoot.h"
#include "TestText.h"

namespace {

using namespace cardtest;

constexpr int kSendRecvTab = 4; // 送受
constexpr int kNewYear = 1;
constexpr int kSummer = 2;
constexpr wchar_t kGreeting[] = L"昨年はお世話になりました。本年もよろしくお願いいたします。";

std::u16string Comment(int rid, int kind, int year)
{
    std::u16string text;
    return ReadMimaiComment(rid, kind, year, text) ? text : u"<unreadable>";
}

class GreetingPageTest : public CardTest {
protected:
    void TearDown() override
    {
        if (card_ && card_->TabPage())
            card_->TabPage()->ShowPage(0, false);
        // The next card and the program start from the grid and 年賀状 again.
        StoreCardChoice(CCardChoiceProfile::kMimaiSubPage, 0);
        StoreCardChoice(CCardChoiceProfile::kGreetingKind, kNewYear);
        CardTest::TearDown();
    }
    // A tabbed card on the 送受 tab with the greeting page chosen. The tab
    // opens on the greeting itself, as it does once a user chose it (after
    // the grid the page would share the grid's years).
    void MakeGreetingCard()
    {
        StoreCardChoice(CCardChoiceProfile::kMimaiSubPage, 1);
        card_ = std::make_unique<CCardEntryHost>(false);
        ASSERT_TRUE(card_->CreateCard(&owner_, 2));
        pctest::PumpPending();
        card_->TabPage()->ShowPage(kSendRecvTab, false);
        pctest::PumpPending();
        HWND check = ::GetDlgItem(Base()->m_hWnd, CCardTmplSoujuBase::kGreetingCheck);
        ASSERT_NE(check, nullptr);
        if (::SendMessageW(check, BM_GETCHECK, 0, 0) != BST_CHECKED) {
            ::SendMessageW(check, BM_CLICK, 0, 0);
            pctest::PumpPending();
        }
        ASSERT_NE(Page(), nullptr);
    }
    CCardTmplSoujuBase* Base() const { return static_cast<CCardTmplSoujuBase*>(card_->TabPage()->ShownPage()); }
    CCardTmplHitokotoThree* Page() const
    {
        return dynamic_cast<CCardTmplHitokotoThree*>(Base() ? Base()->Child() : nullptr);
    }
    HWND Item(int id) const { return ::GetDlgItem(Page()->m_hWnd, id); }
    // The greetings are no items: the page's own fields.
    HWND Control(int id) const override
    {
        return id >= CCardTmplHitokoto::kFirstComment && id <= CCardTmplHitokoto::kLastComment ? Item(id)
                                                                                              : CardTest::Control(id);
    }
    void TypeGreeting(int year, const std::wstring& text) { TypeOver(CCardTmplHitokoto::kFirstComment + year, text); }
    void Click(int id)
    {
        ::SendMessageW(Item(id), BM_CLICK, 0, 0);
        pctest::PumpPending();
    }
    void ChooseKind(int index)
    {
        HWND list = Item(CCardTmplHitokoto::kKindList);
        ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::SendMessageW(Page()->m_hWnd, WM_COMMAND, MAKEWPARAM(CCardTmplHitokoto::kKindList, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(list));
        pctest::PumpPending();
    }
};

TEST_F(GreetingPageTest, AGreetingTypedIsWrittenOnLeavingAndUndoneInOneStep)
{
    MakeGreetingCard();
    const int year = Page()->FirstYear() + 1;
    TypeGreeting(1, kGreeting);
    Leave();
    EXPECT_EQ(Comment(first_, kNewYear, year), u"昨年はお世話になりました。本年もよろしくお願いいたします。");
    EXPECT_EQ(Comment(first_, kNewYear, year - 1), u"");
    EXPECT_EQ(ADL_GetRecordCount(-2, -2, 0), 8);
    ASSERT_EQ(ADL_ExeUndo(), 0);
    EXPECT_EQ(Comment(first_, kNewYear, year), u"");
}

// The card's on-screen keyboard types into a greeting too: placed on it as
// "ひと言" when it gets the focus, its clicks written after the pause.
TEST_F(GreetingPageTest, TheCardsKeyboardTypesAGreeting)
{
    MakeGreetingCard();
    const int year = Page()->FirstYear() + 1;
    HWND greeting = Item(CCardTmplHitokoto::kFirstComment + 1);
    TypeGreeting(1, L"");
    ::SendMessageW(card_->m_hWnd, kMsgKanaKeyboard, CCardContainer::kToggleKeyboard, 0);
    ASSERT_TRUE(card_->Keyboard().IsOpen());
    CFloatingKanaKeyboardDlg& keys = *card_->Keyboard().Frame();
    EXPECT_EQ(keys.Target(), greeting);
    wchar_t line[32] = {};
    ::GetDlgItemTextW(keys.Window(), CFloatingKanaKeyboardDlg::kItemName, line, 32);
    EXPECT_STREQ(line, L"ひと言");
    const auto click = [&](HWND key) {
        ASSERT_NE(key, nullptr);
        ::SendMessageW(key, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
        ::SendMessageW(key, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
        pctest::PumpPending();
    };
    click(::GetDlgItem(keys.Window(), CFloatingKanaKeyboardDlg::kHiragana));
    for (const char16_t* kana : {u"よ", u"ろ", u"し", u"く"})
        click(keys.KeyOf(kana));
    EXPECT_EQ(Shown(greeting), u"よろしく");
    EXPECT_TRUE(pctest::PumpUntil([&] { return Comment(first_, kNewYear, year) == u"よろしく"; }, 3000));
    ::SendMessageW(card_->m_hWnd, kMsgKanaKeyboard, CCardContainer::kToggleKeyboard, 0);
    EXPECT_FALSE(card_->Keyboard().IsOpen());
}

TEST_F(GreetingPageTest, AGreetingIsWrittenAfterThePauseWithoutLeaving)
{
    MakeGreetingCard();
    const int year = Page()->FirstYear();
    TypeGreeting(0, L"三重県津市広明町13番地より 髙橋");
    EXPECT_EQ(Comment(first_, kNewYear, year), u"");
    EXPECT_TRUE(pctest::PumpUntil([&] { return Comment(first_, kNewYear, year) == u"三重県津市広明町13番地より 髙橋"; },
                                  3000));
}

TEST_F(GreetingPageTest, AGreetingTypedBeforeARecordMoveStaysWithItsRecord)
{
    MakeGreetingCard();
    const int year = Page()->FirstYear();
    TypeGreeting(0, L"ご無沙汰しております");
    ASSERT_EQ(ADL_JmpRecordNext(), 0);
    const int second = ADL_GetRidNow(1);
    ASSERT_NE(second, first_);
    card_->LoadRecord(second, false);
    pctest::PumpPending();
    EXPECT_EQ(Comment(first_, kNewYear, year), u"ご無沙汰しております");
    EXPECT_EQ(Comment(second, kNewYear, year), u"");
    EXPECT_EQ(Shown(Item(CCardTmplHitokoto::kFirstComment)), u"");
    // Showing a record writes nothing.
    Leave();
    EXPECT_EQ(Comment(second, kNewYear, year), u"");
}

TEST_F(GreetingPageTest, EachKindKeepsItsOwnGreetingAndTheKindChosenStays)
{
    const int year = ThisCardYear();
    ASSERT_GT(WriteMimaiComment(first_, kNewYear, year, u"謹賀新年"), 0);
    ASSERT_GT(WriteMimaiComment(first_, kSummer, year, u"暑中お見舞い申し上げます"), 0);
    MakeGreetingCard();
    ASSERT_EQ(Page()->FirstYear(), year);
    EXPECT_EQ(Shown(Item(CCardTmplHitokoto::kFirstComment)), u"謹賀新年");
    ChooseKind(1);
    EXPECT_EQ(Page()->Kind(), kSummer);
    EXPECT_EQ(Shown(Item(CCardTmplHitokoto::kFirstComment)), u"暑中お見舞い申し上げます");
    EXPECT_EQ(StoredCardChoice(CCardChoiceProfile::kGreetingKind), kSummer);

    // A new card opens on the greeting page with 暑中見舞.
    card_->DestroyWindow();
    MakeGreetingCard();
    EXPECT_EQ(Page()->Kind(), kSummer);
    EXPECT_EQ(Shown(Item(CCardTmplHitokoto::kFirstComment)), u"暑中お見舞い申し上げます");
}

TEST_F(GreetingPageTest, AKindTheBookNoLongerHasFallsBackToTheFirst)
{
    StoreCardChoice(CCardChoiceProfile::kGreetingKind, 9);
    MakeGreetingCard();
    EXPECT_EQ(Page()->Kind(), kNewYear);
    EXPECT_EQ(StoredCardChoice(CCardChoiceProfile::kGreetingKind), kNewYear);
}

TEST_F(GreetingPageTest, MarksCycleAndAreWrittenAtOnce)
{
    MakeGreetingCard();
    const int year = Page()->FirstYear() + 2;
    const int receive = CCardTmplHitokoto::kFirstReceive + 2;
    ADLT_MIMAI_DATA cell{};
    const std::pair<int, const char16_t*> steps[] = {{kMimaiDone, u"○"}, {kMimaiMourning, u"喪"}, {kMimaiNone, u""}};
    for (const auto& [mark, text] : steps) {
        Click(receive);
        ASSERT_EQ(ADL_GetMimaiDataOne(first_, kNewYear, year, &cell), 0);
        EXPECT_EQ(cell.receive, mark);
        EXPECT_EQ(cell.send, kMimaiNone);
        EXPECT_EQ(Shown(Item(receive)), text);
    }
}

// The year of the cards being written now: next year's from September on.
int CardYearOfToday()
{
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return now.wMonth >= 9 ? now.wYear + 1 : now.wYear;
}

TEST_F(GreetingPageTest, OpensOnTheCardYearAndStepsBackAndToIt)
{
    MakeGreetingCard();
    const int cardYear = CardYearOfToday();
    EXPECT_EQ(Page()->FirstYear(), cardYear);
    EXPECT_EQ(Shown(Item(CCardTmplHitokotoThree::kFirstYearLabel)), MimaiYearText(cardYear));
    EXPECT_EQ(Shown(Item(CCardTmplHitokotoThree::kFirstSignLabel)), ZodiacSign(cardYear));
    // The card year's greeting is the one typed first.
    TypeGreeting(0, L"寒中お見舞い申し上げます");
    Leave();
    EXPECT_EQ(Comment(first_, kNewYear, cardYear), u"寒中お見舞い申し上げます");

    Click(CCardTmplHitokotoThree::kEarlier);
    EXPECT_EQ(Page()->FirstYear(), cardYear - 1);
    EXPECT_EQ(Shown(Item(CCardTmplHitokotoThree::kFirstYearLabel)), MimaiYearText(cardYear - 1));
    EXPECT_EQ(Shown(Item(CCardTmplHitokotoThree::kFirstSignLabel + 1)), ZodiacSign(cardYear));
    EXPECT_EQ(Shown(Item(CCardTmplHitokoto::kFirstComment + 1)), u"寒中お見舞い申し上げます");
    // 1990 is 午; the cycle runs on from there.
    EXPECT_EQ(ZodiacSign(1990), u"午");
    EXPECT_EQ(ZodiacSign(2026), u"午");
    EXPECT_EQ(ZodiacSign(2025), u"巳");
    // Later steps reach the card year again (or the last year a record
    // takes, when that lies later) and no further.
    for (int i = 0; i < 5; ++i) Click(CCardTmplHitokotoThree::kLater);
    EXPECT_EQ(Page()->FirstYear(), std::max(cardYear, LastMimaiYear(ThisCalendarYear()) - 2));
    EXPECT_FALSE(::IsWindowEnabled(Item(CCardTmplHitokotoThree::kLater)));
    EXPECT_TRUE(::IsWindowEnabled(Item(CCardTmplHitokotoThree::kEarlier)));
    // The grid shares the first year with the card.
    EXPECT_EQ(card_->MimaiYear(), Page()->FirstYear());
}

TEST_F(GreetingPageTest, OnTheBlankRecordAGreetingMakesOneRecord)
{
    const int blank = ADL_GetRecordCount(-2, -2, 0);
    ADL_JmpNullRecordItemTop();
    MakeGreetingCard();
    ASSERT_EQ(card_->RecordId(), 0);
    const int year = Page()->FirstYear();
    TypeGreeting(0, L"はじめまして");
    Leave();
    EXPECT_EQ(ADL_GetRecordCount(-2, -2, 0), blank + 1);
    const int made = card_->RecordId();
    ASSERT_FALSE(IsNullRecord(made));
    EXPECT_EQ(Comment(made, kNewYear, year), u"はじめまして");
}

TEST_F(GreetingPageTest, WhatIsTypedIsWhatTheBookKeeps)
{
    MakeGreetingCard();
    const int year = Page()->FirstYear();
    // Longer than a greeting can be: the field takes no more than is kept.
    TypeGreeting(0, std::wstring(300, L'あ'));
    Leave();
    const std::u16string shown = Shown(Item(CCardTmplHitokoto::kFirstComment));
    EXPECT_LE(shown.size(), static_cast<size_t>(kMaxMimaiCommentLength));
    EXPECT_EQ(Comment(first_, kNewYear, year), shown);
}

TEST_F(GreetingPageTest, TheTabKeepsItsChoiceOfPage)
{
    MakeGreetingCard();
    EXPECT_EQ(StoredCardChoice(CCardChoiceProfile::kMimaiSubPage), 1);
    ::SendMessageW(::GetDlgItem(Base()->m_hWnd, CCardTmplSoujuBase::kGreetingCheck), BM_CLICK, 0, 0);
    pctest::PumpPending();
    EXPECT_EQ(Page(), nullptr);
    EXPECT_EQ(Base()->Child()->TemplateId(), CCardTmplSoujuBase::kGridTemplate);
    EXPECT_EQ(StoredCardChoice(CCardChoiceProfile::kMimaiSubPage), 0);
}

TEST_F(GreetingPageTest, EnterWalksFromGreetingToGreeting)
{
    MakeGreetingCard();
    TypeGreeting(0, L"謹賀新年");
    card_->OnEnter();
    pctest::PumpPending();
    EXPECT_EQ(::GetFocus(), Item(CCardTmplHitokoto::kFirstComment + 1));
    // Leaving by Enter wrote the greeting.
    EXPECT_EQ(Comment(first_, kNewYear, Page()->FirstYear()), u"謹賀新年");
}

TEST_F(GreetingPageTest, Screenshot)
{
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, 14, adltest::Text(u"髙橋　花子")), first_);
    MakeGreetingCard();
    TypeGreeting(0, kGreeting);
    Click(CCardTmplHitokoto::kFirstSend);
    Leave();
    RECT card{};
    ::GetWindowRect(card_->m_hWnd, &card);
    ::SetWindowPos(owner_.m_hWnd, nullptr, 0, 0, 520, card.bottom - card.top + 8, SWP_NOZORDER | SWP_NOMOVE);
    ::RedrawWindow(owner_.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(card_->m_hWnd), "card-page-greeting"));
}

}  // namespace

namespace {

std::vector<WPARAM> g_kindsCommands;
WNDPROC g_kindsOwnerProc = nullptr;

LRESULT CALLBACK RecordKindsCommand(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND)
        g_kindsCommands.push_back(wParam);
    return ::CallWindowProcW(g_kindsOwnerProc, hwnd, msg, wParam, lParam);
}

// The tab's button hands the main window its command for the send/receive
// kinds dialog, whichever page the tab shows.
TEST_F(GreetingPageTest, TheKindsButtonAsksTheMainWindowForTheKindsDialog)
{
    MakeGreetingCard();
    HWND button = ::GetDlgItem(Base()->m_hWnd, CCardTmplSoujuBase::kKindsButton);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(::IsWindowVisible(button));
    g_kindsCommands.clear();
    g_kindsOwnerProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
        owner_.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordKindsCommand)));
    ::SendMessageW(button, BM_CLICK, 0, 0);
    pctest::PumpPending();
    ::SetWindowLongPtrW(owner_.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_kindsOwnerProc));
    EXPECT_EQ(g_kindsCommands, std::vector<WPARAM>{MAKEWPARAM(ID_項目編集_見舞状名, 0)});
}

}  // namespace

namespace {

using namespace cardtest;

// The greeting panel's card (layouts 13 and 11): the reference page shows
// one earlier year read only, and it and the 送受記録 button ask the panel
// to swap them.
class GreetingReferenceTest : public CardTest {
protected:
    void TearDown() override
    {
        StoreCardChoice(CCardTmplHitokotoRefer::kYearProfile, 0);
        CardTest::TearDown();
    }
    void MakePanelCard(int layout)
    {
        card_ = std::make_unique<CCardEntryHost>(false, layout);
        card_->SetReferenceSwitch([this](bool reference) { asked_.push_back(reference); });
        ASSERT_TRUE(card_->CreateCard(&owner_));
        pctest::PumpPending();
    }
    CCardTmplHitokotoRefer* Reference() const
    {
        return dynamic_cast<CCardTmplHitokotoRefer*>(card_->PageOf(CCardTmplHitokotoRefer::kTemplateId));
    }
    HWND Item(int id) const { return ::GetDlgItem(Reference()->m_hWnd, id); }
    void TypeYear(const wchar_t* year)
    {
        ::SetWindowTextW(Item(CCardTmplHitokotoRefer::kYear), year);
        pctest::PumpPending();
    }
    std::vector<bool> asked_;
};

TEST_F(GreetingReferenceTest, ShowsTheYearBeforeTheCardYearAndTheYearChosenStays)
{
    const int before = CardYearOfToday() - 1;
    ASSERT_GT(WriteMimaiComment(first_, kNewYear, before, u"𠮷日のご挨拶　髙橋"), 0);
    ASSERT_GT(WriteMimaiComment(first_, kNewYear, 2019, u"令和元年もよろしく"), 0);
    const ADLT_MIMAI_DATA cell{before, kMimaiDone, kMimaiMourning};
    ASSERT_EQ(ADL_SetMimaiDataOne(first_, kNewYear, &cell), first_);
    MakePanelCard(13);
    ASSERT_NE(Reference(), nullptr);
    EXPECT_EQ(Reference()->FirstYear(), before);
    EXPECT_EQ(::GetDlgItemInt(Reference()->m_hWnd, CCardTmplHitokotoRefer::kYear, nullptr, FALSE),
              static_cast<UINT>(before));
    EXPECT_EQ(Shown(Item(CCardTmplHitokoto::kFirstComment)), u"𠮷日のご挨拶　髙橋");
    EXPECT_EQ(Shown(Item(CCardTmplHitokoto::kFirstSend)), u"○");
    EXPECT_EQ(Shown(Item(CCardTmplHitokoto::kFirstReceive)), u"喪");
    EXPECT_EQ(::SendMessageW(Item(CCardTmplHitokotoRefer::kRecordButton), BM_GETCHECK, 0, 0), BST_CHECKED);

    // A year typed digit by digit shows only once it is whole, and is kept.
    TypeYear(L"201");
    EXPECT_EQ(Reference()->FirstYear(), before);
    TypeYear(L"2019");
    EXPECT_EQ(Reference()->FirstYear(), 2019);
    EXPECT_EQ(Shown(Item(CCardTmplHitokoto::kFirstComment)), u"令和元年もよろしく");
    EXPECT_EQ(Shown(Item(CCardTmplHitokoto::kFirstSend)), u"");
    card_->DestroyWindow();
    MakePanelCard(13);
    EXPECT_EQ(Reference()->FirstYear(), 2019);
    EXPECT_EQ(Shown(Item(CCardTmplHitokoto::kFirstComment)), u"令和元年もよろしく");
}

TEST_F(GreetingReferenceTest, NothingIsWrittenFromTheReference)
{
    const int before = CardYearOfToday() - 1;
    ASSERT_GT(WriteMimaiComment(first_, kNewYear, before, u"謹賀新年"), 0);
    MakePanelCard(13);
    ASSERT_NE(Reference(), nullptr);
    HWND comment = Item(CCardTmplHitokoto::kFirstComment);
    EXPECT_NE(::GetWindowLongW(comment, GWL_STYLE) & ES_READONLY, 0);
    for (const int mark : {CCardTmplHitokoto::kFirstSend, CCardTmplHitokoto::kFirstReceive})
        EXPECT_FALSE(::IsWindowEnabled(Item(mark))) << mark;
    // Even text put there by a program is not written, neither after the
    // pause nor on leaving.
    ::SetFocus(comment);
    ::SendMessageW(comment, EM_SETSEL, 0, -1);
    ::SendMessageW(comment, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"書き換え"));
    pctest::WaitUntil([] { return false; }, 700);
    Leave();
    EXPECT_EQ(Comment(first_, kNewYear, before), u"謹賀新年");
}

TEST_F(GreetingReferenceTest, TheButtonsAskThePanelToSwapThem)
{
    MakePanelCard(11);
    EXPECT_EQ(Reference(), nullptr);
    CCardChild* button = card_->PageOf(CCardTmplHitokotoBtn::kTemplateId);
    ASSERT_NE(dynamic_cast<CCardTmplHitokotoBtn*>(button), nullptr);
    ::SendMessageW(::GetDlgItem(button->m_hWnd, CCardTmplHitokotoBtn::kRecordButton), BM_CLICK, 0, 0);
    pctest::PumpPending();
    EXPECT_EQ(asked_, std::vector<bool>{true});

    card_->DestroyWindow();
    asked_.clear();
    MakePanelCard(13);
    ASSERT_NE(Reference(), nullptr);
    ::SendMessageW(Item(CCardTmplHitokotoRefer::kRecordButton), BM_CLICK, 0, 0);
    pctest::PumpPending();
    EXPECT_EQ(asked_, std::vector<bool>{false});
}

TEST_F(GreetingReferenceTest, Screenshot)
{
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, 14, adltest::Text(u"髙橋　花子")), first_);
    ASSERT_GT(WriteMimaiComment(first_, kNewYear, CardYearOfToday() - 1, u"𠮷日のご挨拶　髙橋"), 0);
    MakePanelCard(13);
    ASSERT_NE(Reference(), nullptr);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(card_->m_hWnd), "card-page-greeting-reference"));
}

}  // namespace

// 文例集 is usable while a greeting has the focus; the sentence chosen there
// goes into that greeting (a line break becomes a space) and is written at once.
TEST_F(GreetingPageTest, ASampleSentenceGoesIntoTheFocusedGreetingAndIsWrittenAtOnce)
{
    SettingsTestRoot root;
    pctest::TempDir dir;
    const auto library = dir.path() / L"文例.DIC";
    pctest::WriteFileBytes(library, "#PORTACD-PARTS 1\n"
                                    "C\t年賀状\t\t\t00000000\t7\n"
                                    "\tI\t\t謹んで新年のお慶びを申し上げます\t\t00000000\t7\n"
                                    "\tI\t\t謹賀新年\\n旧年中は𠮷田様に大変お世話になりました〜\t\t00000000\t7\n");
    root.Store().WriteMakerString(qn::misc::Hive::Machine,
                                  (std::string("Common\\PtaSamples\\Text\\") + pctest::Cp932("ポルタカード")).c_str(),
                                  "dicname", pctest::Cp932(library.u16string()).c_str());
    CPartsLibraryManager libraries;
    CContentLocator locator(&libraries);
    libraries.SetLocator(&locator);
    SetProgramPartsLibraries(&libraries);

    MakeGreetingCard();
    const int year = Page()->FirstYear() + 1;
    HWND button = Item(CCardTmplHitokoto::kSampleSentences);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(::IsWindowEnabled(button)) << "no greeting has the focus yet";
    ::SetFocus(Item(CCardTmplHitokoto::kFirstComment + 1));
    pctest::PumpPending();
    EXPECT_TRUE(::IsWindowEnabled(button));

    bool reflected = false;
    std::thread user([&] {
        HWND box = nullptr;
        if (!pctest::WaitUntil([&] { return (box = ::FindWindowW(L"#32770", L"文例集")) && ::IsWindowVisible(box); }, 10000))
            return;
        HWND sentences = nullptr;
        if (!pctest::WaitUntil([&] { return (sentences = pctest::FindDescendantById(box, 6021)) != nullptr; }, 5000))
            return;
        ::SendMessageW(sentences, LB_SETCURSEL, 1, 0);
        ::SendMessageW(::GetParent(sentences), WM_COMMAND, MAKEWPARAM(6021, LBN_SELCHANGE), reinterpret_cast<LPARAM>(sentences));
        ::SendMessageW(box, WM_COMMAND, MAKEWPARAM(CSampleSentenceDialog::kReflect, BN_CLICKED), 0);
        reflected = true;
        ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    });
    ::SendMessageW(button, BM_CLICK, 0, 0);
    user.join();
    ASSERT_TRUE(reflected);
    const std::u16string expected = pctest::U("謹賀新年　旧年中は𠮷田様に大変お世話になりました〜");
    EXPECT_EQ(ItemControlText(Item(CCardTmplHitokoto::kFirstComment + 1)), expected);
    EXPECT_EQ(Comment(first_, kNewYear, year), expected) << "written without waiting for the pause";
    EXPECT_EQ(Comment(first_, kNewYear, year - 1), u"");
    SetProgramPartsLibraries(nullptr);
}
