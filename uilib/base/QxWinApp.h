#pragma once
// CQxWinApp: the library's application base: settings object, resource-module
// chain, start flags, close blockers and the receiving side of the
// single-instance hand-over.
#include <windows.h>

#include <memory>
#include <vector>

#include "misc/win/ScopedHandle.h"
#include "framework/FwWinApp.h"
#include "uilib/base/QxCommandLineInfo.h"

class CQxAppSettings;
class CQxResourceModuleList;

enum : DWORD {
    kQxAppEmbedded = 0x01,
    kQxAppAutomation = 0x02,
    kQxAppResident = 0x04,
    kQxAppRefuseCommandLine = 0x08,
    kQxAppCmdLeft = 0x10,
    kQxAppCmdTop = 0x20,
    kQxAppCmdWidth = 0x40,
    kQxAppCmdHeight = 0x80,
};

// The longest command line taken over (a global atom holds at most 255).
constexpr unsigned kMaxHandOverLength = 255;

class CQxWinApp : public CFwWinApp {
    FW_DECLARE_DYNAMIC(CQxWinApp)
public:
    explicit CQxWinApp(const char* appName = nullptr);
    ~CQxWinApp() override;

    // The running application when it is a library application, else null.
    static CQxWinApp* GetQxApp();

    BOOL InitInstance() override;
    int ExitInstance() override;
    LRESULT ProcessWndProcException(CFwException* e, const MSG* msg) override;
    BOOL ProcessMessageFilter(int code, MSG* msg) override;

    virtual BOOL CreateSettings();
    // Answers "WM_QUERYMULTIEXEC": 1 unless hand-over is refused or the
    // sender (its process id) is not this program running as this user. An
    // accepted query allows one following hand-over.
    virtual BOOL CanAcceptCommandLine(DWORD senderProcessId);
    // "WM_MULTIEXEC": takes the atom's text, at most length bytes (capped at
    // the atom's own size), as the new command line.
    virtual BOOL ReceiveCommandLine(ATOM atom, UINT_PTR length);
    virtual BOOL CanCloseMainFrame();
    virtual BOOL ActivateMainWindow();
    // "WM_CSTMRESDLL": code 1 unloads the module named by the atom.
    virtual BOOL OnResourceModuleChanged(WPARAM code, ATOM atom);
    virtual void OnRecentFileRemoved(int) {}
    virtual void LoadProductName(char* buffer, unsigned size);
    virtual void LoadProductVersion(char* buffer, unsigned size);
    // The sending side: FALSE when a running copy took the command line.
    virtual BOOL NotifyOtherInstances();

    void SetAcceptCommandLine(BOOL accept);
    // The product detail cut at its first blank, copied only when shorter
    // than size.
    void GetProductDetail(char* buffer, unsigned size);
    void SaveProfileSettings();

    // Blockers: objects whose first 32-bit word is a flag; while any is
    // listed the main frame does not close.
    void AddBlocker(void* blocker) { m_blockers.push_back(blocker); }
    void RemoveBlocker(void* blocker);

    CQxResourceModuleList* GetResourceModules() const { return m_pResourceModules; }
    // Made by the start step; tests make it themselves.
    CQxResourceModuleList* CreateResourceModules();
    CQxAppSettings* GetSettings() const { return m_pSettings; }
    DWORD GetFlags() const { return m_dwFlags; }
    void SetFlags(DWORD flags) { m_dwFlags = flags; }
    const char* GetCommandLineCopy() const { return m_pszCommandLine; }

    CQxCommandLineInfo m_cmdInfo;
    CString m_strProgramFolder;

protected:
    CQxResourceModuleList* m_pResourceModules = nullptr;
    DWORD m_dwFlags = 0;
    char* m_pszCommandLine = nullptr;
    CQxAppSettings* m_pSettings = nullptr;
    std::vector<void*> m_blockers;
    qn::misc::UniqueHandle m_startEvent;
    DWORD m_dwAcceptedQueryTick = 0;
    BOOL m_bQueryAccepted = FALSE;
};

BOOL IsEndKeyDown(const MSG* msg);
BOOL IsShiftF1KeyDown(const MSG* msg);
// F1 pressed (not repeated) with none of Shift, Ctrl and Alt held.
BOOL IsPlainF1KeyDown(const MSG* msg);
// Releases the library's process-wide state once the start step marked the
// library started; always 1.
int ShutdownLibrary();
void SetLibraryStarted(BOOL started);
// The process-wide cached product detail (null until first asked).
const char* GetCachedProductDetail();
