// The address book's commands by their ids on the real engine and list: each
// changes the book as the user asked and one undo brings it back; questions
// that are declined change nothing; cells that may not change say so.
#include <windows.h>

#include <algorithm>
#include <iomanip>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "WindowTestKit.h"
#include "address/AddrListPane.h"
#include "address/dialogs/BulkEntryDlg.h"
#include "address/dialogs/DuplicateCheckDlg.h"
#include "address/EngineValues.h"
#include "addressbook/Adl.h"
#include "addressbook/win/AdlGridControl.h"
#include "app/commands/AddressPartCommands.h"
#include "app/commands/BookCommandUi.h"
#include "app/commands/BookCommands.h"
#include "app/commands/BulkEntryCommand.h"
#include "app/commands/CellMarkCommands.h"
#include "app/commands/FocusedAddressTab.h"
#include "app/commands/FrameMenuMarks.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"
#include "app/commands/QuickFilterCommands.h"
#include "app/commands/RecordCommands.h"
#include "commands/CommandIds.h"
#include "engines/addressbook/AdlTestValues.h"
#include "engines/addressbook/SampleBook.h"
#include "framework/FwOleControlManager.h"

namespace {

constexpr int kItemFrontPrinted = 10, kItemAddressee = 12, kItemName = 14, kItemReading = 15;
constexpr int kItemRelation = 17, kItemHomePostal = 33, kItemHomeLine1 = 34, kItemHomeLine2 = 35;
constexpr int kItemWorkPostal = 49, kItemWorkLine1 = 50, kItemWorkLine2 = 51, kItemCompany = 46;
constexpr int kItemFrontDocument = 174, kItemFirstSent = 103, kItemBirthday = 64;
// SetUp asserts that the sample book was filled with exactly this many records. Expected counts
// are derived from it, but positions such as 8 and the literal texts depend on the sample data, so
// changing the number alone breaks tests.
constexpr int kBookRecords = 8;
constexpr DWORD kAskDelete = 0x0F802596, kAskClearFilter = 0x0F801149, kAskCombine = 0x0F801085;

// A code the program raises must be in its message table: a question the
// table lacks answers -1 without showing anything, and the command that
// asked it does nothing.
void ExpectInTheTable(DWORD code)
{
    // EXPECT rather than ASSERT: a missing code fails the test but still reaches the release
    // below, and the command under test goes on with its scripted answer.
    QxMessage message;
    EXPECT_TRUE(LoadMessage(code, nullptr, 0, message))
        << "message 0x" << std::hex << std::uppercase << std::setw(8) << std::setfill('0') << code << " is not in the program's table";
    ReleaseCurrentMessage();
}

// Answers questions from a script (5 when none is left), records messages,
// and keeps the conditions the engine sets as the frame's status would.
class BookCommandScriptUi : public IBookCommandUi, public IAdlCommandStatus {
public:
    // Taken from the front, one per question. In the plain questions 5 accepts and 6 or -1
    // declines; in the question about combining filters 5 replaces, 6 narrows and 4 cancels. An
    // unused answer stays for the next question, so tests assign the whole list instead of
    // appending.
    std::vector<int> answers;
    std::vector<DWORD> asked, shown;
    // Holds free texts and also a marker for each window a command would have opened, in the order
    // of the calls.
    std::vector<std::wstring> texts;
    // Kept in call order with duplicates, so a test can prove that an item was reported once and
    // not once per record.
    std::vector<int> changedItems, sounds;
    int refreshes = 0;
    // The first three are true while there is nothing to paste: a record, a cell and an address in
    // turn. A cut or copy turns the matching one false. The last is true while a filter is on. An
    // id missing here reads as false, because the map's operator[] inserts it.
    std::map<std::uint32_t, bool> conditions{
        {0x0F80002C, true}, {0x0F800035, true}, {0x0F80004D, true}, {0x0F80002E, false}};

