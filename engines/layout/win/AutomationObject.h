#pragma once
// The common part of the engine's late-bound automation objects: reference
// counting, IUnknown and IDispatch without type information. Objects answer
// GetIDsOfNames and Invoke themselves.
#include <windows.h>
#include <oaidl.h>

namespace qn::pcx {

class AutomationObject : public IDispatch {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;

protected:
    AutomationObject() = default;
    virtual ~AutomationObject() = default;

private:
    LONG references_ = 1;
};

}  // namespace qn::pcx
