// The automatic backup timers: their delays as tables, then the real timers
// 90 and 91 on a window of the test's own.
#include <windows.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WindowTestKit.h"
#include "app/frame/AutoBackupTimers.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"
#include "services/commands/StatusMessages.h"
#include "services/settings/UserSettings.h"
#include "tests/app/SettingsTestRoot.h"

namespace {

// The expected period is the longest of three values: the interval in minutes times 60000, the
// idle target in seconds times 1000, and a floor of 3000 ms. So 3 min with 5 s gives 180000, 1 min
// with 100 s gives 100000 because the idle target is longer, and 0 min with 2 s is lifted from
// 2000 to 3000.
TEST(AutoBackupPeriod, IntervalAndIdle) {
    struct Case {
        unsigned interval, idle;
        UINT period;
    };
    const Case cases[] = {
        {0, 5, 5000}, {0, 0, 3000}, {3, 5, 180000}, {0, 2, 3000}, {1, 100, 100000}, {1, 60, 60000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutoBackupCheckPeriod(c.interval, c.idle), c.period) << c.interval << " min, " << c.idle << " s";
}

TEST(AutoBackupSettings, DefaultsOnAFreshStore) {
    SettingsTestRoot root;
    CUserSettings settings;
    ASSERT_TRUE(settings.Open("PORTACD", "1.0"));
    BackupSettings s = ReadBackupSettings(settings);
    // The flag any is derived from the two switches, so it is true here because of the address
    // default alone.
    EXPECT_TRUE(s.any);
    EXPECT_TRUE(s.address);
    EXPECT_FALSE(s.card);
    EXPECT_EQ(s.interval, 3u);
    EXPECT_EQ(s.idle, 5u);
    EXPECT_FALSE(s.confirm);
    // With the address switch off and the card switch still at its default of off, any must turn
    // false; turning on the card switch below is then enough to bring it back.
    settings.SetAdrAutoBackUp(0);
    EXPECT_FALSE(ReadBackupSettings(settings).any);
    settings.SetVozodoAutoBackUp(1);
    EXPECT_TRUE(ReadBackupSettings(settings).any);
}

// Builds the settings without a store. It must derive any from both switches just as
// ReadBackupSettings does, or the planners would be tested with a combination that the program
// does not produce.
BackupSettings Switches(bool address, bool card, unsigned idle = 5) {
    BackupSettings s;
    s.address = address;
    s.card = card;
    s.any = address || card;
    s.idle = idle;
    return s;
}

// One row for the check timer's planner. The runDelay value counts only when armRun is true; rows
// that arm nothing carry 0 there.
struct CheckCase {
    const char* label;
    AutoBackupState state;
    bool armRun;
    UINT runDelay;
    bool restartCheck;
};
// GoogleTest finds this overload by argument lookup and prints the label for a failing row instead
// of a dump of the struct's bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.label; }

class AutoBackupCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(AutoBackupCheck, ArmsTheRunTimer) {
    const CheckCase& c = GetParam();
    AutoBackupCheckPlan plan = PlanAutoBackupCheck(c.state);
    EXPECT_EQ(plan.armRun, c.armRun);
    if (c.armRun) {
        EXPECT_EQ(plan.runDelay, c.runDelay);
    }
    // Compared in each row, since a held check must arm the run timer and yet not restart itself.
    EXPECT_EQ(plan.restartCheck, c.restartCheck);
}

// Mind the order of the two numbers: lapse is the seconds since the address book changed, idle the
// seconds since the last input. Both are unsigned, so swapping them compiles silently.
AutoBackupState State(BackupSettings s, bool can, bool addressBackedUp, unsigned lapse, unsigned idle,
                      std::vector<SheetBackupState> sheets = {}) {
    AutoBackupState state;
    state.settings = s;
    state.canBackUpNow = can;
    state.addressBackedUp = addressBackedUp;
    state.addressLapseSeconds = lapse;
    state.idleSeconds = idle;
    state.sheets = std::move(sheets);
    return state;
}

// The delay is the idle target less the shorter of the two quiet times, at least 1000 ms. With a
// target of 5, a change 10 s ago and input 2 s ago give 5 - 2 = 3000 ms; a change 1 s ago and
// input 7 s ago give 4000; 7 s of quiet is past the target and gives the floor. When several
// things are pending the last one sets the delay: an address lapse of 1 would give 4000, but the
// sheet quiet for 3 s after it makes it 2000. While held, the full target is used.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoBackupCheck,
    ::testing::Values(
        CheckCase{"quiet_2s_changed_10s_ago", State(Switches(true, false), true, false, 10, 2), true, 3000, true},
        CheckCase{"quiet_7s", State(Switches(true, false), true, false, 10, 7), true, 1000, true},
        CheckCase{"changed_1s_ago_quiet_7s", State(Switches(true, false), true, false, 1, 7), true, 4000, true},
        CheckCase{"both_switches_off", State(Switches(false, false), true, false, 10, 2), false, 0, false},
        CheckCase{"held_arms_only_91_full_target", State(Switches(true, false, 5), false, false, 10, 2), true, 5000,
                  false},
        CheckCase{"held_idle_30", State(Switches(false, true, 30), false, true, 0, 0), true, 30000, false},
        CheckCase{"nothing_to_back_up", State(Switches(true, true), true, true, 0, 9), false, 0, true},
        CheckCase{"last_sheet_decides",
                  State(Switches(false, true), true, true, 0, 10, {{false, 1}, {true, 0}, {false, 4}}), true, 1000,
                  true},
        CheckCase{"last_sheet_decides_longer",
                  State(Switches(false, true), true, true, 0, 10, {{false, 4}, {false, 2}}), true, 3000, true},
        CheckCase{"sheets_ignored_when_card_off",
                  State(Switches(true, false), true, true, 0, 10, {{false, 1}}), false, 0, true},
        CheckCase{"sheet_after_address_replaces",
                  State(Switches(true, true), true, false, 1, 10, {{false, 3}}), true, 2000, true},
        // 4294968 s × 1000 wraps to 704 ms in 32 bits; a long lapse still means "quiet".
        CheckCase{"long_lapse_does_not_wrap", State(Switches(true, false), true, false, 4294968u, 4294968u), true,
                  1000, true}));

// One row for the run timer's planner. The sheets field holds indexes into state.sheets, not the
// sheets themselves, and waitDelay has a meaning only for Wait.
struct RunCase {
    const char* label;
    AutoBackupState state;
    AutoBackupRunPlan::Action action;
    UINT waitDelay;
    bool writeAddress;
    std::vector<std::size_t> sheets;
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.label; }

class AutoBackupRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(AutoBackupRun, WritesOnlyWhenQuiet) {
    const RunCase& c = GetParam();
    AutoBackupRunPlan plan = PlanAutoBackupRun(c.state);
    EXPECT_EQ(plan.action, c.action);
    // Only a Wait plan is asked for its delay; the other rows hold 0 as a filler.
    if (c.action == AutoBackupRunPlan::Wait) {
        EXPECT_EQ(plan.waitDelay, c.waitDelay);
    }
    // Checked for each action, so a plan that stops, restarts or waits must also leave the write
    // flag and the sheet list empty.
    EXPECT_EQ(plan.writeAddress, c.writeAddress);
    EXPECT_EQ(plan.writeSheets, c.sheets);
}

// Unlike the check, the run looks at the most recent change of anything pending. In
// recent_sheet_holds_all the address book has been quiet for 60 s, but one sheet changed 1 s ago,
// so nothing is written and the wait is 5 - 1 = 4000 ms. Quiet equal to the target is enough: 5 of
// 5 writes. Sheets already backed up are left out, which gives the indexes 0 and 2. Both switches
// off ends in Stop, while being held or having nothing pending ends in Restart so that the check
// goes on.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoBackupRun,
    ::testing::Values(
        RunCase{"off", State(Switches(false, false), true, false, 10, 10), AutoBackupRunPlan::Stop, 0, false, {}},
        RunCase{"held", State(Switches(true, false), false, false, 10, 10), AutoBackupRunPlan::Restart, 0, false, {}},
        RunCase{"nothing_pending", State(Switches(true, true), true, true, 0, 10), AutoBackupRunPlan::Restart, 0,
                false, {}},
        RunCase{"quiet_2_of_5", State(Switches(true, false), true, false, 10, 2), AutoBackupRunPlan::Wait, 3000,
                false, {}},
        RunCase{"quiet_4_of_5", State(Switches(true, false), true, false, 10, 4), AutoBackupRunPlan::Wait, 1000,
                false, {}},
        RunCase{"quiet_enough", State(Switches(true, false), true, false, 10, 5), AutoBackupRunPlan::Write, 0, true,
                {}},
        RunCase{"recent_sheet_holds_all",
                State(Switches(true, true), true, false, 60, 60, {{false, 1}}), AutoBackupRunPlan::Wait, 4000, false,
                {}},
        RunCase{"sheets_not_backed_up",
                State(Switches(false, true), true, true, 0, 60, {{false, 9}, {true, 0}, {false, 7}}),
                AutoBackupRunPlan::Write, 0, false, {0, 2}}));

