/*
 * Helpers that turn window state, text, rectangles and child lists into the forms that
 * accessibility callers expect. They write through their output pointers without checking them, so
 * the calling method has to reject null first. Output variants are initialised rather than
 * cleared, so one that still owns something would leak it.
 */
#include "controls/dialog/text/TextAccessibility.h"

#include "controls/list/ListAccessible.h"

DWORD TextControlState(HWND window) {
    DWORD bits = 0;
    // A disabled window reports neither focus bit, only that it is unavailable; the invisible bit
    // is added independently.
    if (::IsWindowEnabled(window)) {
        if (::GetFocus() == window)
            bits |= STATE_SYSTEM_FOCUSED;
        if (ActiveWindowIsOurs())
            bits |= STATE_SYSTEM_FOCUSABLE;
    } else {
        bits |= STATE_SYSTEM_UNAVAILABLE;
    }
    if (!::IsWindowVisible(window))
        bits |= STATE_SYSTEM_INVISIBLE;
    return bits;
}

void StoreState(VARIANT* state, DWORD bits) {
    ::VariantInit(state);
    state->vt = VT_I4;
    state->lVal = static_cast<long>(bits);
}

void StoreRole(VARIANT* role, long value) {
    ::VariantInit(role);
    role->vt = VT_I4;
    role->lVal = value;
}

HRESULT StoreText(std::wstring_view text, BSTR* out) {
    *out = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    // An empty text still gives an allocated BSTR of length zero, so null here means that memory
    // ran out.
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT StoreResourceText(UINT id, BSTR* out) {
    const wchar_t* resource = nullptr;
    // With a buffer size of 0, LoadStringW stores a pointer to the resource itself and returns its
    // length. That text need not end in a null, so the length has to travel with it. An id that is
    // not found leaves the pointer null and yields an empty string.
    int length = ::LoadStringW(::GetModuleHandleW(nullptr), id, reinterpret_cast<wchar_t*>(&resource), 0);
    return StoreText(resource ? std::wstring_view(resource, static_cast<size_t>(length)) : std::wstring_view(), out);
}

HRESULT StoreClientRect(HWND window, RECT rc, long* left, long* top, long* width, long* height) {
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    *left = rc.left;
    *top = rc.top;
    *width = rc.right - rc.left;
    *height = rc.bottom - rc.top;
    return S_OK;
}

bool ScreenPointIn(HWND window, RECT rc, long x, long y) {
    POINT pt{x, y};
    ::ScreenToClient(window, &pt);
    return ::PtInRect(&rc, pt) != FALSE;
}

HRESULT ClientObjectVariant(HWND window, VARIANT* out) {
    ::VariantInit(out);
    IDispatch* object = nullptr;
    // A successful call that returns no object is treated like a failure, so S_OK guarantees a
    // usable pointer whose reference passes to the caller.
    if (!window || FAILED(CallAccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                                         reinterpret_cast<void**>(&object))) ||
        !object)
        return S_FALSE;
    out->vt = VT_DISPATCH;
    out->pdispVal = object;
    return S_OK;
}

HRESULT EnumerateChildren(const VARIANT* children, ULONG count, void** object) {
    *object = nullptr;
    SAFEARRAY* array = ::SafeArrayCreateVector(VT_VARIANT, 0, count);
    if (!array)
        return E_OUTOFMEMORY;
    HRESULT hr = S_OK;
    // SafeArrayPutElement copies each variant and adds a reference to an object in it, so the
    // caller still has to clear its own. The first failure ends the loop, and the array is
    // destroyed on that path too.
    for (LONG i = 0; i < static_cast<LONG>(count) && SUCCEEDED(hr); ++i)
        hr = ::SafeArrayPutElement(array, &i, const_cast<VARIANT*>(&children[i]));
    IEnumVARIANT* enumerator = nullptr;
    if (SUCCEEDED(hr))
        hr = CreateVariantEnumerator(array, count, &enumerator);
    ::SafeArrayDestroy(array);
    *object = enumerator;
    return hr;
}
