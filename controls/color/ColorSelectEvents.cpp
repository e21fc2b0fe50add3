#include "controls/color/ColorSelectEvents.h"

#include "controls/color/QNDropDownColorSelect.h"
#include "framework/FwDefs.h"
#include "framework/FwEventSinkMap.h"

CColorSelectEvents::~CColorSelectEvents() { Release(); }

void CColorSelectEvents::Listen(HWND dialog) {
    Release();
    if (dialog)
        Attach(dialog);
}

void CColorSelectEvents::Release() {
    if (m_hWnd)
        Detach();
}

BOOL CColorSelectEvents::OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) {
    if (code != FW_CN_EVENT || !extra)
        return CFwWnd::OnCmdMsg(id, code, extra, info);
    auto* event = static_cast<CFwControlEvent*>(extra);
    CQNDropDownColorSelect* select = ColorSelectOf(m_hWnd, static_cast<int>(id));
    if (!select)
        return FALSE;
    const int item = static_cast<int>(id);
    switch (event->m_dispid) {
    case CQNDropDownColorSelect::kEventDropDown:
        m_told[item] = select->GetColor();
        break;
    case CQNDropDownColorSelect::kEventColorChange:
    case CQNDropDownColorSelect::kEventUnchangedSelect:
        if (m_whileOpen || !select->IsPopupOpen())
            Report(item, select->GetColor());
        break;
    case CQNDropDownColorSelect::kEventCloseUp:
        Report(item, select->GetColor());
        break;
    default:
        return FALSE;
    }
    event->m_result = TRUE;
    return TRUE;
}

void CColorSelectEvents::Report(int id, long colour) {
    const auto told = m_told.find(id);
    if (told != m_told.end() && told->second == colour)
        return;
    m_told[id] = colour;
    if (m_handler)
        m_handler(id, colour);
}

CQNDropDownColorSelect* ColorSelectOf(HWND dialog, int id) {
    HWND item = dialog ? ::GetDlgItem(dialog, id) : nullptr;
    return item ? dynamic_cast<CQNDropDownColorSelect*>(CQxCustomControl::FromHandle(item)) : nullptr;
}
