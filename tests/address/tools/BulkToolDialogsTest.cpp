// The bulk tools' dialogs on the real engine: what each refuses and where it
// leaves the focus, what it hands the command, and what the one engine call
// then does to each record.
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "WindowTestKit.h"
#include "../dialogs/AnsweredBoxes.h"
#include "address/AddressUndoGroup.h"
#include "address/EngineValues.h"
#include "address/tools/BulkGroupAssignDlg.h"
#include "address/tools/CharKindConvertDlg.h"
#include "address/tools/ItemListEditDlg.h"
#include "address/tools/PhoneCodeChangeDlg.h"
#include "address/tools/PhoneCodePatternDlg.h"
#include "address/tools/ZipBulkFillDlg.h"
#include "addressbook/Adl.h"
#include "engines/addressbook/SampleBook.h"
#include "runtime/core/SprArray.h"

namespace {

using dialogtest::g_boxes;

// Handed to the engine to write and read the phone text; the conversion dialog reports the same
// number as its converted item.
constexpr int kPhone = 37;
// These four lines are compared whole with what the boxes left in g_boxes, so they must match the
// dialogs' wording to the last character.
constexpr wchar_t kNoGroupLine[] = L"グループが選択されていません。";
constexpr wchar_t kBadRunLine[] = L"レコードの範囲が正しくありません。";
constexpr wchar_t kBadPatternLine[] = L"入力された条件が正しくありません。";
constexpr wchar_t kNoKindLine[] = L"変換する文字種が選択されていません。";

// Every box: its first line kept, then its first button (はい, or OK).
void AnswerFirstButton(HWND dialog, const MessageBoxData&)
{
    // The line is read while the box still stands. The button press is then posted, not sent, so
    // the box handles it from its own message loop after this observer has returned.
    dialogtest::KeepBoxLine(dialog);
    ::PostMessageW(dialog, WM_COMMAND, IDC_QX_MSG_BUTTON1, 0);
}

// Reads one item back from the engine as text. A failed read gives "<unread>", so it cannot pass
// for an empty item, which the phone run expects of record 6.
std::u16string ItemText(int rid, int item)
{
    CSprData value;
    if (ADL_GetRecordItem(rid, 2, item, value) < 0)
        return u"<unread>";
    return TextOf(value, 0);
}

// The tests speak of records by displayed position, counted from 1, while the engine's record
// calls take ids; this turns the one into the other.
int RidAt(int position) { return ADL_ChgRdno2Rid(position, -3, -3, -1); }

// Gives each test a running engine with eight sample records, message boxes that answer
// themselves, and at most one dialog held in dialog_, which the helpers below act on.
class ToolDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here skips the test body, but TearDown still runs, which is why it has
        // to cope with a dialog that was never opened.
        ASSERT_EQ(ADL_AppInit(), 0);
        ASSERT_EQ(adltest::FillSampleBook(8), 8);
        ASSERT_TRUE(dialogtest::CloseBoxesFromTheTable());
        SetMessageBoxObserver(&AnswerFirstButton);
    }
    void TearDown() override
    {
        // The window goes while the engine is still up; ADL_AppTerm comes last. A test that keeps
        // its dialog in a local variable leaves dialog_ null and must destroy that window itself.
        if (dialog_ && dialog_->m_hWnd)
            dialog_->DestroyWindow();
        dialogtest::StopClosingBoxes();
        ADL_AppTerm();
    }
    // Replaces the current dialog with a new one of the given type and shows it. The returned
    // reference points into dialog_, so it is good only until the next Open; after that, tests go
    // through dialog_ or the new reference.
    template <class Dialog>
    Dialog& Open()
    {
        if (dialog_ && dialog_->m_hWnd)
            dialog_->DestroyWindow();
        auto dialog = std::make_unique<Dialog>();
        // Taken before the move, because dialog_ knows only the base class and could not give the
        // real type back.
        Dialog& shown = *dialog;
        dialog_ = std::move(dialog);
        // EXPECT rather than ASSERT: a googletest ASSERT returns without a value, which a function
        // returning a reference cannot do.
        EXPECT_TRUE(shown.Create(Dialog::kTemplateId));
        // Shown as the command shows it; ending it hides it.
        ::ShowWindow(shown.m_hWnd, SW_SHOW);
        ::SetForegroundWindow(shown.m_hWnd);
        return shown;
    }
    HWND Item(int id) const { return ::GetDlgItem(dialog_->m_hWnd, id); }
    // Only the parent is told of a click; the button gets none, so its mark changes only if the
    // dialog's handler sets it. Tests that need a method's radio marked therefore call
    // CheckRadioButton as well.
    void Click(int id) { ::SendMessageW(dialog_->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // Sets the mark without a BN_CLICKED, so the dialog's click handler does not run.
    void Check(int id, bool on) { ::CheckDlgButton(dialog_->m_hWnd, id, on ? BST_CHECKED : BST_UNCHECKED); }
    void Type(int id, const std::wstring& text) { ::SetDlgItemTextW(dialog_->m_hWnd, id, text.c_str()); }
    std::wstring Text(int id) const
    {
        wchar_t text[128] = {};
        ::GetDlgItemTextW(dialog_->m_hWnd, id, text, 128);
        return text;
    }
    // Presses OK and returns when the dialog has dealt with it: it is then either hidden, meaning
    // accepted, or still visible with the refusal in g_boxes. The send would not come back from a
    // refusal if the observer did not close the box.
    void Ok()
    {
        // Emptied first, so that a comparison afterwards sees the boxes of this press alone.
        g_boxes.clear();
        ::SendMessageW(dialog_->m_hWnd, WM_COMMAND, IDOK, 0);
    }
    // Chooses the run of records and fills in its two ends. The numbers are not checked here, so a
    // test can enter 6 to 5 and see what OK makes of it.
    void Run(int runButton, int from, int to, int fromField, int toField)
    {
        Click(runButton);
        ::SetDlgItemInt(dialog_->m_hWnd, fromField, static_cast<UINT>(from), FALSE);
        ::SetDlgItemInt(dialog_->m_hWnd, toField, static_cast<UINT>(to), FALSE);
    }
    // Null until the first Open. The helpers use it unchecked, so Open has to come before them.
    std::unique_ptr<CQxDialog> dialog_;
};

// ---- group registration ----

std::vector<std::u16string> GroupsOf(int rid)
{
    // The names of the record's groups, found by looking up each group position in the full group
    // list. With the groups of MakeGroups, positions 1 and 4 read as 家族 and 趣味の会.
    CSprData all, positions;
    const int count = ADL_GetGroupInfoAll(all);
    std::vector<std::u16string> names;
    if (ADL_GetGroupRecordAll(rid, positions) < 0)
        return {u"<none>"};
    for (int i = 1; i <= positions.Count(); ++i) {
        // A position outside the group list shows up as "?" in the comparison instead of being
        // looked up.
        const int at = IntOf(positions, i);
        names.push_back(at >= 1 && at <= count ? TextOf(*all.Deref().Find(at), 3) : u"?");
    }
    return names;
}

class GroupAssignDialog : public ToolDialogTest {
protected:
    // Four groups at positions 1 to 4, each row carrying its name under key 3, where GroupsOf
    // reads it. Record 1 joins one group, record 2 another, record 3 two, and the rest stay
    // without any, so a run over 2 and 3 has memberships to remove, keep and add.
    void MakeGroups()
    {
        CSprData deleted, groups;
        auto& rows = groups.MakeAssoc();
        int key = 0;
        for (const char16_t* name : {u"家族", u"同窓会", u"取引先", u"趣味の会"})
            rows.Insert(qn::spr::Key::Int(++key)).MakeAssoc().Insert(qn::spr::Key::Int(3)).SetText(name);
        // An ASSERT failing in this helper ends the helper only; the calling test goes on.
        ASSERT_EQ(ADL_EditGroupInfo(deleted, groups), 0);
        ASSERT_GE(ADL_AddGroupRecordOne(RidAt(1), 1), 0);  // 家族
        ASSERT_GE(ADL_AddGroupRecordOne(RidAt(2), 3), 0);  // 取引先
        ASSERT_GE(ADL_AddGroupRecordOne(RidAt(3), 1), 0);
        ASSERT_GE(ADL_AddGroupRecordOne(RidAt(3), 4), 0);  // 家族, 趣味の会
    }
    void Tick(int line, bool on)
    {
        ListView_SetCheckState(Item(CBulkGroupAssignDlg::kGroupList), line, on);
    }
    bool Ticked(int line) const { return ListView_GetCheckState(Item(CBulkGroupAssignDlg::kGroupList), line) != FALSE; }
};

// With nothing to tick, OK can only be refused, and the result keeps method 0 because no choice
// was accepted.
TEST_F(GroupAssignDialog, ABookWithoutGroupsShowsNoLineAndRefusesOk)
{
    auto& dialog = Open<CBulkGroupAssignDlg>();
    EXPECT_EQ(ListView_GetItemCount(Item(CBulkGroupAssignDlg::kGroupList)), 0);
    Ok();
    // Comparing the whole list also proves that there was one box and no second one.
    EXPECT_EQ(g_boxes, std::vector<std::wstring>{kNoGroupLine});
    EXPECT_TRUE(::IsWindowVisible(dialog.m_hWnd));
    EXPECT_EQ(dialog.Result().method, 0);
}

TEST_F(GroupAssignDialog, OnlyTheTickedGroupsRemainForTheRunAndTheTicksComeBackNextTime)
{
    MakeGroups();
    auto& dialog = Open<CBulkGroupAssignDlg>();
    ASSERT_EQ(ListView_GetItemCount(Item(CBulkGroupAssignDlg::kGroupList)), 4);
    Click(CBulkGroupAssignDlg::kOnly);
    ::CheckRadioButton(dialog.m_hWnd, CBulkGroupAssignDlg::kAdd, CBulkGroupAssignDlg::kOnly, CBulkGroupAssignDlg::kOnly);
    Tick(1, true);  // 同窓会
    Tick(3, true);  // 趣味の会
    Run(CBulkGroupAssignDlg::kRun, 2, 3, CBulkGroupAssignDlg::kFrom, CBulkGroupAssignDlg::kTo);
    Ok();
    // The refusal, if there was one, is printed on failure; the check for an empty list keeps the
    // message from reading a line that is not there.
    ASSERT_FALSE(::IsWindowVisible(dialog.m_hWnd)) << (g_boxes.empty() ? L"" : g_boxes[0]);
    const BulkGroupAssignment result = dialog.Result();
    EXPECT_EQ(result.method, 3);
    // The number for a run of records; the phone dialog's result uses the same one.
    EXPECT_EQ(result.range, 3);
    EXPECT_EQ(result.from, 2);
    EXPECT_EQ(result.to, 3);
    ASSERT_EQ(result.groups.Count(), 2);
    EXPECT_EQ(IntOf(result.groups, 1), 2);
    EXPECT_EQ(IntOf(result.groups, 2), 4);

    {
        // The inner block closes the undo group before ADL_ExeUndo is called, so that one undo has
        // to bring back records 2 and 3 together.
        CAddressUndoGroup undo;  // as the command runs it
        ASSERT_EQ(ApplyBulkGroupAssignment(result), 0);
    }
    EXPECT_EQ(GroupsOf(RidAt(1)), std::vector<std::u16string>{u"家族"}) << "outside the run";
    // Record 2 loses group 3 and gains 2 and 4. Record 3 had 1 and 4: it loses 1, gains 2 and
    // keeps 4.
    EXPECT_EQ(GroupsOf(RidAt(2)), (std::vector<std::u16string>{u"同窓会", u"趣味の会"}));
    EXPECT_EQ(GroupsOf(RidAt(3)), (std::vector<std::u16string>{u"同窓会", u"趣味の会"}));
    EXPECT_TRUE(GroupsOf(RidAt(4)).empty());
    ASSERT_EQ(ADL_ExeUndo(), 0);
    EXPECT_EQ(GroupsOf(RidAt(2)), std::vector<std::u16string>{u"取引先"}) << "one 取り消し takes the run back";
    EXPECT_EQ(GroupsOf(RidAt(3)), (std::vector<std::u16string>{u"家族", u"趣味の会"}));

    // The ticks and the method are kept; a cancel keeps them as they were.
    Open<CBulkGroupAssignDlg>();
    // This is a new dialog object, so the ticks must have been kept somewhere outside the one that
    // was accepted.
    EXPECT_EQ(std::vector<bool>({Ticked(0), Ticked(1), Ticked(2), Ticked(3)}), std::vector<bool>({false, true, false, true}));
    EXPECT_EQ(::IsDlgButtonChecked(dialog_->m_hWnd, CBulkGroupAssignDlg::kOnly), BST_CHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(dialog_->m_hWnd, CBulkGroupAssignDlg::kRun), BST_CHECKED);
    Tick(0, true);
    ::SendMessageW(dialog_->m_hWnd, WM_COMMAND, IDCANCEL, 0);
    Open<CBulkGroupAssignDlg>();
    EXPECT_FALSE(Ticked(0));
}

// Unlike the postal code dialog, this one checks the two ends even when every displayed record is
// chosen and the fields are disabled.
TEST_F(GroupAssignDialog, ARunEndingBeforeItStartsIsRefusedWhateverTheRangeAndASelectionComesChosen)
{
    MakeGroups();
    auto& dialog = Open<CBulkGroupAssignDlg>();
    // No record is selected yet, so that choice is not offered.
    EXPECT_FALSE(::IsWindowEnabled(Item(CBulkGroupAssignDlg::kSelected)));
    Click(CBulkGroupAssignDlg::kAllShown);
    EXPECT_EQ(::IsDlgButtonChecked(dialog.m_hWnd, CBulkGroupAssignDlg::kAllShown), BST_CHECKED);
    EXPECT_FALSE(::IsWindowEnabled(Item(CBulkGroupAssignDlg::kFrom)));
    // The fixture's eight records, all of them displayed.
    EXPECT_EQ(Text(10258), L"(8/8件)");
    Tick(0, true);
    ::SetDlgItemInt(dialog.m_hWnd, CBulkGroupAssignDlg::kFrom, 6, FALSE);
    ::SetDlgItemInt(dialog.m_hWnd, CBulkGroupAssignDlg::kTo, 5, FALSE);
    Ok();
    EXPECT_EQ(g_boxes, std::vector<std::wstring>{kBadRunLine});
    EXPECT_TRUE(::IsWindowVisible(dialog.m_hWnd));

    // With two records selected, a newly opened dialog must start on the selection without a click
    // and show their count.
    ASSERT_GE(ADL_SelRecord(RidAt(4)), 0);
    ASSERT_GE(ADL_SelRecord(RidAt(7)), 0);
    Open<CBulkGroupAssignDlg>();
    EXPECT_EQ(::IsDlgButtonChecked(dialog_->m_hWnd, CBulkGroupAssignDlg::kSelected), BST_CHECKED);
    EXPECT_EQ(Text(10260), L"(2件)");
}

// ---- phone renumbering ----

class PhoneChangeDialog : public ToolDialogTest {
protected:
    // Marks the own-patterns radio and then tells the dialog, since Click alone leaves the mark as
    // it was.
    void Own()
    {
        ::CheckRadioButton(dialog_->m_hWnd, CPhoneCodeChangeDlg::kAllRules, CPhoneCodeChangeDlg::kOwnPatterns,
                           CPhoneCodeChangeDlg::kOwnPatterns);
        Click(CPhoneCodeChangeDlg::kOwnPatterns);
    }
    static std::vector<std::u16string> Texts(const CSprData& list) { return TextsOf(list); }
};

// The digits that x stands for must be as many after as before, and a row must have both sides or
// neither. Each refusal is checked by its box and by the field that has the focus afterwards.
TEST_F(PhoneChangeDialog, OwnPatternsThatWouldLoseOrGainDigitsAreRefusedWithTheFieldToMendFocused)
{
    struct Case {
        const wchar_t* rows[3][2];
        int focused;  // 0: the dialog closes
    };
    // In turn: seven x become six, so a digit would be lost; a new form without an old one; an old
    // form without a new one; no row at all, which sends the focus to the first field. The last
    // case keeps seven places, with capital X counting like x, and is accepted.
    const Case cases[] = {
        {{{L"06-xxx-xxxx", L"06-6xx-xxxx"}, {L"", L""}, {L"", L""}}, CPhoneCodeChangeDlg::kAfter[0]},
        {{{L"0886-66-xxxx", L"088-666-xxxx"}, {L"", L"090-1xxx-xxxx"}, {L"", L""}}, CPhoneCodeChangeDlg::kAfter[1]},
        {{{L"0886-66-xxxx", L"088-666-xxxx"}, {L"", L""}, {L"0467-8x-xxxx", L""}}, CPhoneCodeChangeDlg::kAfter[2]},
        {{{L"", L""}, {L"", L""}, {L"", L""}}, CPhoneCodeChangeDlg::kBefore[0]},
        {{{L"06-xxx-xxxx", L"06-6XXX-XXXX"}, {L"", L""}, {L"", L""}}, 0},
    };
    for (const Case& c : cases) {
        auto& dialog = Open<CPhoneCodeChangeDlg>();
        Own();
        // All three rows are written, blanks included, so nothing from the case before can remain
        // in a field.
        for (int row = 0; row < 3; ++row) {
            Type(CPhoneCodeChangeDlg::kBefore[row], c.rows[row][0]);
            Type(CPhoneCodeChangeDlg::kAfter[row], c.rows[row][1]);
        }
        Ok();
        // An accepted dialog has no box or focus to look at, so the remaining checks are skipped.
        if (c.focused == 0) {
            EXPECT_FALSE(::IsWindowVisible(dialog.m_hWnd)) << c.rows[0][0];
            continue;
        }
        EXPECT_EQ(g_boxes, std::vector<std::wstring>{kBadPatternLine}) << c.rows[0][0];
        ASSERT_TRUE(::IsWindowVisible(dialog.m_hWnd));
        EXPECT_EQ(::GetFocus(), Item(c.focused)) << c.rows[0][0] << " / " << c.rows[1][1];
    }
}

TEST_F(PhoneChangeDialog, OwnRowsKeepTheirPositionsAndTheEngineRenumbersOnlyMatchingNumbersOfTheRun)
{
    // Records 1, 2 and 4 match a pattern within the run. Record 3 has another exchange, 5 already
    // has eight digits, 6 is empty, 7 would match but lies past the run, and 8 is a mobile number.
    const char16_t* const phones[] = {u"0886-66-1234", u"06-312-4567", u"0886-67-1000", u"(0886)66-5555",
                                      u"06-6312-4567", u"", u"0886-66-9876", u"090-1234-5678"};
    for (int p = 1; p <= 8; ++p) {
        CSprData value;
        value.SetText(phones[p - 1]);
        ASSERT_GE(ADL_ChgRecordItem(RidAt(p), 2, kPhone, value), 0);
    }
    auto& dialog = Open<CPhoneCodeChangeDlg>();
    Own();
    // Rows one and three are filled and the middle one is not typed in; the lists read below hold
    // two texts each, with old and new forms still in step.
    Type(CPhoneCodeChangeDlg::kBefore[0], L"0886-66-xxxx");
    Type(CPhoneCodeChangeDlg::kAfter[0], L"088-666-xxxx");
    Type(CPhoneCodeChangeDlg::kBefore[2], L"06-xxx-xxxx");
    Type(CPhoneCodeChangeDlg::kAfter[2], L"06-6xxx-xxxx");
    Run(CPhoneCodeChangeDlg::kRun, 1, 6, CPhoneCodeChangeDlg::kFrom, CPhoneCodeChangeDlg::kTo);
    Ok();
    ASSERT_FALSE(::IsWindowVisible(dialog.m_hWnd)) << (g_boxes.empty() ? L"" : g_boxes[0]);
    // A reference into the open dialog, so no other dialog may be opened until the last use of it.
    const PhoneCodeChange& change = dialog.Result();
    // Typed with a small x, handed over with a capital one.
    EXPECT_EQ(Texts(change.before), (std::vector<std::u16string>{u"0886-66-XXXX", u"06-XXX-XXXX"}));
    EXPECT_EQ(Texts(change.after), (std::vector<std::u16string>{u"088-666-XXXX", u"06-6XXX-XXXX"}));
    EXPECT_GE(change.items.Count(), 1);
    EXPECT_EQ(change.range, 3);

    {
        CAddressUndoGroup undo;  // as the command runs it
        ASSERT_EQ(ApplyPhoneCodeChange(change), 0);
    }
    // The digits under the X places are carried across: 0886-66-1234 keeps 1234 and becomes
    // 088-666-1234, and 06-312-4567 keeps 3124567 behind the new 6. Record 4 also keeps its
    // brackets, which move with the area code to (088)666-5555.
    const char16_t* const expected[] = {u"088-666-1234", u"06-6312-4567", u"0886-67-1000", u"(088)666-5555",
                                        u"06-6312-4567", u"", u"0886-66-9876", u"090-1234-5678"};
    for (int p = 1; p <= 8; ++p)
        EXPECT_EQ(ItemText(RidAt(p), kPhone), expected[p - 1]) << "record " << p;
    // One 取り消し takes the whole run back.
    ASSERT_EQ(ADL_ExeUndo(), 0);
    for (int p = 1; p <= 8; ++p)
        EXPECT_EQ(ItemText(RidAt(p), kPhone), phones[p - 1]) << "record " << p;
}

TEST_F(PhoneChangeDialog, TheArrowOffersTheKnownNewFormOrTheBeforeTextAndEveryRenumberingEndsWithTheMobileTable)
{
    Open<CPhoneCodeChangeDlg>();
    Own();
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"010-xx-xxxxx", L"090-1xxx-xxxx"},  // the mobile table
        {L"06-xxx-xxxx", L"06-6xxx-xxxx"},    // the installed list
        {L"0299-99-xxxx", L"0299-99-xxxx"},   // nobody knows it
    };
    for (const auto& [before, after] : cases) {
        Type(CPhoneCodeChangeDlg::kBefore[1], before);
        // Cleared first, so that the text found afterwards comes from the arrow and not from the
        // case before.
        Type(CPhoneCodeChangeDlg::kAfter[1], L"");
        Click(CPhoneCodeChangeDlg::kArrow[1]);
        EXPECT_EQ(Text(CPhoneCodeChangeDlg::kAfter[1]), after) << before;
        EXPECT_EQ(::GetFocus(), Item(CPhoneCodeChangeDlg::kAfter[1])) << before;
    }
    // googletest builds the message only on failure, when the list has at least one line, so
    // g_boxes[0] is not read while the list is empty.
    EXPECT_TRUE(g_boxes.empty()) << g_boxes[0];

    auto& dialog = Open<CPhoneCodeChangeDlg>();
    ::CheckRadioButton(dialog.m_hWnd, CPhoneCodeChangeDlg::kAllRules, CPhoneCodeChangeDlg::kOwnPatterns,
                       CPhoneCodeChangeDlg::kAllRules);
    Click(CPhoneCodeChangeDlg::kAllRules);
    // The pattern fields are closed while the full set of changes is chosen.
    EXPECT_FALSE(::IsWindowEnabled(Item(CPhoneCodeChangeDlg::kBefore[0])));
    Ok();
    ASSERT_FALSE(::IsWindowVisible(dialog.m_hWnd));
    const std::vector<std::u16string> before = Texts(dialog.Result().before);
    ASSERT_EQ(before.size(), 16u) << "the two eight-digit changes and the fourteen mobile pairs";
    // The order is checked as well as the number: the two eight-digit changes lead and a mobile
    // pair closes the list.
    EXPECT_EQ(before[0], u"03-xxx-xxxx");
    EXPECT_EQ(before[1], u"06-xxx-xxxx");
    EXPECT_EQ(before.back(), u"080-xxx-xxxx");
}

