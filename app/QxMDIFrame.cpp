/*
 * Gives the frame its own window class, saves its placement on destruction, and sorts out the
 * messages meant for the application before the framework sees them. Placement goes through the
 * virtual ReadPlacement and WritePlacement, so a derived frame can keep it elsewhere while the
 * checks in GetSavedPlacement still apply. Command-line messages go to the application object,
 * which may also veto closing.
 */
#include "app/QxMDIFrame.h"

#include <cctype>
#include <cstring>
#include <string>

#include "framework/FwWinApp.h"
#include "uilib/LibraryMessages.h"
#include "uilib/QxWinApp.h"

namespace {
constexpr char kPlacementSection[] = "Settings";
constexpr char kPlacementEntry[] = "WindowPlacement";
}  // namespace

FW_BEGIN_MESSAGE_MAP(CQxMDIFrame, CFwMDIFrameWnd)
    FW_ON_WM_DESTROY()
    FW_ON_WM_CLOSE()
FW_END_MESSAGE_MAP()

CQxMDIFrame::CQxMDIFrame() = default;
CQxMDIFrame::~CQxMDIFrame() = default;

CString CQxMDIFrame::FrameClassName() {
    std::string name = FwGetAppName() ? FwGetAppName() : "";
    // The cast to unsigned char matters: toupper is undefined for negative values, which bytes of
    // Japanese text can have. A name "Wren" ends as "qn:WREN"; a long one is cut to 61 characters
    // with the prefix.
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string full = "qn:" + name;
    if (full.size() > 61)
        full.resize(61);
    return full.c_str();
}

bool CQxMDIFrame::IsOwnProcessWindow(HWND hwnd) {
    if (!hwnd || !::IsWindow(hwnd))
        return false;
    DWORD process = 0;
    ::GetWindowThreadProcessId(hwnd, &process);
    return process == ::GetCurrentProcessId();
}

BOOL CQxMDIFrame::LoadFrame(UINT resId, DWORD style, CFwWnd* parent, CFwCreateContext* context) {
    // Kept before the base call because PreCreateWindow takes the icon from this resource id.
    m_nFrameResId = resId;
    return CFwMDIFrameWnd::LoadFrame(resId, style, parent, context);
}

BOOL CQxMDIFrame::PreCreateWindow(CREATESTRUCTA& cs) {
    if (!CFwMDIFrameWnd::PreCreateWindow(cs))
        return FALSE;
    WNDCLASSA wc{};
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    // Starts from the class the framework chose, looked up among the program's classes and then
    // the system's, so its window procedure carries over.
    if (!::GetClassInfoA(instance, cs.lpszClass, &wc) && !::GetClassInfoA(nullptr, cs.lpszClass, &wc))
        return FALSE;
    static CString className;  // registered classes outlive the frame
    className = FrameClassName();
    // Without these two styles a change of size does not repaint the whole client area.
    wc.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
    wc.hInstance = instance;
    if (m_nFrameResId) {
        if (HICON icon = ::LoadIconA(instance, MAKEINTRESOURCEA(m_nFrameResId)))
            wc.hIcon = icon;
    }
    wc.lpszClassName = className;
    if (!FwRegisterClass(&wc))
        return FALSE;
    cs.lpszClass = className;
    return TRUE;
}

LRESULT CQxMDIFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // These message numbers come from function calls, so they cannot be case labels.
    if (msg == QxMsgTsrProcess())
        return OnTsrProcess(wParam, lParam);
    if (msg == QxMsgTsrManager())
        return OnTsrManager(wParam, lParam);
    if (msg == QxMsgTsrTrayIcon())
        return OnTsrTrayIcon(wParam, lParam);
    CQxWinApp* app = CQxWinApp::GetQxApp();
    if (msg == QxMsgQueryMultiExec())
        return app ? app->CanAcceptCommandLine(static_cast<DWORD>(wParam)) : 0;
    if (msg == QxMsgMultiExec())
        return app ? app->ReceiveCommandLine(static_cast<ATOM>(wParam), static_cast<UINT_PTR>(lParam)) : 0;
    if (msg == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        // The system copied the block into our process; anything it points
        // to beyond the block is not ours to follow.
        if (!data || !IsOwnProcessWindow(reinterpret_cast<HWND>(wParam)))
            return FALSE;
        // An empty block may have a null pointer; one that claims a size may not.
        if (data->cbData > 0 && !data->lpData)
            return FALSE;
        return OnOwnCopyData(data->dwData, data->lpData, data->cbData);
    }
    // Tested last, so the messages above still get through while input is swallowed. For
    // WM_NCHITTEST the 0 means HTNOWHERE, which keeps the mouse from hitting any part of the
    // frame.
    if ((m_dwFrameOptions & kSwallowInput) &&
        (msg == WM_NCHITTEST || (msg >= WM_KEYDOWN && msg <= WM_SYSDEADCHAR) || msg == WM_KEYLAST)) {
        return 0;
    }
    return CFwMDIFrameWnd::WindowProc(msg, wParam, lParam);
}

bool CQxMDIFrame::GetSavedPlacement(WINDOWPLACEMENT& out) const {
    WINDOWPLACEMENT placement{};
    // The length is the one stored with the data, so a block not written as a WINDOWPLACEMENT is
    // turned down. A normal width of 99 fails below, 100 passes.
    if (!ReadPlacement(placement) || placement.length != sizeof placement)
        return false;
    const RECT& r = placement.rcNormalPosition;
    if (r.right - r.left < 100 || r.bottom - r.top < 100)
        return false;  // a damaged value must not make the window unusable
    out = placement;
    return true;
}

bool CQxMDIFrame::ReadPlacement(WINDOWPLACEMENT& out) const {
    CFwWinApp* app = FwGetApp();
    BYTE* bytes = nullptr;
    UINT size = 0;
    if (!app || !app->GetProfileBinary(kPlacementSection, kPlacementEntry, &bytes, &size))
        return false;
    bool ok = size == sizeof out;
    if (ok)
        std::memcpy(&out, bytes, sizeof out);
    // The buffer is ours once the read succeeds, and is freed whether or not its size fitted.
    delete[] bytes;
    return ok;
}

void CQxMDIFrame::WritePlacement(const WINDOWPLACEMENT& placement) {
    if (CFwWinApp* app = FwGetApp()) {
        app->WriteProfileBinary(kPlacementSection, kPlacementEntry, reinterpret_cast<const BYTE*>(&placement),
                                sizeof placement);
    }
}

void CQxMDIFrame::OnDestroy() {
    // Done before the base handler, while the window can still be asked. GetWindowPlacement needs
    // length filled in first.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (::GetWindowPlacement(m_hWnd, &placement))
        WritePlacement(placement);
    CFwMDIFrameWnd::OnDestroy();
}

void CQxMDIFrame::OnClose() {
    // Returning without the base call leaves the window open.
    if (CQxWinApp* app = CQxWinApp::GetQxApp(); app && !app->CanCloseMainFrame())
        return;
    CFwMDIFrameWnd::OnClose();
}
