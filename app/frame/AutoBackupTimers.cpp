/*
 * Runs automatic backups from two window timers that act as one-shots: one checks whether work is
 * pending, the other writes it. A timer procedure kills its timer, finds the CAutoBackupTimers of
 * the window in a registry, gathers the state from the source and hands it to a pure planning
 * function, whose plan says which timer is set next. Attach has to come before the timers are
 * started, since without a window none is set. Apart from the timers, NoteWorkNotBackedUp passes
 * on the names of work no backup holds, judged by the settings read last.
 */
#include "app/frame/AutoBackupTimers.h"

#include <algorithm>
#include <limits>

#include "addressbook/Adl.h"
#include "app/commands/FrameTitle.h"
#include "app/frame/FrameHold.h"
#include "app/frame/UnfinishedWork.h"
#include "services/commands/StatusMessages.h"
#include "services/panes/ScreenManager.h"
#include "services/settings/UserSettings.h"
#include "uilib/commands/QxCmdStatus.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/commands/W2CmdStatus.h"

namespace {

constexpr DWORD kConfirmBackupQuestion = 0x0F80117E;
constexpr DWORD kAddressBackupFailed = 0x01010869;

// Every frame with timers; timer procedures find theirs by window.
std::vector<CAutoBackupTimers*>& Registry() {
    // Built at first use, so the list exists before the first Attach whatever the order of static
    // initialisation.
    static std::vector<CAutoBackupTimers*> timers;
    return timers;
}

// Milliseconds of a count of seconds, kept within a timer's range: a long
// lapse must not wrap around to a short one.
std::uint64_t Millis(unsigned seconds) { return static_cast<std::uint64_t>(seconds) * 1000u; }
// 5,000,000 seconds are 5,000,000,000 ms, more than a UINT holds, so the result is 4,294,967,295.
UINT ClampMillis(std::uint64_t ms) {
    return static_cast<UINT>(std::min<std::uint64_t>(ms, std::numeric_limits<UINT>::max()));
}

}  // namespace

BackupSettings ReadBackupSettings(const CUserSettings& settings) {
    BackupSettings out;
    out.card = settings.GetVozodoAutoBackUp() != 0;
    out.address = settings.GetAdrAutoBackUp() != 0;
    out.any = out.card || out.address;
    out.interval = static_cast<unsigned>(settings.GetBackupInterval());
    out.idle = static_cast<unsigned>(settings.GetBackupIdle());
    out.confirm = settings.GetBackupConfirm() != 0;
    return out;
}

UINT AutoBackupCheckPeriod(unsigned intervalMinutes, unsigned idleSeconds) {
    // Interval 3 with idle 5 gives 180000 ms; interval 0 with idle 5 gives 5000, because the idle
    // time exceeds the 3000. The cast comes before the multiplication so that large intervals do
    // not overflow.
    std::uint64_t period = intervalMinutes == 0 ? 3000u : static_cast<std::uint64_t>(intervalMinutes) * 60000u;
    period = std::max(period, Millis(idleSeconds));
    return ClampMillis(period);
}

UINT AutoBackupRunDelay(unsigned quietTargetMs, unsigned quietSeconds) {
    const std::uint64_t quiet = Millis(quietSeconds);
    // With a target of 5000, 2 quiet seconds leave 3000 ms and 5 or more give 1000. Comparing
    // first keeps the unsigned subtraction from wrapping.
    return quietTargetMs > quiet ? static_cast<UINT>(quietTargetMs - quiet) : 1000u;
}

AutoBackupCheckPlan PlanAutoBackupCheck(const AutoBackupState& state) {
    AutoBackupCheckPlan plan;
    const BackupSettings& s = state.settings;
    // With both switches off neither timer is set again. The procedure has already killed the
    // check timer, so checking ends until it is started anew.
    if (!s.any)
        return plan;
    const UINT target = ClampMillis(Millis(s.idle));
    plan.armRun = true;
    plan.runDelay = target;
    if (!state.canBackUpNow)
        return plan;  // the run timer re-arms the check
    plan.armRun = false;
    if (s.address && !state.addressBackedUp) {
        plan.armRun = true;
        // An item has been quiet for the shorter of its own lapse and the user's idle time. With
        // target 5000, lapse 10 and idle 2, the delay is 3000.
        plan.runDelay = AutoBackupRunDelay(target, std::min(state.addressLapseSeconds, state.idleSeconds));
    }
    if (s.card) {
        // The last sheet that needs a backup decides; the run timer looks again.
        for (const SheetBackupState& sheet : state.sheets) {
            if (sheet.backedUp)
                continue;
            // A pending sheet also replaces the delay that the address book set above.
            plan.armRun = true;
            plan.runDelay = AutoBackupRunDelay(target, std::min(sheet.lapseSeconds, state.idleSeconds));
        }
    }
    // Set even when nothing is pending, so that later changes are still noticed.
    plan.restartCheck = true;
    return plan;
}

