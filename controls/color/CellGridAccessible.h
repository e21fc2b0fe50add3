#pragma once
// CCellGridAccessible: the accessible list of a cell grid. It answers like a
// select popup's cells, except that the grid is its own control (its parent
// is the dialog's) and a cell's default action is the double click.
#include <windows.h>

#include "controls/list/DropListAccessible.h"

class CCellGridAccessible : public CQxDropListAccessible {
public:
    using CQxDropListAccessible::CQxDropListAccessible;
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
};
