#include "controls/color/CellGridAccessible.h"

HRESULT CCellGridAccessible::get_accParent(IDispatch** parent) { return CQxListAccessible::get_accParent(parent); }

HRESULT CCellGridAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (HRESULT hr = CheckChild(child, action != nullptr); FAILED(hr))
        return hr;
    *action = nullptr;
    if (ChildOf(child) == 0 || !::IsWindowEnabled(Window()))
        return S_FALSE;
    *action = ::SysAllocString(L"ダブルクリック");
    return *action ? S_OK : E_OUTOFMEMORY;
}