TEST_F(ToolDialogTest, ThePatternChooserListsEveryRenumberingAndGivesTheFocusedOneItsListGrowingWithTheWindow)
{
    const std::vector<qn::assist::CodeChangeRule> rules = {
        {"東京都 / 東京23区", "03-xxx-xxxx", "03-3xxx-xxxx", "1991/01/01"},
        {"高知県 / 高知市の一部", "0886-66-xxxx", "088-666-xxxx", "2027/04/01"},
    };
    // Held in a local variable, not in dialog_, so the fixture's helpers do not reach it and the
    // test destroys the window itself at the end.
    CPhoneCodePatternDlg chooser(rules);
    ASSERT_TRUE(chooser.Create(CPhoneCodePatternDlg::kTemplateId));
    HWND list = ::GetDlgItem(chooser.m_hWnd, CPhoneCodePatternDlg::kList);
    EXPECT_EQ(ListView_GetItemCount(list), 2) << "a change still to come is listed too";
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), 0);
    RECT window{}, before{}, after{};
    ::GetWindowRect(chooser.m_hWnd, &window);
    ::GetWindowRect(list, &before);
    ::SetWindowPos(chooser.m_hWnd, nullptr, 0, 0, window.right - window.left + 120, window.bottom - window.top + 60,
                   SWP_NOMOVE | SWP_NOZORDER);
    ::GetWindowRect(list, &after);
    // The list takes up the whole growth of the window both ways, 120 across and 60 down.
    EXPECT_EQ((after.right - after.left) - (before.right - before.left), 120);
    EXPECT_EQ((after.bottom - after.top) - (before.bottom - before.top), 60);
    // Zeroed, so the minimum can come only from the dialog's answer. The window rectangle was read
    // before the growth, so this compares with the opening size, not the present one.
    MINMAXINFO limits{};
    ::SendMessageW(chooser.m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, window.right - window.left) << "no smaller than it opens";
    // Moves the focus from the first line to the second; OK must then give back the second pair.
    ListView_SetItemState(list, 1, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    ::SendMessageW(chooser.m_hWnd, WM_COMMAND, IDOK, 0);
    std::string before1, after1;
    ASSERT_TRUE(chooser.Chosen(before1, after1));
    EXPECT_EQ(before1 + " " + after1, "0886-66-xxxx 088-666-xxxx");
    chooser.DestroyWindow();
}

