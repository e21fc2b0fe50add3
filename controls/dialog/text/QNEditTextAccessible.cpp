/*
 * Answers accessibility queries about the text edit from live state: the engine's core supplies
 * the text, the window its place and control state. The edit is presented as one object without
 * children, so queries that name a child first go through CheckChild, which is also given the
 * result of the output-pointer test. The object holds a reference to the control, so the control
 * must outlive the calls made here.
 */
#include "controls/dialog/text/QNEditTextAccessible.h"

#include "controls/dialog/text/QNEditText.h"
#include "controls/dialog/text/TextAccessibility.h"

HRESULT CQNEditTextAccessible::get_accChildCount(long* count) {
    if (!count)
        return E_INVALIDARG;
    *count = 0;
    return S_OK;
}

HRESULT CQNEditTextAccessible::get_accName(VARIANT child, BSTR* name) {
    if (HRESULT hr = CheckChild(child, name != nullptr); FAILED(hr))
        return hr;
    *name = nullptr;
    // S_FALSE with a null string tells the client that the edit has no name to offer.
    return S_FALSE;
}

HRESULT CQNEditTextAccessible::get_accValue(VARIANT child, BSTR* value) {
    if (HRESULT hr = CheckChild(child, value != nullptr); FAILED(hr))
        return hr;
    const CQxEditCore& core = m_control.Engine().Core();
    std::u16string shown = core.DisplayText(0, core.Text().size());
    // On Windows wchar_t and char16_t are both 16 bits wide, so the buffer is reinterpreted, not
    // converted.
    return StoreText(std::wstring_view(reinterpret_cast<const wchar_t*>(shown.data()), shown.size()), value);
}

HRESULT CQNEditTextAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (HRESULT hr = CheckChild(child, role != nullptr); FAILED(hr))
        return hr;
    StoreRole(role, ROLE_SYSTEM_TEXT);
    return S_OK;
}

HRESULT CQNEditTextAccessible::get_accState(VARIANT child, VARIANT* state) {
    if (HRESULT hr = CheckChild(child, state != nullptr); FAILED(hr))
        return hr;
    StoreState(state, TextControlState(m_control.m_hWnd));
    return S_OK;
}

HRESULT CQNEditTextAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (HRESULT hr = CheckChild(child, left && top && width && height); FAILED(hr))
        return hr;
    RECT rc{};
    ::GetWindowRect(m_control.m_hWnd, &rc);
    *left = rc.left;
    *top = rc.top;
    *width = rc.right - rc.left;
    *height = rc.bottom - rc.top;
    return S_OK;
}

HRESULT CQNEditTextAccessible::accHitTest(long x, long y, VARIANT* child) {
    if (!child)
        return E_INVALIDARG;
    ::VariantInit(child);
    RECT rc{};
    ::GetWindowRect(m_control.m_hWnd, &rc);
    // For a point outside the window the variant stays VT_EMPTY, as VariantInit left it.
    if (!::PtInRect(&rc, POINT{x, y}))
        return S_FALSE;
    *child = ChildIdVariant(CHILDID_SELF);
    return S_OK;
}

HRESULT CQNEditTextAccessible::put_accValue(VARIANT child, BSTR value) {
    if (HRESULT hr = CheckChild(child, true); FAILED(hr))
        return hr;
    // A null BSTR stands for an empty string, so it clears the text.
    m_control.SetText(value ? value : L"");
    return S_OK;
}
