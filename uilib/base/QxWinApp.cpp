/*
 * Runs the start, the end and the single-instance hand-over of an application built on the
 * library. InitInstance opens the settings first, then parses the command line, turns its switches
 * into start flags and may pass the line to a running copy, in which case it returns FALSE. The
 * sender's NotifyOtherInstances is answered by CanAcceptCommandLine and ReceiveCommandLine in the
 * receiving copy, where one accepted query opens a short period for one hand-over. The product
 * detail is cached in a global that both ExitInstance and ShutdownLibrary release.
 */
#include "uilib/base/QxWinApp.h"
#include "uilib/base/TempFileList.h"

#include <mbstring.h>

#include <cstring>
#include <string>

#include "framework/FwException.h"
#include "framework/FwOleControlManager.h"
#include "framework/FwState.h"
#include "framework/FwWnd.h"
#include "misc/win/Settings.h"
#include "uilib/base/LibraryMessages.h"
#include "uilib/base/MessageTable.h"
#include "uilib/base/ProgramFolder.h"
#include "uilib/base/QxAppSettings.h"
#include "uilib/controls/QxControlFactories.h"
#include "uilib/base/QxMessageFilter.h"
#include "uilib/base/QxResourceModuleList.h"
#include "uilib/base/QxSplashWnd.h"
#include "uilib/text/FontLists.h"

namespace {

char* g_productDetail = nullptr;
BOOL g_libraryStarted = FALSE;

// Runs from ExitInstance and again from ShutdownLibrary; the null pointer makes the second call
// harmless.
void FreeProductDetail() {
    delete[] g_productDetail;
    g_productDetail = nullptr;
}

// The high bit means the key is down; the low bit is only the toggle state. GetKeyState matches
// the message being handled, not the keyboard at this instant.
bool KeyDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

// The user SID of a process's token, as bytes (empty when unknown).
std::string ProcessUser(HANDLE process) {
    qn::misc::UniqueHandle token;
    if (!::OpenProcessToken(process, TOKEN_QUERY, token.Receive()))
        return {};
    std::string sid;
    // Receives a TOKEN_USER followed by the SID it points to, hence the alignment. A SID takes at
    // most 68 bytes, so 256 is enough. The bytes are copied out because the pointer leads into
    // this local buffer.
    alignas(8) BYTE buffer[256];
    DWORD size = 0;
    if (::GetTokenInformation(token.Get(), TokenUser, buffer, sizeof buffer, &size)) {
        PSID user = reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid;
        if (::IsValidSid(user))
            sid.assign(static_cast<const char*>(user), ::GetLengthSid(user));
    }
    return sid;
}

std::string ProcessImage(HANDLE process) {
    char path[MAX_PATH] = {};
    // On input the capacity, on output the length without the terminator. A path that does not fit
    // gives an empty string.
    DWORD size = MAX_PATH;
    return ::QueryFullProcessImageNameA(process, 0, path, &size) ? std::string(path, size) : std::string();
}

bool SameProgramAndUser(DWORD processId) {
    if (processId == ::GetCurrentProcessId())
        return true;
    const qn::misc::UniqueHandle other{::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId)};
    if (!other)
        return false;
    std::string image = ProcessImage(other.Get());
    std::string user = ProcessUser(other.Get());
    std::string ownImage = ProcessImage(::GetCurrentProcess());
    // Empty results are refused first, because two failed queries would otherwise compare as
    // equal. Paths are compared without regard to case, SIDs byte by byte.
    return !image.empty() && !user.empty() && lstrcmpiA(image.c_str(), ownImage.c_str()) == 0 &&
           user == ProcessUser(::GetCurrentProcess());
}

// An accepted query allows a hand-over for this long.
constexpr DWORD kHandOverWindowMs = 10000;

}  // namespace

FW_IMPLEMENT_DYNAMIC(CQxWinApp, CFwWinApp)

CQxWinApp::CQxWinApp(const char* appName) : CFwWinApp(appName) {
    m_blockers.reserve(10);
    // The settings store is a function-local static: made here, it is
    // destroyed after the application, whose settings object still closes
    // its handles then.
    qn::misc::ProcessSettingsStore();
}

CQxWinApp::~CQxWinApp() {
    // After a hand-over m_lpCmdLine points into this object's buffer, so it is cleared before the
    // buffer is freed and the base class destructor runs.
    if (m_lpCmdLine == m_pszCommandLine)
        m_lpCmdLine = nullptr;
    delete[] m_pszCommandLine;
    m_pszCommandLine = nullptr;
    delete m_pSettings;
    m_pSettings = nullptr;
    delete m_pResourceModules;
    m_pResourceModules = nullptr;
}

