#include "controls/dialog/text/QNStandardComboAccessible.h"

#include "controls/dialog/text/QNStandardCombo.h"
#include "controls/dialog/text/TextAccessibility.h"

bool CQNStandardComboAccessible::IsValidChild(const VARIANT& child) const {
    return IsSelfChildId(child) || (child.vt == VT_I4 && (child.lVal == 0 || child.lVal == kEdit));
}

HRESULT CQNStandardComboAccessible::QueryInterface(REFIID iid, void** object) {
    if (!object || iid != IID_IEnumVARIANT)
        return CQxAccessibleObject::QueryInterface(iid, object);
    VARIANT children[2] = {ChildIdVariant(kEdit), {}};
    const ULONG count = ClientObjectVariant(m_control.List().m_hWnd, &children[1]) == S_OK ? 2 : 1;
    HRESULT hr = EnumerateChildren(children, count, object);
    ::VariantClear(&children[1]);
    return hr;
}

HRESULT CQNStandardComboAccessible::get_accChildCount(long* count) {
    if (!count)
        return E_INVALIDARG;
    *count = 2;
    return S_OK;
}

HRESULT CQNStandardComboAccessible::get_accValue(VARIANT child, BSTR* value) {
    if (HRESULT hr = CheckChild(child, value != nullptr); FAILED(hr))
        return hr;
    return StoreText(m_control.GetText(), value);
}

HRESULT CQNStandardComboAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (HRESULT hr = CheckChild(child, role != nullptr); FAILED(hr))
        return hr;
    StoreRole(role, ChildIdOf(child) == kEdit ? ROLE_SYSTEM_TEXT : ROLE_SYSTEM_COMBOBOX);
    return S_OK;
}

HRESULT CQNStandardComboAccessible::get_accState(VARIANT child, VARIANT* state) {
    if (HRESULT hr = CheckChild(child, state != nullptr); FAILED(hr))
        return hr;
    StoreState(state, TextControlState(m_control.m_hWnd));
    return S_OK;
}

HRESULT CQNStandardComboAccessible::get_accFocus(VARIANT* child) {
    if (!child)
        return E_INVALIDARG;
    ::VariantInit(child);
    if (::GetFocus() != m_control.m_hWnd)
        return S_FALSE;
    *child = ChildIdVariant(kEdit);
    return S_OK;
}

HRESULT CQNStandardComboAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (HRESULT hr = CheckChild(child, left && top && width && height); FAILED(hr))
        return hr;
    if (ChildIdOf(child) == 0)
        return CQxAccessibleObject::accLocation(left, top, width, height, child);
    return StoreClientRect(m_control.m_hWnd, m_control.EditRect(), left, top, width, height);
}

HRESULT CQNStandardComboAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (direction < NAVDIR_UP || direction > NAVDIR_LASTCHILD)
        return E_INVALIDARG;
    if (HRESULT hr = CheckChild(start, end != nullptr); FAILED(hr))
        return hr;
    ::VariantInit(end);
    const long from = ChildIdOf(start);
    if (from == 0 && direction == NAVDIR_FIRSTCHILD) {
        *end = ChildIdVariant(kEdit);
        return S_OK;
    }
    if ((from == 0 && direction == NAVDIR_LASTCHILD) ||
        (from == kEdit && (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN)))
        return ClientObjectVariant(m_control.List().m_hWnd, end);
    return S_FALSE;
}

HRESULT CQNStandardComboAccessible::accHitTest(long x, long y, VARIANT* child) {
    if (!child)
        return E_INVALIDARG;
    ::VariantInit(child);
    HWND list = m_control.List().m_hWnd;
    RECT rc{};
    if (list && ::GetWindowRect(list, &rc) && ::PtInRect(&rc, POINT{x, y}))
        return CQxAccessibleObject::accHitTest(x, y, child);
    ::GetWindowRect(m_control.m_hWnd, &rc);
    if (!::PtInRect(&rc, POINT{x, y}))
        return S_FALSE;
    *child = ChildIdVariant(ScreenPointIn(m_control.m_hWnd, m_control.EditRect(), x, y) ? kEdit : CHILDID_SELF);
    return S_OK;
}

HRESULT CQNStandardComboAccessible::put_accValue(VARIANT child, BSTR value) {
    if (HRESULT hr = CheckChild(child, true); FAILED(hr))
        return hr;
    m_control.SetText(value ? value : L"");
    return S_OK;
}
