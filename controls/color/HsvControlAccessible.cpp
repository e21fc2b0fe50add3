/*
 * Answers accessibility queries for the colour controls: the texts come from the control, the
 * state and the hit test from its window. The role, value and state calls first pass CheckChild,
 * which is also told whether the out pointer is there. The free functions need just a window or a
 * text and know nothing of the class.
 */
#include "controls/color/HsvControlAccessible.h"

#include <string>

#include "controls/color/HsvControl.h"

// SysAllocString copies the text, so the receiver owns the BSTR and must free it.
HRESULT AccessibleText(const std::wstring& text, BSTR* out) {
    *out = ::SysAllocString(text.c_str());
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT ControlState(HWND window, VARIANT* state, bool withFocus) {
    DWORD bits = 0;
    if (!::IsWindowEnabled(window))
        bits |= STATE_SYSTEM_UNAVAILABLE;
    if (withFocus && ::GetFocus() == window)
        bits |= STATE_SYSTEM_FOCUSED;
    // The bits add up: a disabled control in a hidden window answers UNAVAILABLE and INVISIBLE
    // together, and 0 stands for enabled, visible and unfocused.
    if (!::IsWindowVisible(window))
        bits |= STATE_SYSTEM_INVISIBLE;
    state->vt = VT_I4;
    state->lVal = static_cast<long>(bits);
    return S_OK;
}

HRESULT HitTestWindow(HWND window, long x, long y, VARIANT* child) {
    if (!child)
        return E_INVALIDARG;
    ::VariantInit(child);
    RECT rect{};
    ::GetWindowRect(window, &rect);
    const POINT p{x, y};
    // Point and rectangle are both in screen coordinates. PtInRect leaves out the right and bottom
    // edges; for a miss, child stays VT_EMPTY.
    if (!::PtInRect(&rect, p))
        return S_FALSE;
    *child = ChildIdVariant(0);
    return S_OK;
}

HRESULT CHsvControlAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (HRESULT hr = CheckChild(child, role != nullptr); FAILED(hr))
        return hr;
    role->vt = VT_BSTR;
    role->bstrVal = ::SysAllocString(m_control.RoleText().c_str());
    return role->bstrVal ? S_OK : E_OUTOFMEMORY;
}

HRESULT CHsvControlAccessible::get_accValue(VARIANT child, BSTR* value) {
    if (HRESULT hr = CheckChild(child, value != nullptr); FAILED(hr))
        return hr;
    return AccessibleText(m_control.ValueText(), value);
}

HRESULT CHsvControlAccessible::put_accValue(VARIANT child, BSTR value) {
    if (HRESULT hr = CheckChild(child, true); FAILED(hr))
        return hr;
    // A null BSTR counts as an empty string, but a std::wstring must not be built from a null
    // pointer.
    return m_control.PutValueText(value ? value : L"");
}

HRESULT CHsvControlAccessible::get_accState(VARIANT child, VARIANT* state) {
    if (HRESULT hr = CheckChild(child, state != nullptr); FAILED(hr))
        return hr;
    return ControlState(m_control.m_hWnd, state, true);
}

HRESULT CHsvControlAccessible::accHitTest(long x, long y, VARIANT* child) {
    return HitTestWindow(m_control.m_hWnd, x, y, child);
}