// ---- character kinds ----

TEST(CharKindRequest, EachMethodSendsItsCodeAndFlags)
{
    // The method's place among the radios counted from 0, the ticked kinds as bits, then the two
    // numbers expected from them.
    struct Case {
        int option, ticked, method, flags;
    };
    // For the first three options the method is the option plus one and the ticks pass through as
    // flags: 4 and 16 give 20, 1 and 8 give 9. Options 3 and 4 share method 4 and differ in flags
    // 1 and 2, which come from the option since nothing is ticked. The last case shows that no
    // tick gives flags 0.
    const Case cases[] = {
        {0, 4 | 16, 1, 20}, {1, 1 | 8, 2, 9}, {2, 2, 3, 2}, {3, 0, 4, 1}, {4, 0, 4, 2}, {2, 0, 3, 0},
    };
    for (const Case& c : cases) {
        const CharKindRequest r = CharKindRequestOf(c.option, c.ticked);
        EXPECT_EQ(r.method, c.method) << c.option;
        EXPECT_EQ(r.flags, c.flags) << c.option;
    }
}

class CharKindDialog : public ToolDialogTest {};

TEST_F(CharKindDialog, NoKindTickedIsRefusedAndARunComesBackOnlyWhileItFitsTheList)
{
    auto& dialog = Open<CCharKindConvertDlg>();
    ::CheckRadioButton(dialog.m_hWnd, CCharKindConvertDlg::kMethods[0], CCharKindConvertDlg::kMethods[4],
                       CCharKindConvertDlg::kMethods[2]);
    Click(CCharKindConvertDlg::kMethods[2]);
    // Each method shows its own set of kinds: the third has the half-width digits and hides the
    // katakana box.
    EXPECT_TRUE(::IsWindowVisible(Item(CCharKindConvertDlg::kHalfDigits)));
    EXPECT_FALSE(::IsWindowVisible(Item(CCharKindConvertDlg::kKatakana)));
    // Both digit boxes are cleared, so the method has no kind left to convert.
    Check(CCharKindConvertDlg::kHalfDigits, false);
    Check(CCharKindConvertDlg::kFullDigits, false);
    Ok();
    EXPECT_EQ(g_boxes, std::vector<std::wstring>{kNoKindLine});
    // Stays at -1 as long as no conversion was accepted.
    EXPECT_EQ(dialog.ConvertedItem(), -1);

    // 5 to 9 with 8 records: not offered again; with 10 it is.
    Check(CCharKindConvertDlg::kFullDigits, true);
    // The end lies past the eighth record, yet OK accepts it; only the next opening checks whether
    // the run fits.
    Run(CCharKindConvertDlg::kRun, 5, 9, CCharKindConvertDlg::kFrom, CCharKindConvertDlg::kTo);
    Ok();
    ASSERT_FALSE(::IsWindowVisible(dialog.m_hWnd));
    Open<CCharKindConvertDlg>();
    EXPECT_EQ(::IsDlgButtonChecked(dialog_->m_hWnd, CCharKindConvertDlg::kRun), BST_CHECKED);
    // 9 is more than the 8 records, so the ends fall back to 1, although the run is still the
    // chosen range.
    EXPECT_EQ(Text(CCharKindConvertDlg::kFrom) + L"-" + Text(CCharKindConvertDlg::kTo), L"1-1");
    ASSERT_EQ(adltest::FillSampleBook(2), 2);
    Open<CCharKindConvertDlg>();
    // The dialog opened in between was replaced without OK, so the kept run is still 5 to 9, and
    // with ten records it fits again.
    EXPECT_EQ(Text(CCharKindConvertDlg::kFrom) + L"-" + Text(CCharKindConvertDlg::kTo), L"5-9");
    EXPECT_EQ(::IsDlgButtonChecked(dialog_->m_hWnd, CCharKindConvertDlg::kMethods[2]), BST_CHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(dialog_->m_hWnd, CCharKindConvertDlg::kFullDigits), BST_CHECKED);
}

