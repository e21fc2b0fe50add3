#include "card/decoration/ColorGridEvents.h"

#include <algorithm>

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
    CQNColorSelect* grid = ColorGridOf(m_hWnd, static_cast<int>(id));
    if (!grid || (event->m_dispid != CQNColorSelect::kEventColorChange && event->m_dispid != CQNColorSelect::kEventChoose))
        return FALSE;
    const long colour = grid->GetColor();
    if (colour >= 0 && m_handler)
        m_handler(static_cast<int>(id), colour, event->m_dispid == CQNColorSelect::kEventChoose);
    event->m_result = TRUE;
    return TRUE;
}

CQNColorSelect* ColorGridOf(HWND dialog, int id) {
    HWND item = dialog ? ::GetDlgItem(dialog, id) : nullptr;
    return item ? dynamic_cast<CQNColorSelect*>(CQxCustomControl::FromHandle(item)) : nullptr;
}

void LayOutColorGrid(CQNColorSelect& grid, long colour) {
    RECT client{};
    ::GetClientRect(grid.m_hWnd, &client);
    const int cell = std::max(4, static_cast<int>((client.right - ::GetSystemMetrics(SM_CXVSCROLL) - 8) / 16));
    grid.SetScrollDirection(2);
    grid.SetColumns(16);
    grid.SetLines(std::max(1L, static_cast<long>(client.bottom / cell)));
    if (colour >= 0)
        grid.SelectColor(colour);
    grid.Refresh();
}
