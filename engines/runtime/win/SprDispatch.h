#pragma once
// Calling IDispatch members by name with values as arguments.
#include <memory>

#include <windows.h>
#include <oaidl.h>

#include "runtime/core/SprData.h"
#include "runtime/core/SprString.h"

namespace qn::spr {

// Invoke kinds (the DISPATCH_* flags): 1 method, 3 property get (or method), 4 property put.
enum InvokeKind : WORD { kInvokeMethod = 1, kInvokeGet = 3, kInvokePut = 4 };

HRESULT GetDispId(IDispatch* d, const CSprString& name, DISPID* id);
// Arguments in call order; a put passes the value as the last one. An argument
// that is a reference (tag 22) goes by reference and the callee's change is
// written back into the referenced value. result (may be null) is emptied first.
// E_UNEXPECTED for a null dispatch.
HRESULT Invoke(IDispatch* d, DISPID id, WORD kind, CSprData* args, int n, CSprData* result);
HRESULT InvokeByName(IDispatch* d, const CSprString& name, WORD kind, CSprData* args, int n, CSprData* result);
// Invokes the default member (DISPID_VALUE) with one argument, the array value.
HRESULT InvokeDefaultWithArray(IDispatch* d, const CSprData& array, CSprData* result);

// An automation object as engine code sees it: members called by name with values.
class ISprDispatchData {
public:
    virtual ~ISprDispatchData() = default;
    virtual HRESULT Invoke(const CSprString& name, WORD kind, CSprData* args, int n, CSprData* result) = 0;
    virtual IDispatch* Dispatch() const noexcept = 0;
};

// Holds one reference to d for its lifetime; null for a null d.
std::unique_ptr<ISprDispatchData> MakeDispatchData(IDispatch* d);

}  // namespace qn::spr
