#include "filer/FolderComboAccessible.h"

#include "filer/FilerFolderCombo.h"

namespace filer {

bool CFolderComboAccessible::IsValidChild(const VARIANT& child) const
{
    if (child.vt == VT_EMPTY || (child.vt == VT_ERROR && child.scode == DISP_E_PARAMNOTFOUND))
        return true;
    if (child.vt != VT_I4)
        return false;
    long count = 0;
    if (IAccessible* standard = GetStandardObject())
        standard->get_accChildCount(&count);
    return child.lVal >= 0 && child.lVal <= count;
}

HRESULT CFolderComboAccessible::QueryInterface(REFIID iid, void** object)
{
    const HRESULT hr = CQxAccessibleObject::QueryInterface(iid, object);
    if (hr != E_NOINTERFACE || !GetStandardObject())
        return hr;
    return GetStandardObject()->QueryInterface(iid, object);
}

HRESULT CFolderComboAccessible::get_accValue(VARIANT child, BSTR* value)
{
    if (HRESULT hr = CheckChild(child, value != nullptr); hr != S_OK)
        return hr;
    // The box itself is a combo box whatever the standard object makes of
    // it; of its parts, the text field.
    IAccessible* standard = GetStandardObject();
    VARIANT role;
    VariantInit(&role);
    if (IsSelfChildId(child) || (standard && SUCCEEDED(standard->get_accRole(child, &role)) && role.vt == VT_I4 &&
                                 (role.lVal == ROLE_SYSTEM_COMBOBOX || role.lVal == ROLE_SYSTEM_STATICTEXT))) {
        const std::wstring name = m_combo.CurrentName();
        *value = SysAllocStringLen(name.c_str(), UINT(name.size()));
        return *value ? S_OK : E_OUTOFMEMORY;
    }
    VariantClear(&role);
    return CQxAccessibleObject::get_accValue(child, value);
}

}  // namespace filer
