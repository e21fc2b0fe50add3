// The greeting panel over the list in-process on the real engine: its page
// writes each record's greeting of the kind and year shown, keeps the year,
// pastes a copied greeting to the records chosen in the list, switches the
// panel's card by display type, and drives the card's greeting frame
// (through a recording frame: the card document is not in this program).
#include "CardTestFixture.h"

#include <string>
#include <vector>

#include "address/card/CardChoiceProfile.h"
#include "address/card/CardTmplHitokotoGamen.h"
#include "address/card/ListGreetingTool.h"
#include "services/records/GreetingFrameLink.h"
#include "address/card/core/MimaiMarks.h"

namespace {

using namespace cardtest;

// Kinds count from 1 here, as they are passed to the greeting calls. The kind list counts from 0,
// so the summer kind is picked there as 2 - 1 = 1.
constexpr int kPanelNewYear = 1;
constexpr int kPanelSummer = 2;

// Reads straight from the engine, past the page's field, so a match shows the greeting was really
// written. A failed read gives a marker text, since an empty string is what the tests expect of a
// record without a greeting.
std::u16string PanelGreeting(int rid, int kind, int year)
{
    std::u16string text;
    return ReadMimaiComment(rid, kind, year, text) ? text : u"<unreadable>";
}

// The card's greeting frame as the page drives it; every call is kept.
class RecordingGreetingFrame final : public IGreetingFrame {
public:
    // The state is copied out even when there is no card; only the return value tells the two
    // cases apart.
    bool Read(GreetingFrameState& out) const override
    {
        out = state;
        return hasCard;
    }
    // Direction 1 is vertical and 2 is horizontal, as the checked buttons and the "insert" and
    // "turn" entries in the tests below show.
    int NewTextDirection() const override { return 1; }
    // Replaces the whole state, so a new frame starts unselected and the direction buttons stay
    // greyed until a test selects it.
    std::uint32_t Insert(int kind, int year, int direction) override
    {
        calls.push_back("insert " + std::to_string(kind) + " " + std::to_string(year) + " " + std::to_string(direction));
        state = {true, kind, year, direction, false};
        return 0;
    }
    std::uint32_t Remove() override
    {
        calls.push_back("remove");
        state = {};
        return 0;
    }
    std::uint32_t ChangeDirection(int direction) override
    {
        calls.push_back("turn " + std::to_string(direction));
        state.direction = direction;
        return 0;
    }
    // Overwrites kind and year only; direction and selection stay as they were, so a followed
    // frame can still be turned afterwards.
    std::uint32_t Follow(int kind, int year) override
    {
        calls.push_back("follow " + std::to_string(kind) + " " + std::to_string(year));
        state.kind = kind;
        state.year = year;
        return 0;
    }
    // Set to false before MakePanel to stand for a program with no card open.
    bool hasCard = true;
    GreetingFrameState state;
    // Holds one text per changing call, in order. Read and NewTextDirection leave no entry, so an
    // empty list means the page has only looked at the frame.
    std::vector<std::string> calls;
};

class GreetingPanelTest : public CardTest {
protected:
    // The stored choices outlive a panel, so each test starts from the same ones. They and the
    // frame must be in place before MakePanel, because the page takes its kind, year and direction
    // from them as it opens.
    void SetUp() override
    {
        CardTest::SetUp();
        StoreCardChoice(CListGreetingTool::kProfile, 1, 1);
        StoreCardChoice(CListGreetingTool::kProfile, 0, 2);
        // With zero stored the page opens on ThisCardYear(), which the first test relies on.
        StoreCardChoice(CCardTmplHitokotoGamen::kYearProfile, 0);
        StoreCardChoice(CCardChoiceProfile::kGreetingKind, kPanelNewYear);
        SetGreetingFrame(&frame_);
    }
    // The panel goes before its frame is unregistered, and the base fixture is torn down last. The
    // null checks cover a test that ended before it made a panel.
    void TearDown() override
    {
        if (panel_ && panel_->m_hWnd)
            panel_->DestroyWindow();
        panel_.reset();
        SetGreetingFrame(nullptr);
        StoreCardChoice(CListGreetingTool::kProfile, 1, 1);
        StoreCardChoice(CListGreetingTool::kProfile, 0, 2);
        StoreCardChoice(CCardTmplHitokotoGamen::kYearProfile, 0);
        CardTest::TearDown();
    }
    // May be called twice in a test. The old window is destroyed first, so what the second panel
    // shows can come only from the stored choices, the engine and the frame.
    void MakePanel()
    {
        if (panel_ && panel_->m_hWnd)
            panel_->DestroyWindow();
        panel_ = std::make_unique<CListGreetingTool>();
        // The callback counts the panel's requests for a new layout; the display type test
        // compares the count before and after a switch.
        ASSERT_TRUE(panel_->CreatePanel(&owner_, [this] { ++resized_; }));
        // The list window shows it when it lays itself out.
        ::ShowWindow(panel_->m_hWnd, SW_SHOWNA);
        pctest::PumpPending();
        ASSERT_NE(Page(), nullptr);
    }
    // Asked of the panel at each use. A switch of display type may replace the page, so a kept
    // pointer or control handle could be stale.
    CCardTmplHitokotoGamen* Page() const { return panel_->Page(); }
    HWND Item(int id) const { return ::GetDlgItem(Page()->m_hWnd, id); }
    // Sends the greeting field's id to the panel's page and leaves other ids to the base fixture,
    // so that TypeOver, which gets only an id, reaches the right window.
    HWND Control(int id) const override
    {
        return id == CCardTmplHitokoto::kFirstComment ? Item(id) : CardTest::Control(id);
    }
    // BM_CLICK is sent, so the page's click handler has run when it returns; the pump then
    // delivers what that handler posted.
    void Click(int id)
    {
        ::SendMessageW(Item(id), BM_CLICK, 0, 0);
        pctest::PumpPending();
    }
    // Replaces the whole text at once, so the page sees "201" and "2019" as two finished inputs
    // and not as single digits.
    void TypeYear(const wchar_t* year)
    {
        ::SetWindowTextW(Item(CCardTmplHitokotoGamen::kYear), year);
        pctest::PumpPending();
    }
    // The card shows another record, as after a step in the list.
    void ShowRecord(int rid)
    {
        // The engine answers 0 for a record it cannot go to.
        ASSERT_NE(ADL_JmpRecord(rid), 0);
        // The engine has to stand on the record before the card loads it.
        panel_->Card()->LoadRecord(rid, false);
        pctest::PumpPending();
    }

