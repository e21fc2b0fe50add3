/*
 * Converts runtime values to OLE VARIANTs and back, one switch for each direction. ValueToVariant
 * and ListToSafeArray call each other, as do VariantToValue and SafeArrayToValue, so a list inside
 * a list is converted to whatever depth it has. Results are reported as HRESULTs, and an element
 * that fails ends the conversion of its whole list. A VARIANT filled here owns its string, array
 * or interface reference, which the caller gives back with VariantClear.
 */
#include "runtime/win/SprVariant.h"

#include <string>

#include "runtime/core/SprArray.h"
#include "runtime/win/SprInterface.h"

namespace qn::spr {
namespace {

// The casts in Wide and U16 reinterpret the same buffer, which only works while both character
// types have the same size.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wchar_t");

const wchar_t* Wide(const char16_t* s) { return reinterpret_cast<const wchar_t*>(s); }
const char16_t* U16(const wchar_t* s) { return reinterpret_cast<const char16_t*>(s); }

// Expects out to be already cleared, and writes to it only after every element has been stored, so
// a failure leaves it empty. Elements go by position; the keys of an Assoc are not carried over.
HRESULT ListToSafeArray(const CSprData& v, VARIANT* out) {
    const std::int32_t n = v.Count();
    // The bound is the element count followed by the lower bound, so three elements get the
    // indexes 1 to 3.
    SAFEARRAYBOUND bound{static_cast<ULONG>(n), 1};
    SAFEARRAY* sa = SafeArrayCreate(VT_VARIANT, 1, &bound);
    if (!sa) {
        return E_OUTOFMEMORY;
    }
    for (LONG i = 0; i < n; ++i) {
        const CSprData& element = v.Tag() == kTagAssoc ? v.u.assoc->ValueAt(static_cast<std::size_t>(i))
                                                       : v.u.arr->items[static_cast<std::size_t>(i)];
        VARIANT item;
        VariantInit(&item);
        HRESULT hr = ValueToVariant(element, &item);
        LONG index = i + 1;
        if (SUCCEEDED(hr)) {
            hr = SafeArrayPutElement(sa, &index, &item);
        }
        // SafeArrayPutElement stores its own copy, so the local one must be released on success as
        // well as on failure.
        VariantClear(&item);
        if (FAILED(hr)) {
            SafeArrayDestroy(sa);
            return hr;
        }
    }
    V_VT(out) = VT_ARRAY | VT_VARIANT;
    V_ARRAY(out) = sa;
    return S_OK;
}

// The array stays the property of the caller's VARIANT and is not destroyed here. Bytes become a
// binary value and VARIANTs a list; other element types and arrays of several dimensions are a
// type mismatch.
HRESULT SafeArrayToValue(SAFEARRAY* sa, VARTYPE elementType, CSprData* out) {
    if (!sa || SafeArrayGetDim(sa) != 1) {
        return DISP_E_TYPEMISMATCH;
    }
    LONG lo = 0, hi = -1;
    SafeArrayGetLBound(sa, 1, &lo);
    SafeArrayGetUBound(sa, 1, &hi);
    if (elementType == VT_UI1) {
        void* data = nullptr;
        HRESULT hr = SafeArrayAccessData(sa, &data);
        if (FAILED(hr)) {
            return hr;
        }
        // An empty array has hi one below lo, which gives size 0. The data pointer is valid only
        // until SafeArrayUnaccessData, so the value has to be set before that call.
        out->SetBinary(data, static_cast<std::uint32_t>(hi - lo + 1));
        SafeArrayUnaccessData(sa);
        return S_OK;
    }
    if (elementType != VT_VARIANT) {
        return DISP_E_TYPEMISMATCH;
    }
    // The list is built aside and moved to out at the end, so a failing element leaves out as it
    // was.
    CSprData list;
    Assoc& assoc = list.MakeAssoc();
    for (LONG i = lo; i <= hi; ++i) {
        VARIANT item;
        VariantInit(&item);
        HRESULT hr = SafeArrayGetElement(sa, &i, &item);
        if (SUCCEEDED(hr)) {
            // Keys count from 1 whatever the lower bound is: an array with bounds 0 to 2 gets the
            // keys 1, 2 and 3.
            hr = VariantToValue(item, &assoc.Insert(Key::Int(i - lo + 1)));
        }
        VariantClear(&item);
        if (FAILED(hr)) {
            return hr;
        }
    }
    *out = std::move(list);
    return S_OK;
}

}  // namespace

HRESULT ValueToVariant(const CSprData& value, VARIANT* out) {
    if (!out) {
        return E_POINTER;
    }
    VariantClear(out);
    const CSprData& v = value.Deref();
    switch (v.Tag()) {
    // VariantClear has already made out VT_EMPTY, which is the form of NIL, so nothing is left to
    // set.
    case kTagUndefined:
    case kTagNil:
        return S_OK;
    case kTagBool:
        V_VT(out) = VT_BOOL;
        // VARIANT_TRUE is -1, not 1, so the flag cannot be copied over as a number.
        V_BOOL(out) = v.u.l ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    case kTagChar:
        V_VT(out) = VT_I1;
        V_I1(out) = static_cast<CHAR>(v.u.c);
        return S_OK;
    case kTagShort:
        V_VT(out) = VT_I2;
        V_I2(out) = v.u.s;
        return S_OK;
    case kTagLong:
        V_VT(out) = VT_I4;
        V_I4(out) = v.u.l;
        return S_OK;
    case kTagFloat:
        V_VT(out) = VT_R4;
        V_R4(out) = v.u.f;
        return S_OK;
    case kTagDouble:
        V_VT(out) = VT_R8;
        V_R8(out) = v.u.d;
        return S_OK;
    // The raw 64-bit integer is passed on unscaled. A CY counts ten-thousandths, so 15000 arrives
    // as 1.5. A fixed value that comes back through VariantToValue returns as currency.
    case kTagCurrency:
    case kTagFixed:
        V_VT(out) = VT_CY;
        V_CY(out).int64 = v.u.i64;
        return S_OK;
    case kTagDate: {
        SYSTEMTIME st{};
        st.wYear = static_cast<WORD>(DateYear(v.u.w[0]));
        st.wMonth = static_cast<WORD>(DateMonth(v.u.w[0]));
        st.wDay = static_cast<WORD>(DateDay(v.u.w[0]));
        // The time fields of st stay zero, so the result is midnight of that day. A day that the
        // calendar does not have makes the call fail.
        DATE date = 0;
        if (!SystemTimeToVariantTime(&st, &date)) {
            return E_INVALIDARG;
        }
        V_VT(out) = VT_DATE;
        V_DATE(out) = date;
        return S_OK;
    }
    case kTagString: {
        const std::u16string_view text = v.TextView();
        BSTR b = SysAllocStringLen(Wide(text.data()), static_cast<UINT>(text.size()));
        if (!b) {
            return E_OUTOFMEMORY;
        }
        V_VT(out) = VT_BSTR;
        V_BSTR(out) = b;
        return S_OK;
    }
    case kTagBinary: {
        SAFEARRAY* sa = SafeArrayCreateVector(VT_UI1, 0, v.u.bin.size);
        if (!sa) {
            return E_OUTOFMEMORY;
        }
        void* data = nullptr;
        if (SUCCEEDED(SafeArrayAccessData(sa, &data))) {
            if (v.u.bin.size) {
                memcpy(data, v.u.bin.data, v.u.bin.size);
            }
            SafeArrayUnaccessData(sa);
        }
        V_VT(out) = VT_ARRAY | VT_UI1;
        V_ARRAY(out) = sa;
        return S_OK;
    }
    case kTagObject:
    case kTagNamedObject:
    case kTagUnknown: {
        // out needs a reference of its own, because VariantClear will release it. QueryInterface
        // supplies one on the dispatch path and AddRef on the other. An object without IDispatch
        // goes out as VT_UNKNOWN, and a null object as a null VT_DISPATCH.
        IUnknown* unk = InterfaceOf(v);
        if (v.Tag() != kTagUnknown) {
            IDispatch* disp = nullptr;
            if (unk && FAILED(unk->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&disp)))) {
                disp = nullptr;
            }
            if (disp || !unk) {
                V_VT(out) = VT_DISPATCH;
                V_DISPATCH(out) = disp;   // the reference QueryInterface added
                return S_OK;
            }
        }
        if (unk) {
            unk->AddRef();
        }
        V_VT(out) = VT_UNKNOWN;
        V_UNKNOWN(out) = unk;
        return S_OK;
    }
    case kTagFixedArray:
    case kTagAssoc:
        return ListToSafeArray(v, out);
    default:
        return E_INVALIDARG;
    }
}