// What a crash would lose: the changes no backup holds, by the switches.
TEST(WorkNotBackedUp, ChangesNoBackupHoldsBySwitch) {
    // Here book and lost are the expected results; the fields before them are the input to
    // FindWorkNotBackedUp.
    struct Case {
        const char* label;
        BackupSettings settings;
        bool bookChanged, bookBackedUp;
        std::vector<SheetBackupState> sheets;
        bool book;
        std::vector<std::size_t> lost;
    };
    // Sheets: backed up, seconds quiet, edited.
    const Case cases[] = {
        {"nothing changed", Switches(true, true), false, true, {{true, 0, false}}, false, {}},
        {"book changed since its backup", Switches(true, false), true, false, {}, true, {}},
        {"book backed up since its change", Switches(true, false), true, true, {}, false, {}},
        {"book backup off", Switches(false, true), true, true, {}, true, {}},
        {"card backup off: every edited card", Switches(true, false), false, true,
         {{true, 0, true}, {true, 0, false}, {false, 3, true}}, false, {0, 2}},
        {"card backup on: edited since its backup", Switches(true, true), false, true,
         {{true, 0, true}, {false, 3, true}, {true, 0, false}}, false, {1}},
        {"both off", Switches(false, false), true, false, {{true, 0, true}}, true, {0}},
    };
    for (const Case& c : cases) {
        const WorkNotBackedUp work = FindWorkNotBackedUp(c.settings, c.bookChanged, c.bookBackedUp, c.sheets);
        EXPECT_EQ(work.book, c.book) << c.label;
        EXPECT_EQ(work.sheets, c.lost) << c.label;
    }
}

