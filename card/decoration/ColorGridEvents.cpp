#include "card/decoration/ColorGridEvents.h"

#include "controls/color/QNColorSelect.h"
#include "framework/FwDefs.h"
#include "framework/FwEventSinkMap.h"

CColorGridEvents::~CColorGridEvents() { Release(); }

void CColorGridEvents::Listen(HWND page) {
    Release();
    if (page)
        Attach(page);
}

void CColorGridEvents::Release() {
    if (m_hWnd)
        Detach();
}

BOOL CColorGridEvents::OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) {
    if (code != FW_CN_EVENT || !extra)
        return CFwWnd::OnCmdMsg(id, code, extra, info);
    auto* event = static_cast<CFwControlEvent*>(extra);
    HWND item = ::GetDlgItem(m_hWnd, static_cast<int>(id));
    auto* grid = item ? dynamic_cast<CQNColorSelect*>(CQxCustomControl::FromHandle(item)) : nullptr;
    if (!grid || (event->m_dispid != CQNColorSelect::kEventColorChange && event->m_dispid != CQNColorSelect::kEventChoose))
        return FALSE;
    const long colour = grid->GetColor();
    if (colour >= 0 && m_handler)
        m_handler(static_cast<int>(id), colour, event->m_dispid == CQNColorSelect::kEventChoose);
    event->m_result = TRUE;
    return TRUE;
}
