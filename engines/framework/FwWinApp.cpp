/*
 * Holds the application object and the start-up path around it. FwWinMain fills in the instance,
 * command line and name, makes the object the thread's current one, installs the message-filter
 * hook and then calls InitInstance and Run, removing the hook again at the end. The profile
 * methods go through ProfileKey, which opens or creates a registry key below the profile root; the
 * recent-file list and preview setting are loaded and saved on top of them. The wait cursor and
 * the disabling of modeless windows are both counted, so nested uses must be paired.
 */
#include "framework/FwWinApp.h"

#include <memory>

#include "framework/FwCommandLineInfo.h"
#include "framework/FwException.h"
#include "framework/FwOle.h"
#include "framework/FwRecentFileList.h"
#include "framework/FwState.h"
#include "framework/FwWnd.h"

FW_IMPLEMENT_DYNAMIC(CFwWinApp, CFwUiThread)

FW_BEGIN_MESSAGE_MAP(CFwWinApp, CFwUiThread)
FW_END_MESSAGE_MAP()

namespace {

const char kDefaultProfileRoot[] = "Software\\Corvanta\\PORTACD\\1.0";

struct ThreadWindows {
    HWND main;
    std::vector<HWND> found;
};

// Only gathers handles; EnableModeless sends messages and disables windows after the enumeration
// has finished. Windows that are hidden or already disabled are left out, so they are not enabled
// by mistake later. TRUE keeps the enumeration going.
BOOL CALLBACK CollectModelessWindow(HWND hwnd, LPARAM param) {
    auto* windows = reinterpret_cast<ThreadWindows*>(param);
    if (hwnd != windows->main && ::IsWindowVisible(hwnd) && ::IsWindowEnabled(hwnd)) {
        windows->found.push_back(hwnd);
    }
    return TRUE;
}

LRESULT CALLBACK FwMsgFilterHook(int code, WPARAM wParam, LPARAM lParam) {
    FwThreadState* ts = FwGetThreadState();
    // Windows requires a hook to pass on negative codes without processing them. Returning 1 tells
    // the modal loop that the message has been dealt with, so neither it nor the next hook sees
    // it.
    if (code >= 0) {
        CFwUiThread* thread = ts->m_pCurrentThread;
        if (thread && thread->ProcessMessageFilter(code, reinterpret_cast<MSG*>(lParam))) {
            return 1;
        }
    }
    return ::CallNextHookEx(ts->m_hHookOldMsgFilter, code, wParam, lParam);
}

}  // namespace

// ---------------------------------------------------------------------------

CFwWinApp::CFwWinApp(const char* appName) : m_strAppName(appName), m_strProfileRoot(kDefaultProfileRoot) {
    FwModuleState* state = FwAppModuleState();
    state->m_pCurrentWinApp = this;
    // An empty name is not published here; FwWinMain derives one from the module's file name and
    // publishes that.
    if (!m_strAppName.IsEmpty()) {
        state->m_lpszCurrentAppName = m_strAppName;
    }
}

CFwWinApp::~CFwWinApp() {
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    FwModuleState* state = FwAppModuleState();
    // Clears the module state only if it still refers to this object, so a later application
    // object keeps its registration.
    if (state->m_pCurrentWinApp == this) {
        state->m_pCurrentWinApp = nullptr;
        state->m_lpszCurrentAppName = nullptr;
    }
}

int CFwWinApp::ExitInstance() {
    // The profile is written before the terminate callback and OLE shutdown run. A DLL or an
    // embedded run leaves the stored settings alone.
    if (!FwRunsInDll() && !m_bRunEmbedded) {
        SaveStandardProfile();
    }
    if (m_pfnTerminate) {
        m_pfnTerminate();
    }
    FwStopOle();  // nothing when OLE never started
    return CFwUiThread::ExitInstance();
}

BOOL CFwWinApp::PreTranslateMessage(MSG* msg) {
    return CFwUiThread::PreTranslateMessage(msg);
}

BOOL CFwWinApp::OnIdle(LONG count) {
    return CFwUiThread::OnIdle(count);
}