// The first flag selects the book; for a card the second selects the back (うら面) or the front
// (おもて面). A card with an empty name gets a fixed phrase in place of empty brackets.
TEST(WorkNotBackedUp, LinesNameTheBookAndEachSide) {
    // The first character of this name lies outside the basic plane and takes two wchar_t units on
    // Windows, so the line must carry the name over without splitting it.
    EXPECT_EQ(WorkNotBackedUpLine(true, false, L"𠮷田家の住所録.qnr"), L"住所録「𠮷田家の住所録.qnr」");
    EXPECT_EQ(WorkNotBackedUpLine(false, true, L"年賀状2027うら"), L"うら面「年賀状2027うら」");
    EXPECT_EQ(WorkNotBackedUpLine(false, false, L""), L"おもて面の名前のないはがき");
}

// A message holds eight lines: a long list keeps room for its last line.
TEST(WorkNotBackedUp, ListFitsTheMessage) {
    const std::vector<std::wstring> two{L"住所録「年賀状の宛先.qnr」", L"うら面「年賀状2027うら」"};
    // Entries are joined by line breaks with none after the last, and a list within the limit gets
    // no closing count.
    EXPECT_EQ(ListWorkNotBackedUp(two, 5), L"・住所録「年賀状の宛先.qnr」\n・うら面「年賀状2027うら」");
    std::vector<std::wstring> seven{L"住所録「町内会.qnr」"};
    for (int i = 1; i <= 6; ++i)
        seven.push_back(L"うら面「寒中見舞い" + std::to_wstring(i) + L"」");
    // The closing count uses up one of the five lines. Seven entries therefore show four, and the
    // last line stands for the other 7 - 4 = 3.
    EXPECT_EQ(ListWorkNotBackedUp(seven, 5),
              L"・住所録「町内会.qnr」\n・うら面「寒中見舞い1」\n・うら面「寒中見舞い2」\n・うら面「寒中見舞い3」\n・ほかに3件");
    // Exactly at the limit no line is given up for a count: all five entries must appear.
    seven.resize(5);
    const std::wstring five = ListWorkNotBackedUp(seven, 5);
    EXPECT_EQ(std::count(five.begin(), five.end(), L'・'), 5) << "five fit as they are";
    EXPECT_EQ(five.find(L"ほかに"), std::wstring::npos);
}

