/*
 * Answers accessibility queries for a numeric edit by reading the live control on every call, so
 * no state is kept here beyond the reference to it. The methods that take a child run CheckChild
 * first, which also covers the out pointer, and then tell the control (0) from its text part
 * (kText). The spin part is handed out as an object of its own through SecondObject, which both
 * accNavigate and accHitTest rely on.
 */
#include "controls/dialog/text/QNEditValueAccessible.h"

#include <string>

#include "controls/dialog/text/QNEditValue.h"
#include "controls/dialog/text/TextAccessibility.h"

namespace {

constexpr UINT kRoleText = 65477;  // "数値入力"

}  // namespace

HWND CQNEditValueAccessible::Window() const { return m_control.m_hWnd; }

RECT CQNEditValueAccessible::TextRect() const { return m_control.TextPartRect(); }

HRESULT CQNEditValueAccessible::SecondObject(VARIANT* out) const {
    ::VariantInit(out);
    // The pointer is borrowed from the spin part, so it needs its own reference before it goes
    // into the VARIANT, which the caller will release. Without a spin part the result is S_FALSE
    // and an empty VARIANT.
    IAccessible* spin = m_control.HasSpinButton() ? m_control.SpinPart().Accessible(m_control.m_hWnd) : nullptr;
    if (!spin)
        return S_FALSE;
    spin->AddRef();
    out->vt = VT_DISPATCH;
    out->pdispVal = spin;
    return S_OK;
}

HRESULT CQNEditValueAccessible::get_accChildCount(long* count) {
    if (!count)
        return E_INVALIDARG;
    *count = m_control.HasSpinButton() ? 2 : 1;
    return S_OK;
}

HRESULT CQNEditValueAccessible::get_accName(VARIANT child, BSTR* name) {
    if (HRESULT hr = CheckChild(child, name != nullptr); FAILED(hr))
        return hr;
    *name = nullptr;
    return S_FALSE;
}

HRESULT CQNEditValueAccessible::get_accValue(VARIANT child, BSTR* value) {
    if (HRESULT hr = CheckChild(child, value != nullptr); FAILED(hr))
        return hr;
    // Each char is widened to one wchar_t with no code page conversion, which holds for ASCII text
    // such as digits and signs.
    const std::string shown = m_control.FormatValue();
    return StoreText(std::wstring(shown.begin(), shown.end()), value);
}

HRESULT CQNEditValueAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (HRESULT hr = CheckChild(child, role != nullptr); FAILED(hr))
        return hr;
    if (ChildIdOf(child) == kText) {
        StoreRole(role, ROLE_SYSTEM_TEXT);
        return S_OK;
    }
    ::VariantInit(role);
    // The role is a string, not a ROLE_SYSTEM number; the caller owns the BSTR. If loading fails,
    // role stays empty.
    BSTR text = nullptr;
    if (HRESULT hr = StoreResourceText(kRoleText, &text); FAILED(hr))
        return hr;
    role->vt = VT_BSTR;
    role->bstrVal = text;
    return S_OK;
}

HRESULT CQNEditValueAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (direction < NAVDIR_UP || direction > NAVDIR_LASTCHILD)
        return E_INVALIDARG;
    if (HRESULT hr = CheckChild(start, end != nullptr); FAILED(hr))
        return hr;
    ::VariantInit(end);
    const long from = ChildIdOf(start);
    const bool toSpin = (from == 0 && direction == NAVDIR_LASTCHILD) ||
                        (from == kText && (direction == NAVDIR_RIGHT || direction == NAVDIR_NEXT));
    // If the spin part has no object to give, the call goes on: LASTCHILD from the control then
    // yields the text part, and a step right from the text yields S_FALSE.
    if (toSpin && SecondObject(end) == S_OK)
        return S_OK;
    if (from == 0 && (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD)) {
        *end = ChildIdVariant(kText);
        return S_OK;
    }
    return S_FALSE;
}

HRESULT CQNEditValueAccessible::accHitTest(long x, long y, VARIANT* child) {
    if (!child)
        return E_INVALIDARG;
    ::VariantInit(child);
    HWND window = m_control.m_hWnd;
    RECT outer{};
    ::GetWindowRect(window, &outer);
    if (!::PtInRect(&outer, POINT{x, y}))
        return S_FALSE;
    if (ScreenPointIn(window, TextRect(), x, y)) {
        *child = ChildIdVariant(kText);
        return S_OK;
    }
    // A point on the spin part whose object can't be had falls through to the control itself.
    if (m_control.HasSpinButton() && ScreenPointIn(window, m_control.SpinRect(), x, y) && SecondObject(child) == S_OK)
        return S_OK;
    *child = ChildIdVariant(CHILDID_SELF);
    return S_OK;
}

HRESULT CQNEditValueAccessible::put_accValue(VARIANT child, BSTR value) {
    if (HRESULT hr = CheckChild(child, true); FAILED(hr))
        return hr;
    // COM treats a null BSTR as an empty string, so null clears the value like "" does.
    m_control.TypeText(value ? value : L"");
    return S_OK;
}
