#pragma once
// CCellGridAccessible: the accessible list of a cell grid. It answers like a
// select popup's cells, except that the grid is its own control (its parent
// is the dialog's, it never floats), navigation follows the grid's fill
// order and a cell's default action is the double click.
#include <windows.h>

#include "controls/color/core/CellGridLayout.h"
#include "controls/list/DropListAccessible.h"

// The cells of a grid, with the layout that places them.
class IQxGridCells : public IQxPopupCells {
public:
    virtual const qn::color::CellGridLayout& GridLayout() const = 0;

protected:
    ~IQxGridCells() = default;
};

class CCellGridAccessible : public CQxDropListAccessible {
public:
    explicit CCellGridAccessible(IQxGridCells& cells) : CQxDropListAccessible(cells), m_grid(cells) {}
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;

private:
    IQxGridCells& m_grid;
};
