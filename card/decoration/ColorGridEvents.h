#pragma once
// The colour grids' events for a plain dialog page: attached to the page's
// window, it hands each colour chosen in a grid ("QNColorSelect10") to a
// callback, and tells a double click (a choice that closes the dialog).
#include <windows.h>

#include <functional>

#include "framework/FwWnd.h"

class CColorGridEvents : public CFwWnd {
public:
    // id of the grid, its colour, and whether it was a double click.
    using Handler = std::function<void(int id, long colour, bool chosen)>;
    explicit CColorGridEvents(Handler handler) : m_handler(std::move(handler)) {}
    ~CColorGridEvents() override;
    void Listen(HWND page);
    void Release();

    BOOL OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) override;

private:
    Handler m_handler;
};

class CQNColorSelect;
// The colour grid of a dialog item, or null.
CQNColorSelect* ColorGridOf(HWND dialog, int id);
// Sixteen cells a row and as many rows as the grid's height holds, scrolled
// up and down, with the colour selected when the grid has it.
void LayOutColorGrid(CQNColorSelect& grid, long colour);
