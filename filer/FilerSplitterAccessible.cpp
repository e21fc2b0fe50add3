#include "filer/FilerSplitterAccessible.h"

#include "filer/FilerSplitter.h"

namespace filer {

HRESULT CFilerSplitterAccessible::get_accRole(VARIANT child, VARIANT* role)
{
    if (HRESULT hr = CheckChild(child, role != nullptr); hr != S_OK)
        return hr;
    VariantInit(role);
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_SEPARATOR;
    return S_OK;
}

HRESULT CFilerSplitterAccessible::get_accState(VARIANT child, VARIANT* state)
{
    if (HRESULT hr = CheckChild(child, state != nullptr); hr != S_OK)
        return hr;
    HWND bar = m_bar.GetSafeHwnd();
    long bits = 0;
    if (m_bar.IsDragging())
        bits |= STATE_SYSTEM_HOTTRACKED;
    if (bar && GetFocus() == bar)
        bits |= STATE_SYSTEM_FOCUSED;
    if (bar && !IsWindowEnabled(bar))
        bits |= STATE_SYSTEM_UNAVAILABLE;
    if (!bar || !IsWindowVisible(bar))
        bits |= STATE_SYSTEM_INVISIBLE;
    VariantInit(state);
    state->vt = VT_I4;
    state->lVal = bits;
    return S_OK;
}

}  // namespace filer
