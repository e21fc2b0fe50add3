/*
 * Exercises the command status of the card and address book screens, which keeps numbered
 * conditions and works out from them whether a command is available. Conditions change through
 * direct calls, through helpers such as SetModeConditions that switch a whole group, and through
 * RefreshCommandUI, which asks the view and the condition source. Both of these are fakes here, so
 * a test typically changes a fake, runs a refresh and reads the conditions back. Several
 * conditions are negative: 1 means that something is missing or does not apply. The last tests
 * follow the status into frame update decisions and menu texts.
 */
#include <gtest/gtest.h>

#include "CommandTestSupport.h"
#include "commands/CommandIds.h"
#include "uilib/commands/W2CmdStatus.h"

namespace {
class FakeSource : public IW2ConditionSource {
public:
    int GetCardCondition(std::uint32_t id) override { return id == 0x0F800008 ? 1 : 0; }
    bool HasAreaOfKind(int) override { return true; }
    bool SenderCheckAllows() override { return true; }
    int GetAreaCount() override { return areas; }
    bool BackgroundCheckAllows() override { return true; }
    bool IsAddressFieldFocused() override {
        // Counted so that a test can tell the answer is fetched once per update pass.
        ++fieldQuestions;
        return fieldFocused;
    }
    std::wstring GetPhotoRetouchCommand() override { return L"retouch.exe \"%1\""; }
    std::wstring GetMapProgramLocation() override { return L""; }
    std::wstring GetFontEffectClass() override { return L"{00000000-0000-0000-0000-000000000001}"; }
    bool IsMailProgramSufficient() override { return false; }
    bool IsAddressTabFocused() override { return tabFocused; }
    int areas = 0;
    bool fieldFocused = false;
    bool tabFocused = false;
    int fieldQuestions = 0;
};

class W2CmdStatusTest : public ::testing::Test {
protected:
    // The source is connected before the frame is built, so it is in place for whatever setup asks
    // of it. frame->ownStatus then takes the object over, and status remains a plain pointer that
    // is good for as long as frame lives.
    W2CmdStatusTest() : status(new CW2CmdStatus) {
        status->SetConditionSource(&source);
        frame = std::make_unique<cmdtest::Frame>(status);
        frame->ownStatus.reset(status);
    }
    // Registers the fake view as the callback of a new context. Without this call the status has
    // no view to ask; tests treat a result of 0 as failure.
    int OpenView() {
        QxContextRequest request;
        request.owner = 0x0101;
        request.kind = 3;
        request.viewKey = 1;
        request.documentKey = 1;
        request.callback = &view;
        return status->FindOrCreateContext(request);
    }
    FakeSource source;
    cmdtest::FakeView view;
    CW2CmdStatus* status;
    // Declared last and so destroyed first, while the source and the view that the status refers
    // to still exist.
    std::unique_ptr<cmdtest::Frame> frame;
};
}  // namespace

TEST_F(W2CmdStatusTest, SetupReadsInstalledCompanions) {
    // These conditions report absence: 0 for the retouch program that is registered, 1 for the map
    // program that is not.
    EXPECT_EQ(0, status->IsConditionSet(0x0F800040)) << "retouch program registered";
    EXPECT_EQ(1, status->IsConditionSet(0x0F800069)) << "no map program";
    EXPECT_EQ(0, status->IsConditionSet(0x0F800041));
    EXPECT_EQ(1, status->IsConditionSet(0x0F800066));
    EXPECT_EQ(0, status->QueryCommand(ID_テラノート));
    EXPECT_EQ(0x01010061u, status->GetStateId(3));
    EXPECT_EQ(0x01010062u, status->GetStateId(4));
    EXPECT_EQ(0u, status->GetStateId(5));
}

TEST_F(W2CmdStatusTest, ModeSwitchSetsThreeAndClearsThree) {
    // The six ids form two groups: 0x0F800001 to 3 say that the mode is 0, 1 or 2, and 0x0F800004
    // to 6 say that it is not 0, 1 or 2. Mode 1 therefore sets 2 (is 1), 4 (not 0) and 6 (not 2),
    // and clears 1, 3 and 5.
    struct Case { int mode; std::uint32_t set[3]; } cases[] = {
        {1, {0x0F800002, 0x0F800004, 0x0F800006}},
        {2, {0x0F800003, 0x0F800004, 0x0F800005}},
        {0, {0x0F800001, 0x0F800005, 0x0F800006}},
        {2, {0x0F800003, 0x0F800004, 0x0F800005}}};
    // Gives the first case a known mode to switch away from; the cases are ordered so that each
    // one changes the mode.
    SetModeConditions(*status, 0);
    for (const Case& c : cases) {
        int before = status->GetRefreshCount();
        SetModeConditions(*status, c.mode);
        EXPECT_EQ(before + 2, status->GetRefreshCount()) << "one set and one clear";
        for (std::uint32_t id = 0x0F800001; id <= 0x0F800006; ++id) {
            bool expected = std::find(std::begin(c.set), std::end(c.set), id) != std::end(c.set);
            EXPECT_EQ(expected ? 1 : 0, status->IsConditionSet(id)) << "mode " << c.mode << " id " << std::hex << id;
        }
    }
    // The last case leaves mode 2, the address book, in force.
    EXPECT_EQ(0, status->QueryCommand(ID_はがき上書き保存)) << "no card file commands in the address book";
}