    // Declared before panel_, so it is destroyed after it: the panel's code holds a plain pointer
    // to this frame.
    RecordingGreetingFrame frame_;
    std::unique_ptr<CListGreetingTool> panel_;
    int resized_ = 0;
};

TEST_F(GreetingPanelTest, TheGreetingOfTheCardYearIsWrittenForEachRecordInTurn)
{
    const int year = ThisCardYear();
    // The name begins with a character that takes two UTF-16 units, so a name cut or converted
    // unit by unit would not match below. The call answers with the record's id when it succeeds.
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, 14, adltest::Text(u"𠮷田　三郎")), first_);
    MakePanel();
    EXPECT_EQ(Page()->FirstYear(), year);
    EXPECT_EQ(::GetDlgItemInt(Page()->m_hWnd, CCardTmplHitokotoGamen::kYear, nullptr, FALSE), static_cast<UINT>(year));
    EXPECT_EQ(Shown(Item(CCardTmplHitokotoGamen::kZodiac)), ZodiacSign(year));
    EXPECT_EQ(Shown(Item(CCardTmplHitokotoGamen::kName)), u"𠮷田　三郎");
    EXPECT_NE(::GetWindowLongW(Item(CCardTmplHitokotoGamen::kName), GWL_STYLE) & ES_READONLY, 0);

    const std::wstring first = L"謹賀新年　旧年中は大変お世話になりました〜本年もどうぞよろしくお願い申し上げます";
    TypeOver(CCardTmplHitokoto::kFirstComment, first);
    // Leaving the field is the first of the two ways a greeting gets written; the second record
    // below uses the other, the pause.
    Leave();
    EXPECT_EQ(PanelGreeting(first_, kPanelNewYear, year), std::u16string(first.begin(), first.end()));

    // The next record shows its own (empty) greeting and takes its own.
    const int second = ADL_ChgRdno2Rid(2, -3, -3, -1);
    ShowRecord(second);
    // The field must be emptied, or the first record's text would be written to this one.
    EXPECT_EQ(Shown(Item(CCardTmplHitokoto::kFirstComment)), u"");
    EXPECT_EQ(Shown(Item(CCardTmplHitokotoGamen::kName)), GetRecordItemText(second, 14));
    TypeOver(CCardTmplHitokoto::kFirstComment, L"ｶﾞｲﾄﾞ役ありがとう");
    // Written after the pause, without leaving the field.
    EXPECT_TRUE(pctest::PumpUntil([&] { return PanelGreeting(second, kPanelNewYear, year) == u"ｶﾞｲﾄﾞ役ありがとう"; },
                                  3000));
    // The delayed write went to the second record only.
    EXPECT_EQ(PanelGreeting(first_, kPanelNewYear, year), std::u16string(first.begin(), first.end()));
    ShowRecord(first_);
    EXPECT_EQ(Shown(Item(CCardTmplHitokoto::kFirstComment)), std::u16string(first.begin(), first.end()));
}

