// The dialogs that change the book's data, on the real engine: the bulk
// data input (the controls follow the item's kind, the send/receive value
// list keeps its meaning with and without 喪, bad runs and texts too long
// are refused, the text history keeps the newest ten) and the group list
// (renames, deletes, moves and additions reach every record).
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScriptedNameEntry.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "address/EngineValues.h"
#include "address/dialogs/BulkEntryDlg.h"
#include "address/card/core/MimaiMarks.h"
#include "address/dialogs/GroupsDlg.h"
#include "address/dialogs/NameEntryDlg.h"
#include "addressbook/Adl.h"
#include "engines/addressbook/SampleBook.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/dialog/QxMessageDialog.h"
#include "AnsweredBoxes.h"
#include "RefusingListBox.h"

namespace {

// These are the engine's own item numbers: ItemName turns one into its label, ChooseItem looks
// that label up in the combo box, and Entry().item gives the number back.
constexpr int kItemRelation = 17;
constexpr int kItemNewYearSent = 164;
constexpr int kItemSummerSent = 165;
constexpr int kItemFrontPrinted = 10;
constexpr int kItemFrontDocument = 174;

using dialogtest::g_boxes;

// Every box is answered with its first button (はい, or OK).
void AnswerFirstButton(HWND dialog, const MessageBoxData&)
{
    // The line is read while the box is still up. The button press is only posted, so the box
    // handles it in its own message loop once this observer has returned.
    dialogtest::KeepBoxLine(dialog);
    ::PostMessageW(dialog, WM_COMMAND, IDC_QX_MSG_BUTTON1, 0);
}

// Asks the engine for the item's label, so the tests hold no copy of it. Copying unit by unit is
// enough because char16_t and wchar_t are both 16 bits wide on Windows, which keeps surrogate
// pairs whole.
std::wstring ItemName(int item)
{
    CSprData name;
    ADL_GetMandataOne(2, item, 20, name);
    const std::u16string text = TextOf(name, 0);
    return std::wstring(text.begin(), text.end());
}

// Sets up what the dialog tests share: the engine with eight sample records, the message table and
// the answering observer. Derived fixtures destroy their dialog before calling this TearDown, so a
// window never outlives the engine it works on.
class BookDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ADL_AppInit(), 0);
        ASSERT_EQ(adltest::FillSampleBook(8), 8);
        // Tables left from before are dropped first, so the boxes take their texts from the one
        // table added here.
        FreeMessageTables();
        ASSERT_EQ(AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str()), 0);
        SetMessageBoxObserver(&AnswerFirstButton);
        g_boxes.clear();
    }
    void TearDown() override
    {
        SetMessageBoxObserver(nullptr);
        FreeMessageTables();
        ADL_AppTerm();
    }
};

