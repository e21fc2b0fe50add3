/*
 * Turns a grid's raw control events into a colour and a double-click mark, and sizes the grid's
 * cells to its window. The layout functions find the grid through ColorGridOf and are used apart
 * from the event object.
 */
#include "card/decoration/ColorGridEvents.h"

#include <algorithm>

#include "controls/color/QNColorSelect.h"

CColorGridEvents::CColorGridEvents(Handler handler)
    : CControlEvents([this, handler = std::move(handler)](int id, long event) {
          CQNColorSelect* grid = ColorGridOf(m_hWnd, id);
          if (!grid || (event != CQNColorSelect::kEventColorChange && event != CQNColorSelect::kEventChoose))
              return false;
          const long colour = grid->GetColor();
          // A negative colour means no usable choice: the handler is not called, but the event
          // still counts as handled.
          if (colour >= 0 && handler)
              handler(id, colour, event == CQNColorSelect::kEventChoose);
          return true;
      }) {}

CQNColorSelect* ColorGridOf(HWND dialog, int id) {
    // An item that is missing or is another kind of control gives null, so callers must test the
    // result.
    HWND item = dialog ? ::GetDlgItem(dialog, id) : nullptr;
    return item ? dynamic_cast<CQNColorSelect*>(CQxCustomControl::FromHandle(item)) : nullptr;
}

void LayOutColorGrid(CQNColorSelect& grid, long colour) {
    RECT client{};
    ::GetClientRect(grid.m_hWnd, &client);
    // Width 281 with a 17 pixel scroll bar gives (281 - 17 - 8) / 16 = 16 a cell, and a height of
    // 200 then holds 12 lines. The floor of 4 also keeps the division below from meeting zero.
    const int cell = std::max(4, static_cast<int>((client.right - ::GetSystemMetrics(SM_CXVSCROLL) - 8) / 16));
    grid.SetScrollDirection(2);
    grid.SetColumns(16);
    grid.SetLines(std::max(1L, static_cast<long>(client.bottom / cell)));
    if (colour >= 0)
        grid.SelectColor(colour);
    grid.Refresh();
}

void RelayOutColorGrid(HWND dialog, int id) {
    // Without a current cell -1 is passed, so the new layout selects nothing.
    if (CQNColorSelect* grid = ColorGridOf(dialog, id))
        LayOutColorGrid(*grid, grid->Current() >= 0 ? grid->GetColor() : -1);
}
