#include "card/FrameMenu.h"

#include "services/panes/PaneHost.h"

bool ShowFrameMenu(UINT menu, POINT at, HWND owner) {
    HMENU bar = ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(menu));
    if (!bar)
        return false;
    HMENU popup = ::GetSubMenu(bar, 0);
    const IPaneHost* host = GetPaneHost();
    HWND target = host ? host->GetFrameWindow() : owner;
    const bool shown = popup && ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, target, nullptr);
    ::DestroyMenu(bar);
    return shown;
}
