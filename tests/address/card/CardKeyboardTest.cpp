// The address card's on-screen keyboard "マウスで入力": opened from the name
// page's button, docked in the strip under the card or in a window of its
// own, typing by clicks into the field with the focus (which keeps what was
// typed once it is left), following the focus from field to field and
// across ＜前 and 次＞, and following the card when its pages are made anew.
#include <commctrl.h>
#include <imm.h>

#include <string>
#include <vector>

#include "CardTestFixture.h"
#include "address/assist/KanaKeyboard.h"
#include "address/card/CardTmplName.h"
#include "address/card/FloatingCardWnd.h"
#include "address/card/KeyboardSplit.h"
#include "framework/FwWnd.h"

namespace {

using namespace cardtest;

bool StyleHas(HWND window, DWORD bits) { return (GetWindowLongPtrW(window, GWL_STYLE) & bits) == bits; }

RECT RectIn(HWND window, HWND in)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, in, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::wstring WindowText(HWND window)
{
    wchar_t text[128] = {};
    GetWindowTextW(window, text, 128);
    return text;
}

class CardKeyboardTest : public CardTest {
protected:
    // The card in the owner's room over the keyboard's strip, as the card
    // view holds it.
    void MakeCardOverStrip()
    {
        ASSERT_TRUE(split_.Create(owner_));
        card_ = std::make_unique<CCardEntryHost>(false);
        card_->SetKeyboardStrip(&split_);
        ASSERT_TRUE(card_->CreateCard(&split_.ScrollHost(), 1));
        split_.SetContent(card_->m_hWnd);
        split_.LayOut();
        pctest::PumpPending();
    }
    // The name page's マウスで入力, clicked.
    static void PressKeyboardButton(CCardEntryHost& card)
    {
        HWND page = card.PageOf(CCardTmplName::kTemplateId)->m_hWnd;
        HWND button = GetDlgItem(page, CCardChild::kKeyboardButton);
        ASSERT_TRUE(button) << "the name page has the button";
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(CCardChild::kKeyboardButton, BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
        pctest::PumpPending();
    }
    static CFloatingKanaKeyboardDlg& Keys(const CCardEntryHost& card) { return *card.Keyboard().Frame(); }
    // A button of the keyboard pressed and let go with the mouse.
    static void Click(HWND key)
    {
        ASSERT_TRUE(key);
        SendMessageW(key, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
        SendMessageW(key, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
        pctest::PumpPending();
    }
    static void ClickButton(const CCardEntryHost& card, int id) { Click(GetDlgItem(Keys(card).Window(), id)); }
    static void ClickKana(const CCardEntryHost& card, std::u16string_view kana)
    {
        for (char16_t c : kana) {
            HWND key = Keys(card).KeyOf(std::u16string(1, c));
            ASSERT_TRUE(key) << static_cast<int>(c);
            Click(key);
        }
    }
    void Focus(int item)
    {
        SetFocus(Control(item));
        pctest::PumpPending();
    }
    int FocusedItem() const
    {
        HWND focus = GetFocus();
        if (focus && !IsItemId(GetDlgCtrlID(focus)))
            focus = GetParent(focus);  // the edit of a choice box
        return focus ? GetDlgCtrlID(focus) : 0;
    }
    std::wstring ItemLine() const
    {
        return WindowText(GetDlgItem(Keys(*card_).Window(), CFloatingKanaKeyboardDlg::kItemName));
    }

    // A failed case leaves no unconfirmed text for the next one (the
    // thread's windows share one input context under Wine).
    void TearDown() override
    {
        if (HIMC context = ImmGetContext(owner_.m_hWnd)) {
            ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
            ImmReleaseContext(owner_.m_hWnd, context);
        }
        CardTest::TearDown();
    }

    CKeyboardSplit split_;
};

// The button opens the keyboard docked in the strip under the card, the
// strip as high as the keyboard and the card's room above it; every key
// lies inside the pane; the button shows it open. Clicked again it closes
// and the card has the whole pane back.
TEST_F(CardKeyboardTest, TheNamePagesButtonDocksItUnderTheCard)
{
    MakeCardOverStrip();
    PressKeyboardButton(*card_);
    ASSERT_TRUE(card_->Keyboard().IsOpen());
    HWND frame = Keys(*card_).Window();
    HWND strip = split_.KeyboardStrip();
    EXPECT_TRUE(Keys(*card_).Docked());
    EXPECT_EQ(GetParent(frame), strip);
    EXPECT_TRUE(StyleHas(frame, WS_CHILD | WS_VISIBLE));
    EXPECT_TRUE(StyleHas(strip, WS_VISIBLE));
    EXPECT_GT(card_->Keyboard().DockedHeight(), 0);
    EXPECT_EQ(split_.StripHeight(), card_->Keyboard().DockedHeight());
    const RECT stripRect = RectIn(strip, owner_.m_hWnd), hostRect = RectIn(split_.ScrollHost().m_hWnd, owner_.m_hWnd);
    EXPECT_EQ(hostRect.bottom, stripRect.top) << "the card's room ends where the strip begins";
    HWND page = card_->PageOf(CCardTmplName::kTemplateId)->m_hWnd;
    EXPECT_EQ(IsDlgButtonChecked(page, CCardChild::kKeyboardButton), BST_CHECKED);
    // Nothing had the focus yet: the keys type into the name.
    EXPECT_EQ(Keys(*card_).Target(), Control(kItemName));
    EXPECT_EQ(ItemLine(), L"氏名");

    RECT pane{};
    GetClientRect(owner_.m_hWnd, &pane);
    int shown = 0;
    for (HWND key = GetWindow(frame, GW_CHILD); key; key = GetWindow(key, GW_HWNDNEXT)) {
        if (!IsWindowVisible(key))
            continue;
        ++shown;
        const RECT at = RectIn(key, owner_.m_hWnd);
        EXPECT_TRUE(at.left >= 0 && at.right <= pane.right && at.top >= 0 && at.bottom <= pane.bottom)
            << "key " << GetDlgCtrlID(key) << " outside the pane";
    }
    EXPECT_GT(shown, 90);
    RedrawWindow(owner_.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(owner_.m_hWnd), "address-card-keyboard-docked"));

    PressKeyboardButton(*card_);
    EXPECT_FALSE(card_->Keyboard().IsOpen());
    EXPECT_EQ(split_.StripHeight(), 0);
    EXPECT_FALSE(IsWindowVisible(strip));
    EXPECT_EQ(RectIn(split_.ScrollHost().m_hWnd, owner_.m_hWnd).bottom, pane.bottom);
    EXPECT_EQ(IsDlgButtonChecked(page, CCardChild::kKeyboardButton), BST_UNCHECKED);
}

// The strip takes room from the card: a field low on the card that had the
// focus is scrolled into the room left above the keyboard.
TEST_F(CardKeyboardTest, TheFocusedFieldStaysInSightAboveTheStrip)
{
    MakeCardOverStrip();
    Focus(kHomeLine1);
    PressKeyboardButton(*card_);
    ASSERT_TRUE(card_->Keyboard().IsOpen());
    ASSERT_EQ(Keys(*card_).Target(), Control(kHomeLine1));
    RECT room{};
    GetClientRect(split_.ScrollHost().m_hWnd, &room);
    const RECT field = RectIn(Control(kHomeLine1), split_.ScrollHost().m_hWnd);
    EXPECT_GE(field.top, 0);
    EXPECT_LE(field.bottom, room.bottom) << "below the room of " << room.bottom;
    EXPECT_EQ(GetFocus(), Control(kHomeLine1));
}

// Words typed by clicks go into the field with the focus, arm its commit
// like typing, and are in the record once the field is left. A voiced mark
// joins the kana before it. On a new record the name's reading follows the
// keys where the book fills readings in.
TEST_F(CardKeyboardTest, WordsTypedByClicksAreKeptInTheRecord)
{
    ASSERT_EQ(ADL_SetRegistryOption(4, 1), 0);  // readings follow the names
    ADL_JmpNullRecordItemTop();
    MakeCardOverStrip();
    Focus(kItemName);
    PressKeyboardButton(*card_);
    ASSERT_TRUE(card_->Keyboard().IsOpen());
    ASSERT_EQ(Keys(*card_).Target(), Control(kItemName));
    ClickButton(*card_, CFloatingKanaKeyboardDlg::kHiragana);
    ClickKana(*card_, u"しは゛た");
    EXPECT_EQ(Shown(Control(kItemName)), u"しばた");
    EXPECT_EQ(GetFocus(), Control(kItemName)) << "the clicks leave the focus in the field";
    EXPECT_TRUE(CCardChild::IsCommitPending()) << "typed by clicks, written like typing";
    EXPECT_EQ(Shown(Control(kItemReading)), u"しばた");

    // The address: 三重県 typed, the town by clicks.
    TypeOver(kHomeLine1, L"三重県");
    EXPECT_EQ(Keys(*card_).Target(), Control(kHomeLine1)) << "the keyboard follows the focus";
    ClickButton(*card_, CFloatingKanaKeyboardDlg::kHiragana);
    ClickKana(*card_, u"よっかいち");
    EXPECT_EQ(Shown(Control(kHomeLine1)), u"三重県よっかいち");
    // A choice item takes the keys in its edit.
    Focus(kItemRelation);
    ClickButton(*card_, CFloatingKanaKeyboardDlg::kHiragana);
    ClickKana(*card_, u"ゆうじん");
    EXPECT_EQ(Shown(Control(kItemRelation)), u"ゆうじん");
    Leave();

    const int rid = card_->RecordId();
    ASSERT_GT(rid, 0) << "the blank record became a record";
    EXPECT_EQ(ADL_GetRecordCount(-2, -2, 0), 9);
    EXPECT_EQ(Stored(rid, kItemName), u"しばた");
    EXPECT_EQ(Stored(rid, kItemReading), u"しばた");
    EXPECT_EQ(Stored(rid, kHomeLine1), u"三重県よっかいち");
    EXPECT_EQ(Stored(rid, kItemRelation), u"ゆうじん");
}

// ＜前 and 次＞ walk the card's items (print toggles passed over) and the
// keyboard follows with the keys and the name of each: digits and address
// symbols for the postal code, kana for the address.
TEST_F(CardKeyboardTest, PreviousAndNextMoveAcrossTheFieldsAndTheKeyboardFollows)
{
    MakeCardOverStrip();
    Focus(kItemName);
    PressKeyboardButton(*card_);
    ASSERT_TRUE(card_->Keyboard().IsOpen());
    std::vector<int> walked{kItemName};
    for (int step = 0; step < 12 && walked.back() != kHomeLine1; ++step) {
        ClickButton(*card_, CFloatingKanaKeyboardDlg::kNextItem);
        const int item = FocusedItem();
        ASSERT_TRUE(IsItemId(item)) << "step " << step;
        EXPECT_NE(item, walked.back()) << "step " << step;
        EXPECT_NE(GetItemKind(item), kKindMark) << item;
        EXPECT_EQ(Keys(*card_).Target(), Control(item)) << item;
        std::u16string name;
        ASSERT_TRUE(GetItemDefText(item, kDefGroupLabel, name));
        EXPECT_EQ(ItemLine(), std::wstring(name.begin(), name.end())) << item;
        if (item == kHomePostal) {
            EXPECT_EQ(Keys(*card_).Panel(), 2) << "the postal code on the digits";
            EXPECT_TRUE(IsWindowVisible(GetDlgItem(Keys(*card_).Window(), CFloatingKanaKeyboardDlg::kFirstSymbolKey)));
        }
        walked.push_back(item);
    }
    ASSERT_EQ(walked.back(), kHomeLine1) << "next reaches the address";
    EXPECT_NE(std::find(walked.begin(), walked.end(), kHomePostal), walked.end());
    EXPECT_EQ(Keys(*card_).Panel(), 1) << "the address on the kana";
    EXPECT_EQ(walked[1], kItemHonorific);

    // And back the same way.
    for (auto it = walked.rbegin() + 1; it != walked.rend(); ++it) {
        ClickButton(*card_, CFloatingKanaKeyboardDlg::kPreviousItem);
        EXPECT_EQ(FocusedItem(), *it);
        EXPECT_EQ(Keys(*card_).Target(), Control(*it));
    }
    EXPECT_EQ(ItemLine(), L"氏名");
}

// The name's keys start as unconfirmed kana for the input method (its input
// mode); 次＞ leaves what was composed in the name, not in the next field.
TEST_F(CardKeyboardTest, UnconfirmedKanaStayInTheFieldTheyWereTypedInto)
{
    MakeCardOverStrip();
    TypeOver(kItemName, L"");
    PressKeyboardButton(*card_);
    ASSERT_TRUE(card_->Keyboard().IsOpen());
    ASSERT_EQ(Keys(*card_).Target(), Control(kItemName));
    EXPECT_EQ(Keys(*card_).Kind(), 5) << "the name's input mode";
    // たかはし, a blank, はなこ: a name with its blank (no spacing tip).
    ClickKana(*card_, u"たかはし");
    ClickButton(*card_, CFloatingKanaKeyboardDlg::kSpace);
    ClickKana(*card_, u"はなこ");
    EXPECT_EQ(Shown(Control(kItemName)), u"たかはし　はなこ");
    ClickButton(*card_, CFloatingKanaKeyboardDlg::kNextItem);
    ASSERT_EQ(FocusedItem(), kItemHonorific);
    ClickButton(*card_, CFloatingKanaKeyboardDlg::kHiragana);
    ClickKana(*card_, u"さま");
    EXPECT_EQ(Shown(Control(kItemHonorific)).substr(Shown(Control(kItemHonorific)).size() - 2), u"さま");
    EXPECT_EQ(Shown(Control(kItemHonorific)).find(u"はなこ"), std::u16string::npos);
    EXPECT_EQ(Shown(Control(kItemName)), u"たかはし　はなこ");
    Leave();
    EXPECT_EQ(Stored(first_, kItemName), u"たかはし　はなこ");
}

// 表示型切替 takes the keyboard into a window of its own (the strip goes) and
// back into the strip; the keys go on typing into the same field, and a
// keyboard closed and opened again keeps the form last chosen.
TEST_F(CardKeyboardTest, TheDisplaySwitchTakesItBetweenTheStripAndAWindow)
{
    MakeCardOverStrip();
    TypeOver(kHomeLine1, L"三重県");
    PressKeyboardButton(*card_);
    ASSERT_TRUE(card_->Keyboard().IsOpen());
    ClickButton(*card_, CFloatingKanaKeyboardDlg::kHiragana);
    ClickKana(*card_, u"よ");

    ClickButton(*card_, CFloatingKanaKeyboardDlg::kDisplaySwitch);
    ASSERT_TRUE(pctest::PumpUntil([&] { return card_->Keyboard().IsOpen() && !Keys(*card_).Docked(); }, 3000));
    HWND frame = Keys(*card_).Window();
    EXPECT_TRUE(StyleHas(frame, WS_POPUP | WS_VISIBLE));
    EXPECT_EQ(WindowText(frame), L"マウスで入力－住所録ｶｰﾄﾞ");
    EXPECT_EQ(split_.StripHeight(), 0);
    EXPECT_FALSE(IsWindowVisible(split_.KeyboardStrip()));
    EXPECT_EQ(card_->KeyboardType(), kKanaFloating);
    EXPECT_EQ(Keys(*card_).Target(), Control(kHomeLine1));
    ClickButton(*card_, CFloatingKanaKeyboardDlg::kHiragana);
    ClickKana(*card_, u"っ");

    PressKeyboardButton(*card_);
    PressKeyboardButton(*card_);
    ASSERT_TRUE(card_->Keyboard().IsOpen());
    EXPECT_FALSE(Keys(*card_).Docked()) << "opened again as it was left";

    ClickButton(*card_, CFloatingKanaKeyboardDlg::kDisplaySwitch);
    ASSERT_TRUE(pctest::PumpUntil([&] { return card_->Keyboard().IsOpen() && Keys(*card_).Docked(); }, 3000));
    EXPECT_GT(split_.StripHeight(), 0);
    ClickButton(*card_, CFloatingKanaKeyboardDlg::kHiragana);
    ClickKana(*card_, u"か");
    EXPECT_EQ(Shown(Control(kHomeLine1)), u"三重県よっか");
    // 閉じる: the strip goes and the button shows it closed.
    ClickButton(*card_, CFloatingKanaKeyboardDlg::kClose);
    EXPECT_TRUE(pctest::PumpUntil([&] { return !card_->Keyboard().IsOpen(); }, 3000));
    EXPECT_EQ(split_.StripHeight(), 0);
    EXPECT_EQ(IsDlgButtonChecked(card_->PageOf(CCardTmplName::kTemplateId)->m_hWnd, CCardChild::kKeyboardButton),
              BST_UNCHECKED);
}

// Pages made anew (another text size) do not leave the keyboard on a field
// that is gone: it types into the new page's field and the new button
// shows it open.
TEST_F(CardKeyboardTest, TheKeyboardFollowsPagesMadeAnew)
{
    MakeCardOverStrip();
    Focus(kItemRelation);
    PressKeyboardButton(*card_);
    ASSERT_TRUE(card_->Keyboard().IsOpen());
    HWND before = Control(kItemRelation);
    card_->ChangeFontSize(11);
    pctest::PumpPending();
    ASSERT_NE(Control(kItemRelation), before) << "the pages were made anew";
    ASSERT_TRUE(card_->Keyboard().IsOpen());
    EXPECT_EQ(Keys(*card_).Target(), Control(kItemRelation));
    EXPECT_EQ(IsDlgButtonChecked(card_->PageOf(CCardTmplName::kTemplateId)->m_hWnd, CCardChild::kKeyboardButton),
              BST_CHECKED);
    ClickButton(*card_, CFloatingKanaKeyboardDlg::kHiragana);
    ClickKana(*card_, u"あに");
    EXPECT_EQ(Shown(Control(kItemRelation)).substr(Shown(Control(kItemRelation)).size() - 2), u"あに");
    card_->ChangeFontSize(9);
}

// The floating card has no strip: the keyboard opens in a window of its
// own, without 表示型切替, and types into the floating card's fields.
TEST_F(CardKeyboardTest, TheFloatingCardOpensItInAWindow)
{
    CFloatingCardWnd* floating = ShowFloatingCard(&owner_, owner_.m_hWnd);
    ASSERT_NE(floating, nullptr);
    pctest::PumpPending();
    CCardEntryHost& card = *floating->Card();
    PressKeyboardButton(card);
    ASSERT_TRUE(card.Keyboard().IsOpen());
    HWND frame = Keys(card).Window();
    EXPECT_FALSE(Keys(card).Docked());
    EXPECT_TRUE(StyleHas(frame, WS_POPUP | WS_VISIBLE));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(frame, CFloatingKanaKeyboardDlg::kDisplaySwitch)));
    EXPECT_EQ(WindowText(frame), L"マウスで入力－住所録ｶｰﾄﾞ");
    HWND name = card.FindItemWindow(kItemName);
    EXPECT_EQ(Keys(card).Target(), name);
    SendMessageW(name, EM_SETSEL, 0, -1);
    ClickButton(card, CFloatingKanaKeyboardDlg::kHiragana);
    ClickKana(card, u"たかはし");
    EXPECT_EQ(Shown(name), u"たかはし");
    EXPECT_EQ(GetFocus(), name);
    RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(frame), "address-card-keyboard-floating"));
    Leave();
    EXPECT_EQ(Stored(first_, kItemName), u"たかはし");
    EXPECT_TRUE(CloseFloatingCard());
    pctest::PumpPending();
    EXPECT_FALSE(IsWindow(frame)) << "the keyboard goes with the card";
}

}  // namespace