// The question of 自動バックアップ確認 and the failure of a book's backup are
// in the program's messages: a missing one is never shown, and the
// question's missing answer skipped every backup.
TEST(AutoBackupMessages, TheQuestionAndTheFailureAreShown) {
    // The observer is passed as a plain function, so it can capture nothing; what it saw and what
    // it should answer live in static storage. They sit inside functions because a local class may
    // not have static data members.
    struct Seen {
        // Collects the box's lines into one text, converted from code page 932 so that it can be
        // searched with wide literals. The button press is posted rather than sent, so the dialog
        // handles it from its message loop after this observer has returned.
        static void Answer(HWND dialog, const MessageBoxData& data) {
            std::wstring text;
            for (int i = 0; i < data.lineCount; ++i)
                text += Cp932ToWide(data.lines[i].GetString());
            texts().push_back(text);
            ::PostMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(answer()), 0);
        }
        static std::vector<std::wstring>& texts() {
            static std::vector<std::wstring> all;
            return all;
        }
        static int& answer() {
            static int a = 0;
            return a;
        }
    };
    // Message tables outlive a single test, so the test starts from none and loads just the one
    // named by the environment.
    FreeMessageTables();
    AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str());
    SetMessageBoxObserver(&Seen::Answer);
    CEngineBackupSource source;
    constexpr int kYesButton = 1008, kNoButton = 1009;
    // The answer has to be set before the call that opens the box, because the observer reads it
    // while that call is still running.
    Seen::answer() = kYesButton;
    EXPECT_TRUE(source.ConfirmBackup());
    Seen::answer() = kNoButton;
    EXPECT_FALSE(source.ConfirmBackup());
    Seen::answer() = IDOK;
    EXPECT_FALSE(source.WriteAddressBackup()) << "no book is open";
    // The observer and the tables are put back before the first ASSERT below, which would leave
    // the function on failure and let them leak into later tests.
    SetMessageBoxObserver(nullptr);
    FreeMessageTables();
    // Two questions and one failure message, in the order of the calls. The exact count also
    // guards the indexing of the first and third text below.
    ASSERT_EQ(Seen::texts().size(), 3u);
    EXPECT_NE(Seen::texts()[0].find(L"自動バックアップ"), std::wstring::npos);
    EXPECT_NE(Seen::texts()[2].find(L"自動バックアップを作成できませんでした"), std::wstring::npos);
}

