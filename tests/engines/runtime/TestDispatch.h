#pragma once
// A small in-process automation object for the dispatch tests. Members:
//   "Value"  property get/put, any VARIANT (stored as given)
//   "Echo"   method: returns its first argument
//   "Bump"   method: adds 1 to its by-reference I4 argument
//   "Count"  property get: number of arguments of the last call
//   (default member) returns the element count of a SAFEARRAY argument
#include <windows.h>
#include <oaidl.h>

#include <string>

namespace sprtest {

class TestDispatch final : public IDispatch {
public:
    enum : DISPID { kValue = 1, kEcho = 2, kBump = 3, kCount = 4 };

    TestDispatch() { VariantInit(&value_); }
    ~TestDispatch() { VariantClear(&value_); }
    TestDispatch(const TestDispatch&) = delete;
    TestDispatch& operator=(const TestDispatch&) = delete;

    LONG refs() const { return refs_; }
    const VARIANT& value() const { return value_; }
    UINT lastArgCount() const { return lastArgs_; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
            *out = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs_); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs_); }   // owned by the test
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
        *n = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT n, LCID, DISPID* ids) override {
        if (n != 1) return E_INVALIDARG;
        const std::wstring name = names[0];
        if (name == L"Value") *ids = kValue;
        else if (name == L"Echo") *ids = kEcho;
        else if (name == L"Bump") *ids = kBump;
        else if (name == L"Count") *ids = kCount;
        else {
            *ids = DISPID_UNKNOWN;
            return DISP_E_UNKNOWNNAME;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* p, VARIANT* result,
                                     EXCEPINFO*, UINT*) override {
        lastArgs_ = p->cArgs;
        switch (id) {
        case kValue:
            if (flags & DISPATCH_PROPERTYPUT) {
                if (p->cArgs != 1 || p->cNamedArgs != 1 || p->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
                    return DISP_E_BADPARAMCOUNT;
                return VariantCopy(&value_, &p->rgvarg[0]);
            }
            return result ? VariantCopy(result, &value_) : S_OK;
        case kEcho:
            if (p->cArgs < 1) return DISP_E_BADPARAMCOUNT;
            // rgvarg is last-first: the first argument is the last element.
            return result ? VariantCopy(result, &p->rgvarg[p->cArgs - 1]) : S_OK;
        case kBump: {
            if (p->cArgs != 1) return DISP_E_BADPARAMCOUNT;
            VARIANT* arg = &p->rgvarg[0];
            if (V_VT(arg) == (VT_BYREF | VT_VARIANT)) arg = V_VARIANTREF(arg);
            if (V_VT(arg) != VT_I4) return DISP_E_TYPEMISMATCH;
            ++V_I4(arg);
            return S_OK;
        }
        case kCount:
            if (result) {
                V_VT(result) = VT_I4;
                V_I4(result) = static_cast<LONG>(lastArgs_);
            }
            return S_OK;
        case DISPID_VALUE: {
            if (p->cArgs != 1 || !(V_VT(&p->rgvarg[0]) & VT_ARRAY)) return DISP_E_TYPEMISMATCH;
            LONG lo = 0, hi = -1;
            SafeArrayGetLBound(V_ARRAY(&p->rgvarg[0]), 1, &lo);
            SafeArrayGetUBound(V_ARRAY(&p->rgvarg[0]), 1, &hi);
            if (result) {
                V_VT(result) = VT_I4;
                V_I4(result) = hi - lo + 1;
            }
            return S_OK;
        }
        default:
            return DISP_E_MEMBERNOTFOUND;
        }
    }

private:
    LONG refs_ = 1;
    VARIANT value_;
    UINT lastArgs_ = 0;
};

}  // namespace sprtest
