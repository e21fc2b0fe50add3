/*
 * Gives the main frame its dock bars, its own window class, its special message handling and a
 * window position that lasts between runs. LoadFrame keeps the resource id that PreCreateWindow
 * needs for the class icon. PrepareFirstShow combines stored and command line values into a hidden
 * placement and returns the show command for the caller to use, while OnDestroy writes the values
 * back to the same settings object. WindowProc answers certain messages itself and leaves the
 * others to the base class.
 */
#include "app/frame/QxMDIFrame.h"
#include "services/settings/UserSettings.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <string>

#include "app/frame/FramePlacement.h"
#include "framework/FwException.h"
#include "framework/FwMiniDockFrameWnd.h"
#include "framework/FwWinApp.h"
#include "framework/FwWindowText.h"
#include "uilib/base/LibraryMessages.h"
#include "uilib/base/QxAppSettings.h"
#include "uilib/base/QxWinApp.h"
#include "uilib/bars/QxDockBar.h"
#include "uilib/text/FontLists.h"

namespace {
constexpr char kPlacementSection[] = "Settings";
constexpr char kPlacementEntry[] = "WindowPlacement";
// Tells a value that is not stored from any stored one.
constexpr int kMissing = INT_MIN;
}  // namespace

FW_BEGIN_MESSAGE_MAP(CQxMDIFrame, CFwMDIFrameWnd)
    FW_ON_WM_DESTROY()
    FW_ON_WM_CLOSE()
FW_END_MESSAGE_MAP()

CQxMDIFrame::CQxMDIFrame() = default;
CQxMDIFrame::~CQxMDIFrame() = default;

void CQxMDIFrame::EnableDocking(DWORD sides) {
    // The dock bars in the order bars look for a side, each with its border
    // towards the frame's middle.
    static constexpr struct {
        UINT id;
        DWORD style;
    } kDockBars[] = {{FW_IDW_DOCKBAR_TOP, 0x2800},
                     {FW_IDW_DOCKBAR_BOTTOM, 0x8200},
                     {FW_IDW_DOCKBAR_LEFT, 0x1400},
                     {FW_IDW_DOCKBAR_RIGHT, 0x4100}};
    m_pFloatingFrameClass = FW_RUNTIME_CLASS(CFwMiniDockFrameWnd);
    for (const auto& entry : kDockBars) {
        // Only the sides asked for get a bar, and a side that already has one is skipped, so a
        // repeated call adds just what is missing.
        if (!(sides & entry.style & CBRS_ALIGN_ANY) || GetControlBar(entry.id))
            continue;
        CQxDockBar* dock = CreateDockBar(sides);
        if (!dock)
            FwThrowMemoryException();
        dock->m_bAutoDelete = TRUE;
        if (!dock->Create(this, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | entry.style, entry.id)) {
            delete dock;
            FwThrowResourceException();
        }
    }
}

CQxDockBar* CQxMDIFrame::CreateDockBar(DWORD) { return new CQxDockBar(FALSE); }

// Builds the class name from the upper-cased application name: "demo" gives "qn:DEMO". Longer
// results are cut to 61 characters, and a null name leaves the prefix alone.
CString CQxMDIFrame::FrameClassName() {
    std::string name = FwGetAppName() ? FwGetAppName() : "";
    // The cast to unsigned char matters because toupper is undefined for negative values, which a
    // signed char holds above 0x7F.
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
    // Must be set before the base call, which creates the window and so reaches PreCreateWindow.
    m_nFrameResId = resId;
    return CFwMDIFrameWnd::LoadFrame(resId, style, parent, context);
}