// A source whose answers and tick count the test sets.
class FakeSource : public IAutoBackupSource {
public:
    // The defaults describe a book that changed, has no backup and has been quiet for 60 s, so a
    // test only sets what it wants to differ.
    bool backedUp = false;
    bool engineAllows = true;
    unsigned lapse = 60;
    // Stands in for the system's tick count in milliseconds. Tests move it by hand, so quiet time
    // passes without waiting.
    DWORD tick = 100000;
    int writes = 0;
    std::wstring statusWhileWriting;  // the status bar's message during the last write
    bool IsAddressBookBackedUp() override { return backedUp; }
    bool EngineAllowsAddressBackup() override { return engineAllows; }
    unsigned AddressLapseSeconds() override { return lapse; }
    std::vector<SheetBackupState> GetSheets() override { return sheets; }
    bool ConfirmBackup() override { return true; }
    bool WriteAddressBackup() override {
        ++writes;
        // The message has to be read here, while the backup is being written; by the time the call
        // returns to the test it has been taken down again.
        statusWhileWriting = HeldStatusMessage();
        return true;
    }
    bool WriteSheetBackup(std::size_t) override { return false; }
    bool changed = true;
    std::wstring bookName = L"年賀状の宛先.qnr";
    std::vector<SheetBackupState> sheets;
    std::vector<SheetBackupFile> sheetFiles;
    // Appending each call, an empty list included, lets a test check both how often the store was
    // written and what was written last.
    std::vector<std::vector<std::wstring>> kept;  // each KeepWorkNotBackedUp
    bool AddressBookChanged() override { return changed; }
    std::wstring AddressBookName() override { return bookName; }
    // Indexes must match those of sheets. A test that lists fewer files than lost sheets gets an
    // exception from at() rather than a wrong name.
    SheetBackupFile GetSheetFile(std::size_t index) override { return sheetFiles.at(index); }
    void KeepWorkNotBackedUp(const std::vector<std::wstring>& lines) override { kept.push_back(lines); }
    DWORD TickCount() override { return tick; }
    bool active = true;
    bool IsProgramActive() override { return active; }
};

TEST(AutoBackupIdle, SecondsSinceInputRoundedAndWrapSafe) {
    FakeSource source;
    CAutoBackupTimers timers;
    // No window and no settings are needed here, since the idle count only uses the source's tick
    // count.
    timers.Attach(nullptr, nullptr, &source);
    source.tick = 1000;
    timers.NoteUserInput();
    struct Case {
        DWORD tick;
        unsigned seconds;
    };
    // Rounded to the nearest second, counted from tick 1000: 449 ms is 0, 500 ms is already 1,
    // 2450 ms is 2 and 7000 ms is 7.
    for (const Case& c : {Case{1000, 0}, Case{1449, 0}, Case{1500, 1}, Case{3450, 2}, Case{8000, 7}}) {
        source.tick = c.tick;
        EXPECT_EQ(timers.GetIdleSeconds(), c.seconds) << c.tick;
    }
    // The tick count is now below the last input at 1000. A plain unsigned difference would come
    // out at more than four billion milliseconds and look like weeks of quiet, which would let a
    // backup start at once.
    source.tick = 500;  // the tick count wrapped
    EXPECT_EQ(timers.GetIdleSeconds(), 0u);
    // After the step back the count must grow again instead of staying at 0.
    source.tick = 2500;
    EXPECT_EQ(timers.GetIdleSeconds(), 2u) << "counts again from the wrap";
}

TEST(AutoBackupHold, NeverBelowZeroAndBlocksBackups) {
    CAutoBackupTimers timers;
    // A Release without a Hold must not be remembered. If it took the count to -1, the two holds
    // and one release below would end at 0 instead of 1, and an open hold would no longer block
    // backups.
    timers.Release();
    EXPECT_EQ(timers.GetHoldCount(), 0);
    timers.Hold();
    timers.Hold();
    timers.Release();
    EXPECT_EQ(timers.GetHoldCount(), 1);
}

