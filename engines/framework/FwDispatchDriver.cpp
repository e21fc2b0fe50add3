/*
 * Calls IDispatch members from C++ argument lists. InvokeHelper, GetProperty and SetProperty all
 * end in FwInvokeDispatch, which turns the variadic arguments into VARIANTs by a string of type
 * bytes, invokes the member and converts the result to the type asked for. Failures leave as
 * exceptions, so the helpers that open a va_list close it on both paths. CFwDispatchDriver holds
 * the interface pointer and releases it only when m_bAutoRelease is set.
 */
#include "framework/FwDispatchDriver.h"

#include <string>
#include <vector>

#include "framework/FwException.h"

namespace {

BSTR BstrFromAnsi(const char* text) {
    std::wstring wide = CString(text ? text : "").ToWide();
    return ::SysAllocStringLen(wide.c_str(), static_cast<UINT>(wide.size()));
}

CString AnsiFromBstr(BSTR text) {
    CString out;
    if (text) {
        out = static_cast<const wchar_t*>(text);
    }
    return out;
}

// One argument from the list into v, by its type byte.
void TakeArgument(BYTE type, va_list& args, VARIANT& v) {
    // The flag in the type byte is translated to VT_BYREF, which does not fit in a byte. An ANSI
    // string by reference is passed as a reference to a BSTR.
    if (type & FW_VT_BYREF) {
        VARTYPE base = static_cast<VARTYPE>(type & ~FW_VT_BYREF);
        v.vt = static_cast<VARTYPE>(VT_BYREF | (base == VT_BSTRA ? static_cast<VARTYPE>(VT_BSTR) : base));
        v.byref = va_arg(args, void*);
        return;
    }
    v.vt = type;
    switch (type) {
    case VT_UI1:
        // Variadic calls promote small types: BYTE and short arrive as int, float as double, and
        // must be fetched as such.
        v.bVal = static_cast<BYTE>(va_arg(args, int));
        break;
    case VT_I2:
        v.iVal = static_cast<short>(va_arg(args, int));
        break;
    case VT_I4:
        v.lVal = va_arg(args, long);
        break;
    case VT_R4:
        v.fltVal = static_cast<float>(va_arg(args, double));
        break;
    case VT_R8:
    case VT_DATE:
        v.dblVal = va_arg(args, double);
        break;
    case VT_CY:
        // The caller passes the address of the CY, not the value.
        v.cyVal = *va_arg(args, CY*);
        break;
    case VT_BSTR: {
        const wchar_t* text = va_arg(args, const wchar_t*);
        v.bstrVal = ::SysAllocString(text ? text : L"");
        // On a throw here, the destructor of Arguments frees the strings made for earlier
        // arguments.
        if (!v.bstrVal) {
            FwThrowMemoryException();
        }
        break;
    }
    case VT_BSTRA:
        v.vt = VT_BSTR;
        v.bstrVal = BstrFromAnsi(va_arg(args, const char*));
        if (!v.bstrVal) {
            FwThrowMemoryException();
        }
        break;
    case VT_DISPATCH:
        // The interface is borrowed for the call: no reference is added here and none is released
        // afterwards.
        v.pdispVal = va_arg(args, IDispatch*);
        break;
    case VT_UNKNOWN:
        v.punkVal = va_arg(args, IUnknown*);
        break;
    case VT_ERROR:
        v.scode = va_arg(args, SCODE);
        break;
    case VT_BOOL:
        // Any nonzero BOOL becomes VARIANT_TRUE, which is -1 and not 1.
        v.boolVal = va_arg(args, BOOL) ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case VT_VARIANT:
        // A VARIANT by value: passed on as a reference to the caller's.
        v.vt = VT_VARIANT | VT_BYREF;
        v.pvarVal = va_arg(args, VARIANT*);
        break;
    default:
        FwThrowOleException(DISP_E_BADVARTYPE);
    }
}

// Owned strings of the arguments; the references stay the caller's.
struct Arguments {
    std::vector<VARIANT> values;
    ~Arguments() {
        for (VARIANT& v : values) {
            // The exact comparison leaves out VT_BSTR with VT_BYREF. VariantClear would be wrong
            // here, as it would also release the borrowed interfaces.
            if (v.vt == VT_BSTR) {
                ::SysFreeString(v.bstrVal);
            }
        }
    }
};

void StoreResult(VARIANT& r, VARTYPE returnType, void* result) {
    // Converts in place, so a server that answers with VT_I2 can still satisfy a caller who asked
    // for VT_I4.
    if (returnType != VT_VARIANT && r.vt != returnType) {
        HRESULT hr = ::VariantChangeType(&r, &r, 0, returnType);
        if (FAILED(hr)) {
            ::VariantClear(&r);
            FwThrowOleException(hr);
        }
    }
    switch (returnType) {
    case VT_UI1:
        *static_cast<BYTE*>(result) = r.bVal;
        break;
    case VT_I2:
        *static_cast<short*>(result) = r.iVal;
        break;
    case VT_I4:
        *static_cast<long*>(result) = r.lVal;
        break;
    case VT_R4:
        *static_cast<float*>(result) = r.fltVal;
        break;
    case VT_R8:
    case VT_DATE:
        *static_cast<double*>(result) = r.dblVal;
        break;
    case VT_CY:
        *static_cast<CY*>(result) = r.cyVal;
        break;
    // The text is copied into the caller's CString, so the BSTR has to be freed here; the number
    // cases own nothing, and interfaces are handed over.
    case VT_BSTR:
        *static_cast<CString*>(result) = AnsiFromBstr(r.bstrVal);
        ::VariantClear(&r);
        break;
    case VT_DISPATCH:
        *static_cast<IDispatch**>(result) = r.pdispVal;  // the caller's reference now
        break;
    case VT_UNKNOWN:
        *static_cast<IUnknown**>(result) = r.punkVal;
        break;
    case VT_ERROR:
        *static_cast<SCODE*>(result) = r.scode;
        break;
    case VT_BOOL:
        *static_cast<BOOL*>(result) = r.boolVal != VARIANT_FALSE;
        break;
    case VT_VARIANT:
        *static_cast<VARIANT*>(result) = r;  // moved to the caller
        break;
    default:
        ::VariantClear(&r);
        FwThrowOleException(DISP_E_BADVARTYPE);
    }
}

[[noreturn]] void ThrowDispatchException(EXCEPINFO& info) {
    // The server may postpone filling in the texts, so this must run before any field is read.
    if (info.pfnDeferredFillIn) {
        info.pfnDeferredFillIn(&info);
    }
    auto* e = new CFwOleDispatchException(nullptr, info.dwHelpContext, info.wCode);
    // A server may report only wCode and leave scode 0; the general code then stands in.
    e->m_scError = info.scode ? info.scode : DISP_E_EXCEPTION;
    e->m_strDescription = AnsiFromBstr(info.bstrDescription);
    e->m_strSource = AnsiFromBstr(info.bstrSource);
    e->m_strHelpFile = AnsiFromBstr(info.bstrHelpFile);
    ::SysFreeString(info.bstrDescription);
    ::SysFreeString(info.bstrSource);
    ::SysFreeString(info.bstrHelpFile);
    throw e;
}

}  // namespace

