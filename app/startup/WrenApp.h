#pragma once
// CWrenApp: the application object: start-up in its fixed order, the
// single-instance guard, the program's switches, settings and exit work.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frame/FrameServices.h"
#include "app/startup/InitLock.h"
#include "app/startup/WrenCmdLineInfo.h"
#include "misc/win/ScopedHandle.h"
#include "uilib/base/QxWinApp.h"

class CMainFrame;
class CUserSettings;
class CCurrentSenderSource;
class CSettingsMigration;
class CContentLocator;
class CPartsLibraryManager;

constexpr char kPrevInstanceMutexName[] = "PTAPTA5_hPrevInstance";

class CWrenApp : public CQxWinApp, private IFrameServices {
public:
    CWrenApp();
    ~CWrenApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL ActivateMainWindow() override;
    // Refreshes the caption when the card's or the book's unsaved state changed.
    BOOL OnIdle(LONG count) override;
    void DoWaitCursor(int code) override;
    // F1 in an open menu does nothing; the library's help keys still work.
    BOOL ProcessMessageFilter(int code, MSG* msg) override;
    // The unsaved states the caption last showed.
    void UpdateModifiedFlags(bool cardEdited, bool bookChanged) override;

    CUserSettings& GetUserSettings() { return *m_pUserSettings; }
    // Null until the start has opened the settings.
    CUserSettings* UserSettingsOrNull() { return m_pUserSettings.get(); }
    // The one content locator; null before the settings are open.
    CContentLocator* GetContentLocator() { return m_pContentLocator.get(); }
    // Switches to the mode the switches or a content request asked for;
    // false ends the start.
    BOOL StartFirstScreen();
    // The book the last run opened or saved, under "住所録を読込中..."; after
    // a killed run whose work the user takes up again, that run's book.
    void OpenStartAddressBook();
    // Runs a command line handed over by a second start.
    BOOL RunCommandLine(const char* text);
    BOOL ProcessShellCommand(CWrenCmdLineInfo& info);
    // A file of the command line, opened like a dropped file.
    CFwDocument* OpenDocumentFile(const char* path) override;
    void ProcessPendingCommandLines() override;
    // Remembers a file in the recent list of the kind (1 the card list's
    // address books, else the address books') and in the shell's list.
    bool AddToRecentFiles(const char* path, int kind);
    // The single-instance mutex (made without an owner), null when none.
    HANDLE GetPrevInstanceMutex() const { return m_prevInstanceMutex.Get(); }

    // "qn:" and the application name in upper case.
    static CString GetMainWindowClassName();
    // The local year, plus one from September on.
    static int CardYearFor(const SYSTEMTIME& now);

    BOOL m_bEnji = FALSE;
    BOOL m_bStartFinished = FALSE;
    int m_nRequestedStartMode = 3;  // 3: none requested
    int m_nCardYear = 0;
    // The backup of the book a killed run left unsaved, to open at start.
    std::wstring m_unfinishedBook;
    bool m_resumeCards = false;

protected:
    // The main window: the main frame, from resource 108.
    virtual BOOL CreateMainWindow(unsigned exitAfterMs);
    // Both document templates go here once the framework has them.
    virtual BOOL RegisterDocTemplates();

private:
    // What the main frame asks of the application.
    bool StartFinished() const override { return m_bStartFinished != FALSE; }
    int TakeRequestedStartMode() override;
    void TakeInitLock() override { m_closeLock.emplace(); }
    void ReleaseInitLock() override { m_closeLock.reset(); }
    void ReleaseSingleInstance() override;

    // False when another instance is running (it was brought forward).
    bool GuardSingleInstance();
    void BringRunningInstanceForward();
    BOOL FailStart();
    // Work a killed run left behind: asked about, and either taken up (its
    // mode switched to) or deleted. True when it is taken up.
    bool TakeUpUnfinishedWork(CMainFrame& frame);
    // Names the work whose latest changes a killed run lost.
    static void SayWorkNotBackedUp(const std::vector<std::wstring>& lines);
    // The cards of that work, once its book is open: front, then back.
    void ResumeUnfinishedCards();

    ULONG_PTR m_gdiplusToken = 0;
    bool m_oleStarted = false;
    qn::misc::UniqueHandle m_prevInstanceMutex;
    ATOM m_atom = 0;
    std::unique_ptr<CUserSettings> m_pUserSettings;
    // The addressee side's sender: the current sender of these settings.
    std::unique_ptr<CCurrentSenderSource> m_pSenderSource;
    std::unique_ptr<CSettingsMigration> m_pMigration;
    std::unique_ptr<CPartsLibraryManager> m_pPartsLibraries;
    std::unique_ptr<CContentLocator> m_pContentLocator;
    // The start-up lock, held while the main frame closes.
    std::optional<CInitLock> m_closeLock;
    unsigned m_nModifiedFlags = 0;  // bit 0 the card edited, bit 1 the book changed
    // The command line with whole paths; the framework's pointer points here.
    std::string m_strFullCommandLine;
};

CWrenApp* GetWrenApp();
