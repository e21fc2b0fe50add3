/*
 * Attaches to a dialog's window and passes its controls' framework events to a callback, whose
 * answer decides whether an event counts as handled.
 */
#include "controls/color/ControlEvents.h"

#include "framework/FwDefs.h"
#include "framework/FwEventSinkMap.h"

CControlEvents::~CControlEvents() { Release(); }

void CControlEvents::Listen(HWND page) {
    // Ends an earlier attachment first, so one object can move from window to window; a null page
    // just detaches.
    Release();
    if (page)
        Attach(page);
}

void CControlEvents::Release() {
    if (m_hWnd)
        Detach();
}

BOOL CControlEvents::OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) {
    if (code != FW_CN_EVENT || !extra)
        return CFwWnd::OnCmdMsg(id, code, extra, info);
    auto* event = static_cast<CFwControlEvent*>(extra);
    // An event the callback refuses, or one without a callback, ends here as unhandled and is not
    // offered to the base class.
    if (!m_handler || !m_handler(static_cast<int>(id), static_cast<long>(event->m_dispid)))
        return FALSE;
    event->m_result = TRUE;
    return TRUE;
}