// Here the conversion is done by OK itself: no separate apply call follows, and the records are
// read straight afterwards.
TEST_F(CharKindDialog, FullWidthDigitsOfOneItemBecomeHalfWidthInTheSelectedRecordsOnly)
{
    const char16_t* const phones[] = {u"０３－３２１２－５５６６", u"０６－６３１２－４５６７", u"０５２－９６１－１１１１"};
    for (int p = 1; p <= 3; ++p) {
        CSprData value;
        value.SetText(phones[p - 1]);
        ASSERT_GE(ADL_ChgRecordItem(RidAt(p), 2, kPhone, value), 0);
    }
    ASSERT_GE(ADL_SelRecord(RidAt(1)), 0);
    ASSERT_GE(ADL_SelRecord(RidAt(3)), 0);
    auto& dialog = Open<CCharKindConvertDlg>();
    EXPECT_EQ(::IsDlgButtonChecked(dialog.m_hWnd, CCharKindConvertDlg::kSelected), BST_CHECKED);
    // The phone item by its name, as the user picks it.
    CSprData name;
    ASSERT_EQ(ADL_GetMandataOne(2, kPhone, 20, name), 0);
    const std::u16string phoneName = TextOf(name, 0);
    // The name goes from 16-bit characters to wchar_t one by one, which is enough on Windows,
    // where both hold UTF-16. The temporary string lives until the send returns.
    const LRESULT at = ::SendMessageW(Item(CCharKindConvertDlg::kItemBox), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(std::wstring(phoneName.begin(), phoneName.end()).c_str()));
    // Also catches CB_ERR, which is negative; the first line is not accepted as a find.
    ASSERT_GT(at, 0);
    ::SendMessageW(Item(CCharKindConvertDlg::kItemBox), CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    ::CheckRadioButton(dialog.m_hWnd, CCharKindConvertDlg::kMethods[0], CCharKindConvertDlg::kMethods[4],
                       CCharKindConvertDlg::kMethods[1]);
    Click(CCharKindConvertDlg::kMethods[1]);
    // Both kinds are needed for the expected text: the digits become 0 to 9 by the one and the
    // full-width hyphens become "-" by the other.
    for (int id : {CCharKindConvertDlg::kDigits, CCharKindConvertDlg::kSymbols})
        Check(id, true);
    Ok();
    ASSERT_FALSE(::IsWindowVisible(dialog.m_hWnd)) << (g_boxes.empty() ? L"" : g_boxes[0]);
    EXPECT_EQ(dialog.ConvertedItem(), kPhone);
    EXPECT_EQ(ItemText(RidAt(1), kPhone), u"03-3212-5566");
    EXPECT_EQ(ItemText(RidAt(2), kPhone), u"０６－６３１２－４５６７") << "not selected";
    EXPECT_EQ(ItemText(RidAt(3), kPhone), u"052-961-1111");
}

// ---- postal codes ----

TEST(PostalItemOfAddress, EachAddressOrCompanyItemFillsItsTabsCode)
{
    // Pairs of an item and the postal code item it fills. Two items can share one code, as 46 and
    // 50 share 49. 0 means that there is none, as for 33, which is itself the code that 34 fills.
    const std::pair<int, int> cases[] = {{34, 33}, {46, 49}, {50, 49}, {119, 122}, {123, 122},
                                         {134, 137}, {138, 137}, {149, 152}, {153, 152}, {35, 0}, {33, 0}};
    for (const auto& [item, postal] : cases)
        EXPECT_EQ(PostalItemOf(item), postal) << item;
}

class ZipFillDialog : public ToolDialogTest {};

TEST_F(ZipFillDialog, EveryAddressComesFirstTheWorkSearchFollowsTheTabAndARunIsCheckedOnlyWhenChosen)
{
    auto& dialog = Open<CZipBulkFillDlg>();
    HWND target = Item(CZipBulkFillDlg::kTarget);
    ASSERT_GE(::SendMessageW(target, CB_GETCOUNT, 0, 0), 3);
    wchar_t first[32] = {};
    ::SendMessageW(target, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    EXPECT_STREQ(first, L"すべての住所");
    EXPECT_FALSE(::IsWindowEnabled(Item(CZipBulkFillDlg::kSelected)));
    EXPECT_FALSE(::IsWindowVisible(Item(12020)));
    EXPECT_EQ(::IsDlgButtonChecked(dialog.m_hWnd, CZipBulkFillDlg::kOverwrite), BST_CHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(dialog.m_hWnd, CZipBulkFillDlg::kChoose), BST_CHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(dialog.m_hWnd, CZipBulkFillDlg::kByAddress), BST_CHECKED);
    // The home tab has no company: no work search; the work tab has one.
    const std::pair<int, bool> tabs[] = {{1, false}, {2, true}, {0, true}};
    for (const auto& [at, work] : tabs) {
        ::SendMessageW(target, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
        ::SendMessageW(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(CZipBulkFillDlg::kTarget, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(target));
        // The comparison with FALSE turns the Windows BOOL into a bool that can be compared with
        // the expected one.
        EXPECT_EQ(::IsWindowEnabled(Item(CZipBulkFillDlg::kByCompany)) != FALSE, work) << at;
    }
    // From 6 to 5 passes while every displayed record is chosen.
    ::SetDlgItemInt(dialog.m_hWnd, CZipBulkFillDlg::kFrom, 6, FALSE);
    ::SetDlgItemInt(dialog.m_hWnd, CZipBulkFillDlg::kTo, 5, FALSE);
    ::CheckRadioButton(dialog.m_hWnd, CZipBulkFillDlg::kByAddress, CZipBulkFillDlg::kByCompany, CZipBulkFillDlg::kByCompany);
    Ok();
    ASSERT_FALSE(::IsWindowVisible(dialog.m_hWnd)) << (g_boxes.empty() ? L"" : g_boxes[0]);
    const ZipBulkFill& fill = dialog.Result();
    EXPECT_TRUE(fill.all);
    EXPECT_EQ(fill.mode, 4);
    EXPECT_EQ(fill.range, 2);
    // The 6 typed into the field is not handed on, because the range is every displayed record and
    // not a run.
    EXPECT_EQ(fill.from, 0);

    auto& again = Open<CZipBulkFillDlg>();
    ::SendMessageW(Item(CZipBulkFillDlg::kTarget), CB_SETCURSEL, 1, 0);
    // The same reversed ends as before, but now the run is chosen, so they are checked and
    // refused. The dialog stays open and is used again with 2 to 5.
    Run(CZipBulkFillDlg::kRun, 6, 5, CZipBulkFillDlg::kFrom, CZipBulkFillDlg::kTo);
    Ok();
    EXPECT_EQ(g_boxes, std::vector<std::wstring>{kBadRunLine});
    ASSERT_TRUE(::IsWindowVisible(again.m_hWnd));
    Run(CZipBulkFillDlg::kRun, 2, 5, CZipBulkFillDlg::kFrom, CZipBulkFillDlg::kTo);
    Ok();
    ASSERT_FALSE(::IsWindowVisible(again.m_hWnd));
    EXPECT_FALSE(again.Result().all);
    // The second line stands for one address, given by its item; 34 is the one that PostalItemOf
    // pairs with code 33.
    EXPECT_EQ(again.Result().item, 34);
    EXPECT_EQ(again.Result().from, 2);
    EXPECT_EQ(again.Result().to, 5);
}

// ---- item lists ----

std::vector<std::u16string> EngineList(int list)
{
    // Engine lists count from 1 and the dialog's tabs from 0, so tab 1 edits list 2. A failed read
    // and an empty list both come back as an empty vector.
    CSprData value;
    return ADL_GetListArray(3, list, value) > 0 ? TextsOf(value) : std::vector<std::u16string>{};
}

class ItemListDialog : public ToolDialogTest {
protected:
    // The lines as shown, including the blank one at the end, which stands after the last entry
    // and is not an entry itself.
    std::vector<std::wstring> Lines() const
    {
        std::vector<std::wstring> lines;
        HWND list = Item(CItemListEditDlg::kList);
        for (LRESULT i = 0; i < ::SendMessageW(list, LB_GETCOUNT, 0, 0); ++i) {
            // LB_GETTEXT is given no buffer size, so a line and its closing null must fit in these
            // 80 characters.
            wchar_t text[80] = {};
            ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            lines.emplace_back(text);
        }
        return lines;
    }
    // Takes the line counted from 1 and sends the selection change by hand, since LB_SETCURSEL
    // does not; the dialog's buttons depend on it.
    void Choose(int line)
    {
        ::SendMessageW(Item(CItemListEditDlg::kList), LB_SETCURSEL, static_cast<WPARAM>(line - 1), 0);
        ::SendMessageW(dialog_->m_hWnd, WM_COMMAND, MAKEWPARAM(CItemListEditDlg::kList, LBN_SELCHANGE), 0);
    }
    bool Enabled(int id) const { return ::IsWindowEnabled(Item(id)) != FALSE; }
    // The tab is counted from 0. TCM_SETCURSEL sends no TCN_SELCHANGE, so the notification is
    // built here to make the dialog change its list.
    void ShowTab(int tab)
    {
        ::SendMessageW(Item(CItemListEditDlg::kTabs), TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
        NMHDR change{Item(CItemListEditDlg::kTabs), static_cast<UINT_PTR>(CItemListEditDlg::kTabs),
                     static_cast<UINT>(TCN_SELCHANGE)};
        ::SendMessageW(dialog_->m_hWnd, WM_NOTIFY, CItemListEditDlg::kTabs, reinterpret_cast<LPARAM>(&change));
    }
};

TEST_F(ItemListDialog, RelationsAreReorderedAndDeletedOnTheCopyAndReachTheBookOnlyOnOk)
{
    CSprData relations;
    auto& list = relations.MakeAssoc();
    int n = 0;
    for (const char16_t* r : {u"友人", u"親戚", u"会社関係", u"恩師"})
        list.Insert(qn::spr::Key::Int(++n)).SetText(r);
    ASSERT_GE(ADL_SetListArray(3, 2, relations), 0);
    // Kept for the end of the test, where OK must have left this list unchanged.
    const std::vector<std::u16string> honorifics = EngineList(1);

    auto& dialog = Open<CItemListEditDlg>();
    ShowTab(1);
    EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"友人", L"親戚", L"会社関係", L"恩師", L""}));
    // The fifth line is the blank one after four entries. Nothing there can be changed, deleted or
    // moved, but an entry can be added.
    Choose(5);  // the end line
    EXPECT_FALSE(Enabled(CItemListEditDlg::kChange));
    EXPECT_FALSE(Enabled(CItemListEditDlg::kDelete));
    EXPECT_FALSE(Enabled(CItemListEditDlg::kUp));
    EXPECT_TRUE(Enabled(CItemListEditDlg::kAdd));
    Choose(4);
    Click(CItemListEditDlg::kTop);
    Choose(3);
    Click(CItemListEditDlg::kDelete);
    EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"恩師", L"友人", L"会社関係", L""}));
    EXPECT_EQ(EngineList(2), (std::vector<std::u16string>{u"友人", u"親戚", u"会社関係", u"恩師"})) << "not before OK";

    // Cancel leaves the book's lists as they were.
    ::SendMessageW(dialog.m_hWnd, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(EngineList(2), (std::vector<std::u16string>{u"友人", u"親戚", u"会社関係", u"恩師"}));

    Open<CItemListEditDlg>();
    ShowTab(1);
    Choose(2);
    Click(CItemListEditDlg::kDown);
    Ok();
    EXPECT_EQ(EngineList(2), (std::vector<std::u16string>{u"友人", u"会社関係", u"親戚", u"恩師"}));
    EXPECT_EQ(EngineList(1), honorifics) << "the other lists written back as they were";
}