    // The code is recorded before the answer is chosen, so a question shows up in asked even when
    // the script is empty and the default 5 accepts it. Several tests script only the refusal and
    // rely on that default for the second run.
    int Ask(DWORD code) override
    {
        ExpectInTheTable(code);
        asked.push_back(code);
        if (answers.empty())
            return 5;
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    // Errors and infos go into the same list, so a test that finds shown empty has ruled out both.
    void ShowError(DWORD code) override
    {
        ExpectInTheTable(code);
        shown.push_back(code);
    }
    void ShowInfo(DWORD code) override
    {
        ExpectInTheTable(code);
        shown.push_back(code);
    }
    void ShowText(const std::wstring& text) override { texts.push_back(text); }
    void FinishPendingEdits() override {}
    void ClearCardFollow() override {}
    void RefreshAllPanes(int, int) override { ++refreshes; }
    void NotifyItemChanged(int item) override { changedItems.push_back(item); }
    void NotifyAll(int, std::intptr_t) override {}
    void PlaySoundEffect(int sound) override { sounds.push_back(sound); }
    bool IsConditionSet(std::uint32_t id) override
    {
        // The frame sets the new-record line's flag from the cursor.
        if (id == 0x0F80003A)
            return ADL_ChkNullRecordNow() == 0;
        // Returns what the engine or a command last stored through SetCondition, which is how the
        // tests see a filter or a filled clipboard.
        return conditions[id];
    }
    void SetCondition(std::uint32_t id, bool set) override { conditions[id] = set; }
    int Mode() override { return 2; }
    void ShowGroupFilter() override { texts.push_back(L"group filter window"); }
    void ShowTextSearch(bool replace) override { texts.push_back(replace ? L"replace window" : L"search window"); }
};

std::u16string Item(int rid, int item)
{
    CSprData value;
    if (!ADL_GetRecordItem(rid, 2, item, value))
        return u"<none>";
    return TextOf(value, 0);
}

// Counts the records that pass the current filter, without the new-record line: the full sample
// book gives 8, and 3 once only the printed ones are shown.
int Shown() { return ADL_GetRecordCount(-3, -3, -1); }
// Turns a display position, counted from 1, into the record's id. Positions shift when a record is
// cut or a filter is applied, so tests that follow one record across such steps keep the id.
int RidAt(int position) { return ADL_ChgRdno2Rid(position, -3, -3, -1); }

// The names of the records shown, in order.
std::vector<std::u16string> Names()
{
    std::vector<std::u16string> names;
    for (int p = 1; p <= Shown(); ++p)
        names.push_back(Item(RidAt(p), kItemName));
    return names;
}

// Runs the commands against the real engine and a real list window, with only the user's side
// scripted. A test usually places the cursor with GoTo, starts a command with Run, reads the book
// back through Item, Names or Shown, and then calls Undo. The object ui serves both as the
// commands' user interface and as the status the engine writes to, so flags set on either side
// land in the same map.
class BookCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Drops tables left from before, so that the lookup in ExpectInTheTable judges the codes
        // by the table added next.
        FreeMessageTables();
        ASSERT_EQ(AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str()), 0);
        ASSERT_EQ(ADL_AppInit(), 0);
        ASSERT_EQ(adltest::FillSampleBook(kBookRecords), kBookRecords);
        // Filling the book must not count as something the user did; otherwise an Undo in a test
        // could reach back into the sample data.
        ADL_CancelUndoData();
        // Control container support has to be on before the host and the pane create the list
        // control. TearDown turns it off once the windows are gone.
        FwSetControlContainerSupport(TRUE);
        qn::adl::RegisterAddressListControl();
        ASSERT_TRUE(host.CreateEx(0, nullptr, "list", WS_POPUP | WS_VISIBLE, 0, 0, 900, 360, nullptr, 0));
        // The pane hands the engine the frame's command status, as in the program.
        ListPaneLinks links;
        links.status = &ui;
        ASSERT_TRUE(pane.Create(&host, RECT{0, 0, 900, 360}, std::move(links)));
        // Lets messages posted during creation run before the cursor is placed, so they cannot
        // disturb the starting position.
        pctest::PumpPending();
        ADL_JmpRecordTopItemTop();
        // This flag and the address clipboard below are static and outlive the fixture. Without
        // the reset, a search or copy from one test would still be there in the next.
        CRecordCommands::SetSearchMade(false);
        CAddressPartCommands::ClearClipboard();
    }
    void TearDown() override
    {
        // The window goes first, while the engine it displays is still running. The status pointer
        // is cleared before the engine ends because ui is destroyed along with the fixture.
        host.DestroyWindow();
        FwSetControlContainerSupport(FALSE);
        ADL_SetCW2CmdStatus(nullptr);
        ADL_AppTerm();
        FreeMessageTables();
    }
    // True says only that the id was handled. Commands that were declined, refused or had nothing
    // to work on return true as well, so each test must check the book and the recorded messages
    // too.
    bool Run(UINT id) { return RunBookCommand(id, ui); }
    // Puts the cursor on an item of the record at a display position; a
    // column the list hides at first is shown.
    void GoTo(int position, int item)
    {
        // Value 12 of an item's settings is 1 when its column is shown. Making the column visible
        // is a change to the book, so its undo data is dropped; the next Undo then belongs to the
        // command under test.
        CSprData state;
        if (ADL_GetMandataOne(2, item, 12, state) == 0 && IntOf(state, 0) != 1) {
            ASSERT_EQ(ADL_SetMandataOne(2, item, 12, adltest::Int(1)), 0);
            ADL_CancelUndoData();
            pctest::PumpPending();
        }
        // Starts from the top every time, so the result does not depend on where the cursor was.
        // Position 4 takes three steps down.
        ADL_JmpRecordTopItemTop();
        for (int p = 1; p < position; ++p)
            ADL_JmpRecordNext();
        ADL_JmpItemTop();
        // The limit turns a column that cannot be reached into a failure instead of an endless
        // loop.
        for (int i = 0; i < 300; ++i) {
            CSprData cell;
            ADL_GetRecordItemNow(cell);
            // Index 1 of the current cell's value is its item number, which identifies the column
            // whatever order the list shows.
            if (IntOf(cell, 1) == item)
                return;
            // Moves with the real key, so the list control and the engine agree on the current
            // cell when a command reads it.
            SendMessageW(pane.ListWindow(), WM_KEYDOWN, VK_RIGHT, 0);
        }
        // A fatal failure leaves only this helper; the test goes on with its next line.
        FAIL() << "item " << item << " is not shown";
    }
    // Goes through the command the user would choose and takes back one step. A test that expects
    // several changes to vanish with one call thereby proves that they were stored as a single
    // step.
    void Undo() { ASSERT_TRUE(Run(ID_住所録データの取り消し)); }
    // Writes a value as the book's starting state (no undo step left).
    void Preset(int rid, int item, std::u16string_view text)
    {
        // The engine returns the record's id on success. The call below drops all undo data, so
        // Preset belongs before the command whose undo is tested, not between the two.
        ASSERT_EQ(ADL_ChgRecordItem(rid, 2, item, adltest::Text(text), 0), rid);
        ADL_CancelUndoData();
    }

    // Declared first and therefore destroyed last: the pane and the engine hold its address while
    // they exist.
    BookCommandScriptUi ui;
    CFwWnd host;
    CAddrListPane pane;
};

// ---- records ----

TEST_F(BookCommands, CutAndPasteMoveTheCurrentRecordAndUndoBringsEachStepBack)
{
    // The whole list of names is compared after the undo, which proves that the record is back at
    // its old position and not merely present again.
    const std::vector<std::u16string> before = Names();
    GoTo(2, kItemName);
    ASSERT_TRUE(Run(ID_レコード切り取り));
    std::vector<std::u16string> names = Names();
    EXPECT_EQ(names.size(), kBookRecords - 1u);
    EXPECT_EQ(std::find(names.begin(), names.end(), u"鈴木　健太"), names.end());
    EXPECT_FALSE(ui.conditions[0x0F80002C]) << "the cut record can be pasted";
    Undo();
    EXPECT_EQ(Names(), before);

    // The undo above put the record back, so it is cut a second time to test the paste from the
    // same starting point.
    GoTo(2, kItemName);
    ASSERT_TRUE(Run(ID_レコード切り取り));
    // Pasted on the new-record line: the record comes back at the end.
    ADL_JmpNullRecordItemTop();
    ASSERT_TRUE(Run(ID_レコード貼り付け));
    EXPECT_EQ(Shown(), kBookRecords);
    EXPECT_EQ(Names().back(), u"鈴木　健太");
    // A second item is checked to show that the paste brings back the record's contents and not
    // just its name.
    EXPECT_EQ(Item(RidAt(kBookRecords), kItemReading), u"スズキ ケンタ");
    Undo();
    EXPECT_EQ(Shown(), kBookRecords - 1) << "undo takes the paste back, the cut stays";
    EXPECT_TRUE(ui.shown.empty());
}

// Copying without a selection works on the current record and must leave no selection mark behind.
// The paste on the new-record line adds position 9, while the original stays at position 3.
TEST_F(BookCommands, CopyOfTheCurrentRecordLeavesNoSelectionAndPastesACopy)
{
    GoTo(3, kItemName);
    ASSERT_TRUE(Run(ID_レコードコピー));
    EXPECT_EQ(ADL_CntSelRecord(), 0);
    EXPECT_EQ(Shown(), kBookRecords);
    ADL_JmpNullRecordItemTop();
    ASSERT_TRUE(Run(ID_レコード貼り付け));
    ASSERT_EQ(Shown(), kBookRecords + 1);
    EXPECT_EQ(Item(RidAt(kBookRecords + 1), kItemName), u"高橋　翔");
    EXPECT_EQ(Item(RidAt(3), kItemName), u"高橋　翔");
    Undo();
    EXPECT_EQ(Shown(), kBookRecords);
}

