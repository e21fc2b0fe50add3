#pragma once
// The events of a dialog's custom controls (cell grids, colour selects),
// which reach the dialog through the framework rather than as
// WM_COMMAND: attached to the dialog's window, it hands each event's control id and
// event number to a callback.
#include <windows.h>

#include <functional>

#include "framework/FwWnd.h"

class CControlEvents : public CFwWnd {
public:
    // True when the event was taken.
    using Handler = std::function<bool(int id, long event)>;
    explicit CControlEvents(Handler handler) : m_handler(std::move(handler)) {}
    ~CControlEvents() override;
    void Listen(HWND page);
    void Release();

    BOOL OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) override;

private:
    Handler m_handler;
};