AutoBackupRunPlan PlanAutoBackupRun(const AutoBackupState& state) {
    AutoBackupRunPlan plan;
    const BackupSettings& s = state.settings;
    if (!s.any)
        return plan;
    // The answer when writing is blocked or nothing is pending: the check timer starts over and
    // the run timer stays off.
    plan.action = AutoBackupRunPlan::Restart;
    if (!state.canBackUpNow)
        return plan;
    bool pending = false;
    // Becomes the smallest quiet time of the pending items, so one item touched a moment ago holds
    // back all the others. The start value gives way to the first smaller time.
    unsigned least = std::numeric_limits<unsigned>::max();
    if (s.address && !state.addressBackedUp) {
        pending = true;
        plan.writeAddress = true;
        least = std::min(state.addressLapseSeconds, state.idleSeconds);
    }
    if (s.card) {
        for (std::size_t i = 0; i < state.sheets.size(); ++i) {
            if (state.sheets[i].backedUp)
                continue;
            pending = true;
            plan.writeSheets.push_back(i);
            least = std::min(least, std::min(state.sheets[i].lapseSeconds, state.idleSeconds));
        }
    }
    if (!pending) {
        plan.writeAddress = false;
        return plan;
    }
    // With idle 5, a least of 4 compares 5000 with 5000 and waits 1000 ms more, while a least of 5
    // compares with 6000 and writes. The test passes only when least is below s.idle, so the
    // subtraction below cannot wrap.
    if (Millis(s.idle) >= Millis(least) + 1000u) {
        // Not quiet long enough yet: wait for the rest.
        plan.action = AutoBackupRunPlan::Wait;
        plan.waitDelay = ClampMillis(Millis(s.idle - least));
        // The items were collected while looking for the least time; a Wait plan must not name
        // work to write.
        plan.writeAddress = false;
        plan.writeSheets.clear();
        return plan;
    }
    plan.action = AutoBackupRunPlan::Write;
    return plan;
}

WorkNotBackedUp FindWorkNotBackedUp(const BackupSettings& settings, bool bookChanged, bool bookBackedUp,
                                    const std::vector<SheetBackupState>& sheets) {
    WorkNotBackedUp work;
    work.book = bookChanged && (!settings.address || !bookBackedUp);
    for (std::size_t i = 0; i < sheets.size(); ++i)
        if (sheets[i].edited && (!settings.card || !sheets[i].backedUp))
            work.sheets.push_back(i);
    return work;
}

std::wstring WorkNotBackedUpLine(bool book, bool backSide, const std::wstring& name) {
    if (book)
        return L"住所録「" + name + L"」";
    const std::wstring side = backSide ? L"うら面" : L"おもて面";
    // A card without a name gets wording of its own instead of empty brackets.
    return side + (name.empty() ? std::wstring(L"の名前のないはがき") : L"「" + name + L"」");
}

std::wstring ListWorkNotBackedUp(const std::vector<std::wstring>& lines, std::size_t maxLines) {
    std::wstring list;
    // Ten lines with maxLines 4 show three lines and a fourth that counts the other 7. A maxLines
    // of 0 means no limit.
    const bool cut = lines.size() > maxLines && maxLines > 0;
    const std::size_t shown = cut ? maxLines - 1 : lines.size();
    for (std::size_t i = 0; i < shown; ++i)
        list += (list.empty() ? L"・" : L"\n・") + lines[i];
    if (cut)
        list += L"\n・ほかに" + std::to_wstring(lines.size() - shown) + L"件";
    return list;
}

// ---- the engines ----

bool IAutoBackupSource::IsProgramActive() {
    DWORD process = 0;
    HWND foreground = ::GetForegroundWindow();
    // The process is compared and not the window, so a dialog of the program counts as active too.
    // No foreground window at all counts as inactive.
    return foreground && ::GetWindowThreadProcessId(foreground, &process) && process == ::GetCurrentProcessId();
}

