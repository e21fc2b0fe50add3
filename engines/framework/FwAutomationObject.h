#pragma once
// The common part of late-bound automation objects made in this process:
// reference counting, IUnknown and IDispatch without type information.
// Objects answer GetIDsOfNames and Invoke themselves.
#include <windows.h>
#include <oaidl.h>

class CFwAutomationObject : public IDispatch {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;

protected:
    CFwAutomationObject() = default;
    virtual ~CFwAutomationObject() = default;

private:
    LONG references_ = 1;
};