TEST_F(GreetingPanelTest, AYearTypedIsShownOnceWholeAndKeptForTheNextPanel)
{
    // The write answers with a positive number on success. The year lies in the past, so the
    // greeting can appear only once the page has taken it.
    ASSERT_GT(WriteMimaiComment(first_, kPanelNewYear, 2019, u"令和元年もよろしく　髙橋"), 0);
    MakePanel();
    TypeYear(L"201");
    // Three digits are not yet a year: the page stays on the one it had.
    EXPECT_EQ(Page()->FirstYear(), ThisCardYear());
    TypeYear(L"2019");
    EXPECT_EQ(Page()->FirstYear(), 2019);
    // The signs repeat every twelve years: 2008 is 子, the first, so 2019, eleven years on, is 亥,
    // the last.
    EXPECT_EQ(Shown(Item(CCardTmplHitokotoGamen::kZodiac)), u"亥");
    EXPECT_EQ(Shown(Item(CCardTmplHitokoto::kFirstComment)), u"令和元年もよろしく　髙橋");
    // Years past next year are not taken.
    TypeYear(std::to_wstring(ThisCardYear() + 5).c_str());
    // A refused year leaves the last accepted one in force, here 2019.
    EXPECT_EQ(Page()->FirstYear(), 2019);
    MakePanel();
    EXPECT_EQ(Page()->FirstYear(), 2019);
    EXPECT_EQ(Shown(Item(CCardTmplHitokoto::kFirstComment)), u"令和元年もよろしく　髙橋");
}

TEST_F(GreetingPanelTest, PasteGoesToTheRecordsChosenInTheListOrElseToTheShownOne)
{
    const int year = ThisCardYear();
    const int second = ADL_ChgRdno2Rid(2, -3, -3, -1), third = ADL_ChgRdno2Rid(3, -3, -3, -1),
              fourth = ADL_ChgRdno2Rid(4, -3, -3, -1);
    ASSERT_GT(WriteMimaiComment(first_, kPanelNewYear, year, u"謹賀新年　本年もよろしく"), 0);
    MakePanel();
    // Paste stays greyed until something has been copied.
    EXPECT_FALSE(::IsWindowEnabled(Item(CCardTmplHitokotoGamen::kPaste)));
    Click(CCardTmplHitokotoGamen::kCopy);
    EXPECT_TRUE(::IsWindowEnabled(Item(CCardTmplHitokotoGamen::kPaste)));

    // Nothing chosen: only the record shown.
    ShowRecord(second);
    Click(CCardTmplHitokotoGamen::kPaste);
    EXPECT_EQ(PanelGreeting(second, kPanelNewYear, year), u"謹賀新年　本年もよろしく");
    EXPECT_EQ(PanelGreeting(third, kPanelNewYear, year), u"");

    // Three chosen: all three at once, one undo step.
    for (const int rid : {third, fourth, first_})
        ASSERT_EQ(ADL_SelRecord(rid, 0), 0);
    ASSERT_EQ(ADL_CntSelRecord(), 3);
    // Gives the shown record a different text after the copy. The paste must then bring the copied
    // text, not the record's present one, and the undo has something to restore.
    ASSERT_GT(WriteMimaiComment(first_, kPanelNewYear, year, u"暑さ厳しき折"), 0);
    Click(CCardTmplHitokotoGamen::kPaste);
    for (const int rid : {third, fourth, first_})
        EXPECT_EQ(PanelGreeting(rid, kPanelNewYear, year), u"謹賀新年　本年もよろしく") << rid;
    // The paste touches only the kind shown.
    EXPECT_EQ(PanelGreeting(first_, kPanelSummer, year), u"");
    // A single undo must take back all the pasted records: the third is empty again and the first
    // has its summer text back under the new year kind.
    ASSERT_EQ(ADL_ExeUndo(), 0);
    EXPECT_EQ(PanelGreeting(third, kPanelNewYear, year), u"");
    EXPECT_EQ(PanelGreeting(first_, kPanelNewYear, year), u"暑さ厳しき折");
    // The selection lives in the engine, not in the panel, so it is cleared here.
    ADL_ClsSelRecord();
}