TEST_F(W2CmdStatusTest, RecordPositionConditions) {
    // In these cases noRecord is the opposite of current, and noSelection is 1 when there is
    // neither a current record nor a selection. So selection_only gives 1 and 0, while nothing
    // gives 1 and 1.
    struct Case {
        const char* label;
        bool current, first, last, selected;
        int noRecord, noSelection, atFirst, atLast;
    } cases[] = {
        {"first_of_three", true, true, false, false, 0, 0, 1, 0},
        {"second_of_three", true, false, false, false, 0, 0, 0, 0},
        {"single_record", true, true, true, false, 0, 0, 1, 1},
        {"selection_only", false, false, false, true, 1, 0, 0, 0},
        {"nothing", false, false, false, false, 1, 1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        UpdateRecordPositionConditions(*status, c.current, c.first, c.last, c.selected);
        EXPECT_EQ(c.noRecord, status->IsConditionSet(0x0F80003A));
        EXPECT_EQ(c.noSelection, status->IsConditionSet(0x0F80002D));
        EXPECT_EQ(c.atFirst, status->IsConditionSet(0x0F80003C));
        EXPECT_EQ(c.atLast, status->IsConditionSet(0x0F80003D));
    }
    // The last case has left no current record and no selection, so both commands are queried in
    // that state.
    SetAddressListShownConditions(*status);
    EXPECT_EQ(0, status->QueryCommand(ID_次検索));
    EXPECT_EQ(0, status->QueryCommand(ID_レコード貼り付け));
}

TEST_F(W2CmdStatusTest, UndoAndRedoComeFromTheView) {
    ASSERT_NE(0, OpenView());
    // The view packs two counts into one number, undo steps in the low 16 bits and redo steps
    // above them: 2 offers undo alone, 1 << 16 redo alone. A new value takes effect with the next
    // refresh.
    view.undoRedo = 2;  // two undo steps, no redo
    status->RefreshCommandUI(CQxCmdStatus::kChanged);
    EXPECT_EQ(1, status->QueryCommand(ID_取り消し));
    EXPECT_EQ(0, status->QueryCommand(ID_取り消しを戻す));
    view.undoRedo = 1 << 16;
    status->RefreshCommandUI(CQxCmdStatus::kChanged);
    EXPECT_EQ(0, status->QueryCommand(ID_取り消し));
    EXPECT_EQ(1, status->QueryCommand(ID_取り消しを戻す));
}

TEST_F(W2CmdStatusTest, TheSelectedObjectKindDecidesItsVerbs) {
    ASSERT_NE(0, OpenView());
    view.confirmedProgId = L"QN.Chart.1";
    status->SetCondition(0x01010011);  // an object is selected
    status->RefreshCommandUI(CQxCmdStatus::kChanged);
    // The kind conditions are negative as well: the chart's own, 0x01010051, is 0 and the six
    // others are 1. With no object selected, all seven are 1.
    for (std::uint32_t id = 0x01010050; id <= 0x01010056; ++id)
        EXPECT_EQ(id == 0x01010051 ? 0 : 1, status->IsConditionSet(id)) << std::hex << id;
    status->ClearCondition(0x01010011);
    status->RefreshCommandUI(CQxCmdStatus::kChanged);
    for (std::uint32_t id = 0x01010050; id <= 0x01010056; ++id) EXPECT_EQ(1, status->IsConditionSet(id));
    // Outside an update pass (here: a batch) the program sets the kind itself.
    status->SetBatch(true);
    // All seven were 1 before this call, so the 0 for 0x01010056 comes from here and not from a
    // refresh.
    SetObjectKindConditions(*status, 0x01010056);
    EXPECT_EQ(0, status->IsConditionSet(0x01010056));
    EXPECT_EQ(1, status->IsConditionSet(0x01010050));
}

TEST_F(W2CmdStatusTest, InTheAddressBookOnlyTheAddressFieldIsComputed) {
    ASSERT_NE(0, OpenView());
    SetModeConditions(*status, 2);
    // Opening the view and switching the mode may already have asked questions, so both records
    // are reset to cover just the refresh that follows.
    view.codes.clear();
    source.fieldQuestions = 0;
    source.fieldFocused = true;
    status->RefreshCommandUI(CQxCmdStatus::kChanged);
    EXPECT_TRUE(view.codes.empty());
    EXPECT_EQ(1, source.fieldQuestions) << "once per update pass";
    EXPECT_EQ(0, status->IsConditionSet(0x0F800056));
    source.fieldFocused = false;
    status->RefreshCommandUI(CQxCmdStatus::kChanged);
    EXPECT_EQ(1, status->IsConditionSet(0x0F800056));
    EXPECT_EQ(0, status->QueryCommand(ID_郵便番号検索_一覧画面));
}

// The searches are offered while the focused field is an address field of a
// tab, as the focus stands when they are asked for, whatever was set before.
TEST_F(W2CmdStatusTest, TheSearchesFollowTheFocusedFieldsAddressTab) {
    ASSERT_NE(0, OpenView());
    SetModeConditions(*status, 2);
    // A search is offered when field and tab are both true. In the first case kNoAddressTab is set
    // beforehand and the answer is still 1, so the query has to work the condition out anew; no
    // refresh runs in between.
    struct Case {
        bool field, tab, stale;
        int offered;
    } cases[] = {
        {true, true, true, 1}, {true, true, false, 1}, {true, false, false, 0}, {false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << c.tab << c.stale);
        source.fieldFocused = c.field;
        source.tabFocused = c.tab;
        if (c.stale)
            status->SetCondition(w2cond::kNoAddressTab);
        for (UINT id : {ID_郵便番号検索_一覧画面, ID_電話番号検索_一覧画面})
            EXPECT_EQ(c.offered, status->QueryCommand(id)) << id;
    }
}

TEST_F(W2CmdStatusTest, FrameUpdateDecisions) {
    status->SetCondition(0x0F800042);
    // For ID_次検索 the menu flag alone turns the answer from Disable into Continue.
    struct Case { UINT id; bool menu; W2CommandUI ui; } cases[] = {
        {ID_次検索, true, W2CommandUI::Continue}, {ID_次検索, false, W2CommandUI::Disable},
        {ID_レコード挿入, false, W2CommandUI::Enable}, {32769, false, W2CommandUI::Disable},
        {ID_表示倍率_マイナス, false, W2CommandUI::Continue}, {0x7000, false, W2CommandUI::Continue}};
    for (const Case& c : cases) EXPECT_EQ(c.ui, DecideCommandUI(status, c.id, c.menu)) << c.id;
    // Without a status there is nothing to decide, so even a command that was enabled above gets
    // Continue.
    EXPECT_EQ(W2CommandUI::Continue, DecideCommandUI(nullptr, ID_レコード挿入, false));
}

// 取り消し stands for the undo of the mode or, while it redoes, for the redo:
// its menu item shows the key of the one it stands for, in the key set of
// the screen the user is on.
TEST_F(W2CmdStatusTest, TheUndoItemShowsTheKeyOfWhatItDoesNow) {
    const struct {
        const char* label;
        int mode, keySet;
        bool undoing;
        const wchar_t* text;
    } cases[] = {
        {"card undoes", 0, 1002, true, L"取り消し\tCtrl+Z"},
        {"card redoes", 1, 1002, false, L"取り消しを戻す\tCtrl+Y"},
        {"card beside the print panel", 0, 1008, true, L"取り消し\tCtrl+Z"},
        {"book undoes", 2, 1004, true, L"取り消し\tCtrl+Z"},
        {"book redoes", 2, 1003, false, L"取り消しを戻す\tCtrl+Y"},
    };
    for (const auto& c : cases) {
        SetModeConditions(*status, c.mode);
        // The condition outlives a case, so it has to be cleared as well as set; otherwise a redo
        // case after an undo case would still show Ctrl+Z.
        if (c.undoing)
            status->SetCondition(w2cond::kUndoing);
        else
            status->ClearCondition(w2cond::kUndoing);
        frame->keys.SelectMap(c.keySet, 0);
        EXPECT_EQ(c.text, frame->info.GetMenuText(ID_取り消し_取り消しを戻す, CQxCmdInfo::kWithOverrideAndKeys)) << c.label;
    }
}
