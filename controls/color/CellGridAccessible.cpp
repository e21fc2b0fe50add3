/*
 * Answers accessibility clients for a cell grid, taking the layout and current cell from the
 * control and leaving the rest to the list classes. Child ids count from 1 and cells from 0, with
 * id 0 for the grid itself.
 */
#include "controls/color/CellGridAccessible.h"

using qn::color::CellGridLayout;

// Goes past the direct base class to the plain list's answer, since the grid does not float like a
// popup.
HRESULT CCellGridAccessible::get_accParent(IDispatch** parent) { return CQxListAccessible::get_accParent(parent); }

HRESULT CCellGridAccessible::get_accState(VARIANT child, VARIANT* state) {
    long id = 0;
    // For the grid itself StartState's answer is already complete.
    if (HRESULT hr = StartState(child, state, id); FAILED(hr) || id == 0)
        return hr;
    DWORD bits = ChildBaseState(m_grid.GridLayout().ChildOnPage(static_cast<int>(id)));
    // Child 5 is cell 4.
    if (id - 1 == m_grid.CurrentCell()) {
        bits |= STATE_SYSTEM_SELECTED;
        if (::IsWindowEnabled(Window()) && HasFocus())
            bits |= STATE_SYSTEM_FOCUSED;
    }
    state->lVal = static_cast<long>(bits);
    return S_OK;
}

HRESULT CCellGridAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (HRESULT hr = CheckChild(child, action != nullptr); FAILED(hr))
        return hr;
    *action = nullptr;
    // The grid as a whole, or a disabled one, has no action.
    if (ChildOf(child) == 0 || !::IsWindowEnabled(Window()))
        return S_FALSE;
    *action = ::SysAllocString(L"ダブルクリック");
    return *action ? S_OK : E_OUTOFMEMORY;
}

HRESULT CCellGridAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    using M = CellGridLayout::Move;
    M move;
    switch (direction) {
    case NAVDIR_UP: move = M::kUp; break;
    case NAVDIR_DOWN: move = M::kDown; break;
    case NAVDIR_LEFT: move = M::kLeft; break;
    case NAVDIR_RIGHT: move = M::kRight; break;
    // First and last child, next and previous: the list's own answers.
    default: return CQxListAccessible::accNavigate(direction, start, end);
    }
    if (HRESULT hr = CheckChild(start, end != nullptr); FAILED(hr))
        return hr;
    ::VariantInit(end);
    const long c = ChildOf(start);
    // The grid itself has no neighbours; 0 leaves the result empty and returns S_FALSE.
    const int to = c == 0 ? 0 : m_grid.GridLayout().ChildNeighbour(static_cast<int>(c), move);
    if (to == 0)
        return S_FALSE;
    *end = ChildIdVariant(to);
    return S_OK;
}
