/*
 * Creates string variants and takes strings out of them, with BSTR ownership passing to the
 * variant or the caller.
 */
#include "uilib/controls/ControlVariants.h"

#include <cwchar>

BOOL MakeBstrVariant(const wchar_t* text, VARIANT* variant) {
    ::VariantInit(variant);
    variant->vt = VT_BSTR;
    if (!text)
        text = L"";
    variant->bstrVal = ::SysAllocStringLen(text, static_cast<UINT>(std::wcslen(text)));
    return variant->bstrVal != nullptr;
}

BSTR DetachVariantBstr(VARIANT* variant) {
    if (!variant)
        return nullptr;
    // Points into the variant itself, so the original is emptied even through a reference.
    BSTR* source = nullptr;
    if (variant->vt == VT_BSTR)
        source = &variant->bstrVal;
    else if (variant->vt == (VT_BYREF | VT_VARIANT) && variant->pvarVal && variant->pvarVal->vt == VT_BSTR)
        source = &variant->pvarVal->bstrVal;
    if (!source)
        return nullptr;
    // Copying by stored length keeps embedded zero characters; a null BSTR gives an empty copy.
    BSTR copy = ::SysAllocStringLen(*source, ::SysStringLen(*source));
    ::SysFreeString(*source);
    *source = nullptr;
    return copy;
}

void ClearVariant(VARIANT* variant) { ::VariantClear(variant); }