LRESULT CFwWinApp::DefaultWndProcException(CFwException* e, const MSG* msg, BOOL report) {
    switch (msg->message) {
    case WM_CREATE:
        return -1;
    // Without validation the update region would stay invalid and Windows would send WM_PAINT
    // again at once, repeating the same exception.
    case WM_PAINT:
        ::ValidateRect(msg->hwnd, nullptr);
        return 0;
    default:
        if (report && e) {
            e->ReportError(MB_ICONEXCLAMATION | MB_OK);
        }
        return msg->message == WM_COMMAND ? 1 : 0;
    }
}

LRESULT CFwWinApp::ProcessWndProcException(CFwException* e, const MSG* msg) {
    return DefaultWndProcException(e, msg, TRUE);
}

void CFwWinApp::DoWaitCursor(int code) {
    // The cursor to restore is saved only on the step up from zero. With +1 the count becomes 1,
    // equal to code, and the previous cursor is kept; a nested +1 gives 2, which differs from
    // code, so the wait cursor does not overwrite the saved one.
    m_nWaitCursorCount += code;
    if (m_nWaitCursorCount > 0) {
        HCURSOR previous = ::SetCursor(::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
        if (code > 0 && m_nWaitCursorCount == code) {
            m_hcurWaitCursorRestore = previous;
        }
    } else {
        // Also brings a negative count back to 0, so an unmatched -1 does not cancel the next +1.
        m_nWaitCursorCount = 0;
        ::SetCursor(m_hcurWaitCursorRestore);
    }
}

void CFwWinApp::EnableModeless(BOOL enable) {
    if (!enable) {
        // Only the first of several nested calls disables windows; the later ones just raise the
        // count.
        if (m_nModelessDisabled++ > 0) {
            return;
        }
        ThreadWindows windows{m_pMainWnd ? FwHwndOf(m_pMainWnd) : nullptr, {}};
        ::EnumThreadWindows(::GetCurrentThreadId(), &CollectModelessWindow, reinterpret_cast<LPARAM>(&windows));
        for (HWND hwnd : windows.found) {
            // Only windows disabled here are remembered, so a window that answered non-zero is
            // also left out when the others are enabled again.
            if (::SendMessageW(hwnd, WM_DISABLEMODAL, 0, 0) == 0) {
                ::EnableWindow(hwnd, FALSE);
                m_modelessDisabled.push_back(hwnd);
            }
        }
        return;
    }
    // The test for 0 keeps an extra TRUE from driving the count negative. Windows come back when
    // the count falls from 1 to 0.
    if (m_nModelessDisabled == 0 || --m_nModelessDisabled > 0) {
        return;
    }
    for (HWND hwnd : m_modelessDisabled) {
        // A window may have been destroyed while it was disabled, so its handle is checked first.
        if (::IsWindow(hwnd)) {
            ::EnableWindow(hwnd, TRUE);
        }
    }
    m_modelessDisabled.clear();
}

void CFwWinApp::WinHelp(DWORD_PTR, UINT) {
    // Help goes through the library's HTML Help; the framework itself shows none.
}

// ---------------------------------------------------------------------------
// Command line

void CFwWinApp::ParseCommandLine(CFwCommandLineInfo& info) {
    struct Param {
        CString text;
        BOOL quoted;
    };
    // Parameters are collected before any is passed on, because ParseParam must be told which one
    // is last. The line /p "a b.txt" gives the switch p and then the plain parameter a b.txt,
    // marked as last.
    std::vector<Param> params;
    const char* p = m_lpCmdLine ? m_lpCmdLine : "";
    while (*p) {
        while (*p == ' ' || *p == '\t') {
            ++p;
        }
        if (!*p) {
            break;
        }
        // Records whether the parameter begins with a quote. A quoted "-x" is therefore passed on
        // as plain text with its dash, not as a switch.
        Param param{CString(), *p == '"'};
        BOOL inQuotes = FALSE;
        // Quotes are dropped and only toggle whether blanks end the parameter, so a"b c"d becomes
        // ab cd. A missing closing quote makes the parameter run to the end of the line.
        while (*p && (inQuotes || (*p != ' ' && *p != '\t'))) {
            if (*p == '"') {
                inQuotes = !inQuotes;
                ++p;
            } else if (FwIsLeadByte(*p) && p[1]) {
                // Both bytes of a double-byte character are copied together, so the second is not
                // examined as a character of its own.
                param.text += p[0];
                param.text += p[1];
                p += 2;
            } else {
                param.text += *p++;
            }
        }
        params.push_back(param);
    }
    for (size_t i = 0; i < params.size(); ++i) {
        const CString& text = params[i].text;
        // The quoted test must come first: an empty text can arise only from a parameter that
        // starts with a quote, so text[0] is read only when there is a character.
        const BOOL isSwitch = !params[i].quoted && (text[0] == '/' || text[0] == '-');
        const BOOL isLast = i + 1 == params.size();
        info.ParseParam(isSwitch ? text.GetString() + 1 : text.GetString(), isSwitch, isLast);
    }
    m_bRunEmbedded = info.m_bRunEmbedded;
    m_bRunAutomated = info.m_bRunAutomated;
}

BOOL CFwWinApp::ProcessShellCommand(CFwCommandLineInfo& info) {
    switch (info.m_nShellCommand) {
    case CFwCommandLineInfo::FileNew:
        // The command route gets the first chance, so a handler for ID_FILE_NEW replaces the
        // virtual OnFileNew.
        if (!OnCmdMsg(ID_FILE_NEW, FW_CN_COMMAND, nullptr, nullptr)) {
            OnFileNew();
        }
        return TRUE;
    case CFwCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CFwCommandLineInfo::FilePrint:
    case CFwCommandLineInfo::FilePrintTo:
        if (!OpenDocumentFile(info.m_strFileName)) {
            return FALSE;
        }
        // SendCommand sends the message instead of posting it, so printing has been handled when
        // this returns. Without a main window nothing is sent, and the result is still TRUE.
        if (m_pMainWnd && FwHwndOf(m_pMainWnd)) {
            m_pMainWnd->SendCommand(ID_FILE_PRINT_DIRECT);
        }
        return TRUE;
    default:
        return TRUE;
    }
}

// ---------------------------------------------------------------------------
// Documents

CFwDocument* CFwWinApp::OpenDocumentFile(const char*) {
    // The base class opens nothing, so the open and print cases of ProcessShellCommand return
    // FALSE unless a derived class overrides this.
    return nullptr;
}

void CFwWinApp::OnFileNew() {}

void CFwWinApp::AddDocTemplate(CFwDocTemplate* docTemplate) {
    if (docTemplate) {
        m_templates.push_back(docTemplate);
    }
}

CFwDocTemplate* CFwWinApp::GetTemplateAt(int index) const {
    // An index outside the list gives null instead of reading past the vector.
    return index >= 0 && index < GetTemplateCount() ? m_templates[static_cast<size_t>(index)] : nullptr;
}

void CFwWinApp::AddToRecentFileList(const char* path) {
    if (m_pRecentFileList && path) {
        m_pRecentFileList->Add(path);
    }
}

void CFwWinApp::OnUpdateRecentFileMenu(CFwCmdUI* cmdUI) {
    // The list exists only after LoadStandardProfile was called with a count above 0; without it
    // the menu item is disabled.
    if (m_pRecentFileList) {
        m_pRecentFileList->UpdateMenu(cmdUI);
    } else {
        cmdUI->Enable(FALSE);
    }
}

// ---------------------------------------------------------------------------
// Profile values

void CFwWinApp::SetProfileRoot(const char* keyPath) {
    m_strProfileRoot = keyPath ? keyPath : kDefaultProfileRoot;
}

// Opens the profile root, or root\section when a section is given, under HKEY_CURRENT_USER. With
// create set, missing keys are made and write access is requested; otherwise the key must exist
// and is opened for reading. On TRUE the caller must close the key.
BOOL CFwWinApp::ProfileKey(const char* section, BOOL create, HKEY* key) const {
    CString path = m_strProfileRoot;
    if (section && *section) {
        path += '\\';
        path += section;
    }
    *key = nullptr;
    LONG rc = create ? ::RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                         KEY_READ | KEY_WRITE, nullptr, key, nullptr)
                     : ::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, key);
    return rc == ERROR_SUCCESS;
}