BOOL CQxMDIFrame::PreCreateWindow(CREATESTRUCTA& cs) {
    if (!CFwMDIFrameWnd::PreCreateWindow(cs))
        return FALSE;
    WNDCLASSW wc{};
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    const FwWideName baseClass(cs.lpszClass);
    // Looks for the base class in this module first, then among the system classes. Its settings
    // are the starting point for the new class, so creation fails if neither has it.
    if (!::GetClassInfoW(instance, baseClass.Get(), &wc) && !::GetClassInfoW(nullptr, baseClass.Get(), &wc))
        return FALSE;
    static CString className;  // registered classes outlive the frame
    className = FrameClassName();
    const std::wstring wideName = className.ToWide();
    // Without these two styles a change of size no longer repaints the whole client area.
    wc.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
    wc.hInstance = instance;
    if (m_nFrameResId) {
        // If the icon cannot be loaded, the base class's icon stays.
        if (HICON icon = ::LoadIconA(instance, MAKEINTRESOURCEA(m_nFrameResId)))
            wc.hIcon = icon;
    }
    wc.lpszClassName = wideName.c_str();
    if (!FwRegisterClass(&wc))
        return FALSE;
    // The pointer is used after this method returns, so the string behind it has to be static; a
    // local one would be gone by then.
    cs.lpszClass = className;
    return TRUE;
}

LRESULT CQxMDIFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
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
        // An empty block passes this test, so OnOwnCopyData can get a null pointer with size zero.
        if (data->cbData > 0 && !data->lpData)
            return FALSE;
        return OnOwnCopyData(data->dwData, data->lpData, data->cbData);
    }
    // Zero as the answer to WM_NCHITTEST is HTNOWHERE, so the mouse finds no part of the frame,
    // and key messages end here. The messages tested above are still answered while input is
    // swallowed.
    if ((m_dwFrameOptions & kSwallowInput) &&
        (msg == WM_NCHITTEST || (msg >= WM_KEYDOWN && msg <= WM_SYSDEADCHAR) || msg == WM_KEYLAST)) {
        return 0;
    }
    if (msg == WM_FONTCHANGE || msg == WM_WININICHANGE || msg == WM_DEVMODECHANGE) {
        // Fonts or printers changed: the next font list enumerates again.
        LRESULT result = CFwMDIFrameWnd::WindowProc(msg, wParam, lParam);
        FreeFontLists();
        return result;
    }
    return CFwMDIFrameWnd::WindowProc(msg, wParam, lParam);
}

// Keeps a copy that OnDestroy passes to PlacementToStore; null drops it.
void CQxMDIFrame::SetSavedRect(const RECT* rect) {
    if (rect)
        m_savedRect = *rect;
    else
        m_savedRect.reset();
}

