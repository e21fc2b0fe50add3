#pragma once
// The starting point's main window: titled, empty, optionally closed by a timer.
#include "framework/FwWnd.h"

class CStarterWnd : public CFwWnd {
public:
    // Creates the top-level window; exitAfterMs > 0 closes it after that time.
    BOOL CreateMain(UINT exitAfterMs);

protected:
    FW_DECLARE_MESSAGE_MAP()
    void OnTimer(UINT_PTR id);
    void PostNcDestroy() override;
};