// Drives the dialog through Create and direct messages instead of a modal loop. SendMessage
// returns only after the dialog has handled the message, so a test can check the result on the
// next line without pumping.
class BulkEntryDialog : public BookDialogTest {
protected:
    void TearDown() override
    {
        if (dialog_ && dialog_->m_hWnd) dialog_->DestroyWindow();
        BookDialogTest::TearDown();
    }
    // Makes a new dialog object each time, so Entry() starts again with kind 0. The preselection
    // is set before Create because the window's controls are built there. What the dialog
    // remembers from an accepted entry does carry over to the next Open.
    void Open(int preselection = 0)
    {
        if (dialog_ && dialog_->m_hWnd) dialog_->DestroyWindow();
        dialog_ = std::make_unique<CBulkEntryDlg>();
        dialog_->SetPreselection(preselection);
        ASSERT_TRUE(dialog_->Create(CBulkEntryDlg::kTemplateId));
    }
    HWND Item(int id) const { return GetDlgItem(dialog_->m_hWnd, id); }
    void ChooseItem(int item)
    {
        const std::wstring name = ItemName(item);
        // The search starts at -1, before the first line, and matches the whole label, so an item
        // whose name merely begins the same is not taken.
        const LRESULT at = SendMessageW(Item(CBulkEntryDlg::kItemBox), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(name.c_str()));
        ASSERT_GE(at, 0) << "item " << item;
        SendMessageW(Item(CBulkEntryDlg::kItemBox), CB_SETCURSEL, static_cast<WPARAM>(at), 0);
        // CB_SETCURSEL sends the parent no notification. Without this CBN_SELCHANGE the dialog
        // would not learn of the new item and would keep the previous item's controls.
        SendMessageW(dialog_->m_hWnd, WM_COMMAND, MAKEWPARAM(CBulkEntryDlg::kItemBox, CBN_SELCHANGE), 0);
    }
    void Click(int id) { SendMessageW(dialog_->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    std::vector<std::wstring> Values() const
    {
        std::vector<std::wstring> values;
        HWND box = Item(CBulkEntryDlg::kValueBox);
        for (LRESULT i = 0; i < SendMessageW(box, CB_GETCOUNT, 0, 0); ++i) {
            // CB_GETLBTEXT is not told the size of the buffer, so a value has to fit in 31
            // characters and the terminator.
            wchar_t text[32] = {};
            SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            values.emplace_back(text);
        }
        return values;
    }
    // IsWindowVisible is also false while a parent window is hidden, so the dialog must be shown
    // before this can return true for a control.
    bool Visible(int id) const { return IsWindowVisible(Item(id)) != FALSE; }
    // OK; true when the dialog closed with a result.
    bool Ok()
    {
        // Boxes from earlier steps are dropped, so the count a test reads afterwards is of the
        // boxes this OK raised.
        g_boxes.clear();
        SendMessageW(dialog_->m_hWnd, WM_COMMAND, IDOK, 0);
        // The dialog object outlives its window, so the entry can be read after closing. A refused
        // OK leaves kind at 0.
        return dialog_->Entry().kind != 0;
    }

    std::unique_ptr<CBulkEntryDlg> dialog_;
};

TEST_F(BulkEntryDialog, EachKindShowsItsControlsAndSendRecvValuesKeepTheirMeaning)
{
    Open();
    ChooseItem(kItemRelation);
    ShowWindow(dialog_->m_hWnd, SW_SHOW);
    pctest::PumpPending();
    EXPECT_TRUE(Visible(CBulkEntryDlg::kTextBox));
    EXPECT_FALSE(Visible(CBulkEntryDlg::kValueBox));
    EXPECT_FALSE(Visible(CBulkEntryDlg::kHoldingMark));
    pctest::SaveScreenshot(pctest::CaptureClient(dialog_->m_hWnd), "list-bulk-entry-text");

    // New Year's cards may be 喪; the summer greetings may not.
    ChooseItem(kItemNewYearSent);
    // CheckRadioButton only moves the mark. The Click after it delivers the BN_CLICKED that tells
    // the dialog about the choice.
    CheckRadioButton(dialog_->m_hWnd, CBulkEntryDlg::kSend, CBulkEntryDlg::kReceive, CBulkEntryDlg::kSend);
    Click(CBulkEntryDlg::kSend);
    EXPECT_TRUE(Visible(CBulkEntryDlg::kValueBox));
    EXPECT_FALSE(Visible(CBulkEntryDlg::kTextBox));
    EXPECT_EQ(Values(), (std::vector<std::wstring>{L"送", L"喪", L"記録なし"}));
    // Next year's cards can be recorded before this year ends.
    int lowest = 0, highest = 0;
    // UDM_GETRANGE32 writes both limits through the pointers. The upper one is next year but at
    // least 2025: a clock in 2026 gives 2027, one in 2020 gives 2025.
    SendMessageW(Item(CBulkEntryDlg::kYearSpin), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lowest),
                 reinterpret_cast<LPARAM>(&highest));
    EXPECT_EQ(highest, std::max(2025, ThisCalendarYear() + 1));
    SendMessageW(Item(CBulkEntryDlg::kValueBox), CB_SETCURSEL, 2, 0);  // 記録なし
    ChooseItem(kItemSummerSent);
    EXPECT_EQ(Values(), (std::vector<std::wstring>{L"送", L"記録なし"}));
    EXPECT_EQ(SendMessageW(Item(CBulkEntryDlg::kValueBox), CB_GETCURSEL, 0, 0), 1) << "still 記録なし";
    CheckRadioButton(dialog_->m_hWnd, CBulkEntryDlg::kSend, CBulkEntryDlg::kReceive, CBulkEntryDlg::kReceive);
    Click(CBulkEntryDlg::kReceive);
    EXPECT_EQ(Values().front(), L"受");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(dialog_->Entry().value, 3) << "記録なし without 喪 is still code 3";
    // 2 stands for the receive button chosen above.
    EXPECT_EQ(dialog_->Entry().sendOrReceive, 2);
    EXPECT_EQ(dialog_->Entry().item, kItemSummerSent);

    // Marks: the records holding a mark are one more choice.
    Open();
    ChooseItem(kItemFrontPrinted);
    ShowWindow(dialog_->m_hWnd, SW_SHOW);
    pctest::PumpPending();
    EXPECT_TRUE(Visible(CBulkEntryDlg::kHoldingMark));
    EXPECT_TRUE(Visible(CBulkEntryDlg::kMarkBox));
    pctest::SaveScreenshot(pctest::CaptureClient(dialog_->m_hWnd), "list-bulk-entry-mark");
}

TEST_F(BulkEntryDialog, RunsAndLengthsAreCheckedBeforeAnythingIsEntered)
{
    // The length limit is read from the engine's item table, so the two length cases sit exactly
    // on the limit and one past it whatever the table says.
    CSprData maximum;
    ASSERT_EQ(ADL_GetMandataOne(2, kItemRelation, 7, maximum), 0);
    const size_t longest = static_cast<size_t>(IntOf(maximum, 0));
    // 友人 has two characters and must be well within the limit. Otherwise the run cases could be
    // refused for their length instead of their numbers.
    ASSERT_GT(longest, 2u);
    struct Case {
        const char* what;
        std::wstring text;
        int from, to;
        bool entered;
    };
    // Each case tests one rule alone. A run from 5 to 5 is a single record and is allowed, and 1
    // to 8 covers the whole sample book, so only the text can make the last case fail.
    const Case cases[] = {
        {"from 6 to 5", L"友人", 6, 5, false},
        {"from 5 to 5", L"友人", 5, 5, true},
        {"the longest text", std::wstring(longest, L'鶴'), 1, 8, true},
        {"one character more", std::wstring(longest + 1, L'鶴'), 1, 8, false},
    };
    for (const Case& c : cases) {
        Open();
        ChooseItem(kItemRelation);
        // Makes the run given by the two number fields the range, which an accepted entry reports
        // as range 3.
        Click(CBulkEntryDlg::kFromTo);
        SetDlgItemInt(dialog_->m_hWnd, CBulkEntryDlg::kFrom, static_cast<UINT>(c.from), FALSE);
        SetDlgItemInt(dialog_->m_hWnd, CBulkEntryDlg::kTo, static_cast<UINT>(c.to), FALSE);
        SetWindowTextW(Item(CBulkEntryDlg::kTextBox), c.text.c_str());
        EXPECT_EQ(Ok(), c.entered) << c.what;
        // A refusal says why; an entry asks first.
        EXPECT_EQ(g_boxes.size(), 1u) << c.what;
        if (c.entered) {
            EXPECT_EQ(dialog_->Entry().range, 3) << c.what;
            EXPECT_EQ(dialog_->Entry().text, c.text) << c.what;
        }
    }
}

TEST_F(BulkEntryDialog, WithoutSelectedRecordsTheSelectionRangeIsOffAndTheDocumentMarkComesChosen)
{
    Open();
    ChooseItem(kItemRelation);
    EXPECT_FALSE(IsWindowEnabled(Item(CBulkEntryDlg::kSelected)));
    ASSERT_TRUE(Ok());
    // Taken from an accepted entry, since that is the item the next dialog should open with.
    const int lastItem = dialog_->Entry().item;
    // The check panel's command chooses the front document mark but does not
    // become the item remembered.
    Open(1);
    EXPECT_EQ(dialog_->Entry().kind, 0);
    wchar_t chosen[64] = {};
    GetWindowTextW(Item(CBulkEntryDlg::kItemBox), chosen, 64);
    EXPECT_EQ(chosen, ItemName(kItemFrontDocument));
    ASSERT_TRUE(Ok());
    // Opened without a preselection, the box must show lastItem again, although the OK just before
    // was given with the front document mark chosen.
    Open();
    GetWindowTextW(Item(CBulkEntryDlg::kItemBox), chosen, 64);
    EXPECT_EQ(chosen, ItemName(lastItem));
    // With records selected, the selection is the range.
    ASSERT_EQ(ADL_SelRecord(ADL_ChgRdno2Rid(2, -3, -3, -1), 0), 0);
    // The dialog is opened anew after the record is selected, because the check is on how it comes
    // up when it finds a selection.
    Open();
    EXPECT_TRUE(IsWindowEnabled(Item(CBulkEntryDlg::kSelected)));
    EXPECT_EQ(IsDlgButtonChecked(dialog_->m_hWnd, CBulkEntryDlg::kSelected), BST_CHECKED);
}

TEST_F(BulkEntryDialog, AltTChoosesTheRecordsHoldingTheMarkOnlyInTheMarkLayout)
{
    // Hands a key message straight to PreTranslateMessage and returns whether it was taken.
    // Nothing is queued or dispatched, so a change of the range can only come from that call.
    // WM_SYSKEYDOWN stands for Alt+T, WM_KEYDOWN for T alone.
    const auto key = [&](HWND target, UINT message) {
        MSG msg{target, message, 'T', 0, 0, {}};
        return dialog_->PreTranslateMessage(&msg) != FALSE;
    };
    Open();
    ShowWindow(dialog_->m_hWnd, SW_SHOW);
    ChooseItem(kItemRelation);
    Click(CBulkEntryDlg::kAllShown);
    CheckRadioButton(dialog_->m_hWnd, CBulkEntryDlg::kHoldingMark, CBulkEntryDlg::kSelected, CBulkEntryDlg::kAllShown);
    EXPECT_TRUE(key(Item(CBulkEntryDlg::kItemBox), WM_SYSKEYDOWN)) << "taken, and nothing done";
    EXPECT_EQ(IsDlgButtonChecked(dialog_->m_hWnd, CBulkEntryDlg::kAllShown), BST_CHECKED);
    // A plain T in the text box is typing, so only the range is checked: it must not move.
    key(Item(CBulkEntryDlg::kTextBox), WM_KEYDOWN);
    EXPECT_EQ(IsDlgButtonChecked(dialog_->m_hWnd, CBulkEntryDlg::kAllShown), BST_CHECKED);

    ChooseItem(kItemFrontPrinted);
    CheckRadioButton(dialog_->m_hWnd, CBulkEntryDlg::kHoldingMark, CBulkEntryDlg::kSelected, CBulkEntryDlg::kAllShown);
    EXPECT_FALSE(IsWindowEnabled(Item(CBulkEntryDlg::kConditionBox)));
    for (UINT message : {WM_SYSKEYDOWN, WM_KEYDOWN}) {
        // The mark is put back on kAllShown for each message. Otherwise the second pass would find
        // kHoldingMark already chosen by the first and prove nothing.
        CheckRadioButton(dialog_->m_hWnd, CBulkEntryDlg::kHoldingMark, CBulkEntryDlg::kSelected, CBulkEntryDlg::kAllShown);
        EXPECT_TRUE(key(Item(CBulkEntryDlg::kItemBox), message)) << message;
        EXPECT_EQ(IsDlgButtonChecked(dialog_->m_hWnd, CBulkEntryDlg::kHoldingMark), BST_CHECKED) << message;
        EXPECT_EQ(IsDlgButtonChecked(dialog_->m_hWnd, CBulkEntryDlg::kAllShown), BST_UNCHECKED) << message;
        EXPECT_TRUE(IsWindowEnabled(Item(CBulkEntryDlg::kConditionBox))) << message;
        EXPECT_EQ(GetFocus(), Item(CBulkEntryDlg::kHoldingMark)) << message;
    }
}

// Needs neither engine nor window, as PushTextHistory works on a plain array. After four texts the
// order is 恩師, 会社関係, 親戚, 友人. Entering 親戚 again takes it out of the third place and puts it first,
// so it appears once and the fifth place stays empty.
TEST(BulkEntryHistory, ATextEnteredAgainMovesUpAndOnlyTenAreKept)
{
    std::array<std::wstring, CBulkEntryProfile::kHistory> texts{};
    for (const wchar_t* t : {L"友人", L"親戚", L"会社関係", L"恩師"})
        PushTextHistory(texts, t);
    EXPECT_EQ(texts[0], L"恩師");
    PushTextHistory(texts, L"親戚");
    EXPECT_EQ((std::vector<std::wstring>(texts.begin(), texts.begin() + 5)),
              (std::vector<std::wstring>{L"親戚", L"恩師", L"会社関係", L"友人", L""}));
    // Ten new texts fill all ten places: the last one, 9, is first, 0 is tenth, and the four older
    // texts have dropped out.
    for (int i = 0; i < 10; ++i)
        PushTextHistory(texts, L"三重県" + std::to_wstring(i));
    EXPECT_EQ(texts[0], L"三重県9");
    EXPECT_EQ(texts[9], L"三重県0");
}

// ---- the group list ----

std::vector<std::wstring> GroupNames()
{
    CSprData all;
    std::vector<std::wstring> names;
    // The condition refills the list and returns the number of groups before each pass, so row i
    // is there when it is read. Rows are keyed from 1 and field 3 holds the name. A count of zero
    // or less gives an empty list.
    for (int i = 1; i <= ADL_GetGroupInfoAll(all); ++i) {
        const std::u16string name = TextOf(*all.Deref().Find(i), 3);
        names.emplace_back(name.begin(), name.end());
    }
    return names;
}

// The names of the groups a record belongs to.
std::vector<std::wstring> GroupsOf(int rid)
{
    CSprData positions;
    std::vector<std::wstring> names;
    const std::vector<std::wstring> all = GroupNames();
    // A failed call gives a name no group has, so a test can tell it from a record that belongs to
    // no group, which gives an empty list.
    if (ADL_GetGroupRecordAll(rid, positions) < 0) return {L"<none>"};
    // The engine stores group positions counted from 1 in the present order, hence the minus 1.
    // They are looked up in names read at the same time, because a position means another group
    // after a move.
    for (int i = 1; i <= positions.Count(); ++i) names.push_back(all.at(static_cast<size_t>(IntOf(positions, i) - 1)));
    return names;
}

// Opens the dialog on four groups whose members are known. Groups and memberships are entered
// before Create, since the dialog works on its own copy and writes it to the engine only on OK.
class GroupsDialog : public BookDialogTest {
protected:
    void SetUp() override
    {
        BookDialogTest::SetUp();
        CSprData deleted, groups;
        auto& rows = groups.MakeAssoc();
        int key = 0;
        for (const char16_t* name : {u"家族", u"同窓会", u"取引先", u"趣味の会"})
            rows.Insert(qn::spr::Key::Int(++key)).MakeAssoc().Insert(qn::spr::Key::Int(3)).SetText(name);
        ASSERT_EQ(ADL_EditGroupInfo(deleted, groups), 0);
        ASSERT_EQ(GroupNames(), (std::vector<std::wstring>{L"家族", L"同窓会", L"取引先", L"趣味の会"}));
        for (int p = 1; p <= 3; ++p) rids_.push_back(ADL_ChgRdno2Rid(p, -3, -3, -1));
        // The memberships cover each outcome: the first record is in a group that gets renamed and
        // one that gets moved, the second only in the one deleted, the third in one that is left
        // as it is.
        ASSERT_GE(ADL_AddGroupRecordOne(rids_[0], 2), 0);  // 同窓会
        ASSERT_GE(ADL_AddGroupRecordOne(rids_[0], 4), 0);  // 趣味の会
        ASSERT_GE(ADL_AddGroupRecordOne(rids_[1], 3), 0);  // 取引先
        ASSERT_GE(ADL_AddGroupRecordOne(rids_[2], 1), 0);  // 家族
        ASSERT_TRUE(dialog_.Create(CGroupsDlg::kTemplateId));
    }
    void TearDown() override
    {
        if (dialog_.m_hWnd) dialog_.DestroyWindow();
        BookDialogTest::TearDown();
    }
    // Chooses a line, then presses a button (0: none).
    void Press(int id, int line)
    {
        // LB_SETCURSEL does not notify the parent, so LBN_SELCHANGE is sent by hand to let the
        // buttons follow the line. Lines count from 0, and the line after the last group is the
        // empty one.
        SendDlgItemMessageW(dialog_.m_hWnd, CGroupsDlg::kList, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
        SendMessageW(dialog_.m_hWnd, WM_COMMAND, MAKEWPARAM(CGroupsDlg::kList, LBN_SELCHANGE), 0);
        if (id) SendMessageW(dialog_.m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
    Scripted<CGroupsDlg> dialog_;
    std::vector<int> rids_;
};

TEST_F(GroupsDialog, RenamesMovesDeletesAndAdditionsReachEveryRecordOnOk)
{
    dialog_.script = {{L"高校の同窓会"}, {L"ご近所"}};
    Press(CGroupsDlg::kChange, 1);   // 同窓会 → 高校の同窓会
    Press(CGroupsDlg::kDelete, 2);   // 取引先, asked and confirmed
    EXPECT_EQ(g_boxes.size(), 1u);
    Press(CGroupsDlg::kToTop, 2);    // 趣味の会 first
    Press(CGroupsDlg::kAdd, 3);      // on the empty line: appended
    Press(CGroupsDlg::kDown, 0);     // 趣味の会 one down again
    // The number is the group's position in the engine when the dialog opened, and 0 marks a new
    // group. Position 3, the deleted 取引先, no longer occurs. These numbers let OK carry the
    // memberships to the new order.
    const std::vector<CGroupsDlg::Group> want{
        {1, L"家族"}, {4, L"趣味の会"}, {2, L"高校の同窓会"}, {0, L"ご近所"}};
    EXPECT_EQ(dialog_.Groups(), want);
    EXPECT_EQ(GroupNames(), (std::vector<std::wstring>{L"家族", L"同窓会", L"取引先", L"趣味の会"})) << "nothing before OK";
    ShowWindow(dialog_.m_hWnd, SW_SHOW);
    pctest::PumpPending();
    pctest::SaveScreenshot(pctest::CaptureClient(dialog_.m_hWnd), "list-groups-dialog");
    SendMessageW(dialog_.m_hWnd, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(GroupNames(), (std::vector<std::wstring>{L"家族", L"趣味の会", L"高校の同窓会", L"ご近所"}));
    // The record was in positions 2 and 4. Those groups are now third and second, so both
    // memberships have moved with their groups and the names come in the new order.
    EXPECT_EQ(GroupsOf(rids_[0]), (std::vector<std::wstring>{L"趣味の会", L"高校の同窓会"}));
    EXPECT_EQ(GroupsOf(rids_[1]), std::vector<std::wstring>{}) << "its only group was deleted";
    EXPECT_EQ(GroupsOf(rids_[2]), std::vector<std::wstring>{L"家族"});
}

TEST_F(GroupsDialog, ButtonsFollowTheLineAndADeclinedDeleteKeepsTheGroup)
{
    const auto enabled = [&](int id) { return IsWindowEnabled(GetDlgItem(dialog_.m_hWnd, id)) != FALSE; };
    // With button 0, Press only chooses the line, so the list itself does not change between these
    // checks.
    Press(0, 0);
    EXPECT_FALSE(enabled(CGroupsDlg::kUp));
    EXPECT_FALSE(enabled(CGroupsDlg::kToTop));
    EXPECT_TRUE(enabled(CGroupsDlg::kDown));
    Press(0, 3);
    EXPECT_FALSE(enabled(CGroupsDlg::kDown)) << "the last group";
    Press(0, 4);
    EXPECT_FALSE(enabled(CGroupsDlg::kChange)) << "the empty line";
    EXPECT_FALSE(enabled(CGroupsDlg::kDelete));
    EXPECT_TRUE(enabled(CGroupsDlg::kAdd));
    // いいえ keeps it.
    SetMessageBoxObserver([](HWND box, const MessageBoxData&) {
        g_boxes.push_back(L"asked");
        // The second button's id follows the first's. This observer replaces the one from SetUp
        // until TearDown removes it.
        PostMessageW(box, WM_COMMAND, IDC_QX_MSG_BUTTON1 + 1, 0);
    });
    Press(CGroupsDlg::kDelete, 0);
    EXPECT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(dialog_.Groups().size(), 4u);
}

TEST_F(GroupsDialog, AMoveOrAdditionTheListRefusesChangesNothing)
{
    const std::vector<CGroupsDlg::Group> before = dialog_.Groups();
    HWND list = GetDlgItem(dialog_.m_hWnd, CGroupsDlg::kList);
    {
        // The list box refuses with LB_ERRSPACE only inside this block. After it the same move is
        // tried again and must work.
        dialogtest::RefusingListBox refusing(list, LB_ERRSPACE);
        Press(CGroupsDlg::kToTop, 2);
        dialog_.script = {{L"ご近所"}};
        Press(CGroupsDlg::kAdd, 1);
    }
    // One box for the refused move and one for the refused addition.
    ASSERT_EQ(g_boxes.size(), 2u);
    EXPECT_EQ(g_boxes[0], dialogtest::MessageFirstLine(CBookListDlg::kOutOfMemory));
    EXPECT_EQ(dialog_.Groups(), before);
    // A move takes a line out and puts it in elsewhere. If the line were lost when the second half
    // is refused, the count would be 4.
    EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 5) << "four groups and the end line";
    Press(CGroupsDlg::kToTop, 2);
    EXPECT_EQ(dialog_.Groups().front().name, L"取引先");
    EXPECT_EQ(dialog_.Selection(), 0) << "the moved line stays chosen";
}

TEST_F(GroupsDialog, TheEndLineGoesWithTheTwoHundredFiftiethGroupAndComesBack)
{
    // The dialog from SetUp has already read the four groups. It is closed here and created again
    // once the engine holds 249.
    dialog_.DestroyWindow();
    CSprData deleted, groups;
    auto& rows = groups.MakeAssoc();
    // The four groups of the fixture and 245 more.
    const int more = CGroupsDlg::kMaxGroups - 1 - static_cast<int>(GroupNames().size());
    // The row keys start at 1 again, yet these rows are added to the four groups already there and
    // replace none of them.
    for (int i = 1; i <= more; ++i) {
        const std::string number = std::to_string(i);
        rows.Insert(qn::spr::Key::Int(i)).MakeAssoc().Insert(qn::spr::Key::Int(3)).SetText(
            u"町内会第" + std::u16string(number.begin(), number.end()) + u"班");
    }
    ASSERT_EQ(ADL_EditGroupInfo(deleted, groups), 0);
    ASSERT_TRUE(dialog_.Create(CGroupsDlg::kTemplateId));
    HWND list = GetDlgItem(dialog_.m_hWnd, CGroupsDlg::kList);
    ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), CGroupsDlg::kMaxGroups) << "249 groups and the end line";
    // 𠮷 takes two UTF-16 units, so comparing the name read back also shows that the pair came
    // through the list whole.
    dialog_.script = {{L"髙橋家・𠮷田家合同"}};
    Press(CGroupsDlg::kAdd, CGroupsDlg::kMaxGroups - 1);
    EXPECT_EQ(dialog_.Groups().size(), static_cast<size_t>(CGroupsDlg::kMaxGroups));
    EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), CGroupsDlg::kMaxGroups) << "no end line when full";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog_.m_hWnd, CGroupsDlg::kAdd)));
    // The count is 250 both with 249 groups and the end line and with 250 groups and none. Only
    // the text of the last line tells the two apart: the new name here, an empty text after the
    // delete.
    wchar_t last[64] = {};
    SendMessageW(list, LB_GETTEXT, CGroupsDlg::kMaxGroups - 1, reinterpret_cast<LPARAM>(last));
    EXPECT_EQ(std::wstring(last), L"髙橋家・𠮷田家合同");
    Press(CGroupsDlg::kDelete, 0);
    EXPECT_EQ(dialog_.Groups().size(), static_cast<size_t>(CGroupsDlg::kMaxGroups - 1));
    EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), CGroupsDlg::kMaxGroups) << "the end line is back";
    SendMessageW(list, LB_GETTEXT, CGroupsDlg::kMaxGroups - 1, reinterpret_cast<LPARAM>(last));
    EXPECT_EQ(std::wstring(last), L"");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog_.m_hWnd, CGroupsDlg::kAdd)));
}