// Later sources override earlier ones: separate stored values, or the old record if no width is
// stored, then each command line value on its own. The window is positioned but stays hidden.
int CQxMDIFrame::PrepareFirstShow(int appShow) {
    CQxWinApp* app = CQxWinApp::GetQxApp();
    CQxAppSettings* settings = app ? app->GetSettings() : nullptr;
    const DWORD flags = app ? app->GetFlags() : 0;
    FramePlacementValues stored;
    stored.showCmd = kMissing;
    if (settings) {
        stored.showCmd = settings->GetShowCmd(kMissing);
        stored.width = settings->ReadInt(kStateKey, "Width", kMissing);
        // The width stands for the whole position: without it the other three are not read.
        if (stored.width != kMissing) {
            stored.left = settings->ReadInt(kStateKey, "Left", 0);
            stored.top = settings->ReadInt(kStateKey, "Top", 0);
            stored.height = settings->ReadInt(kStateKey, "Height", 0);
        }
    }
    WINDOWPLACEMENT old{};
    if (stored.width == kMissing) {
        stored.width = 0;
        // An earlier version kept the whole placement as one record.
        if (ReadPlacement(old) && old.length == sizeof old) {
            const FramePlacementValues values = PlacementToStore(old, old.rcNormalPosition, nullptr);
            // A show command stored on its own wins over the one in the old record.
            stored = FramePlacementValues{stored.showCmd == kMissing ? values.showCmd : stored.showCmd,
                                          values.left, values.top, values.width, values.height};
        }
    }
    const struct {
        DWORD flag;
        int (CQxAppSettings::*read)();
        // Refers to the field in stored, so the loop below changes stored directly. It must
        // therefore run before the show command and the rectangle are worked out.
        int& value;
    } switches[] = {{kQxAppCmdLeft, &CQxAppSettings::GetCmdLineLeft, stored.left},
                    {kQxAppCmdTop, &CQxAppSettings::GetCmdLineTop, stored.top},
                    {kQxAppCmdWidth, &CQxAppSettings::GetCmdLineWidth, stored.width},
                    {kQxAppCmdHeight, &CQxAppSettings::GetCmdLineHeight, stored.height}};
    bool commandLine = false;
    for (const auto& s : switches) {
        if ((flags & s.flag) && settings) {
            s.value = (settings->*s.read)();
            commandLine = true;
        }
    }
    const int show = FirstShowCommand(appShow, stored.showCmd, commandLine);
    // The values are in work-area coordinates of the primary screen; the
    // screen they are fitted onto is the one nearest to them now.
    RECT primary{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &primary, 0);
    // Adding in long long avoids int overflow: a stored left of 2147483647 plus a work area
    // starting at 60 is clamped to LONG_MAX.
    const POINT corner{static_cast<LONG>(std::clamp<long long>(0LL + stored.left + primary.left, LONG_MIN, LONG_MAX)),
                       static_cast<LONG>(std::clamp<long long>(0LL + stored.top + primary.top, LONG_MIN, LONG_MAX))};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // The primary area stays in use if the monitor query fails. The shift below brings the area
    // into the stored values' coordinates: with the primary work area starting at 60, a screen
    // starting at 1920 becomes 1860.
    RECT work = primary;
    if (::GetMonitorInfoW(::MonitorFromPoint(corner, MONITOR_DEFAULTTONEAREST), &monitor))
        work = monitor.rcWork;
    ::OffsetRect(&work, -primary.left, -primary.top);
    const int border = ::GetSystemMetrics(SM_CXSIZEFRAME) + ::GetSystemMetrics(SM_CXPADDEDBORDER);
    // With no fitted rectangle the window keeps the position it was created with.
    if (std::optional<RECT> normal =
            FitOntoWorkArea(stored.left, stored.top, stored.width, stored.height, work, border)) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        // SW_HIDE sets the normal rectangle without showing the window early.
        placement.showCmd = SW_HIDE;
        placement.rcNormalPosition = *normal;
        ::SetWindowPlacement(m_hWnd, &placement);
    }
    return show;
}

bool CQxMDIFrame::ReadPlacement(WINDOWPLACEMENT& out) const {
    CFwWinApp* app = FwGetApp();
    BYTE* bytes = nullptr;
    UINT size = 0;
    if (!app || !app->GetProfileBinary(kPlacementSection, kPlacementEntry, &bytes, &size))
        return false;
    // Only a record of exactly this size is copied; otherwise out is left untouched. The buffer
    // belongs to this method and is freed in both cases.
    bool ok = size == sizeof out;
    if (ok)
        std::memcpy(&out, bytes, sizeof out);
    delete[] bytes;
    return ok;
}

void CQxMDIFrame::OnDestroy() {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    RECT window{};
    CQxWinApp* app = CQxWinApp::GetQxApp();
    CQxAppSettings* settings = app ? app->GetSettings() : nullptr;
    // The window still exists at this point, so its placement can be read. If either query fails
    // nothing is written, and the values stored earlier remain.
    if (settings && ::GetWindowPlacement(m_hWnd, &placement) && ::GetWindowRect(m_hWnd, &window)) {
        const FramePlacementValues values =
            PlacementToStore(placement, window, m_savedRect ? &*m_savedRect : nullptr);
        settings->SetShowCmd(values.showCmd);
        settings->SetLeft(values.left);
        settings->SetTop(values.top);
        settings->SetWidth(values.width);
        settings->SetHeight(values.height);
    }
    CFwMDIFrameWnd::OnDestroy();
}

void CQxMDIFrame::OnClose() {
    // A refusal returns before the base class can close the window; without an application object
    // the close goes ahead.
    if (CQxWinApp* app = CQxWinApp::GetQxApp(); app && !app->CanCloseMainFrame())
        return;
    CFwMDIFrameWnd::OnClose();
}