bool CEngineBackupSource::IsAddressBookBackedUp() {
    // Without an attached status or unsaved changes there is nothing to back up, and the engine is
    // not asked.
    if (!m_status || !m_status->IsAttached() || m_status->IsConditionSet(w2cond::kNoUnsavedChanges))
        return true;
    return ADL_GetBackedUp() != 0;
}

bool CEngineBackupSource::EngineAllowsAddressBackup() { return ADL_GetCanAutoBackUp() != 0; }

unsigned CEngineBackupSource::AddressLapseSeconds() {
    // A negative lapse would turn into a huge unsigned number and pass for a long quiet time, so
    // it becomes 0.
    return static_cast<unsigned>(std::max(0, ADL_GetLapseOfTimeAfterOperation()));
}

bool CEngineBackupSource::ConfirmBackup() {
    // Timer messages still arrive while a message box is open; the hold makes CanAutoBackupNow
    // refuse, so no second backup starts beneath the question.
    CFrameHold hold;
    return AskMessageCode(kConfirmBackupQuestion) == kAnswerYes;
}

bool CEngineBackupSource::WriteAddressBackup() {
    if (ADL_WriteJyusyoBackUp() == 0) {
        CSprString path;
        // The backup counts as written even without a store or a file name; it is then just not
        // listed as unfinished work.
        if (m_unfinished && ADL_GetBackUpFileName(path) == 0)
            CUnfinishedWork(*m_unfinished).Add(UnfinishedKind::AddressBook, std::wstring(path.View().begin(), path.View().end()));
        return true;
    }
    CFrameHold hold;
    ShowErrorCode(kAddressBackupFailed);
    return false;
}

namespace {
// Looked up again for each use because the pane need not exist; null when the manager, the pane or
// its backup interface is missing.
ICardSheetBackups* CardSheets() {
    CScreenManager* table = GetScreenManager();
    return table ? dynamic_cast<ICardSheetBackups*>(table->GetPane(CScreenManager::kCardPane)) : nullptr;
}
}  // namespace

std::vector<SheetBackupState> CEngineBackupSource::GetSheets() {
    ICardSheetBackups* sheets = CardSheets();
    return sheets ? sheets->GetSheetBackupStates() : std::vector<SheetBackupState>{};
}

bool CEngineBackupSource::WriteSheetBackup(std::size_t index) {
    ICardSheetBackups* sheets = CardSheets();
    if (!sheets || !sheets->WriteSheetBackup(index))
        return false;
    // Asked for after the write, so the entry names the files as they stand once the backup
    // exists.
    const SheetBackupFile file = sheets->GetSheetBackupFile(index);
    if (m_unfinished)
        CUnfinishedWork(*m_unfinished)
            .Add(file.backSide ? UnfinishedKind::BackCard : UnfinishedKind::FrontCard, file.backup, file.origin);
    return true;
}

bool CEngineBackupSource::AddressBookChanged() {
    return m_status && m_status->IsAttached() && !m_status->IsConditionSet(w2cond::kNoUnsavedChanges);
}

std::wstring CEngineBackupSource::AddressBookName() { return EngineAddressBookTitle(false); }

SheetBackupFile CEngineBackupSource::GetSheetFile(std::size_t index) {
    ICardSheetBackups* sheets = CardSheets();
    return sheets ? sheets->GetSheetBackupFile(index) : SheetBackupFile{};
}

void CEngineBackupSource::KeepWorkNotBackedUp(const std::vector<std::wstring>& lines) {
    if (m_unfinished)
        CUnfinishedWork(*m_unfinished).SetNotBackedUp(lines);
}

// ---- the timers ----

CAutoBackupTimers::~CAutoBackupTimers() { Detach(); }

void CAutoBackupTimers::Attach(HWND window, CUserSettings* settings, IAutoBackupSource* source) {
    // Detaching first keeps a single registry entry when the same object is attached again.
    Detach();
    m_hWnd = window;
    m_settings = settings;
    m_source = source;
    Registry().push_back(this);
    // Comes after m_source is set because the time is read from the source; idle time then counts
    // from the attachment.
    NoteUserInput();
}

void CAutoBackupTimers::Detach() {
    auto& all = Registry();
    // Timers still set on the window are left alone: the next tick kills its own timer and finds
    // no object here.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    m_hWnd = nullptr;
}