// One name typed and what OK should make of it. A refusal leaves Name() empty, so name is empty in
// those cases.
struct NameCase {
    const char* what;
    std::wstring typed;
    bool accepted;
    std::wstring name;
};

TEST_F(BookDialogTest, TheNameEntryRefusesEmptyAndTakenNamesAndShortensLongOnesInSight)
{
    const std::wstring thirty(30, L'髙');
    const NameCase cases[] = {
        {"empty", L"", false, L""},
        {"taken", L"家族", false, L""},
        {"new", L"ゴルフ仲間", true, L"ゴルフ仲間"},
        {"30 characters", thirty, true, thirty},
        {"31 characters", thirty + L"橋", false, L""},
    };
    for (const NameCase& c : cases) {
        g_boxes.clear();
        // Given the names already taken, the word the messages use for the thing being named, and
        // the limit of 30 characters. A new dialog for each case keeps a refused text out of the
        // next one.
        CNameEntryDlg dialog(CNameEntryDlg::kGroupTemplate, L"", {L"家族", L"同窓会"}, L"グループ", 30);
        ASSERT_TRUE(dialog.Create(CNameEntryDlg::kGroupTemplate));
        SetDlgItemTextW(dialog.m_hWnd, CNameEntryDlg::kNameEdit, c.typed.c_str());
        SendMessageW(dialog.m_hWnd, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(g_boxes.size(), c.accepted ? 0u : 1u) << c.what;
        EXPECT_EQ(dialog.Name(), c.name) << c.what;
        // EXPECT_EQ does not end the test, so the list is checked again before its first line is
        // read.
        if (!c.accepted && !g_boxes.empty()) {
            EXPECT_NE(g_boxes[0].find(L"グループ"), std::wstring::npos) << c.what;
        }
        dialog.DestroyWindow();
    }
    // The long name is cut in the field, the user told; a second OK takes
    // what the user has now seen.
    CNameEntryDlg dialog(CNameEntryDlg::kGroupTemplate, L"", {}, L"グループ", 30);
    ASSERT_TRUE(dialog.Create(CNameEntryDlg::kGroupTemplate));
    SetDlgItemTextW(dialog.m_hWnd, CNameEntryDlg::kNameEdit, (thirty + L"橋").c_str());
    // The loop leaves its last box in the list, so it is emptied to count the one this OK raises.
    g_boxes.clear();
    SendMessageW(dialog.m_hWnd, WM_COMMAND, IDOK, 0);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].find(L"30文字"), std::wstring::npos) << "the box names the limit";
    wchar_t shown[64] = {};
    GetDlgItemTextW(dialog.m_hWnd, CNameEntryDlg::kNameEdit, shown, 64);
    // Of the 31 characters only the final 橋 is gone. The dialog is still open with the shortened
    // text in the field.
    EXPECT_EQ(shown, thirty);
    // Nothing is typed in between: the same OK now finds 30 characters, which is within the limit,
    // and takes them.
    SendMessageW(dialog.m_hWnd, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dialog.Name(), thirty);
    dialog.DestroyWindow();
}

}  // namespace
