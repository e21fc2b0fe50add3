/*
 * Answers automation calls for the driver tests from plain fields and records how each call was
 * made. Invoke notes the flags, the argument count and the first named argument, then tries
 * property puts, then property gets, and last the methods. Values are accepted only in their exact
 * variant type, so the caller has to do any conversion. The methods cover a result with an out
 * argument, a plain failure code and a failure described in EXCEPINFO.
 */
#include "OleTestSupport.h"

namespace oletest {

HRESULT TestDispatch::QueryInterface(REFIID iid, void** ppv) {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
        *ppv = this;
        // The pointer handed out counts as a new reference, which the caller must release.
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT TestDispatch::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                             EXCEPINFO* excep, UINT*) {
    // Recorded before any check, so a test can inspect a call that was refused too.
    lastFlags = flags;
    lastArgCount = params->cArgs;
    lastNamedArg = params->cNamedArgs ? params->rgdispidNamedArgs[0] : 0;
    if (flags & DISPATCH_PROPERTYPUT) {
        // A put carries exactly one value, named DISPID_PROPERTYPUT.
        if (params->cArgs != 1 || params->cNamedArgs != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) {
            return DISP_E_BADPARAMCOUNT;
        }
        VARIANT& v = params->rgvarg[0];
        switch (id) {
        case kName:
            if (v.vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
            name = v.bstrVal;
            return S_OK;
        case kShort:
            if (v.vt != VT_I2) return DISP_E_TYPEMISMATCH;
            shortValue = v.iVal;
            return S_OK;
        case kLong:
            if (v.vt != VT_I4) return DISP_E_TYPEMISMATCH;
            longValue = v.lVal;
            return S_OK;
        case kFlag:
            if (v.vt != VT_BOOL) return DISP_E_TYPEMISMATCH;
            flag = v.boolVal != VARIANT_FALSE;
            return S_OK;
        case kReal:
            if (v.vt != VT_R8) return DISP_E_TYPEMISMATCH;
            real = v.dblVal;
            return S_OK;
        default:
            return DISP_E_MEMBERNOTFOUND;
        }
    }
    // The id limit lets a method called with the get flag also set pass on to the switch below.
    if (flags & DISPATCH_PROPERTYGET && id <= kReal) {
        if (!result) return E_POINTER;
        switch (id) {
        case kName:
            result->vt = VT_BSTR;
            // The new string belongs to the caller, who frees it with the variant.
            result->bstrVal = SysAllocString(name.c_str());
            return S_OK;
        case kShort:
            result->vt = VT_I2;
            result->iVal = shortValue;
            return S_OK;
        case kLong:
            result->vt = VT_I4;
            result->lVal = longValue;
            return S_OK;
        case kFlag:
            result->vt = VT_BOOL;
            result->boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
            return S_OK;
        case kReal:
            result->vt = VT_R8;
            result->dblVal = real;
            return S_OK;
        default:
            break;
        }
    }
    switch (id) {
    case kMeasure: {
        // Arguments arrive last first: [1] the text, [0] the out pointer.
        if (params->cArgs != 2 || params->rgvarg[1].vt != VT_BSTR || params->rgvarg[0].vt != (VT_BYREF | VT_I4)) {
            return DISP_E_TYPEMISMATCH;
        }
        name = params->rgvarg[1].bstrVal;
        LONG length = static_cast<LONG>(SysStringLen(params->rgvarg[1].bstrVal));
        *params->rgvarg[0].plVal = length;
        // The return value is optional, while the out argument is always written.
        if (result) {
            result->vt = VT_I4;
            result->lVal = length * 10;
        }
        return S_OK;
    }
    case kFail:
        return E_ACCESSDENIED;
    case kThrow:
        // Only one of wCode and scode may be set, hence the 0 that follows.
        excep->wCode = 1234;
        excep->scode = 0;
        excep->bstrDescription = SysAllocString(L"宛名が見つかりません");
        excep->bstrSource = SysAllocString(L"TestSource");
        return DISP_E_EXCEPTION;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

}  // namespace oletest
