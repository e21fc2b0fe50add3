#pragma once
// Where an item view's items show: which are visible, in how many rows and
// columns, and which item lies beside which. Indices are positions in the
// view's item list; -1 is none.
#include <windows.h>

class CQxItemLayout {
public:
    enum Direction { kUp, kDown, kLeft, kRight };
    virtual ~CQxItemLayout() = default;

    // The rectangle the items are laid out in, relative to the view's origin.
    virtual void SetArea(const RECT& area) = 0;
    virtual int GetRows() const = 0;
    virtual int GetColumns() const = 0;
    virtual void SetRows(int rows) = 0;
    virtual void SetColumns(int columns) = 0;
    virtual void SetCount(int count) = 0;

    virtual int GetFirstVisible() const = 0;
    // Scrolls so that the page starts at (the row of) index.
    virtual void SetFirstVisible(int index) = 0;
    virtual int GetLastVisible() const = 0;
    // The first item of the last page.
    virtual int GetLastPageFirst() const = 0;
    // A cell of the page: slot 0 .. rows x columns - 1 in layout order.
    virtual int ItemOfSlot(int slot) const = 0;
    virtual RECT SlotRect(int slot) const = 0;
    // Of a visible item; empty otherwise.
    virtual RECT ItemRect(int index) const = 0;
    virtual int ItemAt(POINT point) const = 0;
    virtual int Neighbour(int index, Direction direction) const = 0;
};
