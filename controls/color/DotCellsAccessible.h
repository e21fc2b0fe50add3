#pragma once
// CDotCellsAccessible: the cells of the line-style and hatching-pattern
// edits to accessibility tools. Each cell is a "点" whose value is
// "前景色" (set) or "背景色" (clear); its default action and a new value set
// or clear it on an enabled control. While the edit has the focus the
// cursor cell is the focused child, and taking the focus moves the cursor.
#include <windows.h>

#include "controls/list/ListAccessible.h"

// What the accessible object needs of an edit; children are 1-based.
class IDotCells {
public:
    virtual HWND CellsWindow() const = 0;
    virtual int CellCount() const = 0;
    virtual int CellColumns() const = 0;
    virtual bool CellRect(long child, RECT& rc) const = 0;
    // 0 for none.
    virtual long CellAt(POINT client) const = 0;
    virtual bool IsCellSet(long child) const = 0;
    // Sets or clears the cell, redraws it and tells the owner.
    virtual void PutCell(long child, bool set) = 0;
    virtual long CursorChild() const = 0;
    virtual void MoveCursorTo(long child) = 0;
    // The role texts of the control and of a cell.
    virtual UINT ControlRole() const = 0;
    virtual UINT CellRole() const = 0;

protected:
    ~IDotCells() = default;
};

class CDotCellsAccessible : public CQxListAccessible {
public:
    explicit CDotCellsAccessible(IDotCells& cells) : m_cells(cells) {}

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

protected:
    HWND Window() const override { return m_cells.CellsWindow(); }
    int ChildCount() const override { return m_cells.CellCount(); }
    int GridColumns() const override { return m_cells.CellColumns(); }
    bool ChildRect(long child, RECT& rc) const override { return m_cells.CellRect(child, rc); }
    long ChildAt(POINT client) const override { return m_cells.CellAt(client); }

private:
    IDotCells& m_cells;
};

// A picture the user only looks at: the graphic role, unavailable when
// disabled, invisible when hidden; a name of its own when it has one.
class CGraphicAccessible : public CQxAccessibleObject {
public:
    explicit CGraphicAccessible(HWND window) : m_window(window) {}
    bool IsValidChild(const VARIANT& child) const override { return IsSelfChildId(child); }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;

protected:
    // Read-only and focus bits a subclass adds.
    virtual DWORD ExtraState() const { return 0; }
    HWND m_window;
};
