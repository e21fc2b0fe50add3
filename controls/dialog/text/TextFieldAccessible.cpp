/*
 * Common accessibility answers for a field with a text part and an optional second part. Derived
 * classes supply the window, the text rectangle and the second object; the methods here combine
 * them.
 */
#include "controls/dialog/text/TextFieldAccessible.h"

#include "controls/dialog/text/TextAccessibility.h"

bool CQxTextFieldAccessible::IsValidChild(const VARIANT& child) const {
    return IsSelfChildId(child) || (child.vt == VT_I4 && (child.lVal == 0 || child.lVal == kText));
}

HRESULT CQxTextFieldAccessible::QueryInterface(REFIID iid, void** object) {
    if (!object || iid != IID_IEnumVARIANT)
        return CQxAccessibleObject::QueryInterface(iid, object);
    VARIANT children[2] = {ChildIdVariant(kText), {}};
    // S_FALSE is a success code, so the test is for S_OK exactly. Without a second object the slot
    // is left out of the count, and the clear below releases our reference after the enumerator's
    // array has taken its own.
    const ULONG count = SecondObject(&children[1]) == S_OK ? 2 : 1;
    HRESULT hr = EnumerateChildren(children, count, object);
    ::VariantClear(&children[1]);
    return hr;
}

HRESULT CQxTextFieldAccessible::get_accState(VARIANT child, VARIANT* state) {
    if (HRESULT hr = CheckChild(child, state != nullptr); FAILED(hr))
        return hr;
    StoreState(state, TextControlState(Window()));
    return S_OK;
}

HRESULT CQxTextFieldAccessible::get_accFocus(VARIANT* child) {
    if (!child)
        return E_INVALIDARG;
    ::VariantInit(child);
    // Focus on the window is reported as focus on the text child.
    if (::GetFocus() != Window())
        return S_FALSE;
    *child = ChildIdVariant(kText);
    return S_OK;
}

HRESULT CQxTextFieldAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (HRESULT hr = CheckChild(child, left && top && width && height); FAILED(hr))
        return hr;
    // The whole object uses the base's location; only the text child needs TextRect.
    if (ChildIdOf(child) == 0)
        return CQxAccessibleObject::accLocation(left, top, width, height, child);
    return StoreClientRect(Window(), TextRect(), left, top, width, height);
}