TEST_F(BookCommands, NothingHappensOnTheNewRecordLineWithoutASelection)
{
    // The new-record line holds no stored record, so each of these commands has nothing to work
    // on. They must still count as handled, without a question, a change or a selection.
    ADL_JmpNullRecordItemTop();
    for (UINT id : {ID_レコード切り取り, ID_レコードコピー, ID_レコード削除, ID_カレントレコード即削除,
                    ID_セル削除, ID_レコード選択}) {
        ASSERT_TRUE(Run(id));
        EXPECT_EQ(Shown(), kBookRecords) << id;
        EXPECT_EQ(ADL_CntSelRecord(), 0) << id;
    }
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_TRUE(ui.conditions[0x0F80002C]) << "nothing was cut or copied";
    // Paste with nothing cut or copied does nothing either.
    ASSERT_TRUE(Run(ID_レコード貼り付け));
    EXPECT_EQ(Shown(), kBookRecords);
}

struct DeleteCase {
    UINT id;
    bool select;   // two records selected first
    int answer;    // 0: no question expected
    // How many records the command takes away, 0 when the user declines.
    int removed;
    bool sound;
};

TEST_F(BookCommands, DeletesAskWhereTheyShouldAndRemoveTheSelectionOrTheCurrentRecord)
{
    // With two records selected, the plain delete removes both while the current-record delete
    // removes just one. The delete of selected records falls back to the current record when
    // nothing is selected. An answer of -1 counts as a refusal, like 6.
    const DeleteCase cases[] = {
        {ID_レコード削除, false, 5, 1, true},         {ID_レコード削除, false, 6, 0, false},
        {ID_レコード削除, false, -1, 0, false},       {ID_レコード削除, true, 5, 2, true},
        {ID_カレントレコード削除, true, 5, 1, true}, {ID_カレントレコード即削除, false, 0, 1, true},
        {ID_選択レコード即削除, true, 0, 2, true},   {ID_選択レコード即削除, false, 0, 1, true},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.id << " answer " << c.answer);
        const std::vector<std::u16string> before = Names();
        ui.asked.clear();
        ui.sounds.clear();
        // Cases with answer 0 leave the script empty. If such a command did ask, the default would
        // accept, and the comparison of asked below would reveal the question.
        if (c.answer)
            ui.answers = {c.answer};
        if (c.select) {
            // Records 5 and 6 are selected while the cursor later stands on 2, so the number
            // removed tells whether the command used the selection or the cursor.
            GoTo(5, kItemName);
            ASSERT_TRUE(Run(ID_レコード選択));
            GoTo(6, kItemName);
            ASSERT_TRUE(Run(ID_レコード選択));
            ASSERT_EQ(ADL_CntSelRecord(), 2);
        }
        GoTo(2, kItemName);
        ASSERT_TRUE(Run(c.id));
        EXPECT_EQ(ui.asked, c.answer ? std::vector<DWORD>{kAskDelete} : std::vector<DWORD>{});
        EXPECT_EQ(Shown(), kBookRecords - c.removed);
        EXPECT_EQ(ui.sounds, c.sound ? std::vector<int>{9} : std::vector<int>{});
        // A declined delete leaves no step of its own, so undo runs only after a real removal.
        if (c.removed)
            Undo();
        EXPECT_EQ(Names(), before);
        // Selections can outlast a case, for instance when only the current record was deleted,
        // and would change what the next case removes.
        ADL_ClsSelRecord();
    }
}

TEST_F(BookCommands, InsertedRecordsGoAwayWithUndo)
{
    // Inserting needs no answer from the user and adds one record, so the count goes from 8 to 9
    // and back to 8 with one undo.
    GoTo(4, kItemName);
    ASSERT_TRUE(Run(ID_レコード挿入));
    EXPECT_EQ(Shown(), kBookRecords + 1);
    Undo();
    EXPECT_EQ(Shown(), kBookRecords);
}

TEST_F(BookCommands, PasteWithAFilterOnTheNewRecordLineAsksToClearTheFilter)
{
    GoTo(1, kItemName);
    ASSERT_TRUE(Run(ID_レコードコピー));
    ASSERT_EQ(ADL_ExeIndexAbstract(3), 0);  // さ行: 佐藤 and 鈴木
    // The engine itself raised this flag through the status handed to the pane; the test did not
    // set it.
    ASSERT_TRUE(ui.conditions[0x0F80002E]);
    const int filtered = Shown();
    ADL_JmpNullRecordItemTop();

    ui.answers = {6};
    ASSERT_TRUE(Run(ID_レコード貼り付け));
    EXPECT_EQ(ui.asked, std::vector<DWORD>{kAskClearFilter});
    EXPECT_EQ(Shown(), filtered) << "declined: the filter and the book stay";

    // The copied record survives the refusal, so the same paste can be repeated. Once accepted,
    // the filter is cleared first and the copy then lands at the end of the full list: 8 records
    // become 9.
    ui.answers = {5};
    ASSERT_TRUE(Run(ID_レコード貼り付け));
    EXPECT_FALSE(ui.conditions[0x0F80002E]);
    EXPECT_EQ(Shown(), kBookRecords + 1);
    EXPECT_EQ(Names().back(), u"佐藤　太郎");
}

// Closes the duplicate check dialog as soon as it comes up.
HHOOK g_closeHook = nullptr;
// Counts the dialogs caught, so a test can tell a dialog that opened and was closed from one that
// did not open.
int g_closedChecks = 0;
// A WH_CBT hook procedure. The dialog runs its own message loop inside the command, so the test
// cannot close it after Run; this callback does it from within.
LRESULT CALLBACK CloseDuplicateCheck(int code, WPARAM wParam, LPARAM lParam)
{
    // For this code wParam is the handle of the window about to become active.
    if (code == HCBT_ACTIVATE) {
        HWND window = reinterpret_cast<HWND>(wParam);
        // Recognises the dialog by its start button, so other windows that become active are left
        // alone. The cancel is posted, not sent, which lets the activation finish before the
        // dialog closes.
        if (::GetDlgItem(window, CDuplicateCheckDlg::kCheckStart)) {
            ++g_closedChecks;
            ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        }
    }
    return ::CallNextHookEx(g_closeHook, code, wParam, lParam);
}