CAutoBackupTimers* CAutoBackupTimers::FromWindow(HWND window) {
    for (CAutoBackupTimers* timers : Registry()) {
        // A null window matches nothing, not even an object attached without a window.
        if (timers->m_hWnd == window && window)
            return timers;
    }
    return nullptr;
}

BackupSettings CAutoBackupTimers::Settings() const {
    // Without a settings object the defaults apply, and their any is false, so the planners arm
    // nothing.
    m_seen = m_settings ? ReadBackupSettings(*m_settings) : BackupSettings{};
    return m_seen;
}

void CAutoBackupTimers::NoteWorkNotBackedUp() {
    if (!m_source)
        return;
    const std::vector<SheetBackupState> sheets = m_source->GetSheets();
    const bool bookChanged = m_source->AddressBookChanged();
    // The engine is asked about a backup only for a changed book; an unchanged one passes as
    // backed up.
    const WorkNotBackedUp work =
        FindWorkNotBackedUp(m_seen, bookChanged, !bookChanged || m_source->IsAddressBookBackedUp(), sheets);
    // Sheets are compared by id because an index can mean a different sheet once the set of sheets
    // changes.
    std::vector<std::uintptr_t> ids;
    for (std::size_t i : work.sheets)
        ids.push_back(sheets[i].id);
    // m_workKept is false until the first pass, so the first result is passed on even when it
    // names no work.
    if (m_workKept && work.book == m_bookNotBackedUp && ids == m_sheetsNotBackedUp)
        return;
    m_workKept = true;
    m_bookNotBackedUp = work.book;
    m_sheetsNotBackedUp = ids;
    std::vector<std::wstring> lines;
    if (work.book)
        lines.push_back(WorkNotBackedUpLine(true, false, m_source->AddressBookName()));
    for (std::size_t i : work.sheets) {
        const SheetBackupFile file = m_source->GetSheetFile(i);
        lines.push_back(WorkNotBackedUpLine(false, file.backSide, file.name));
    }
    m_source->KeepWorkNotBackedUp(lines);
}

void CAutoBackupTimers::StartAutoBackupTimer() {
    if (!m_hWnd)
        return;
    // The switches are not tested here, unlike in a restart: the first tick reads the settings
    // again and ends the checks if both are off.
    const BackupSettings s = Settings();
    if (UINT period = AutoBackupCheckPeriod(s.interval, s.idle))
        ::SetTimer(m_hWnd, kAutoBackupCheckTimer, period, AutoBackupCheckTimerProc);
}

void CAutoBackupTimers::KillAutoBackupTimers() {
    if (!m_hWnd)
        return;
    ::KillTimer(m_hWnd, kAutoBackupCheckTimer);
    ::KillTimer(m_hWnd, kAutoBackupRunTimer);
}

void CAutoBackupTimers::RestartAutoBackupCheck() { RestartAutoBackupCheckTimer(Settings()); }

void CAutoBackupTimers::RestartAutoBackupCheckTimer(const BackupSettings& s) {
    // With both switches off a running check timer is not killed; it ends at its next tick, when
    // the plan arms nothing.
    if (!m_hWnd || !s.any)
        return;
    ::KillTimer(m_hWnd, kAutoBackupCheckTimer);
    if (UINT period = AutoBackupCheckPeriod(s.interval, s.idle))
        ::SetTimer(m_hWnd, kAutoBackupCheckTimer, period, AutoBackupCheckTimerProc);
}

void CAutoBackupTimers::NoteUserInput() {
    m_lastInput = (m_source ? m_source->TickCount() : ::GetTickCount()) / 100;
}

unsigned CAutoBackupTimers::GetIdleSeconds() {
    const DWORD now = (m_source ? m_source->TickCount() : ::GetTickCount()) / 100;
    if (now < m_lastInput) {
        m_lastInput = now;  // the tick count wrapped: start again from 0
        return 0;
    }
    // Rounds tenths to the nearest second: 14 tenths give 1, 15 give 2.
    return (now - m_lastInput + 5) / 10;
}

bool CAutoBackupTimers::IsUserInput(UINT message) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

