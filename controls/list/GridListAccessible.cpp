#include "controls/list/GridListAccessible.h"

#include "controls/list/ListEngineBase.h"

namespace {
constexpr UINT kActionDoubleClick = 65463;
}

HWND CQxGridListAccessible::Window() const { return Engine().Window(); }
int CQxGridListAccessible::ChildCount() const { return Engine().Count(); }
int CQxGridListAccessible::GridColumns() const { return Engine().Layout().Columns(); }
long CQxGridListAccessible::CurrentChild() const { return Engine().PositionOf(Engine().Current()) + 1; }

bool CQxGridListAccessible::ChildRect(long child, RECT& rc) const {
    const CQxListLayout& layout = Engine().Layout();
    if (!layout.HasCells())
        return false;
    int position = static_cast<int>(child - 1);
    int columns = layout.Columns(), top = Engine().Top();
    RECT first = layout.CellRect(0);
    int dx = (position % columns) * layout.ColumnWidth();
    int dy = (position / columns - top / columns) * layout.RowHeight();
    rc = {first.left + dx, first.top + dy, first.right + dx, first.bottom + dy};
    return true;
}

long CQxGridListAccessible::ChildAt(POINT client) const { return Engine().HitTest(client) + 1; }

HRESULT CQxGridListAccessible::get_accName(VARIANT child, BSTR* name) {
    if (HRESULT hr = CheckChild(child, name != nullptr); FAILED(hr))
        return hr;
    long id = ChildOf(child);
    if (id == 0)
        return CQxAccessibleObject::get_accName(child, name);
    return ChildName(id, name);
}

HRESULT CQxGridListAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (HRESULT hr = CheckChild(child, role != nullptr); FAILED(hr))
        return hr;
    if (ChildOf(child) == 0)
        return CQxAccessibleObject::get_accRole(child, role);
    ::VariantInit(role);
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_LISTITEM;
    return S_OK;
}

HRESULT CQxGridListAccessible::get_accState(VARIANT child, VARIANT* state) {
    long id = 0;
    if (HRESULT hr = StartState(child, state, id); FAILED(hr) || id == 0)
        return hr;
    const CQxListEngineBase& e = Engine();
    bool visible = e.Layout().VisibleOffset(static_cast<int>(id - 1), e.Count()) >= 0;
    DWORD bits = ChildBaseState(visible);
    if (id == CurrentChild()) {
        bits |= STATE_SYSTEM_SELECTED;
        if (HasFocus())
            bits |= STATE_SYSTEM_FOCUSED;
    }
    state->lVal = static_cast<long>(bits);
    return S_OK;
}

HRESULT CQxGridListAccessible::get_accFocus(VARIANT* child) {
    if (!child)
        return E_INVALIDARG;
    ::VariantInit(child);
    if (!HasFocus())
        return S_FALSE;
    *child = ChildIdVariant(CurrentChild());
    return S_OK;
}

HRESULT CQxGridListAccessible::get_accSelection(VARIANT* children) {
    if (!children)
        return E_INVALIDARG;
    ::VariantInit(children);
    long current = CurrentChild();
    if (current <= 0 || Engine().Count() == 0)
        return S_FALSE;
    *children = ChildIdVariant(current);
    return S_OK;
}

HRESULT CQxGridListAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (HRESULT hr = CheckChild(child, action != nullptr); FAILED(hr))
        return hr;
    *action = nullptr;
    if (ChildOf(child) == 0 || !::IsWindowEnabled(Window()))
        return S_FALSE;
    return LoadText(kActionDoubleClick, 0, action);
}

HRESULT CQxGridListAccessible::accDoDefaultAction(VARIANT child) {
    if (HRESULT hr = CheckChild(child, true); FAILED(hr))
        return hr;
    if (ChildOf(child) == 0)
        return S_FALSE;
    DoDefaultAction();
    return S_OK;
}

HRESULT CQxGridListAccessible::accSelect(long flags, VARIANT child) {
    if (HRESULT hr = CheckChild(child, true); FAILED(hr))
        return hr;
    const long allowed = SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION;
    if (!(flags & allowed) || (flags & ~allowed))
        return E_INVALIDARG;
    long id = ChildOf(child);
    if (id == 0 || !::IsWindowEnabled(Window()) || ((flags & SELFLAG_TAKEFOCUS) && !HasFocus()))
        return E_INVALIDARG;
    TakeCurrent(id);
    return S_OK;
}
