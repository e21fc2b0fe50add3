/*
 * Adapts the drop-down field's accessible object to an editable value, overriding name, role,
 * focus and value setting and leaving the button to the base class.
 */
#include "controls/dialog/text/QNComboAccessible.h"

#include "controls/dialog/text/QNCombo.h"
#include "controls/dialog/text/TextAccessibility.h"

// The window text is what was typed (the value): the field has no name of
// its own, only the button has one.
HRESULT CQNComboAccessible::get_accName(VARIANT child, BSTR* name) {
    if (HRESULT hr = CheckChild(child, name != nullptr); FAILED(hr))
        return hr;
    if (ChildIdOf(child) == kButton)
        return CQxDropFieldAccessible::get_accName(child, name);
    *name = nullptr;
    return S_FALSE;
}

HRESULT CQNComboAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (HRESULT hr = CheckChild(child, role != nullptr); FAILED(hr))
        return hr;
    if (ChildIdOf(child) != kValue)
        return CQxDropFieldAccessible::get_accRole(child, role);
    StoreRole(role, ROLE_SYSTEM_TEXT);
    return S_OK;
}

HRESULT CQNComboAccessible::get_accFocus(VARIANT* child) {
    if (!child)
        return E_INVALIDARG;
    ::VariantInit(child);
    // Focus is given as the text child only while the combo window itself has it; otherwise the
    // variant stays empty.
    if (::GetFocus() != m_combo.m_hWnd)
        return S_FALSE;
    *child = ChildIdVariant(kValue);
    return S_OK;
}

HRESULT CQNComboAccessible::put_accValue(VARIANT child, BSTR value) {
    if (HRESULT hr = CheckChild(child, true); FAILED(hr))
        return hr;
    const long id = ChildIdOf(child);
    // Id 0, the whole field, sets the text as well; other children refuse.
    if (id != 0 && id != kValue)
        return S_FALSE;
    // A null BSTR stands for an empty string.
    m_combo.SetEditText(value ? value : L"");
    return S_OK;
}