TEST_F(BookCommands, DuplicateCheckWithAFilterAsksToClearItFirst)
{
    ASSERT_EQ(ADL_ExeIndexAbstract(3), 0);  // さ行
    const int filtered = Shown();
    // The filter must really hide records, or the later check that all 8 are back would prove
    // nothing.
    ASSERT_LT(filtered, kBookRecords);
    g_closedChecks = 0;
    // Installed for this thread only and removed at the end of the test. It has to be in place
    // before the command runs, since an open dialog would keep Run from returning.
    g_closeHook = ::SetWindowsHookExW(WH_CBT, &CloseDuplicateCheck, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(g_closeHook, nullptr);

    ui.answers = {6};
    ASSERT_TRUE(Run(ID_重複データのチェック));
    EXPECT_EQ(ui.asked, std::vector<DWORD>{kAskClearFilter});
    EXPECT_EQ(g_closedChecks, 0) << "declined: no dialog";
    EXPECT_EQ(Shown(), filtered) << "declined: the filter stays";

    ui.answers = {5};
    ASSERT_TRUE(Run(ID_重複データのチェック));
    EXPECT_EQ(g_closedChecks, 1);
    EXPECT_EQ(Shown(), kBookRecords) << "the check sees every record";
    // The refresh is owed to clearing the filter and not to the check itself, so it is expected
    // even though the dialog was cancelled.
    EXPECT_GT(ui.refreshes, 0) << "the list shows them, though the dialog was closed";
    ::UnhookWindowsHookEx(g_closeHook);
    g_closeHook = nullptr;
}

// ---- cells ----

// With the focus outside the entry card the list's cell says whether the
// postal-code and phone searches have an address to work on.
TEST_F(BookCommands, TheListsAddressCellsHaveAnAddressTab)
{
    // The company belongs to the work address and so counts as having a tab, while the name,
    // reading, relation and birthday do not.
    const struct {
        int item;
        bool tab;
    } cells[] = {
        {kItemHomePostal, true}, {kItemHomeLine1, true}, {kItemHomeLine2, true}, {kItemWorkPostal, true},
        {kItemWorkLine1, true},  {kItemCompany, true},   {kItemName, false},     {kItemReading, false},
        {kItemRelation, false},  {kItemBirthday, false},
    };
    for (const auto& c : cells) {
        GoTo(2, c.item);
        // Two functions answer the same question, one of them also filling in record and tab. Both
        // are checked so that they cannot drift apart.
        EXPECT_EQ(FocusedFieldHasAddressTab(), c.tab) << c.item;
        int record = 0, tab = 0;
        EXPECT_EQ(GetFocusedAddressTab(record, tab), c.tab) << c.item;
    }
}

TEST_F(BookCommands, CellDeleteEmptiesTheCellAfterAskingAndUndoRefillsIt)
{
    GoTo(1, kItemHomeLine1);
    const int rid = ADL_GetRidNow(1);
    // Only the refusal is scripted. The second delete finds the script empty, gets 5 and empties
    // the cell.
    ui.answers = {6};
    ASSERT_TRUE(Run(ID_セル削除));
    EXPECT_EQ(Item(rid, kItemHomeLine1), u"北海道札幌市中央区北一条西2-1");
    ASSERT_TRUE(Run(ID_セル削除));
    EXPECT_EQ(Item(rid, kItemHomeLine1), u"");
    // One entry for two runs: the declined delete reported no change.
    EXPECT_EQ(ui.changedItems, std::vector<int>{kItemHomeLine1});
    Undo();
    EXPECT_EQ(Item(rid, kItemHomeLine1), u"北海道札幌市中央区北一条西2-1");
    // Without the question.
    ASSERT_TRUE(Run(ID_カレントセル即解除));
    EXPECT_EQ(Item(rid, kItemHomeLine1), u"");
    // Both questions came from the command that asks; the immediate one added none.
    EXPECT_EQ(ui.asked.size(), 2u);
}

TEST_F(BookCommands, TheAddresseeCellCannotBeDeletedNorCut)
{
    GoTo(1, kItemAddressee);
    const int rid = ADL_GetRidNow(1);
    const std::u16string before = Item(rid, kItemAddressee);
    ASSERT_TRUE(Run(ID_セル削除));
    ASSERT_TRUE(Run(ID_セル切り取り));
    // Each command has its own refusal, listed in the order run: delete first, then cut. The
    // refusal comes before any question, as the next check shows.
    EXPECT_EQ(ui.shown, (std::vector<DWORD>{0x0F801127, 0x0F80111D}));
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_EQ(Item(rid, kItemAddressee), before);
}

TEST_F(BookCommands, CellCutAndPasteMoveAValueWithVoicedReadingsIntact)
{
    // A reading with voiced and semi-voiced kana and a long vowel.
    GoTo(1, kItemReading);
    const int first = ADL_GetRidNow(1);
    // Voiced marks are where a conversion of kana could lose or split characters, so the text must
    // come back exactly equal after copy and paste.
    Preset(first, kItemReading, u"ゴトウ ジュンペイ");
    ASSERT_TRUE(Run(ID_セルコピー));
    EXPECT_FALSE(ui.conditions[0x0F800035]);
    GoTo(4, kItemReading);
    const int fourth = ADL_GetRidNow(1);
    ASSERT_TRUE(Run(ID_セル貼り付け));
    EXPECT_EQ(Item(fourth, kItemReading), u"ゴトウ ジュンペイ");
    // Takes back only the paste, so the fourth record gets its own reading again before the cut is
    // tried.
    Undo();
    EXPECT_EQ(Item(fourth, kItemReading), u"タナカ コウジ");

    GoTo(1, kItemReading);
    ASSERT_TRUE(Run(ID_セル切り取り));
    // Unlike the copy, the cut empties its source at once; the value then has to reach the fourth
    // record from the clipboard.
    EXPECT_EQ(Item(first, kItemReading), u"");
    GoTo(4, kItemReading);
    ASSERT_TRUE(Run(ID_セル貼り付け));
    EXPECT_EQ(Item(fourth, kItemReading), u"ゴトウ ジュンペイ");
    EXPECT_TRUE(ui.shown.empty());
}

// ---- search ----

TEST_F(BookCommands, RepeatSearchesNeedASearchAndSayWhenNothingMoreIsFound)
{
    // SetUp cleared the flag that a search was made, so the command is handled without moving the
    // cursor or showing a message.
    ASSERT_TRUE(Run(ID_次検索));
    EXPECT_TRUE(ui.shown.empty()) << "no search yet: nothing happens";

    // "藤" is in 佐藤 (first record) and 伊藤 (fifth).
    CSprData cond = adltest::List({{1, adltest::Int(kItemName)}, {2, adltest::Text(u"藤")}, {4, adltest::Int(1)}});
    ASSERT_EQ(ADL_StartSearch(cond, 0, CSprData()), 0);
    // The search was started directly on the engine, past the command that would normally set this
    // flag. Without it the repeat commands would do nothing.
    CRecordCommands::SetSearchMade(true);
    // From record 2 the next hit is 5. Another step forward finds nothing and reports it, a step
    // back reaches 1, and one more step back reports the other end. That gives the two codes
    // checked last.
    GoTo(2, kItemName);
    ASSERT_TRUE(Run(ID_次検索));
    EXPECT_EQ(ADL_ChgRid2Rdno(ADL_GetRidNow(1), -3, -3, -1), 5);
    EXPECT_TRUE(ui.shown.empty());
    ASSERT_TRUE(Run(ID_次検索));
    ASSERT_TRUE(Run(ID_前検索));
    EXPECT_EQ(ADL_ChgRid2Rdno(ADL_GetRidNow(1), -3, -3, -1), 1);
    ASSERT_TRUE(Run(ID_前検索));
    EXPECT_EQ(ui.shown, (std::vector<DWORD>{0x0F801088, 0x0F801089}));
}

// ---- cell marks and addressees ----

struct MarkCase {
    UINT id;
    int item;
    std::u16string expected;
};

TEST_F(BookCommands, MarkCommandsWriteTheItemsMarkAndUndoRestoresIt)
{
    // Each command writes one fixed mark into the item that suits it. The undo after each case
    // restores the cell, so the order of the cases does not matter.
    const MarkCase cases[] = {
        {ID_印刷済み設定, kItemFrontPrinted, u"済"},
        {ID_印刷済み解除, kItemFrontPrinted, u""},
        {ID_印刷済み印刷しない設定, kItemFrontPrinted, u"×"},
        {ID_宛先氏名の主_連名1, 61, u"連名1"},
        {ID_文書を印刷しない, kItemFrontDocument, u"設定なし"},
        {ID_文書3にする, kItemFrontDocument, u"③"},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.id);
        GoTo(2, c.item);
        const int rid = ADL_GetRidNow(1);
        const std::u16string before = Item(rid, c.item);
        ASSERT_TRUE(Run(c.id));
        EXPECT_EQ(Item(rid, c.item), c.expected);
        Undo();
        EXPECT_EQ(Item(rid, c.item), before);
    }
    EXPECT_TRUE(ui.shown.empty());
}

