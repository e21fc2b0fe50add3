/*
 * Calls COM automation members with engine values as arguments. InvokeByName resolves the name to
 * an id and passes it to Invoke, which converts the arguments to VARIANTs, makes the call, writes
 * by-reference changes back and converts the result. DispatchData wraps the same path around an
 * object it keeps alive with its own reference.
 */
#include "runtime/win/SprDispatch.h"

#include <vector>

#include "runtime/win/SprVariant.h"

namespace qn::spr {
namespace {

// VARIANTs cleared on every path.
class VariantArray {
public:
    explicit VariantArray(std::size_t n) : items_(n) {
        for (VARIANT& v : items_) {
            VariantInit(&v);
        }
    }
    ~VariantArray() {
        for (VARIANT& v : items_) {
            VariantClear(&v);
        }
    }
    VariantArray(const VariantArray&) = delete;
    VariantArray& operator=(const VariantArray&) = delete;
    VARIANT* data() { return items_.data(); }
    VARIANT& operator[](std::size_t i) { return items_[i]; }

private:
    std::vector<VARIANT> items_;
};

class DispatchData final : public ISprDispatchData {
public:
    // d must not be null here; MakeDispatchData checks that before constructing. The AddRef pairs
    // with the Release in the destructor, and copying is disabled so that the pair stays balanced.
    explicit DispatchData(IDispatch* d) : d_(d) { d_->AddRef(); }
    ~DispatchData() override { d_->Release(); }
    DispatchData(const DispatchData&) = delete;
    DispatchData& operator=(const DispatchData&) = delete;

    HRESULT Invoke(const CSprString& name, WORD kind, CSprData* args, int n, CSprData* result) override {
        return InvokeByName(d_, name, kind, args, n, result);
    }
    IDispatch* Dispatch() const noexcept override { return d_; }

private:
    IDispatch* d_;
};

}  // namespace

HRESULT GetDispId(IDispatch* d, const CSprString& name, DISPID* id) {
    if (!d) {
        return E_UNEXPECTED;
    }
    if (!id) {
        return E_POINTER;
    }
    LPOLESTR names[1] = {const_cast<LPOLESTR>(reinterpret_cast<const wchar_t*>(name.Text()))};
    return d->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, id);
}

// Empties result before checking anything, so an early error never leaves an old value in it. A
// failed argument conversion returns its code before the member is called.
HRESULT Invoke(IDispatch* d, DISPID id, WORD kind, CSprData* args, int n, CSprData* result) {
    if (result) {
        result->Release();
    }
    if (!d) {
        return E_UNEXPECTED;
    }
    if (n < 0 || (n > 0 && !args)) {
        return E_INVALIDARG;
    }
    const auto count = static_cast<std::size_t>(n);
    // DISPPARAMS take the arguments last first; by-reference ones point into values[].
    VariantArray values(count);
    VariantArray params(count);
    for (std::size_t i = 0; i < count; ++i) {
        // With three arguments, args[0] goes to slot 2 and args[2] to slot 0.
        const std::size_t slot = count - 1 - i;
        HRESULT hr = ValueToVariant(args[i], &values[slot]);
        if (FAILED(hr)) {
            return hr;
        }
        if (args[i].Tag() == kTagReference && args[i].u.ref.target) {
            // The callee writes through this pointer into values[slot], where the write-back loop
            // later reads the change.
            V_VT(&params[slot]) = VT_BYREF | VT_VARIANT;
            V_VARIANTREF(&params[slot]) = &values[slot];
        } else {
            params[slot] = values[slot];   // a shallow view; only values[] is cleared
        }
    }
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS dp{params.data(), nullptr, static_cast<UINT>(count), 0};
    // Automation expects the new value of a property put as a named argument with
    // DISPID_PROPERTYPUT. Named arguments come first in the array, and the reversal has put the
    // last argument, the value, in slot 0.
    if (kind & DISPATCH_PROPERTYPUT) {
        dp.rgdispidNamedArgs = &putId;
        dp.cNamedArgs = 1;
    }
    VARIANT ret;
    VariantInit(&ret);
    EXCEPINFO info{};
    UINT argErr = 0;
    HRESULT hr = d->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &dp, &ret, &info, &argErr);
    // The shallow views must not be cleared twice.
    for (std::size_t i = 0; i < count; ++i) {
        VariantInit(&params[i]);
    }
    // The caller of IDispatch::Invoke owns these strings and must free them. Their text is not
    // passed on; callers see just the HRESULT.
    if (info.bstrSource) SysFreeString(info.bstrSource);
    if (info.bstrDescription) SysFreeString(info.bstrDescription);
    if (info.bstrHelpFile) SysFreeString(info.bstrHelpFile);
    if (SUCCEEDED(hr)) {
        // References are written back on success alone, using the same reversed slot as above;
        // after a failed call the targets keep their values.
        for (std::size_t i = 0; i < count; ++i) {
            if (args[i].Tag() == kTagReference && args[i].u.ref.target) {
                VariantToValue(values[count - 1 - i], args[i].u.ref.target);
            }
        }
        if (result) {
            // A result that cannot be converted turns a successful call into a failure, although
            // the member has already run.
            hr = VariantToValue(ret, result);
        }
    }
    VariantClear(&ret);
    return hr;
}

HRESULT InvokeByName(IDispatch* d, const CSprString& name, WORD kind, CSprData* args, int n, CSprData* result) {
    // Emptied here as well, because a failed name lookup returns before Invoke could do it.
    if (result) {
        result->Release();
    }
    DISPID id = DISPID_UNKNOWN;
    const HRESULT hr = GetDispId(d, name, &id);
    if (FAILED(hr)) {
        return hr;
    }
    return Invoke(d, id, kind, args, n, result);
}

HRESULT InvokeDefaultWithArray(IDispatch* d, const CSprData& array, CSprData* result) {
    // Invoke takes non-const arguments, so it works on a local copy of the array value. The kind
    // is 1 | 2 = 3, method or property get.
    CSprData arg(array);
    return Invoke(d, DISPID_VALUE, kInvokeMethod | DISPATCH_PROPERTYGET, &arg, 1, result);
}

std::unique_ptr<ISprDispatchData> MakeDispatchData(IDispatch* d) {
    if (!d) {
        return nullptr;
    }
    return std::make_unique<DispatchData>(d);
}

}  // namespace qn::spr
