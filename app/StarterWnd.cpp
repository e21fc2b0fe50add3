#include "app/StarterWnd.h"

namespace {
constexpr UINT_PTR kExitTimer = 1;
}

FW_BEGIN_MESSAGE_MAP(CStarterWnd, CFwWnd)
    FW_ON_WM_TIMER()
FW_END_MESSAGE_MAP()

BOOL CStarterWnd::CreateMain(UINT exitAfterMs) {
    const char* windowClass =
        FwMakeWindowClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)),
                          reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1),
                          ::LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION)));
    if (!CreateEx(0, windowClass, "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 800, 600, nullptr,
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

void CStarterWnd::OnTimer(UINT_PTR id) {
    if (id == kExitTimer) {
        KillTimer(kExitTimer);
        PostMessage(WM_CLOSE);
        return;
    }
    Default();
}

void CStarterWnd::PostNcDestroy() {
    delete this;
}