CQxWinApp* CQxWinApp::GetQxApp() {
    CFwWinApp* app = FwGetApp();
    return app && app->IsKindOf(FW_RUNTIME_CLASS(CQxWinApp)) ? static_cast<CQxWinApp*>(app) : nullptr;
}

CQxResourceModuleList* CQxWinApp::CreateResourceModules() {
    if (!m_pResourceModules)
        m_pResourceModules = new CQxResourceModuleList;
    return m_pResourceModules;
}

BOOL CQxWinApp::InitInstance() {
    CreateResourceModules();
    if (!CreateSettings())
        return FALSE;
    ParseCommandLine(m_cmdInfo);
    if (m_cmdInfo.m_nSwitches & kQxSwitchTsr) {
        std::string name = std::string("QnEventTSR") + FwGetAppName();
        qn::misc::UniqueHandle event{::CreateEventA(nullptr, FALSE, TRUE, name.c_str())};
        // CreateEventA also succeeds when the name exists and then returns a handle to the
        // existing event, so only the last error shows that another resident copy is running.
        if (!event || ::GetLastError() == ERROR_ALREADY_EXISTS)
            return FALSE;
        // Held until ExitInstance, because the name exists only as long as some handle to the
        // event is open.
        m_startEvent = std::move(event);
        m_dwFlags |= kQxAppResident;
    }
    if (m_cmdInfo.m_bRunEmbedded)
        m_dwFlags |= kQxAppEmbedded;
    if (m_cmdInfo.m_bRunAutomated)
        m_dwFlags = (m_dwFlags & ~kQxAppEmbedded) | kQxAppAutomation;
    // 0x07 covers the embedded, automation and resident flags. A copy started in one of these ways
    // does not offer its command line to another.
    if (!(m_dwFlags & 0x07) && !NotifyOtherInstances())
        return FALSE;
    struct Position {
        int switchFlag;
        DWORD appFlag;
        BOOL (CQxAppSettings::*store)(int);
        int value;
    };
    // The values are copied into the table, so it has to be built after ParseCommandLine. Only
    // switches that were really given set their flag and reach the settings.
    const Position positions[] = {
        {kQxSwitchLeft, kQxAppCmdLeft, &CQxAppSettings::SetCmdLineLeft, m_cmdInfo.m_nLeft},
        {kQxSwitchTop, kQxAppCmdTop, &CQxAppSettings::SetCmdLineTop, m_cmdInfo.m_nTop},
        {kQxSwitchWidth, kQxAppCmdWidth, &CQxAppSettings::SetCmdLineWidth, m_cmdInfo.m_nWidth},
        {kQxSwitchHeight, kQxAppCmdHeight, &CQxAppSettings::SetCmdLineHeight, m_cmdInfo.m_nHeight}};
    for (const Position& p : positions) {
        if (m_cmdInfo.m_nSwitches & p.switchFlag) {
            m_dwFlags |= p.appFlag;
            (m_pSettings->*p.store)(p.value);
        }
    }
    // Dialog templates name the library's controls by class or CLSID.
    FwSetControlContainerSupport(TRUE);
    InstallControlFactories();
    InstallLibraryMessageFilter();
    if (CreateSplash(m_cmdInfo.m_bShowSplash))
        SetSplashFile(GetSplashFileName(GetProgramFolder(), m_strAppName, IsLowColorDisplay()));
    return TRUE;
}

int CQxWinApp::ExitInstance() {
    m_startEvent.Reset();
    FreeProductDetail();
    if (!FwRunsInDll())
        SaveProfileSettings();
    if (m_pfnTerminate)
        m_pfnTerminate();
    return GetExitCode();
}

void CQxWinApp::SaveProfileSettings() {
    // 0 is not written, so a value stored earlier stays.
    if (m_nNumPreviewPages != 0)
        WriteProfileInt("Settings", "PreviewPages", m_nNumPreviewPages);
}

LRESULT CQxWinApp::ProcessWndProcException(CFwException* e, const MSG* msg) {
    // Only creation and painting go on to the default handler. An exception in a command yields 1
    // and in other messages 0, without a report from here.
    switch (msg->message) {
    case WM_CREATE:
    case WM_PAINT:
        return DefaultWndProcException(e, msg, FALSE);
    case WM_COMMAND:
        return 1;
    default:
        return 0;
    }
}

BOOL CQxWinApp::ProcessMessageFilter(int code, MSG* msg) {
    // Applies while a menu is open. The key counts as handled even when there is no main window to
    // receive the command.
    if (code == MSGF_MENU && (IsEndKeyDown(msg) || IsShiftF1KeyDown(msg))) {
        if (m_pMainWnd)
            ::SendMessageA(m_pMainWnd->m_hWnd, WM_COMMAND, 0xE146, 0);
        return TRUE;
    }
    return CFwWinApp::ProcessMessageFilter(code, msg);
}

