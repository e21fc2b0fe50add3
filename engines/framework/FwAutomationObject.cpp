/*
 * Gives automation objects a shared lifetime and identity: a new object starts with one reference,
 * held by its creator, and the last Release deletes it.
 */
#include "framework/FwAutomationObject.h"

HRESULT CFwAutomationObject::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IDispatch)
        return E_NOINTERFACE;
    *out = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
}

ULONG CFwAutomationObject::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG CFwAutomationObject::Release()
{
    // The count is kept in a local because the member is gone after the delete.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

HRESULT CFwAutomationObject::GetTypeInfoCount(UINT* count)
{
    if (count)
        *count = 0;
    return S_OK;
}

HRESULT CFwAutomationObject::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

