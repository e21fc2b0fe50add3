#pragma once
// The main window until the main frame takes its place: titled, empty,
// registered under the main window class so that a second start finds it,
// answering the hand-over messages, optionally closed by a timer.
#include "framework/FwWnd.h"

class CStarterWnd : public CFwWnd {
public:
    // Creates the top-level window; exitAfterMs > 0 closes it after that time.
    BOOL CreateMain(const char* className, UINT exitAfterMs);

protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnTimer(UINT_PTR id);
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
};