TEST_F(ToolDialogTest, AnEmptyEntryIsRefusedNamingItsListAndAnHonorificTakesSixCharacters)
{
    // List 0 is the honorifics, and false opens the dialog for adding rather than changing. Like
    // the pattern chooser, it is not held in dialog_, so its window is destroyed in the test.
    auto dialog = std::make_unique<CAddListItemDlg>(0, false);
    ASSERT_TRUE(dialog->Create(CAddListItemDlg::kTemplateId));
    wchar_t caption[32] = {}, label[32] = {};
    ::GetWindowTextW(dialog->m_hWnd, caption, 32);
    ::GetDlgItemTextW(dialog->m_hWnd, CAddListItemDlg::kLabel, label, 32);
    EXPECT_STREQ(caption, L"リスト追加");
    EXPECT_STREQ(label, L"敬称(&I)");
    // Done by hand, because this dialog is not driven through the fixture's Ok().
    g_boxes.clear();
    ::SendMessageW(dialog->m_hWnd, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(g_boxes, std::vector<std::wstring>{L"敬称が入力されていません。"});
    // Typed in one go, as a paste brings it: cut to the list's length.
    ::SetDlgItemTextW(dialog->m_hWnd, CAddListItemDlg::kText, L"ご家族の皆様へ");
    ::SendMessageW(dialog->m_hWnd, WM_COMMAND, MAKEWPARAM(CAddListItemDlg::kText, EN_CHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog->m_hWnd, CAddListItemDlg::kText)));
    wchar_t text[32] = {};
    ::GetDlgItemTextW(dialog->m_hWnd, CAddListItemDlg::kText, text, 32);
    // Seven characters went in and six remain: the last, へ, is cut off.
    EXPECT_STREQ(text, L"ご家族の皆様");
    dialog->DestroyWindow();

    // List 1 opened for changing, with the present entry given; the caption differs, and the
    // relation may be up to 40 characters long.
    CAddListItemDlg relation(1, true, L"恩師");
    ASSERT_TRUE(relation.Create(CAddListItemDlg::kTemplateId));
    ::GetWindowTextW(relation.m_hWnd, caption, 32);
    EXPECT_STREQ(caption, L"リスト変更");
    EXPECT_EQ(::SendDlgItemMessageW(relation.m_hWnd, CAddListItemDlg::kText, EM_GETLIMITTEXT, 0, 0), 40);
    relation.DestroyWindow();
}

}  // namespace
