/*
 * Reports the composed name of a select's current row as its accessible value and leaves other
 * children's values to the base class. The name comes from the control's CurSel and RowName at
 * each call.
 */
#include "controls/list/StyleSelectAccessible.h"

#include <string>

#include "controls/list/QNStyleControl.h"

bool CQNStyleSelectAccessible::IsValidChild(const VARIANT& child) const {
    if (IsSelfChildId(child))
        return true;
    // Without a standard object the count stays 0, and of the numeric ids only 0 passes.
    long count = 0;
    if (IAccessible* standard = GetStandardObject())
        standard->get_accChildCount(&count);
    return child.vt == VT_I4 && child.lVal >= 0 && child.lVal <= count;
}

HRESULT CQNStyleSelectAccessible::get_accValue(VARIANT child, BSTR* value) {
    if (!value)
        return E_POINTER;
    *value = nullptr;
    if (!IsValidChild(child))
        return E_INVALIDARG;
    bool ours = IsSelfChildId(child);
    // Other children are judged by the role the standard object gives them, so the combo box and
    // its text field share the select's value.
    if (!ours) {
        VARIANT role;
        ::VariantInit(&role);
        IAccessible* standard = GetStandardObject();
        if (standard && SUCCEEDED(standard->get_accRole(child, &role)) && role.vt == VT_I4)
            ours = role.lVal == ROLE_SYSTEM_COMBOBOX || role.lVal == ROLE_SYSTEM_STATICTEXT;
        ::VariantClear(&role);
    }
    if (!ours)
        return CQxAccessibleObject::get_accValue(child, value);
    std::wstring name;
    // No current row, or a row without a name, gives an empty string and not an error.
    int row = m_select.CurSel();
    if (row >= 0)
        m_select.RowName(row, name);
    *value = ::SysAllocStringLen(name.c_str(), static_cast<UINT>(name.size()));
    return *value ? S_OK : E_OUTOFMEMORY;
}