TEST(AutoBackupHold, EachConditionBlocks) {
    FakeSource source;
    CAutoBackupTimers timers;
    timers.Attach(nullptr, nullptr, &source);
    // The starting point: with nothing held, no suspend bit, an active program and a willing
    // engine the answer is yes. Each condition below is set alone and undone before the next, so a
    // refusal can come only from the one named.
    EXPECT_TRUE(timers.CanAutoBackupNow(true));
    timers.Hold();
    EXPECT_FALSE(timers.CanAutoBackupNow(false)) << "held";
    timers.Release();
    timers.SetSuspendBits(0x1);
    EXPECT_FALSE(timers.CanAutoBackupNow(false)) << "suspended";
    timers.ClearSuspendBits(0x1);
    source.active = false;
    EXPECT_FALSE(timers.CanAutoBackupNow(false)) << "another program is active";
    source.active = true;
    source.engineAllows = false;
    EXPECT_FALSE(timers.CanAutoBackupNow(true)) << "the engine refuses";
    // The argument says whether the address book is to be written. With false the engine's refusal
    // must not matter, or cards could not be backed up either.
    EXPECT_TRUE(timers.CanAutoBackupNow(false)) << "the engine is asked only for the address book";
}

// Each idle turn looks; the settings store is written only when what a
// crash would lose changed, and names it as the user knows it.
TEST(WorkNotBackedUp, KeptOnlyWhenItChanges) {
    FakeSource source;
    CAutoBackupTimers timers;
    timers.Attach(nullptr, nullptr, &source);
    // The fields are backed up, seconds quiet, edited, and a value that tells the sheets apart.
    // The second sheet is flagged as backed up but still counts as lost, because card backup is
    // off by default.
    source.sheets = {{true, 0, false, 0x10}, {true, 0, true, 0x20}};
    // The third field selects the back side and the fourth is the name shown to the user; an empty
    // one yields the phrase for a nameless card.
    source.sheetFiles = {{L"", L"", false, L"年賀状2027"}, {L"", L"", true, L""}};
    using Lines = std::vector<std::wstring>;

    // Without settings the switches are the defaults: the book backed up,
    // cards not.
    timers.NoteWorkNotBackedUp();
    timers.NoteWorkNotBackedUp();
    ASSERT_EQ(source.kept.size(), 1u) << "unchanged, not written again";
    EXPECT_EQ(source.kept.back(), (Lines{L"住所録「年賀状の宛先.qnr」", L"うら面の名前のないはがき"}));

    // The book still counts as changed; only its backup is new, and that alone must take its line
    // off the list.
    source.backedUp = true;  // the book's backup was written
    timers.NoteWorkNotBackedUp();
    ASSERT_EQ(source.kept.size(), 2u);
    EXPECT_EQ(source.kept.back(), Lines{L"うら面の名前のないはがき"});

    // The other sheet edited in place of the first one at the same index.
    source.sheets = {{true, 0, true, 0x10}, {true, 0, false, 0x20}};
    // Still exactly one card is lost, so comparing counts would miss the change; the comparison
    // has to notice which card it is.
    timers.NoteWorkNotBackedUp();
    ASSERT_EQ(source.kept.size(), 3u);
    EXPECT_EQ(source.kept.back(), Lines{L"おもて面「年賀状2027」"});

    // When nothing is lost any more, the empty list has to be kept too, or the store would go on
    // naming a card that is no longer at risk.
    source.sheets = {{true, 0, false, 0x10}, {true, 0, false, 0x20}};
    timers.NoteWorkNotBackedUp();
    ASSERT_EQ(source.kept.size(), 4u);
    EXPECT_EQ(source.kept.back(), Lines{});
    timers.Detach();
}

// Whether the window has that timer armed (and disarms it).
bool Armed(HWND window, UINT_PTR id) { return ::KillTimer(window, id) != FALSE; }

using pctest::PumpFor;

// The order of the members matters: root comes first, so the settings open inside the test's own
// store and are destroyed before it. The timers are declared after the source and settings they
// are attached to, and so go first.
class AutoBackupWindow : public ::testing::Test {
protected:
    SettingsTestRoot root;
    CUserSettings settings;
    FakeSource source;
    CAutoBackupTimers timers;
    HWND window = nullptr;

