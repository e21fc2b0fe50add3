/*
 * Holds an unowned pointer to the registered host and answers two shortcuts through it, so callers
 * must allow for 0 or null.
 */
#include "services/panes/PaneHost.h"

#include "services/panes/ScreenManager.h"

namespace {
IPaneHost* g_paneHost = nullptr;
}

IPaneHost* GetPaneHost() { return g_paneHost; }

void SetPaneHost(IPaneHost* host) { g_paneHost = host; }

UINT GetCurrentSettingScreen() {
    const IPaneHost* host = GetPaneHost();
    return host ? host->GetSettingScreen(host->GetMode()) : 0;
}

CScreenManager* GetScreenManager() {
    IPaneHost* host = GetPaneHost();
    return host ? &host->GetScreenManager() : nullptr;
}
