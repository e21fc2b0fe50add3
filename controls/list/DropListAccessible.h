#pragma once
// CQxDropListAccessible: the accessible object of a drop-down control's
// popup: its children are the popup's rows or cells (child id = index + 1),
// its parent is the owning control, and its states follow the owning
// control's focus and enabled state. The drop-down list popup and the
// select popup both answer through IQxPopupCells.
#include <windows.h>

#include <string>

#include "controls/list/ListAccessible.h"

class IQxPopupCells {
public:
    virtual HWND PopupWindow() const = 0;
    virtual HWND OwnerWindow() const = 0;
    virtual int CellCount() const = 0;
    virtual int CellColumns() const = 0;
    // -1 when none.
    virtual int CurrentCell() const = 0;
    // The cell's rectangle in the popup's client area, also when it is
    // scrolled off; false when the popup has no cells laid out.
    virtual bool CellRect(int index, RECT& rc) const = 0;
    virtual bool CellShown(int index) const = 0;
    // -1 when no cell is under the point.
    virtual int CellAt(POINT client) const = 0;
    virtual std::wstring CellName(int index) const = 0;
    // The cell becomes current, with notification.
    virtual void SelectCell(int index) = 0;
    // The default action: current, then the popup closes taking it.
    virtual void ChooseCell(int index) = 0;

protected:
    ~IQxPopupCells() = default;
};

class CQxDropListAccessible : public CQxListAccessible {
public:
    explicit CQxDropListAccessible(IQxPopupCells& cells) : m_cells(cells) {}

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;

protected:
    HWND Window() const override { return m_cells.PopupWindow(); }
    int ChildCount() const override { return m_cells.CellCount(); }
    int GridColumns() const override { return m_cells.CellColumns(); }
    bool ChildRect(long child, RECT& rc) const override;
    long ChildAt(POINT client) const override { return m_cells.CellAt(client) + 1; }

private:
    bool OwnerFocused() const { return ::GetFocus() == m_cells.OwnerWindow(); }
    bool OwnerEnabled() const { return ::IsWindowEnabled(m_cells.OwnerWindow()) != FALSE; }
    bool PopupVisible() const { return ::IsWindowVisible(Window()) != FALSE; }

    IQxPopupCells& m_cells;
};

// The "クリック" default action of a popup's rows and cells.
inline constexpr UINT kPopupCellAction = 65473;