    void SetUp() override {
        ASSERT_TRUE(settings.Open("PORTACD", "1.0"));
        // Created without WS_VISIBLE, so nothing appears on screen; the window only has to be a
        // real handle that can own timers.
        window = ::CreateWindowExW(0, L"STATIC", L"backup", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                   nullptr);
        ASSERT_NE(window, nullptr);
        timers.Attach(window, &settings, &source);
    }
    // The timers are killed and the object detached while the window still exists, so no timer can
    // reach an object about to be destroyed. GoogleTest calls this even if SetUp stopped early,
    // when window may still be null.
    void TearDown() override {
        timers.KillAutoBackupTimers();
        timers.Detach();
        ::DestroyWindow(window);
    }
};

TEST_F(AutoBackupWindow, RealTimers) {
    // Start arms only the check timer, whatever the switches say.
    settings.SetAdrAutoBackUp(0);
    timers.StartAutoBackupTimer();
    // Armed also kills the timer it finds, so each step below begins with the timers that were
    // asked about out of the way.
    EXPECT_TRUE(Armed(window, kAutoBackupCheckTimer));
    EXPECT_FALSE(Armed(window, kAutoBackupRunTimer));

    // Both switches off: the check leaves no timer armed.
    timers.StartAutoBackupTimer();
    // The procedure is called directly because the real period is minutes long: the default
    // interval of 3 gives 180000 ms.
    AutoBackupCheckTimerProc(window, WM_TIMER, kAutoBackupCheckTimer, 0);
    EXPECT_FALSE(Armed(window, kAutoBackupCheckTimer));
    EXPECT_FALSE(Armed(window, kAutoBackupRunTimer));

    // Quiet for 5 s with an unsaved address book: the check arms both
    // timers; the run timer writes the backup from the message loop.
    settings.SetAdrAutoBackUp(1);
    // An idle target of 1 s keeps the run delay at its 1000 ms floor, short enough to wait for in
    // real time.
    settings.SetBackupIdle(1);
    source.tick += 5000;
    AutoBackupCheckTimerProc(window, WM_TIMER, kAutoBackupCheckTimer, 0);
    // This question disarms the check timer. That is what makes the later test meaningful: if it
    // is armed after the pump, the run timer must have armed it.
    EXPECT_TRUE(Armed(window, kAutoBackupCheckTimer));
    // Long enough for the 1000 ms timer with a margin, and messages have to be pumped meanwhile
    // because WM_TIMER is delivered only through a message loop.
    PumpFor(1600);
    EXPECT_EQ(source.writes, 1);
    EXPECT_EQ(source.statusWhileWriting, L"自動バックアップ中です");
    EXPECT_EQ(HeldStatusMessage(), L"") << "the status bar's prompt comes back after the backup";
    EXPECT_FALSE(Armed(window, kAutoBackupRunTimer)) << "timer 91 is one-shot";
    EXPECT_TRUE(Armed(window, kAutoBackupCheckTimer)) << "the run timer arms the check again";

    // Held (a message box is open): only timer 91 is armed; when it fires it
    // writes nothing and arms the check again.
    source.tick += 5000;
    timers.Hold();
    // Being held, the check uses the full idle target, here 1 × 1000 ms, so the timer still fires
    // within the 1600 ms pumped below.
    AutoBackupCheckTimerProc(window, WM_TIMER, kAutoBackupCheckTimer, 0);
    EXPECT_FALSE(Armed(window, kAutoBackupCheckTimer));
    PumpFor(1600);
    // The count is still that of the first backup: the run timer fired but found the hold.
    EXPECT_EQ(source.writes, 1);
    EXPECT_FALSE(Armed(window, kAutoBackupRunTimer));
    EXPECT_TRUE(Armed(window, kAutoBackupCheckTimer));
}

TEST_F(AutoBackupWindow, OptionsTakeEffectAtOnce) {
    settings.SetAdrAutoBackUp(0);
    // Unlike StartAutoBackupTimer, which arms the check whatever the switches say, this call reads
    // them first.
    timers.RestartAutoBackupCheck();
    EXPECT_FALSE(Armed(window, kAutoBackupCheckTimer)) << "nothing to restart while both switches are off";
    settings.SetVozodoAutoBackUp(1);
    timers.RestartAutoBackupCheck();
    EXPECT_TRUE(Armed(window, kAutoBackupCheckTimer));
}

}  // namespace
