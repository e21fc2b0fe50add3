#include "controls/list/DropListAccessible.h"

namespace {

HRESULT OwnerObject(HWND owner, VARIANT* out) {
    IDispatch* object = nullptr;
    HRESULT hr = CallAccessibleObjectFromWindow(owner, static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                                reinterpret_cast<void**>(&object));
    if (FAILED(hr) || !object)
        return FAILED(hr) ? hr : S_FALSE;
    out->vt = VT_DISPATCH;
    out->pdispVal = object;
    return S_OK;
}

}  // namespace

bool CQxDropListAccessible::ChildRect(long child, RECT& rc) const {
    return m_cells.CellRect(static_cast<int>(child - 1), rc);
}

HRESULT CQxDropListAccessible::get_accParent(IDispatch** parent) {
    if (!parent)
        return E_INVALIDARG;
    *parent = nullptr;
    return CallAccessibleObjectFromWindow(m_cells.OwnerWindow(), static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                          reinterpret_cast<void**>(parent));
}

HRESULT CQxDropListAccessible::get_accName(VARIANT child, BSTR* name) {
    if (HRESULT hr = CheckChild(child, name != nullptr); FAILED(hr))
        return hr;
    long id = ChildOf(child);
    if (id == 0)
        return CQxAccessibleObject::get_accName(child, name);
    std::wstring text = m_cells.CellName(static_cast<int>(id - 1));
    *name = ::SysAllocStringLen(text.c_str(), static_cast<UINT>(text.size()));
    return *name ? S_OK : E_OUTOFMEMORY;
}

HRESULT CQxDropListAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (HRESULT hr = CheckChild(child, role != nullptr); FAILED(hr))
        return hr;
    ::VariantInit(role);
    role->vt = VT_I4;
    role->lVal = ChildOf(child) == 0 ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_LISTITEM;
    return S_OK;
}

HRESULT CQxDropListAccessible::get_accState(VARIANT child, VARIANT* state) {
    if (HRESULT hr = CheckChild(child, state != nullptr); FAILED(hr))
        return hr;
    ::VariantInit(state);
    state->vt = VT_I4;
    const long id = ChildOf(child);
    const bool enabled = OwnerEnabled(), visible = PopupVisible();
    DWORD bits = 0;
    if (id == 0) {
        bits = STATE_SYSTEM_FLOATING;
        if (enabled && visible) {
            if (OwnerFocused())
                bits |= STATE_SYSTEM_FOCUSED;
            if (ActiveWindowIsOurs())
                bits |= STATE_SYSTEM_FOCUSABLE;
        }
    } else {
        const int index = static_cast<int>(id - 1);
        const bool current = index == m_cells.CurrentCell();
        if (enabled) {
            bits |= STATE_SYSTEM_SELECTABLE;
            if (ActiveWindowIsOurs())
                bits |= STATE_SYSTEM_FOCUSABLE;
            if (current && OwnerFocused())
                bits |= STATE_SYSTEM_FOCUSED;
        }
        if (current)
            bits |= STATE_SYSTEM_SELECTED;
        if (visible && !m_cells.CellShown(index))
            bits |= STATE_SYSTEM_INVISIBLE;
    }
    if (!enabled)
        bits |= STATE_SYSTEM_UNAVAILABLE;
    if (!visible)
        bits |= STATE_SYSTEM_INVISIBLE;
    state->lVal = static_cast<long>(bits);
    return S_OK;
}

HRESULT CQxDropListAccessible::get_accFocus(VARIANT* child) {
    if (!child)
        return E_INVALIDARG;
    ::VariantInit(child);
    int current = m_cells.CurrentCell();
    if (!OwnerFocused() || current < 0)
        return S_FALSE;
    *child = ChildIdVariant(current + 1);
    return S_OK;
}

HRESULT CQxDropListAccessible::get_accSelection(VARIANT* children) {
    if (!children)
        return E_INVALIDARG;
    ::VariantInit(children);
    int current = m_cells.CurrentCell();
    if (current < 0)
        return S_FALSE;
    *children = ChildIdVariant(current + 1);
    return S_OK;
}

HRESULT CQxDropListAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (HRESULT hr = CheckChild(child, action != nullptr); FAILED(hr))
        return hr;
    *action = nullptr;
    if (ChildOf(child) == 0 || !OwnerEnabled())
        return S_FALSE;
    return LoadText(kPopupCellAction, 0, action);
}

HRESULT CQxDropListAccessible::accSelect(long flags, VARIANT child) {
    if (HRESULT hr = CheckChild(child, true); FAILED(hr))
        return hr;
    if (!(flags & (SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION)))
        return E_INVALIDARG;
    long id = ChildOf(child);
    if (id == 0 || !OwnerEnabled() || ((flags & SELFLAG_TAKEFOCUS) && !OwnerFocused()))
        return S_FALSE;
    m_cells.SelectCell(static_cast<int>(id - 1));
    return S_OK;
}

HRESULT CQxDropListAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (HRESULT hr = CheckChild(start, end != nullptr); FAILED(hr))
        return hr;
    ::VariantInit(end);
    if (ChildOf(start) == 0 && (direction == NAVDIR_UP || direction == NAVDIR_PREVIOUS))
        return PopupVisible() ? OwnerObject(m_cells.OwnerWindow(), end) : S_FALSE;
    return CQxListAccessible::accNavigate(direction, start, end);
}

HRESULT CQxDropListAccessible::accDoDefaultAction(VARIANT child) {
    if (HRESULT hr = CheckChild(child, true); FAILED(hr))
        return hr;
    long id = ChildOf(child);
    if (id == 0 || !OwnerEnabled())
        return S_FALSE;
    m_cells.ChooseCell(static_cast<int>(id - 1));
    return S_OK;
}
