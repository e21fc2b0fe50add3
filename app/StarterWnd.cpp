/*
 * Registers and creates the top-level window, answers the messages by which a second start finds
 * it and hands over its command line, and can close itself after a set time. WindowProc takes the
 * hand-over messages first and leaves the rest to the framework. The timer set in CreateMain ends
 * in OnTimer, which posts the close, and PostNcDestroy frees the object.
 */
#include "app/StarterWnd.h"

#include "uilib/LibraryMessages.h"
#include "uilib/QxWinApp.h"

namespace {
constexpr UINT_PTR kExitTimer = 1;
}

FW_BEGIN_MESSAGE_MAP(CStarterWnd, CFwWnd)
    FW_ON_WM_TIMER()
FW_END_MESSAGE_MAP()

BOOL CStarterWnd::CreateMain(const char* className, UINT exitAfterMs) {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.hIcon = ::LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    wc.lpszClassName = className;
    if (!FwRegisterClass(&wc))
        return FALSE;
    if (!CreateEx(0, className, "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 800, 600, nullptr,
                  nullptr)) {
        return FALSE;
    }
    // The title is Japanese whatever the system's code page is.
    ::SetWindowTextW(m_hWnd, L"はがき作成");
    if (exitAfterMs > 0) {
        SetTimer(kExitTimer, exitAfterMs);
    }
    return TRUE;
}

LRESULT CStarterWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    CQxWinApp* app = CQxWinApp::GetQxApp();
    if (msg == QxMsgTsrProcess())
        return 0;  // "this is a main window": a second start may hand over to it
    // Without an application object both hand-over messages fall through to the base class.
    if (app && msg == QxMsgQueryMultiExec())
        return app->CanAcceptCommandLine(static_cast<DWORD>(wParam));
    if (app && msg == QxMsgMultiExec())
        return app->ReceiveCommandLine(static_cast<ATOM>(wParam), static_cast<UINT_PTR>(lParam));
    return CFwWnd::WindowProc(msg, wParam, lParam);
}

void CStarterWnd::OnTimer(UINT_PTR id) {
    if (id == kExitTimer) {
        // A window timer repeats until killed, so without this a further close could be posted.
        KillTimer(kExitTimer);
        PostMessage(WM_CLOSE);
        return;
    }
    Default();
}

void CStarterWnd::PostNcDestroy() {
    // The window must be allocated with new, and nothing may touch it after this point.
    delete this;
}