bool CAutoBackupTimers::CanAutoBackupNow(bool addressBackup) {
    // A mouse capture means that an operation such as a drag may be under way, which a backup must
    // not interrupt.
    if (m_hold > 0 || m_suspend != 0 || ::GetCapture() != nullptr || (m_hWnd && ::IsIconic(m_hWnd)))
        return false;
    if (!m_source || !m_source->IsProgramActive())
        return false;
    // There is one answer for both kinds of work: while address backup is on, the engine's refusal
    // holds back the card sheets too.
    return !addressBackup || m_source->EngineAllowsAddressBackup();
}

AutoBackupState CAutoBackupTimers::GatherState(const BackupSettings& settings) {
    AutoBackupState state;
    state.settings = settings;
    if (!settings.any || !m_source)
        return state;
    state.canBackUpNow = CanAutoBackupNow(settings.address);
    // The remaining fields keep their defaults; the planners test canBackUpNow before they read
    // them.
    if (!state.canBackUpNow)
        return state;
    state.idleSeconds = GetIdleSeconds();
    if (settings.address) {
        state.addressBackedUp = m_source->IsAddressBookBackedUp();
        if (!state.addressBackedUp)
            state.addressLapseSeconds = m_source->AddressLapseSeconds();
    }
    if (settings.card)
        state.sheets = m_source->GetSheets();
    return state;
}

void CAutoBackupTimers::OnCheckTimer() {
    const AutoBackupCheckPlan plan = PlanAutoBackupCheck(GatherState(Settings()));
    // Setting a timer with the same window and id replaces the running one, so a new check resets
    // the delay and adds no second timer.
    if (plan.armRun)
        ::SetTimer(m_hWnd, kAutoBackupRunTimer, plan.runDelay, AutoBackupRunTimerProc);
    if (plan.restartCheck)
        RestartAutoBackupCheckTimer(Settings());
}

int CAutoBackupTimers::OnRunTimer() {
    const BackupSettings settings = Settings();
    const AutoBackupRunPlan plan = PlanAutoBackupRun(GatherState(settings));
    int written = 0;
    switch (plan.action) {
    case AutoBackupRunPlan::Stop:
        return 0;
    case AutoBackupRunPlan::Wait:
        ::SetTimer(m_hWnd, kAutoBackupRunTimer, plan.waitDelay, AutoBackupRunTimerProc);
        return 0;
    case AutoBackupRunPlan::Write:
        // A Write plan needs canBackUpNow, which needs a source, so m_source is not null here. A
        // declined question writes nothing and comes back at the earliest after another check
        // period.
        if (settings.confirm && !m_source->ConfirmBackup())
            break;
        written = WritePlanned(plan);
        break;
    case AutoBackupRunPlan::Restart:
        break;
    }
    RestartAutoBackupCheckTimer(settings);
    return written;
}

int CAutoBackupTimers::WritePlanned(const AutoBackupRunPlan& plan) {
    CStatusMessageScope busy;
    int written = 0;
    if (plan.writeAddress) {
        if (m_source->WriteAddressBackup())
            ++written;
        // The backup counts as input, failed or not, so the quiet time starts over before the next
        // attempt.
        NoteUserInput();
    }
    for (std::size_t sheet : plan.writeSheets) {
        // The first failure ends the run; the sheets after it stay pending for a later check.
        if (!m_source->WriteSheetBackup(sheet))
            break;
        ++written;
        NoteUserInput();
    }
    return written;
}

namespace {

// A timer procedure kills its own timer first; nothing may leave it by an exception.
void RunTimerWork(HWND window, UINT_PTR id, void (*work)(CAutoBackupTimers&)) {
    ::KillTimer(window, id);
    try {
        // KillTimer does not remove a WM_TIMER already in the queue, so a tick can arrive after
        // Detach; the lookup then gives null and nothing runs.
        if (CAutoBackupTimers* timers = CAutoBackupTimers::FromWindow(window))
            work(*timers);
    } catch (...) {
        // nothing is written; the check comes again with the next start of timer 90
    }
}

}  // namespace

void CALLBACK AutoBackupCheckTimerProc(HWND window, UINT, UINT_PTR id, DWORD) {
    RunTimerWork(window, id, [](CAutoBackupTimers& timers) { timers.OnCheckTimer(); });
}

void CALLBACK AutoBackupRunTimerProc(HWND window, UINT, UINT_PTR id, DWORD) {
    // The number of backups written is dropped here, as a timer procedure has no caller to report
    // it to.
    RunTimerWork(window, id, [](CAutoBackupTimers& timers) { timers.OnRunTimer(); });
}
