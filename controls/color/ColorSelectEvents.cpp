/*
 * Turns the raw events of colour selects into one callback per new colour. The last colour told is
 * kept for each control id, and Report compares against it, so repeated events for the same colour
 * stay silent.
 */
#include "controls/color/ColorSelectEvents.h"

#include "controls/color/QNDropDownColorSelect.h"

// The base class only stores the callback, so it may be bound to this object before m_handler is
// set.
CColorSelectEvents::CColorSelectEvents(Handler handler, bool whileOpen)
    : CControlEvents([this](int id, long event) { return OnSelectEvent(id, event); }),
      m_handler(std::move(handler)), m_whileOpen(whileOpen) {}

bool CColorSelectEvents::OnSelectEvent(int id, long event) {
    CQNDropDownColorSelect* select = ColorSelectOf(m_hWnd, id);
    if (!select)
        return false;
    const int item = id;
    switch (event) {
    case CQNDropDownColorSelect::kEventDropDown:
        // Notes the colour at opening, so closing the palette without a change reports nothing.
        m_told[item] = select->GetColor();
        break;
    case CQNDropDownColorSelect::kEventColorChange:
    case CQNDropDownColorSelect::kEventUnchangedSelect:
        // In the quiet mode, steps through an open palette are taken but not told; the close event
        // reports the final colour.
        if (m_whileOpen || !select->IsPopupOpen())
            Report(item, select->GetColor());
        break;
    case CQNDropDownColorSelect::kEventCloseUp:
        Report(item, select->GetColor());
        break;
    default:
        return false;
    }
    return true;
}

void CColorSelectEvents::Report(int id, long colour) {
    const auto told = m_told.find(id);
    if (told != m_told.end() && told->second == colour)
        return;
    // Recorded before the callback runs, so an event for the same colour raised from inside it is
    // dropped.
    m_told[id] = colour;
    if (m_handler)
        m_handler(id, colour);
}

CQNDropDownColorSelect* ColorSelectOf(HWND dialog, int id) {
    HWND item = dialog ? ::GetDlgItem(dialog, id) : nullptr;
    return item ? dynamic_cast<CQNDropDownColorSelect*>(CQxCustomControl::FromHandle(item)) : nullptr;
}