BOOL CQxWinApp::CreateSettings() {
    char name[260] = {};
    char version[260] = {};
    LoadProductName(name, sizeof name);
    LoadProductVersion(version, sizeof version);
    // An earlier settings object is replaced, so this may be called again. When Open fails the new
    // object stays in the member and the destructor frees it.
    delete m_pSettings;
    m_pSettings = new (std::nothrow) CQxAppSettings;
    if (!m_pSettings)
        return FALSE;
    return m_pSettings->Open(name, version);
}

void CQxWinApp::LoadProductName(char* buffer, unsigned size) {
    if (buffer && size && !::LoadStringA(FwGetResourceHandle(), 24576, buffer, static_cast<int>(size)))
        buffer[0] = '\0';
}

void CQxWinApp::LoadProductVersion(char* buffer, unsigned size) {
    if (buffer && size && !::LoadStringA(FwGetResourceHandle(), 24577, buffer, static_cast<int>(size)))
        buffer[0] = '\0';
}

BOOL CQxWinApp::CanAcceptCommandLine(DWORD senderProcessId) {
    // Cleared first, so that a refused query also cancels an earlier accepted one.
    m_bQueryAccepted = FALSE;
    if ((m_dwFlags & kQxAppRefuseCommandLine) || !SameProgramAndUser(senderProcessId))
        return FALSE;
    m_bQueryAccepted = TRUE;
    m_dwAcceptedQueryTick = ::GetTickCount();
    return TRUE;
}

BOOL CQxWinApp::ReceiveCommandLine(ATOM atom, UINT_PTR length) {
    if (m_dwFlags & kQxAppRefuseCommandLine)
        return FALSE;
    // Only right after an accepted query from this program and user.
    BOOL expected = m_bQueryAccepted && ::GetTickCount() - m_dwAcceptedQueryTick <= kHandOverWindowMs;
    // Used up whether or not it was in time, so each hand-over needs its own accepted query.
    m_bQueryAccepted = FALSE;
    if (!expected)
        return FALSE;
    char name[kMaxHandOverLength + 1] = {};
    UINT got = ::GlobalGetAtomNameA(atom, name, sizeof name);
    ::GlobalDeleteAtom(atom);
    if (got == 0)
        return FALSE;
    // The length comes from the sender and is only an upper limit: 300 with an atom text of 20
    // bytes takes 20.
    size_t take = length < got ? length : got;
    if (m_lpCmdLine == m_pszCommandLine)
        m_lpCmdLine = nullptr;
    delete[] m_pszCommandLine;
    m_pszCommandLine = new (std::nothrow) char[take + 1];
    if (!m_pszCommandLine)
        return FALSE;
    std::memcpy(m_pszCommandLine, name, take);
    m_pszCommandLine[take] = '\0';
    m_lpCmdLine = m_pszCommandLine;
    ActivateMainWindow();
    return TRUE;
}

// Each refused attempt sets the flag word of the first listed blocker to 0, and the others are not
// touched. The list does not own its blockers, so an object must be taken out with RemoveBlocker
// before it is freed.
BOOL CQxWinApp::CanCloseMainFrame() {
    if (m_blockers.empty())
        return TRUE;
    *static_cast<DWORD*>(m_blockers.front()) = 0;
    return FALSE;
}

void CQxWinApp::RemoveBlocker(void* blocker) {
    // Removes one entry only: a blocker added twice needs two calls. The loop must end after
    // erase, which invalidates the iterator.
    for (auto it = m_blockers.begin(); it != m_blockers.end(); ++it) {
        if (*it == blocker) {
            m_blockers.erase(it);
            return;
        }
    }
}

BOOL CQxWinApp::ActivateMainWindow() {
    if (!m_pMainWnd || !m_pMainWnd->m_hWnd)
        return FALSE;
    // The last active popup is brought forward, so an open dialog gets the focus instead of the
    // main window behind it.
    return ::SetForegroundWindow(::GetLastActivePopup(m_pMainWnd->m_hWnd));
}

BOOL CQxWinApp::OnResourceModuleChanged(WPARAM code, ATOM atom) {
    if (code != 1)
        return FALSE;
    char path[261] = {};
    if (!::GlobalGetAtomNameA(atom, path, 260) || !path[0])
        return FALSE;
    // Without a module list there is nothing to unload, which counts as success.
    return m_pResourceModules ? m_pResourceModules->Unload(path) : TRUE;
}

