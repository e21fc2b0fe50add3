#pragma once
// CAutoBackupTimers: the main frame's automatic backup of the address book
// and the card sheets. Timer 90 checks at the configured interval and arms
// timer 91, which writes once the user has been quiet long enough. The
// decisions are pure functions so that their cases can be tested as tables.
#include <windows.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "services/panes/CardSheetBackupSource.h"

class CUserSettings;
class CQxCmdStatus;
class CProfileStore;

constexpr UINT_PTR kAutoBackupCheckTimer = 90;
constexpr UINT_PTR kAutoBackupRunTimer = 91;

// "USER\System\Backup" as the timers use it.
struct BackupSettings {
    bool any = false;      // either switch below
    bool card = false;     // "VozodoAutoBackUp"
    bool address = true;   // "AdrAutoBackUp"
    unsigned interval = 3; // minutes
    unsigned idle = 5;     // seconds
    bool confirm = false;
};
BackupSettings ReadBackupSettings(const CUserSettings& settings);

// Period of timer 90: interval minutes (3 s for 0), or idle seconds when longer.
UINT AutoBackupCheckPeriod(unsigned intervalMinutes, unsigned idleSeconds);
// Delay of timer 91 for one item quiet for quietSeconds: what is left of the
// quiet target, at least 1000 ms.
UINT AutoBackupRunDelay(unsigned quietTargetMs, unsigned quietSeconds);

// What the engines report about the open work.
struct AutoBackupState {
    BackupSettings settings;
    bool canBackUpNow = false;
    bool addressBackedUp = true;
    unsigned addressLapseSeconds = 0;  // since the last address-book operation
    std::vector<SheetBackupState> sheets;
    unsigned idleSeconds = 0;          // since the last user input
};

// The check procedure's decision.
struct AutoBackupCheckPlan {
    bool armRun = false;       // timer 91 with runDelay
    UINT runDelay = 0;
    bool restartCheck = false; // timer 90 again with its period
};
AutoBackupCheckPlan PlanAutoBackupCheck(const AutoBackupState& state);

// The run procedure's decision.
struct AutoBackupRunPlan {
    enum Action { Stop, Restart, Wait, Write } action = Stop;
    UINT waitDelay = 0;                 // Wait: timer 91 again
    bool writeAddress = false;          // Write: what needs a backup
    std::vector<std::size_t> writeSheets;
};
AutoBackupRunPlan PlanAutoBackupRun(const AutoBackupState& state);

// The work whose latest changes no backup holds: what a crash now would
// lose. A book or card whose automatic backup is off counts with any change
// its file does not hold.
struct WorkNotBackedUp {
    bool book = false;
    std::vector<std::size_t> sheets;  // indices into the sheets given
};
WorkNotBackedUp FindWorkNotBackedUp(const BackupSettings& settings, bool bookChanged, bool bookBackedUp,
                                    const std::vector<SheetBackupState>& sheets);
// The line that names a piece of that work to the user.
std::wstring WorkNotBackedUpLine(bool book, bool backSide, const std::wstring& name);
// Those lines as a message lists them, "・" before each, in at most
// maxLines lines: the last says how many more there are.
std::wstring ListWorkNotBackedUp(const std::vector<std::wstring>& lines, std::size_t maxLines);

// The engines and questions behind the timers; tests put their own in.
class IAutoBackupSource {
public:
    virtual ~IAutoBackupSource() = default;
    // Nonzero when the address book needs no backup.
    virtual bool IsAddressBookBackedUp() = 0;
    virtual bool EngineAllowsAddressBackup() = 0;
    virtual unsigned AddressLapseSeconds() = 0;
    virtual std::vector<SheetBackupState> GetSheets() = 0;
    // False when the user declined the backup.
    virtual bool ConfirmBackup() = 0;
    // False when the write failed (the failure has been shown).
    virtual bool WriteAddressBackup() = 0;
    virtual bool WriteSheetBackup(std::size_t index) = 0;
    // The book has changes its file does not hold.
    virtual bool AddressBookChanged() = 0;
    // The names of the book and of one sheet, as the user knows them.
    virtual std::wstring AddressBookName() = 0;
    virtual SheetBackupFile GetSheetFile(std::size_t index) = 0;
    // Keeps the lines naming the work no backup holds, for a start after a crash.
    virtual void KeepWorkNotBackedUp(const std::vector<std::wstring>& lines) = 0;
    virtual DWORD TickCount() { return ::GetTickCount(); }
    // True when a window of this program is in the foreground.
    virtual bool IsProgramActive();
};