void FwInvokeDispatch(IDispatch* dispatch, DISPID id, WORD flags, VARTYPE returnType, void* result,
                      const BYTE* paramTypes, va_list args) {
    if (!dispatch) {
        FwThrowOleException(E_POINTER);
    }
    Arguments arguments;
    size_t count = 0;
    if (paramTypes) {
        // A zero byte ends the type list; a null list means no arguments.
        while (paramTypes[count]) {
            ++count;
        }
    }
    arguments.values.resize(count);
    // Each slot is empty before the first is filled, so a throw midway leaves nothing undefined
    // for the destructor.
    for (VARIANT& v : arguments.values) {
        ::VariantInit(&v);
    }
    // The list is in call order; DISPPARAMS wants the last argument first.
    for (size_t i = 0; i < count; ++i) {
        // The list is read through a reference and each call continues where the last stopped, so
        // the loop must follow call order. With three arguments, type 0 goes to slot 2 and type 2
        // to slot 0.
        TakeArgument(paramTypes[i], args, arguments.values[count - 1 - i]);
    }
    DISPPARAMS params{};
    params.cArgs = static_cast<UINT>(count);
    params.rgvarg = count ? arguments.values.data() : nullptr;
    DISPID putId = DISPID_PROPERTYPUT;
    // A property put must name its new value DISPID_PROPERTYPUT. Named arguments come first in the
    // array, so the value is the last one in call order.
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        params.cNamedArgs = 1;
        params.rgdispidNamedArgs = &putId;
    }
    VARIANT r;
    ::VariantInit(&r);
    EXCEPINFO info{};
    UINT argError = 0;
    HRESULT hr = dispatch->Invoke(id, IID_NULL, 0, flags, &params, returnType == VT_EMPTY ? nullptr : &r, &info,
                                  &argError);
    if (FAILED(hr)) {
        ::VariantClear(&r);
        if (hr == DISP_E_EXCEPTION) {
            ThrowDispatchException(info);
        }
        FwThrowOleException(hr);
    }
    // A caller may ask for a type but pass no place for it; the result is then cleared.
    if (returnType != VT_EMPTY && result) {
        StoreResult(r, returnType, result);
    } else {
        ::VariantClear(&r);
    }
}

