#pragma once
// CFwWinApp: the one application object. FwWinMain runs it: InitInstance,
// then Run (or ExitInstance at once when InitInstance fails).
#include <vector>
#include <windows.h>

#include "framework/FwState.h"
#include "framework/FwUiThread.h"
#include "framework/String.h"

class CFwCommandLineInfo;
class CFwDocTemplate;
class CFwDocument;
class CFwException;
class CFwRecentFileList;

class CFwWinApp : public CFwUiThread {
    FW_DECLARE_DYNAMIC(CFwWinApp)
public:
    // Becomes the module's application object.
    explicit CFwWinApp(const char* appName = nullptr);
    ~CFwWinApp() override;

    // Set by FwWinMain.
    HINSTANCE m_hInstance = nullptr;
    LPSTR m_lpCmdLine = nullptr;  // the framework's command-line pointer (not owned)
    int m_nCmdShow = SW_SHOWNORMAL;
    CString m_strAppName;         // from the module's file name unless set
    CString m_strHelpFilePath;

    CFwRecentFileList* m_pRecentFileList = nullptr;  // owned
    void (*m_pfnTerminate)() = nullptr;              // called by ExitInstance when set
    IUnknown* m_pMessageFilter = nullptr;            // the OLE message filter (set by OLE start-up)

    int ExitInstance() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnIdle(LONG count) override;

    // An exception thrown in a window procedure. Default: WM_CREATE -> -1
    // (creation fails), WM_PAINT -> the window is validated and 0, WM_COMMAND
    // -> reported, 1; others reported, 0.
    virtual LRESULT ProcessWndProcException(CFwException* e, const MSG* msg);
    static LRESULT DefaultWndProcException(CFwException* e, const MSG* msg, BOOL report);

    // Wait cursor: +1 shows it (counted), -1 takes one back (the previous
    // cursor returns at 0), 0 shows it again while the count is positive.
    virtual void DoWaitCursor(int code);
    int GetWaitCursorCount() const { return m_nWaitCursorCount; }

    // Modeless windows of the thread (counted): FALSE disables every visible
    // enabled top-level window except the main window and those answering
    // WM_DISABLEMODAL non-zero; the last TRUE enables them again.
    virtual void EnableModeless(BOOL enable);

    virtual void WinHelp(DWORD_PTR data, UINT cmd = HELP_CONTEXT);

    // Command line.
    void ParseCommandLine(CFwCommandLineInfo& info);
    virtual BOOL ProcessShellCommand(CFwCommandLineInfo& info);
    BOOL StartedEmbedded() const { return m_bRunEmbedded; }
    BOOL StartedForAutomation() const { return m_bRunAutomated; }

    // Documents (templates are kept, not owned).
    virtual CFwDocument* OpenDocumentFile(const char* path);
    virtual void OnFileNew();
    void AddDocTemplate(CFwDocTemplate* docTemplate);
    int GetTemplateCount() const { return static_cast<int>(m_templates.size()); }
    CFwDocTemplate* GetTemplateAt(int index) const;
    virtual void AddToRecentFileList(const char* path);
    void OnUpdateRecentFileMenu(CFwCmdUI* cmdUI);

    // Profile values under HKCU\<profile root>\<section>.
    void SetProfileRoot(const char* keyPath);
    const CString& GetProfileRoot() const { return m_strProfileRoot; }
    UINT GetProfileInt(const char* section, const char* entry, int defaultValue);
    BOOL WriteProfileInt(const char* section, const char* entry, int value);
    CString GetProfileString(const char* section, const char* entry, const char* defaultValue = nullptr);
    BOOL WriteProfileString(const char* section, const char* entry, const char* value);
    // *data is allocated with new[]; the caller deletes it.
    BOOL GetProfileBinary(const char* section, const char* entry, BYTE** data, UINT* bytes);
    BOOL WriteProfileBinary(const char* section, const char* entry, const BYTE* data, UINT bytes);
    // "Settings"/"PreviewPages"; with a count, a recent-file list of that size.
    void LoadStandardProfile(UINT recentCount = 4);
    void SaveStandardProfile();

    int m_nNumPreviewPages = 0;

    HCURSOR LoadCursor(UINT id) const;
    HCURSOR LoadStandardCursor(LPCSTR id) const;
    HICON LoadIcon(UINT id) const;

    // Empty steps callers run at fixed points of the start.
    virtual void OnMainFrameCreated() {}

protected:
    FW_DECLARE_MESSAGE_MAP()

private:
    friend int FwWinMain(HINSTANCE, HINSTANCE, LPSTR, int);
    friend class CFwCommandLineInfo;
    BOOL ProfileKey(const char* section, BOOL create, HKEY* key) const;

    CString m_strProfileRoot;
    std::vector<CFwDocTemplate*> m_templates;
    int m_nWaitCursorCount = 0;
    HCURSOR m_hcurWaitCursorRestore = nullptr;
    int m_nModelessDisabled = 0;
    std::vector<HWND> m_modelessDisabled;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
};

// The framework's WinMain: sets the instance, command line, show command and
// application name, installs the message-filter hook and runs the
// application. Returns the process exit code.
int FwWinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int cmdShow);

// Installs (and removes) the thread's message-filter hook that calls
// CFwUiThread::ProcessMessageFilter.
void FwInstallMessageFilterHook();
void FwRemoveMessageFilterHook();