HRESULT VariantToValue(const VARIANT& var, CSprData* out) {
    if (!out) {
        return E_POINTER;
    }
    VARTYPE vt = V_VT(&var);
    const bool byRef = (vt & VT_BYREF) != 0;
    // This case comes before the general by-reference one and follows the pointer without a copy;
    // the inner VARIANT may be by reference too.
    if (byRef && (vt & ~VT_BYREF) == VT_VARIANT) {
        return V_VARIANTREF(&var) ? VariantToValue(*V_VARIANTREF(&var), out) : DISP_E_TYPEMISMATCH;
    }
    if (byRef) {
        // Read a by-reference scalar through a copy without the flag.
        VARIANT copy;
        VariantInit(&copy);
        HRESULT hr = VariantCopyInd(&copy, const_cast<VARIANT*>(&var));
        if (SUCCEEDED(hr)) {
            hr = VariantToValue(copy, out);
        }
        VariantClear(&copy);
        return hr;
    }
    if (vt & VT_ARRAY) {
        return SafeArrayToValue(V_ARRAY(&var), static_cast<VARTYPE>(vt & VT_TYPEMASK), out);
    }
    switch (vt) {
    // VT_ERROR is also how automation passes an omitted optional argument, so such an argument
    // reads as NIL.
    case VT_EMPTY:
    case VT_NULL:
    case VT_ERROR:
        out->SetNil();
        return S_OK;
    case VT_BOOL:
        out->SetBool(V_BOOL(&var) != VARIANT_FALSE);
        return S_OK;
    case VT_I1:
        out->SetChar(V_I1(&var));
        return S_OK;
    case VT_UI1:
        // The bits are kept and the sign changes: 200 becomes -56.
        out->SetChar(static_cast<std::int8_t>(V_UI1(&var)));
        return S_OK;
    case VT_I2:
        out->SetShort(V_I2(&var));
        return S_OK;
    case VT_UI2:
        // A short would turn 40000 into -25536, so the value is widened to long.
        out->SetLong(V_UI2(&var));
        return S_OK;
    case VT_I4:
    case VT_INT:
        out->SetLong(V_I4(&var));
        return S_OK;
    case VT_UI4:
    case VT_UINT:
    case VT_I8:
    case VT_UI8: {
        VARIANT narrow;
        VariantInit(&narrow);
        // VariantChangeType checks the range, so 3000000000 fails with an overflow error instead
        // of wrapping. A VT_I4 result owns nothing and needs no VariantClear.
        const HRESULT hr = VariantChangeType(&narrow, const_cast<VARIANT*>(&var), 0, VT_I4);
        if (FAILED(hr)) {
            return hr;
        }
        out->SetLong(V_I4(&narrow));
        return S_OK;
    }
    case VT_R4:
        out->SetFloat(V_R4(&var));
        return S_OK;
    case VT_R8:
        out->SetDouble(V_R8(&var));
        return S_OK;
    case VT_CY:
        out->SetCurrency(V_CY(&var).int64);
        return S_OK;
    case VT_DATE: {
        SYSTEMTIME st{};
        if (!VariantTimeToSystemTime(V_DATE(&var), &st)) {
            return DISP_E_TYPEMISMATCH;
        }
        // The time of day is dropped: 2.75, which is 18:00 on 1 January 1900, gives just that
        // date.
        out->SetDate(st.wYear, st.wMonth, st.wDay);
        return S_OK;
    }
    case VT_BSTR: {
        const BSTR b = V_BSTR(&var);
        // A null BSTR means an empty string. SysStringLen reads the stored length, so embedded
        // null characters survive.
        out->SetText(b ? std::u16string_view(U16(b), SysStringLen(b)) : std::u16string_view());
        return S_OK;
    }
    case VT_DISPATCH:
        SetInterfaceValue(*out, V_DISPATCH(&var));
        return S_OK;
    case VT_UNKNOWN:
        SetInterfaceValue(*out, V_UNKNOWN(&var), true);
        return S_OK;
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

}  // namespace qn::spr