UINT CFwWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue) {
    HKEY key;
    if (!ProfileKey(section, FALSE, &key)) {
        return static_cast<UINT>(defaultValue);
    }
    DWORD value = 0;
    DWORD type = 0;
    DWORD size = sizeof(value);
    LONG rc = ::RegQueryValueExA(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    ::RegCloseKey(key);
    // A value of another type counts as missing, so the default is returned for it as well as for
    // a failed read.
    return rc == ERROR_SUCCESS && type == REG_DWORD ? value : static_cast<UINT>(defaultValue);
}

BOOL CFwWinApp::WriteProfileInt(const char* section, const char* entry, int value) {
    HKEY key;
    if (!ProfileKey(section, TRUE, &key)) {
        return FALSE;
    }
    // Negative numbers keep their bit pattern: -1 is stored as 0xFFFFFFFF, and GetProfileInt
    // returns that as a UINT which converts back to -1.
    DWORD data = static_cast<DWORD>(value);
    LONG rc = ::RegSetValueExA(key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof(data));
    ::RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

CString CFwWinApp::GetProfileString(const char* section, const char* entry, const char* defaultValue) {
    CString result(defaultValue);
    HKEY key;
    if (!ProfileKey(section, FALSE, &key)) {
        return result;
    }
    DWORD type = 0;
    DWORD size = 0;
    // The first query fetches only type and size, so the buffer can be sized before the text is
    // read. Other types than the two string types leave the default in place.
    if (::RegQueryValueExA(key, entry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ)) {
        CString value;
        // One byte more than the stored size, because a registry string may have been written
        // without its terminating zero.
        char* buffer = value.GetBuffer(static_cast<int>(size) + 1);
        DWORD got = size;
        if (::RegQueryValueExA(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &got) == ERROR_SUCCESS) {
            // For "abc" stored with its zero, size and got are both 4, and a further zero goes
            // into buffer[4], the last of the 5 bytes requested. The test keeps the index within
            // that space.
            buffer[got < size + 1 ? got : size] = '\0';
            value.ReleaseBuffer();
            result = value;
        } else {
            value.ReleaseBuffer(0);
        }
    }
    ::RegCloseKey(key);
    return result;
}

BOOL CFwWinApp::WriteProfileString(const char* section, const char* entry, const char* value) {
    HKEY key;
    if (!ProfileKey(section, TRUE, &key)) {
        return FALSE;
    }
    LONG rc;
    if (!entry) {
        rc = ERROR_SUCCESS;  // nothing to write: the section exists now
    } else if (!value) {
        rc = ::RegDeleteValueA(key, entry);
        // Deleting an entry that does not exist counts as success, since the wanted state is
        // already reached.
        if (rc == ERROR_FILE_NOT_FOUND) {
            rc = ERROR_SUCCESS;
        }
    } else {
        // The stored size includes the terminating zero, so "abc" is written as 4 bytes.
        rc = ::RegSetValueExA(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                              static_cast<DWORD>(::lstrlenA(value) + 1));
    }
    ::RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

// The outputs are cleared first, so every failure path leaves the caller with null and 0. On
// success ownership of the buffer passes to the caller.
BOOL CFwWinApp::GetProfileBinary(const char* section, const char* entry, BYTE** data, UINT* bytes) {
    *data = nullptr;
    *bytes = 0;
    HKEY key;
    if (!ProfileKey(section, FALSE, &key)) {
        return FALSE;
    }
    DWORD type = 0;
    DWORD size = 0;
    BOOL ok = FALSE;
    if (::RegQueryValueExA(key, entry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_BINARY) {
        // An empty value still gets one byte of storage while size stays 0. The unique_ptr frees
        // the buffer if the second query fails.
        std::unique_ptr<BYTE[]> buffer(new BYTE[size ? size : 1]);
        if (::RegQueryValueExA(key, entry, nullptr, &type, buffer.get(), &size) == ERROR_SUCCESS) {
            *data = buffer.release();
            *bytes = size;
            ok = TRUE;
        }
    }
    ::RegCloseKey(key);
    return ok;
}

BOOL CFwWinApp::WriteProfileBinary(const char* section, const char* entry, const BYTE* data, UINT bytes) {
    HKEY key;
    if (!ProfileKey(section, TRUE, &key)) {
        return FALSE;
    }
    LONG rc = ::RegSetValueExA(key, entry, 0, REG_BINARY, data, bytes);
    ::RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

void CFwWinApp::LoadStandardProfile(UINT recentCount) {
    m_nNumPreviewPages = static_cast<int>(GetProfileInt("Settings", "PreviewPages", 0));
    // A second call keeps the existing list, even if it asks for another size.
    if (recentCount > 0 && !m_pRecentFileList) {
        m_pRecentFileList = new CFwRecentFileList(0xE110, "Recent File List", "File%d",
                                                  static_cast<int>(recentCount));
        m_pRecentFileList->ReadList();
    }
}

void CFwWinApp::SaveStandardProfile() {
    if (m_pRecentFileList) {
        m_pRecentFileList->WriteList();
    }
    if (m_nNumPreviewPages != 0) {
        WriteProfileInt("Settings", "PreviewPages", m_nNumPreviewPages);
    }
}

HCURSOR CFwWinApp::LoadCursor(UINT id) const {
    // The lookup finds the module that holds the cursor group; if there is none, the result is
    // null and no load is attempted.
    HINSTANCE module = FwFindResourceInstance(MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_GROUP_CURSOR));
    return module ? ::LoadCursorA(module, MAKEINTRESOURCEA(id)) : nullptr;
}

HCURSOR CFwWinApp::LoadStandardCursor(LPCSTR id) const {
    return ::LoadCursorA(nullptr, id);
}

HICON CFwWinApp::LoadIcon(UINT id) const {
    HINSTANCE module = FwFindResourceInstance(MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_GROUP_ICON));
    return module ? ::LoadIconA(module, MAKEINTRESOURCEA(id)) : nullptr;
}

// ---------------------------------------------------------------------------

void FwInstallMessageFilterHook() {
    FwThreadState* ts = FwGetThreadState();
    // The stored handle doubles as the installed flag, so repeated calls set one hook per thread.
    // The hook procedure also needs this handle to pass messages on.
    if (!ts->m_hHookOldMsgFilter) {
        ts->m_hHookOldMsgFilter = ::SetWindowsHookExW(WH_MSGFILTER, &FwMsgFilterHook, nullptr, ::GetCurrentThreadId());
    }
}

void FwRemoveMessageFilterHook() {
    FwThreadState* ts = FwGetThreadState();
    if (ts->m_hHookOldMsgFilter) {
        ::UnhookWindowsHookEx(ts->m_hHookOldMsgFilter);
        ts->m_hHookOldMsgFilter = nullptr;
    }
}

int FwWinMain(HINSTANCE instance, HINSTANCE, LPSTR cmdLine, int cmdShow) {
    // The application object must have been constructed before this runs, because its constructor
    // registers it with the module state.
    CFwWinApp* app = FwGetApp();
    if (!app) {
        return -1;
    }
    FwModuleState* state = FwAppModuleState();
    state->m_hCurrentInstanceHandle = instance;
    app->m_hInstance = instance;
    app->m_lpCmdLine = cmdLine;
    app->m_nCmdShow = cmdShow;
    if (app->m_strAppName.IsEmpty()) {
        char path[MAX_PATH] = {};
        ::GetModuleFileNameA(instance, path, MAX_PATH);
        CString name(path);
        // For C:\Dir\Tool.exe the part after the last backslash is Tool.exe and the name becomes
        // Tool. Without a backslash ReverseFind gives -1 and Mid(0) keeps the whole text; a dot in
        // first place is not treated as an extension.
        int slash = name.ReverseFind('\\');
        name = name.Mid(slash + 1);
        int dot = name.ReverseFind('.');
        if (dot > 0) {
            name = name.Left(dot);
        }
        app->m_strAppName = name;
    }
    // Published only now, after the name has its final value.
    state->m_lpszCurrentAppName = app->m_strAppName;
    FwGetThreadState()->m_pCurrentThread = app;
    FwInstallMessageFilterHook();
    int code = -1;
    try {
        if (app->InitInstance()) {
            code = app->Run();
        } else {
            // InitInstance may have created the main window before it failed, so that window is
            // destroyed before ExitInstance supplies the exit code.
            if (app->m_pMainWnd && FwHwndOf(app->m_pMainWnd)) {
                app->m_pMainWnd->DestroyWindow();
            }
            code = app->ExitInstance();
        }
    } catch (CFwException* e) {
        // The exception ends here, so the hook removal and thread cleanup below still run, with -1
        // as the exit code.
        e->Delete();
        code = -1;
    }
    FwRemoveMessageFilterHook();
    // The static application object is destroyed after the thread's state.
    FwGetThreadState()->m_pCurrentThread = nullptr;
    app->m_bDetachedFromThread = TRUE;
    return code;
}