// The address-book engine with the frame's command status (null: none), and
// the card sheets of the card window's pane when it exists.
class CEngineBackupSource : public IAutoBackupSource {
public:
    explicit CEngineBackupSource(const CQxCmdStatus* status = nullptr) : m_status(status) {}
    void SetCmdStatus(const CQxCmdStatus* status) { m_status = status; }
    // Where each backup written is listed as unfinished work.
    void SetUnfinishedWorkStore(CProfileStore* store) { m_unfinished = store; }
    bool IsAddressBookBackedUp() override;
    bool EngineAllowsAddressBackup() override;
    unsigned AddressLapseSeconds() override;
    std::vector<SheetBackupState> GetSheets() override;
    bool ConfirmBackup() override;
    bool WriteAddressBackup() override;
    bool WriteSheetBackup(std::size_t index) override;
    bool AddressBookChanged() override;
    std::wstring AddressBookName() override;
    SheetBackupFile GetSheetFile(std::size_t index) override;
    void KeepWorkNotBackedUp(const std::vector<std::wstring>& lines) override;

private:
    const CQxCmdStatus* m_status;
    CProfileStore* m_unfinished = nullptr;
};

class CAutoBackupTimers {
public:
    CAutoBackupTimers() = default;
    ~CAutoBackupTimers();
    CAutoBackupTimers(const CAutoBackupTimers&) = delete;
    CAutoBackupTimers& operator=(const CAutoBackupTimers&) = delete;

    // The window that carries timers 90 and 91, the settings and the source.
    void Attach(HWND window, CUserSettings* settings, IAutoBackupSource* source);
    void Detach();
    HWND GetWindow() const { return m_hWnd; }

    // Once after the main frame is shown; timer 90 always starts.
    void StartAutoBackupTimer();
    void KillAutoBackupTimers();
    // New settings take effect at once (the options dialog).
    void RestartAutoBackupCheck();

    // Input time, in tenths of a second of the tick count.
    void NoteUserInput();
    unsigned GetIdleSeconds();
    // True for the key and left-button presses that count as user input.
    static bool IsUserInput(UINT message);

    bool CanAutoBackupNow(bool addressBackup);
    // The hold counter (CFrameHold), never below 0.
    void Hold() { ++m_hold; }
    void Release() {
        if (m_hold > 0)
            --m_hold;
    }
    int GetHoldCount() const { return m_hold; }
    // Any set suspension bit blocks a backup.
    void SetSuspendBits(unsigned bits) { m_suspend |= bits; }
    void ClearSuspendBits(unsigned bits) { m_suspend &= ~bits; }

    // Keeps which work has changes no backup holds, for a start after a
    // crash to name; called when the program is idle, it writes only when
    // that changed.
    void NoteWorkNotBackedUp();

    // The two timer procedures' work.
    void OnCheckTimer();
    // The number of backups written.
    int OnRunTimer();

    // The timers of that window, or null.
    static CAutoBackupTimers* FromWindow(HWND window);

private:
    BackupSettings Settings() const;
    AutoBackupState GatherState(const BackupSettings& settings);
    void RestartAutoBackupCheckTimer(const BackupSettings& settings);
    // The backups of the plan, under "自動バックアップ中です"; the number written.
    int WritePlanned(const AutoBackupRunPlan& plan);

    HWND m_hWnd = nullptr;
    CUserSettings* m_settings = nullptr;
    // The switches as the timers read them last: NoteWorkNotBackedUp runs at
    // every idle turn and does not read the registry.
    mutable BackupSettings m_seen;
    // What was kept last: the book and the sheets (by id) not backed up.
    bool m_workKept = false;
    bool m_bookNotBackedUp = false;
    std::vector<std::uintptr_t> m_sheetsNotBackedUp;
    IAutoBackupSource* m_source = nullptr;
    DWORD m_lastInput = 0;  // tenths of a second
    int m_hold = 0;
    unsigned m_suspend = 0;
};

void CALLBACK AutoBackupCheckTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
void CALLBACK AutoBackupRunTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