void CFwDispatchDriver::AttachDispatch(IDispatch* dispatch, BOOL autoRelease) {
    // The old pointer goes first, under its own release setting, before both fields are replaced.
    // No reference is added to the new one.
    ReleaseDispatch();
    m_lpDispatch = dispatch;
    m_bAutoRelease = autoRelease;
}

IDispatch* CFwDispatchDriver::DetachDispatch() {
    // No release here: whoever detaches takes over the reference.
    IDispatch* held = m_lpDispatch;
    m_lpDispatch = nullptr;
    return held;
}

void CFwDispatchDriver::ReleaseDispatch() {
    if (m_lpDispatch && m_bAutoRelease) {
        m_lpDispatch->Release();
    }
    m_lpDispatch = nullptr;
}

BOOL CFwDispatchDriver::CreateDispatch(REFCLSID clsid) {
    IDispatch* dispatch = nullptr;
    // On failure the driver keeps the interface it already held.
    if (FAILED(::CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&dispatch)))) {
        return FALSE;
    }
    AttachDispatch(dispatch, TRUE);
    return TRUE;
}

void CFwDispatchDriver::InvokeHelperV(DISPID id, WORD flags, VARTYPE returnType, void* result,
                                      const BYTE* paramTypes, va_list args) {
    FwInvokeDispatch(m_lpDispatch, id, flags, returnType, result, paramTypes, args);
}

void CFwDispatchDriver::InvokeHelper(DISPID id, WORD flags, VARTYPE returnType, void* result,
                                     const BYTE* paramTypes, ...) {
    va_list args;
    va_start(args, paramTypes);
    try {
        InvokeHelperV(id, flags, returnType, result, paramTypes, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

void CFwDispatchDriver::GetProperty(DISPID id, VARTYPE type, void* value) const {
    // With no type bytes the argument list is not read, so an empty one will do.
    va_list none{};
    FwInvokeDispatch(m_lpDispatch, id, DISPATCH_PROPERTYGET, type, value, nullptr, none);
}

void CFwDispatchDriver::SetPropertyV(DISPID id, VARTYPE type, va_list args) {
    // One type byte and the terminating zero that FwInvokeDispatch counts up to.
    BYTE paramTypes[2] = {static_cast<BYTE>(type), 0};
    // Interfaces are assigned by reference; other types are put by value.
    WORD flags = (type == VT_DISPATCH || type == VT_UNKNOWN) ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
    FwInvokeDispatch(m_lpDispatch, id, flags, VT_EMPTY, nullptr, paramTypes, args);
}

void CFwDispatchDriver::SetProperty(DISPID id, VARTYPE type, ...) {
    va_list args;
    va_start(args, type);
    try {
        SetPropertyV(id, type, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}