// The menus tick the mark a command would write when the current cell holds
// it already, and only among the commands that write into that kind of item.
TEST_F(BookCommands, MarkCommandsAreTickedByWhatTheCurrentCellHolds)
{
    constexpr int kItemBackPrinted = 11, kFirstReceived = kItemFirstSent + 1, kNamePrinted = 97;
    // Each list groups the commands that write into one kind of item. All lists are checked for
    // every case, so a tick that leaks into another kind of item is caught as well.
    const std::vector<UINT> printed{ID_印刷済み設定, ID_印刷済み解除, ID_印刷済み印刷しない設定};
    const std::vector<UINT> printToggle{ID_印刷マーク設定, ID_印刷マーク解除};
    const std::vector<UINT> headPerson{ID_宛先氏名の主_氏名, ID_宛先氏名の主_連名1, ID_宛先氏名の主_連名2,
                                       ID_宛先氏名の主_連名3, ID_宛先氏名の主_連名4};
    const std::vector<UINT> sendRecv{ID_送受記録_送, ID_送受記録_受, ID_送受記録_喪, ID_送受記録解除};
    const std::vector<UINT> documents{ID_文書を印刷しない, ID_文書1にする, ID_文書3にする, ID_文書16にする};
    struct Case {
        const char* what;
        int item;
        UINT run;
        std::vector<UINT> ticked;  // the commands ticked afterwards; any other listed is not
    };
    // There is no undo between these cases: each writes over what the one before left in the same
    // record. The front-printed cell, for example, goes from done to not-to-print.
    const Case cases[] = {
        {"front printed", kItemFrontPrinted, ID_印刷済み設定, {ID_印刷済み設定}},
        {"front not to print", kItemFrontPrinted, ID_印刷済み印刷しない設定, {ID_印刷済み印刷しない設定}},
        {"back printed cleared", kItemBackPrinted, ID_印刷済み解除, {ID_印刷済み解除}},
        {"name not printed", kNamePrinted, ID_印刷マーク解除, {ID_印刷マーク解除}},
        {"name printed", kNamePrinted, ID_印刷マーク設定, {ID_印刷マーク設定}},
        {"addressed to joint name 2", 61, ID_宛先氏名の主_連名2, {ID_宛先氏名の主_連名2}},
        // Sent and received share the done mark of their column.
        {"New Year card sent", kItemFirstSent, ID_送受記録_送, {ID_送受記録_送, ID_送受記録_受}},
        {"in mourning", kItemFirstSent, ID_送受記録_喪, {ID_送受記録_喪}},
        {"New Year card received", kFirstReceived, ID_送受記録_受, {ID_送受記録_送, ID_送受記録_受}},
        {"front document 3", kItemFrontDocument, ID_文書3にする, {ID_文書3にする}},
        {"no front document", kItemFrontDocument, ID_文書を印刷しない, {ID_文書を印刷しない}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GoTo(4, c.item);
        ASSERT_TRUE(Run(c.run));
        // Only the cell part of the state is filled in, because the ticks tested here depend on
        // nothing else.
        FrameMenuState state;
        state.cell = ReadCurrentCellMarks();
        for (const auto* family : {&printed, &printToggle, &headPerson, &sendRecv, &documents}) {
            for (UINT id : *family) {
                // With 18 listed commands, a case that expects one tick also checks that the other
                // 17 are clear.
                const bool expected = std::find(c.ticked.begin(), c.ticked.end(), id) != c.ticked.end();
                EXPECT_EQ(FrameMenuCheck(id, state), expected ? 1 : 0) << "command " << id;
            }
        }
    }
    // On the name nothing is ticked.
    GoTo(4, kItemName);
    // Read again after the move, since the marks describe the cell the cursor stands on at the
    // time of the call.
    FrameMenuState state;
    state.cell = ReadCurrentCellMarks();
    for (UINT id : {ID_印刷済み設定, ID_印刷済み解除, ID_印刷マーク設定, ID_送受記録解除, ID_文書を印刷しない})
        EXPECT_EQ(FrameMenuCheck(id, state), 0) << "command " << id;
    EXPECT_TRUE(ui.shown.empty());
}

// ---- bulk data input ----

// A text into the records at display positions from..to.
BulkEntry TextEntry(int item, int from, int to, std::wstring text)
{
    // Kind 1 stands for a text and range 3 for a run of display positions. Both ends are included
    // and counted from 1, so 2 to 4 reaches three records and 5 to 5 just one.
    BulkEntry e;
    e.kind = 1;
    e.item = item;
    e.range = 3;
    e.from = from;
    e.to = to;
    e.text = std::move(text);
    return e;
}

// A mark into the records that hold the condition mark.
BulkEntry MarkEntry(int item, int mark, int conditionMark)
{
    // Kind 3 stands for a mark. Both marks are given as their place in the item's own mark list,
    // counted from 1, and not as text.
    BulkEntry e;
    e.kind = 3;
    e.item = item;
    e.range = 1;
    e.mark = mark;
    e.conditionMark = conditionMark;
    return e;
}

struct BulkCase {
    const char* what;
    BulkEntry entry;
    int item;
    std::u16string value;           // what the chosen records hold afterwards
    std::vector<int> chosen;        // their display positions
};

TEST_F(BookCommands, BulkInputWritesEachChosenRecordOnceInOneUndoStep)
{
    // The marks of the front-printed item, 1-based as the dialog offers them.
    CSprData marks;
    ASSERT_GT(ADL_GetMarkArray(2, kItemFrontPrinted, marks), 0);
    const std::vector<std::u16string> markNames = TextsOf(marks);
    // Gives the mark's place counted from 1. A name not in the list gives one more than the list's
    // size, 4 for a list of three, and the assertion below looks for exactly that.
    const auto position = [&](std::u16string_view name) {
        return static_cast<int>(std::find(markNames.begin(), markNames.end(), name) - markNames.begin()) + 1;
    };
    ASSERT_LE(position(u"×"), static_cast<int>(markNames.size()));
    // The sample book marks records 1, 4 and 7 済.
    const BulkCase cases[] = {
        {"a run of the list",
         TextEntry(kItemRelation, 2, 4, L"同窓会（三重県支部）"),
         kItemRelation,
         u"同窓会（三重県支部）", {2, 3, 4}},
        {"one record", TextEntry(kItemRelation, 5, 5, L"ｶﾞｸｾｲ時代の友人"),
         kItemRelation, u"ｶﾞｸｾｲ時代の友人", {5}},
        {"the records holding 済",
         MarkEntry(kItemFrontPrinted, position(u"×"), position(u"済")),
         kItemFrontPrinted, u"×",
         {1, 4, 7}},
    };
    for (const BulkCase& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier edit of its own, which must survive the undo.
        const int first = RidAt(1);
        // Makes the rename an undo step of its own. If the bulk input were merged into it, the
        // single Undo below would also revert the name, and the last check of the case would fail.
        ASSERT_EQ(ADL_StartUndoMode(), 0);
        ASSERT_EQ(ADL_ChgRecordItem(first, 2, kItemName, adltest::Text(u"斎藤　美咲"), 1), first);
        ADL_EndUndoMode();
        std::vector<std::u16string> before;
        for (int p = 1; p <= kBookRecords; ++p)
            before.push_back(Item(RidAt(p), c.item));
        ui.changedItems.clear();
        ASSERT_TRUE(EnterBulkData(c.entry, ui));
        // Goes over all positions and not just the chosen ones, so a value written into a
        // neighbouring record is noticed too.
        for (int p = 1; p <= kBookRecords; ++p) {
            const bool chosen = std::find(c.chosen.begin(), c.chosen.end(), p) != c.chosen.end();
            EXPECT_EQ(Item(RidAt(p), c.item), chosen ? c.value : before[static_cast<size_t>(p - 1)]) << "position " << p;
        }
        EXPECT_EQ(Shown(), kBookRecords) << "no record added or lost";
        // One notification for the whole input, however many records were written.
        EXPECT_EQ(ui.changedItems, std::vector<int>{c.item});
        Undo();
        for (int p = 1; p <= kBookRecords; ++p)
            EXPECT_EQ(Item(RidAt(p), c.item), before[static_cast<size_t>(p - 1)]) << "position " << p;
        EXPECT_EQ(Item(first, kItemName), u"斎藤　美咲") << "the step holds the bulk input only";
    }
    EXPECT_TRUE(ui.shown.empty());
    // A refused entry shows the engine's reason and changes nothing.
    const std::vector<std::u16string> names = Names();
    // An item number the engine refuses. The function returns false and shows one message, in
    // contrast to Run, which reports refused commands as handled.
    EXPECT_FALSE(EnterBulkData(TextEntry(9999, 1, 8, L"x"), ui));
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(Names(), names);
}

TEST_F(BookCommands, ADeceasedPersonsRecordKeepsItsMarksButTakesMourning)
{
    // The sixth record's relation is "(故)祖父".
    GoTo(6, kItemFrontPrinted);
    const int rid = ADL_GetRidNow(1);
    // The whole test rests on this relation in the sample data; if it changes, the assertion stops
    // the test here.
    ASSERT_EQ(Item(rid, kItemRelation), u"(故)祖父");
    ASSERT_TRUE(Run(ID_印刷済み設定));
    // This refusal arrives as a plain text and not as a message code, so it is found in texts and
    // not in shown.
    EXPECT_EQ(ui.texts, std::vector<std::wstring>{L"このレコードは変更できません"});
    EXPECT_EQ(Item(rid, kItemFrontPrinted), u"");

    // The first send/receive column: New Year cards sent.
    GoTo(6, kItemFirstSent);
    // The send and receive columns stay open for the same record that refused the printed mark,
    // for mourning as well as for sent.
    ASSERT_TRUE(Run(ID_送受記録_喪));
    EXPECT_EQ(Item(rid, kItemFirstSent), u"喪");
    ASSERT_TRUE(Run(ID_送受記録解除));
    EXPECT_EQ(Item(rid, kItemFirstSent), u"");
    ASSERT_TRUE(Run(ID_送受記録_送));
    EXPECT_NE(Item(rid, kItemFirstSent), u"");
}

TEST_F(BookCommands, AddresseeCommandsChooseTheTabOfTheCurrentRecord)
{
    GoTo(3, kItemName);
    const int rid = ADL_GetRidNow(1);
    // 11 is the home address and 12 the work address, as the two commands below show.
    ASSERT_EQ(ADL_GetAtesakiTab(rid), 11);
    ASSERT_TRUE(Run(ID_勤務先宛));
    EXPECT_EQ(ADL_GetAtesakiTab(rid), 12);
    ASSERT_TRUE(Run(ID_自宅宛));
    EXPECT_EQ(ADL_GetAtesakiTab(rid), 11);
    // No third address on this book: the engine says why.
    ASSERT_TRUE(Run(ID_住所3宛));
    // The refused command leaves the choice made before it in place.
    EXPECT_EQ(ADL_GetAtesakiTab(rid), 11);
    EXPECT_EQ(ui.shown.size(), 1u);
}

TEST_F(BookCommands, ClearingPrintedMarksAsksAndKeepsDoNotPrintWhenTheUserSaysSo)
{
    // Records 1, 4, 7 are printed; record 2 must not be printed.
    Preset(RidAt(2), kItemFrontPrinted, u"×");

    // A refusal of the first question ends the command, so the second question, about the
    // do-not-print marks, is not asked.
    ui.answers = {6};
    ASSERT_TRUE(Run(ID_おもて印刷済みを解除));
    EXPECT_EQ(Item(RidAt(1), kItemFrontPrinted), u"済");

    ui.answers = {5, 6};  // clear; but keep "×"
    ASSERT_TRUE(Run(ID_おもて印刷済みを解除));
    // The first entry is from the declined run. The second run asked whether to clear and then
    // whether the do-not-print marks should go too.
    EXPECT_EQ(ui.asked, (std::vector<DWORD>{0x0F80119C, 0x0F80119C, 0x0F8011AA}));
    for (int p : {1, 4, 7})
        EXPECT_EQ(Item(RidAt(p), kItemFrontPrinted), u"") << p;
    EXPECT_EQ(Item(RidAt(2), kItemFrontPrinted), u"×");
    // One step restores every cleared mark, which also gives the last run below printed marks to
    // clear again.
    Undo();
    EXPECT_EQ(Item(RidAt(4), kItemFrontPrinted), u"済");

    ui.answers = {5, 5};  // clear everything
    ASSERT_TRUE(Run(ID_おもて印刷済みを解除));
    EXPECT_EQ(Item(RidAt(2), kItemFrontPrinted), u"");
    EXPECT_EQ(Item(RidAt(7), kItemFrontPrinted), u"");
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(BookCommands, DocumentsPerAddresseeAreClearedOverTheBookOnlyAfterYes)
{
    constexpr int kItemBackDocument = 175;
    // The text that stands for no document of its own is read from the book, and the assertion
    // makes sure that the read worked.
    const std::u16string none = Item(RidAt(1), kItemFrontDocument);
    ASSERT_NE(none, u"<none>");
    // Used directly, because this confirmation is called with an argument and not started through
    // a command id.
    CCellMarkCommands marks(ui);
    // No record has a document of its own: nothing to ask.
    EXPECT_TRUE(marks.ConfirmClearDocMarks(true));
    EXPECT_TRUE(ui.asked.empty());

    // One record has a front document and another a back document, so clearing has to cover both
    // sides of the whole book.
    Preset(RidAt(3), kItemFrontDocument, u"②");
    Preset(RidAt(5), kItemBackDocument, u"⑯");
    struct Case {
        bool afterChange;
        int answer;
        DWORD asked;
        bool cleared;
    };
    // The accepting case must come last, since the two refusals need the marks to be still there.
    // The argument only selects which of the two questions is put.
    const Case cases[] = {
        {true, kAnswerNo, CCellMarkCommands::kAskClearDocsAfterChange, false},
        {false, -1, CCellMarkCommands::kAskClearDocs, false},
        {true, kAnswerYes, CCellMarkCommands::kAskClearDocsAfterChange, true},
    };
    for (const Case& c : cases) {
        ui.asked.clear();
        ui.answers = {c.answer};
        // The result is true after a refusal too, so it does not tell whether anything was
        // cleared; only the items do.
        EXPECT_TRUE(marks.ConfirmClearDocMarks(c.afterChange));
        EXPECT_EQ(ui.asked, std::vector<DWORD>{c.asked});
        EXPECT_EQ(Item(RidAt(3), kItemFrontDocument), c.cleared ? none : u"②") << c.answer;
        EXPECT_EQ(Item(RidAt(5), kItemBackDocument), c.cleared ? none : u"⑯") << c.answer;
    }
    EXPECT_TRUE(ui.shown.empty());
    // Cleared again, nothing is left to ask about.
    ui.asked.clear();
    EXPECT_TRUE(marks.ConfirmClearDocMarks(true));
    EXPECT_TRUE(ui.asked.empty());
    // Both sides come back with one undo.
    Undo();
    EXPECT_EQ(Item(RidAt(3), kItemFrontDocument), u"②");
    EXPECT_EQ(Item(RidAt(5), kItemBackDocument), u"⑯");
}

// ---- address parts ----

TEST_F(BookCommands, AnAddressCopiedFromHomePastesIntoAnotherRecordsWorkTab)
{
    ASSERT_TRUE(ui.conditions[0x0F80004D]);
    GoTo(2, kItemHomeLine1);  // 三重県津市栄町1-891
    // Gives all three parts of the home address a value, so that a part left out of the copy would
    // be seen in the paste.
    Preset(RidAt(2), kItemHomeLine2, u"アスト津 3階");
    ASSERT_TRUE(Run(ID_住所コピー));
    EXPECT_FALSE(ui.conditions[0x0F80004D]);
    GoTo(5, kItemWorkLine1);
    const int rid = ADL_GetRidNow(1);
    ASSERT_TRUE(Run(ID_住所貼り付け));
    EXPECT_EQ(Item(rid, kItemWorkPostal), u"514-0004");
    EXPECT_EQ(Item(rid, kItemWorkLine1), u"三重県津市栄町1-891");
    EXPECT_EQ(Item(rid, kItemWorkLine2), u"アスト津 3階");
    // Just the three work items are reported, in item order; the home address of the target record
    // is not touched.
    EXPECT_EQ(ui.changedItems, (std::vector<int>{kItemWorkPostal, kItemWorkLine1, kItemWorkLine2}));
    Undo();
    EXPECT_EQ(Item(rid, kItemWorkPostal), u"");
    EXPECT_EQ(Item(rid, kItemWorkLine1), u"");
}

TEST_F(BookCommands, AddressCutEmptiesTheThreeItemsInOneUndoStep)
{
    GoTo(8, kItemHomePostal);  // 神奈川県横浜市西区みなとみらい2-2-1
    const int rid = ADL_GetRidNow(1);
    ASSERT_TRUE(Run(ID_住所切り取り));
    EXPECT_EQ(ui.changedItems, (std::vector<int>{kItemHomePostal, kItemHomeLine1, kItemHomeLine2}));
    EXPECT_EQ(Item(rid, kItemHomePostal), u"");
    EXPECT_EQ(Item(rid, kItemHomeLine1), u"");
    Undo();
    EXPECT_EQ(Item(rid, kItemHomePostal), u"220-0012");
    EXPECT_EQ(Item(rid, kItemHomeLine1), u"神奈川県横浜市西区みなとみらい2-2-1");

    // Cut here, pasted into another record's work address.
    GoTo(8, kItemHomeLine2);
    ASSERT_TRUE(Run(ID_住所切り取り));
    GoTo(1, kItemWorkPostal);
    ASSERT_TRUE(Run(ID_住所貼り付け));
    EXPECT_EQ(Item(RidAt(1), kItemWorkPostal), u"220-0012");
    EXPECT_EQ(Item(RidAt(1), kItemWorkLine1), u"神奈川県横浜市西区みなとみらい2-2-1");
    Undo();
    EXPECT_EQ(Item(RidAt(1), kItemWorkLine1), u"");
    // The cut and the paste are separate steps, so the source record stays empty after a single
    // undo.
    EXPECT_EQ(Item(rid, kItemHomePostal), u"") << "one step back: the paste";
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(BookCommands, SwappingHomeAndWorkExchangesSixItemsAndKeepsTheCompany)
{
    GoTo(4, kItemName);
    const int rid = ADL_GetRidNow(1);
    CSprData work = adltest::List({{kItemWorkPostal, adltest::Text(u"100-0005")},
                                   {kItemWorkLine1, adltest::Text(u"東京都千代田区丸の内1-9-1")},
                                   {kItemCompany, adltest::Text(u"株式会社ポルタ")}});
    ASSERT_EQ(ADL_ChgRecord(rid, 2, work, 0), rid);
    ADL_CancelUndoData();
    const std::u16string homeLine1 = Item(rid, kItemHomeLine1);
    const std::u16string homeLine2 = Item(rid, kItemHomeLine2);

    // Answers the first run only; the second is accepted by default.
    ui.answers = {6};
    ASSERT_TRUE(Run(ID_住所入れ替え));
    EXPECT_EQ(Item(rid, kItemHomeLine1), homeLine1);

    ASSERT_TRUE(Run(ID_住所入れ替え));
    EXPECT_EQ(ui.asked, (std::vector<DWORD>{0x0F8011A6, 0x0F8011A6}));
    EXPECT_EQ(Item(rid, kItemHomePostal), u"100-0005");
    EXPECT_EQ(Item(rid, kItemHomeLine1), u"東京都千代田区丸の内1-9-1");
    EXPECT_EQ(Item(rid, kItemHomeLine2), u"");
    EXPECT_EQ(Item(rid, kItemWorkLine1), homeLine1);
    EXPECT_EQ(Item(rid, kItemWorkLine2), homeLine2);
    EXPECT_EQ(Item(rid, kItemCompany), u"株式会社ポルタ");
    // All six items return with one step.
    Undo();
    EXPECT_EQ(Item(rid, kItemHomeLine1), homeLine1);
    EXPECT_EQ(Item(rid, kItemWorkLine1), u"東京都千代田区丸の内1-9-1");
}

// ---- quick filters ----

TEST(BirthdayFilter, EndsOnTheSameDayOfTheNextMonthOrThatMonthsLastDay)
{
    // A day the next month lacks is cut to that month's last one: January 31 gives February 28 in
    // 2026 and 29 in 2028. The year 2100 has no leap day although it divides by 4, while 2000 has
    // one. December 15 runs into January of the next year.
    const struct {
        FilterDate today, end;
    } cases[] = {
        {{2026, 1, 31}, {2026, 2, 28}}, {{2028, 1, 31}, {2028, 2, 29}}, {{2100, 1, 30}, {2100, 2, 28}},
        {{2000, 1, 29}, {2000, 2, 29}}, {{2026, 12, 15}, {2027, 1, 15}}, {{2026, 3, 31}, {2026, 4, 30}},
        {{2026, 6, 1}, {2026, 7, 1}},
    };
    for (const auto& c : cases) {
        FilterDate end;
        ASSERT_TRUE(BirthdayFilterEnd(c.today, end));
        EXPECT_EQ(end, c.end) << c.today.year << "-" << c.today.month << "-" << c.today.day;
    }
    FilterDate end;
    // The year 99, the month 13 and the day 0 are each refused with false, so the caller has to
    // check the result before using the end date.
    EXPECT_FALSE(BirthdayFilterEnd({99, 5, 1}, end));
    EXPECT_FALSE(BirthdayFilterEnd({2026, 13, 1}, end));
    EXPECT_FALSE(BirthdayFilterEnd({2026, 5, 0}, end));
}

TEST_F(BookCommands, QuickFiltersNarrowTheListAndTheClearCommandsBringItBack)
{
    // Printed marks: records 1, 4 and 7.
    ASSERT_TRUE(Run(ID_おもてを印刷済みの人));
    EXPECT_EQ(Shown(), 3);
    EXPECT_TRUE(ui.asked.empty()) << "no filter was active";
    ASSERT_TRUE(Run(ID_絞り込み解除));
    EXPECT_EQ(Shown(), kBookRecords);
    ASSERT_TRUE(Run(ID_おもてを印刷していない人));
    // The complement of the filter above: 8 records less the 3 printed ones leaves 5. A different
    // clear command then brings the full list back.
    EXPECT_EQ(Shown(), kBookRecords - 3);
    ASSERT_TRUE(Run(ID_条件絞り込み解除));
    EXPECT_EQ(Shown(), kBookRecords);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(BookCommands, AnActiveFilterAsksWhetherToNarrowItFurther)
{
    ASSERT_TRUE(Run(ID_おもてを印刷済みの人));
    ASSERT_EQ(Shown(), 3);
    // Cancel leaves the list.
    ui.answers = {4};
    ASSERT_TRUE(Run(ID_自宅宛抽出));
    EXPECT_EQ(ui.asked, std::vector<DWORD>{kAskCombine});
    EXPECT_EQ(Shown(), 3);
    // 6 narrows: printed and addressed at home (every record is).
    ui.answers = {6};
    ASSERT_TRUE(Run(ID_自宅宛抽出));
    // The count alone would also fit a command that did nothing; the two steps that follow tell
    // narrowing and replacing apart.
    EXPECT_EQ(Shown(), 3);
    // 5 replaces the condition.
    ui.answers = {5};
    ASSERT_TRUE(Run(ID_自宅宛抽出));
    // All records are addressed to the home, so replacing the printed condition brings back all 8.
    EXPECT_EQ(Shown(), kBookRecords);
    ui.answers = {6};
    ASSERT_TRUE(Run(ID_会社宛抽出));
    // Narrowing keeps the home condition, and no record can be addressed to both home and company,
    // hence none is left.
    EXPECT_EQ(Shown(), 0);
}

TEST_F(BookCommands, CursorFiltersFindTheCellsValueOrEverythingElse)
{
    // Relations: 友人 on records 1 and 7.
    GoTo(1, kItemRelation);
    ASSERT_TRUE(Run(ID_カーソル位置のデータで絞り込み));
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"佐藤　太郎", u"山本　恵子"}));
    ASSERT_TRUE(Run(ID_絞り込み解除));
    GoTo(1, kItemRelation);
    ASSERT_TRUE(Run(ID_カーソル位置のデータ以外));
    // The 6 that remain include record 4, whose relation is empty: an empty cell counts as
    // different from the cursor's value.
    EXPECT_EQ(Shown(), kBookRecords - 2);
    ASSERT_TRUE(Run(ID_絞り込み解除));

    // An empty cell: records without a relation (record 4).
    GoTo(4, kItemRelation);
    // An empty cell filters for empty cells and does not mean that there is no condition.
    ASSERT_TRUE(Run(ID_カーソル位置のデータで絞り込み));
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"田中　浩二"});
    ASSERT_TRUE(Run(ID_絞り込み解除));

    // A mark cell: the printed ones.
    GoTo(1, kItemFrontPrinted);
    ASSERT_TRUE(Run(ID_カーソル位置のデータで絞り込み));
    EXPECT_EQ(Shown(), 3);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(BookCommands, TheSelectionFilterShowsTheSelectedRecordsOnly)
{
    ASSERT_TRUE(Run(ID_選択レコード絞り込み));
    EXPECT_EQ(Shown(), kBookRecords) << "nothing selected: nothing filtered";
    GoTo(3, kItemName);
    ASSERT_TRUE(Run(ID_レコード選択));
    GoTo(8, kItemName);
    ASSERT_TRUE(Run(ID_レコード選択));
    ASSERT_TRUE(Run(ID_選択レコード絞り込み));
    // The selected records keep their order in the book.
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"高橋　翔", u"中村　真由美"}));
    // Applying the filter is itself an undo step, so undo shows all the records again.
    Undo();
    EXPECT_EQ(Shown(), kBookRecords);
    // No group filter is on: clearing it leaves the list as it is.
    ASSERT_TRUE(Run(ID_グループ絞り込み解除));
    EXPECT_EQ(Shown(), kBookRecords);
    EXPECT_TRUE(ui.shown.empty());
}

// Stands in for today's date, so the result does not depend on the day the test runs. With
// December 15, 2026 the range ends on January 15, 2027.
FilterDate FixedDay() { return {2026, 12, 15}; }

TEST_F(BookCommands, BirthdayFilterTakesBirthdaysUpToTheSameDayNextMonth)
{
    // The values sit around the edges: December 20 is inside, January 15 is the last day that
    // counts, January 16 is one day too late and December 14 one day too early. The years of birth
    // differ and play no part.
    const struct {
        int position;
        const char16_t* birthday;
    } birthdays[] = {{1, u"1980/12/20"}, {2, u"1975/01/15"}, {3, u"1990/01/16"}, {4, u"1968/12/14"}};
    for (const auto& b : birthdays)
        Preset(RidAt(b.position), kItemBirthday, b.birthday);
    // Built directly and not through Run, because the date function has to be handed to the
    // constructor.
    CQuickFilterCommands filters(ui, &FixedDay);
    ASSERT_TRUE(filters.Run(ID_誕生日が1ヶ月以内の人));
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"佐藤　太郎", u"鈴木　健太"}));
    EXPECT_TRUE(ui.shown.empty());
}

}  // namespace