BOOL CQxWinApp::NotifyOtherInstances() {
    std::string className = std::string("qn:") + FwGetAppName();
    for (HWND wnd = ::FindWindowA(className.c_str(), nullptr); wnd;
         wnd = ::FindWindowExA(nullptr, wnd, className.c_str(), nullptr)) {
        // Preset to 1 because only a window that answers 0 is a candidate. A timeout or another
        // answer moves the search on to the next window of the class.
        DWORD_PTR answer = 1;
        if (!::SendMessageTimeoutA(wnd, QxMsgTsrProcess(), 3, 0, SMTO_NORMAL, 5000, &answer) || answer != 0)
            continue;
        // The process id lets the receiver check program and user. A refusal or a timeout ends the
        // search, and this copy starts normally.
        DWORD_PTR accept = 0;
        if (!::SendMessageTimeoutA(wnd, QxMsgQueryMultiExec(), ::GetCurrentProcessId(), 0, SMTO_NORMAL, 5000,
                                   &accept) ||
            !accept)
            return TRUE;
        const char* line = m_lpCmdLine ? m_lpCmdLine : "";
        size_t length = std::strlen(line);
        if (length > kMaxHandOverLength)
            length = kMaxHandOverLength;
        std::string text(line, length);
        // The atom carries the text across processes. Once the message is posted the receiver
        // deletes it, so it is deleted here only when posting fails.
        ATOM atom = ::GlobalAddAtomA(text.c_str());
        if (!atom)
            return TRUE;
        if (!::PostMessageA(wnd, QxMsgMultiExec(), atom, static_cast<LPARAM>(length))) {
            ::GlobalDeleteAtom(atom);
            return TRUE;
        }
        return FALSE;
    }
    return TRUE;
}

void CQxWinApp::SetAcceptCommandLine(BOOL accept) {
    if (accept)
        m_dwFlags &= ~static_cast<DWORD>(kQxAppRefuseCommandLine);
    else
        m_dwFlags |= kQxAppRefuseCommandLine;
}

void CQxWinApp::GetProductDetail(char* buffer, unsigned size) {
    if (!g_productDetail) {
        char detail[260] = {};
        if (m_pSettings)
            m_pSettings->GetProductDetail(detail, sizeof detail);
        // Steps by whole multibyte characters and cuts at the first blank: "Suite 7.1" becomes
        // "Suite".
        for (unsigned char* p = reinterpret_cast<unsigned char*>(detail); *p; p += _mbclen(p)) {
            if (*p == ' ') {
                *p = '\0';
                break;
            }
        }
        size_t length = std::strlen(detail);
        g_productDetail = new (std::nothrow) char[length + 1];
        if (!g_productDetail)
            return;
        std::memcpy(g_productDetail, detail, length + 1);
    }
    // The terminator needs room too: "Suite" has 5 characters and is copied only from size 6 on.
    // Otherwise the buffer is left as it was, so callers should set it beforehand.
    if (buffer && std::strlen(g_productDetail) < size)
        std::memcpy(buffer, g_productDetail, std::strlen(g_productDetail) + 1);
}

// The pointer belongs to the cache and is valid only until FreeProductDetail runs.
const char* GetCachedProductDetail() { return g_productDetail; }

BOOL IsEndKeyDown(const MSG* msg) {
    // Bit 30 of lParam is set when the key was already down, so automatic repeats are ignored.
    return msg && msg->message == WM_KEYDOWN && msg->wParam == VK_END && !(msg->lParam & (1 << 30)) &&
           !KeyDown(VK_SHIFT) && !KeyDown(VK_CONTROL) && !KeyDown(VK_MENU);
}

BOOL IsShiftF1KeyDown(const MSG* msg) {
    return msg && msg->message == WM_KEYDOWN && msg->wParam == VK_F1 && !(msg->lParam & (1 << 30)) &&
           KeyDown(VK_SHIFT) && !KeyDown(VK_CONTROL) && !KeyDown(VK_MENU);
}

BOOL IsPlainF1KeyDown(const MSG* msg) {
    return msg && msg->message == WM_KEYDOWN && msg->wParam == VK_F1 && !(msg->lParam & (1 << 30)) &&
           !KeyDown(VK_SHIFT) && !KeyDown(VK_CONTROL) && !KeyDown(VK_MENU);
}

void SetLibraryStarted(BOOL started) { g_libraryStarted = started; }

int ShutdownLibrary() {
    DeleteTempFiles();  // whatever else happens at the end
    // Without the started mark only the temporary files are removed, and the tables, texts and
    // font lists below are left alone.
    if (!g_libraryStarted)
        return 1;
    FreeMessageTables();
    ReleaseCurrentMessage();
    FreeProductDetail();
    FreeFontLists();
    return 1;
}
