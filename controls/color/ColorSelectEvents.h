#pragma once
// The colour selects' events for a plain dialog (a window the framework does
// not know): attached to the dialog's window, it takes the control events the
// selects route to their parent and hands each new colour to a callback.
#include <windows.h>

#include <functional>
#include <map>

#include "framework/FwWnd.h"

class CColorSelectEvents : public CFwWnd {
public:
    // id of the select and its new colour, -1 for the leave-unchanged item.
    using Handler = std::function<void(int id, long colour)>;
    // whileOpen: each step through the open palette is told; otherwise only
    // the colour the select closes on (and steps made while it is closed).
    explicit CColorSelectEvents(Handler handler, bool whileOpen = true)
        : m_handler(std::move(handler)), m_whileOpen(whileOpen) {}
    ~CColorSelectEvents() override;
    // Call from the dialog's WM_INITDIALOG; the attachment ends with Release or the destructor.
    void Listen(HWND dialog);
    void Release();

    BOOL OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) override;

private:
    void Report(int id, long colour);

    Handler m_handler;
    bool m_whileOpen;
    std::map<int, long> m_told;  // per select, the colour last told
};

// The colour select of a dialog item, or null.
class CQNDropDownColorSelect;
CQNDropDownColorSelect* ColorSelectOf(HWND dialog, int id);
