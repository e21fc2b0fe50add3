#pragma once
// The colour selects' events for a plain dialog (a window the framework does
// not know): attached to the dialog's window, it takes the control events the
// selects route to their parent and hands each new colour to a callback.
#include <windows.h>

#include <functional>
#include <map>

#include "controls/color/ControlEvents.h"

class CColorSelectEvents : public CControlEvents {
public:
    // id of the select and its new colour, -1 for the leave-unchanged item.
    using Handler = std::function<void(int id, long colour)>;
    // whileOpen: each step through the open palette is told; otherwise only
    // the colour the select closes on (and steps made while it is closed).
    // Listen from the dialog's WM_INITDIALOG; the attachment ends with Release or the destructor.
    explicit CColorSelectEvents(Handler handler, bool whileOpen = true);

private:
    bool OnSelectEvent(int id, long event);
    void Report(int id, long colour);

    Handler m_handler;
    bool m_whileOpen;
    std::map<int, long> m_told;  // per select, the colour last told
};

// The colour select of a dialog item, or null.
class CQNDropDownColorSelect;
CQNDropDownColorSelect* ColorSelectOf(HWND dialog, int id);