TEST_F(GreetingPanelTest, TheDisplayTypeChoosesTheCardAndIsKept)
{
    MakePanel();
    EXPECT_EQ(panel_->DisplayType(), IGreetingPanel::kShowList);
    // Layout 12 goes with the list, 11 with the addressee's card, and 13 with that card when the
    // earlier year is shown.
    EXPECT_EQ(panel_->Card()->Layout(), 12);
    // The card stands under the title, wholly inside the panel.
    const auto cardInPanel = [&] {
        RECT card{}, panel{}, title{};
        ::GetWindowRect(panel_->Card()->m_hWnd, &card);
        ::GetWindowRect(panel_->m_hWnd, &panel);
        ::GetWindowRect(::GetDlgItem(panel_->m_hWnd, CListGreetingTool::kTitle), &title);
        // The 100 pixel minimum catches a card that has collapsed yet still lies inside the panel.
        // Height() must agree with the real window, title included.
        return card.top >= title.bottom && card.bottom <= panel.bottom && card.bottom - card.top > 100 &&
               panel_->Height() == panel.bottom - panel.top;
    };
    EXPECT_TRUE(cardInPanel());
    EXPECT_FALSE(panel_->CoversList());
    EXPECT_TRUE(::IsWindowVisible(Item(CCardTmplHitokotoGamen::kCopy)));
    // No sample-sentence panel to show yet.
    EXPECT_FALSE(::IsWindowEnabled(Item(CCardTmplHitokotoGamen::kShowSamples)));

    // Making the panel may already have asked for a layout, so only the increase counts.
    const int before = resized_;
    Click(CCardTmplHitokotoGamen::kShowCard);
    pctest::PumpPending();
    EXPECT_EQ(panel_->Card()->Layout(), 11);
    EXPECT_TRUE(panel_->CoversList());
    EXPECT_TRUE(cardInPanel());
    EXPECT_GT(resized_, before);
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(::SendMessageW(Item(CCardTmplHitokotoGamen::kShowCard), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_FALSE(::IsWindowVisible(Item(CCardTmplHitokotoGamen::kCopy)));
    EXPECT_NE(panel_->Card()->PageOf(7008), nullptr);

    // The 送受記録 button puts the earlier year in its place, and that stays.
    ::SendMessageW(::GetDlgItem(panel_->Card()->PageOf(7008)->m_hWnd, 16435), BM_CLICK, 0, 0);
    pctest::PumpPending();
    EXPECT_EQ(panel_->Card()->Layout(), 13);
    EXPECT_NE(panel_->Card()->PageOf(1139), nullptr);
    // The new panel opens on layout 13, so both the display type and the earlier year choice were
    // stored.
    MakePanel();
    EXPECT_EQ(panel_->Card()->Layout(), 13);
    Click(CCardTmplHitokotoGamen::kShowList);
    EXPECT_EQ(panel_->Card()->Layout(), 12);
}

TEST_F(GreetingPanelTest, TheFrameButtonsInsertTurnAndDeleteTheCardsGreetingFrame)
{
    const int year = ThisCardYear();
    MakePanel();
    EXPECT_TRUE(::IsWindowVisible(Item(CCardTmplHitokotoGamen::kInsertFrame)));
    EXPECT_FALSE(::IsWindowVisible(Item(CCardTmplHitokotoGamen::kDeleteFrame)));
    // The direction of a frame to come is the card's for new text.
    EXPECT_EQ(::SendMessageW(Item(CCardTmplHitokotoGamen::kVertical), BM_GETCHECK, 0, 0), BST_CHECKED);
    // With no frame on the card this only sets the direction for the next insert, so it leaves no
    // call of its own.
    Click(CCardTmplHitokotoGamen::kHorizontal);
    Click(CCardTmplHitokotoGamen::kInsertFrame);
    EXPECT_FALSE(::IsWindowVisible(Item(CCardTmplHitokotoGamen::kInsertFrame)));
    EXPECT_TRUE(::IsWindowVisible(Item(CCardTmplHitokotoGamen::kDeleteFrame)));
    // The button that had the focus is now hidden, so the focus moves to the one that took its
    // place.
    EXPECT_EQ(::GetFocus(), Item(CCardTmplHitokotoGamen::kDeleteFrame));

    // The frame follows the kind and year shown at the next load.
    HWND kinds = Item(CCardTmplHitokoto::kKindList);
    ::SendMessageW(kinds, CB_SETCURSEL, kPanelSummer - 1, 0);
    ::SendMessageW(Page()->m_hWnd, WM_COMMAND, MAKEWPARAM(CCardTmplHitokoto::kKindList, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(kinds));
    // CB_SETCURSEL sends no notification itself, which is why CBN_SELCHANGE was sent by hand. The
    // frame now follows to kind 2, still with the card year.
    pctest::PumpPending();
    TypeYear(L"2024");
    // Turning needs the frame selected on the card.
    EXPECT_FALSE(::IsWindowEnabled(Item(CCardTmplHitokotoGamen::kVertical)));
    // The test changes the frame behind the page's back, so the page learns of it only through
    // CardChanged().
    frame_.state.selected = true;
    panel_->CardChanged();
    EXPECT_TRUE(::IsWindowEnabled(Item(CCardTmplHitokotoGamen::kVertical)));
    EXPECT_TRUE(::IsWindowEnabled(Item(CCardTmplHitokotoGamen::kFrameFormat)));
    Click(CCardTmplHitokotoGamen::kVertical);
    Click(CCardTmplHitokotoGamen::kDeleteFrame);
    EXPECT_TRUE(::IsWindowVisible(Item(CCardTmplHitokotoGamen::kInsertFrame)));
    EXPECT_EQ(::GetFocus(), Item(CCardTmplHitokotoGamen::kInsertFrame));
    // Kind and year changes reach the frame one at a time, hence two "follow" entries: first kind
    // 2 with the old year, then 2024.
    const std::vector<std::string> expected = {
        "insert 1 " + std::to_string(year) + " 2", "follow 2 " + std::to_string(year), "follow 2 2024", "turn 1",
        "remove"};
    EXPECT_EQ(frame_.calls, expected);
    // The kind was changed through the list and TearDown does not store it, so it is put back
    // here.
    StoreCardChoice(CCardChoiceProfile::kGreetingKind, kPanelNewYear);
}

TEST_F(GreetingPanelTest, AFrameOnTheCardGivesThePageItsKindAndYear)
{
    // Differs from the stored choices in both kind and year, so the page can have these values
    // only from the frame.
    frame_.state = {true, kPanelSummer, 2023, 2, false};
    ASSERT_GT(WriteMimaiComment(first_, kPanelSummer, 2023, u"暑中お見舞い申し上げます"), 0);
    MakePanel();
    EXPECT_EQ(Page()->Kind(), kPanelSummer);
    EXPECT_EQ(Page()->FirstYear(), 2023);
    EXPECT_EQ(Shown(Item(CCardTmplHitokoto::kFirstComment)), u"暑中お見舞い申し上げます");
    // The page adopts what the frame has; it must not send the same kind and year back to it.
    EXPECT_TRUE(frame_.calls.empty());
    EXPECT_EQ(::SendMessageW(Item(CCardTmplHitokotoGamen::kHorizontal), BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(GreetingPanelTest, WithoutACardTheFrameButtonsAreGreyed)
{
    frame_.hasCard = false;
    MakePanel();
    EXPECT_FALSE(::IsWindowEnabled(Item(CCardTmplHitokotoGamen::kInsertFrame)));
    EXPECT_FALSE(::IsWindowEnabled(Item(CCardTmplHitokotoGamen::kVertical)));
    EXPECT_TRUE(frame_.calls.empty());
}

TEST_F(GreetingPanelTest, Screenshot)
{
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, 14, adltest::Text(u"𠮷田　三郎")), first_);
    ASSERT_GT(WriteMimaiComment(first_, kPanelNewYear, ThisCardYear(), u"謹賀新年　髙橋様にもよろしくお伝えください"), 0);
    MakePanel();
    ::RedrawWindow(panel_->m_hWnd, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::PumpPending();
    // Only the saving is checked; the picture itself is for looking at.
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(panel_->Card()->m_hWnd), "card-greeting-panel"));
}

}  // namespace
