/*
 * One reference-counted COM object that gives an embedded object its client site and its advise
 * sink. Save requests, view changes and closing all funnel into one handler, while requests for a
 * moniker or a container are declined with a null result.
 */
#include "card/ole/ObjectClientSite.h"

STDMETHODIMP CObjectClientSite::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    // The class has two IUnknown bases, so IUnknown is always answered through the same one: COM
    // identity needs an equal pointer each time.
    if (iid == IID_IUnknown || iid == IID_IOleClientSite)
        *out = static_cast<IOleClientSite*>(this);
    else if (iid == IID_IAdviseSink)
        *out = static_cast<IAdviseSink*>(this);
    else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CObjectClientSite::AddRef()
{
    return InterlockedIncrement(&refs_);
}

STDMETHODIMP_(ULONG) CObjectClientSite::Release()
{
    // The count is kept in a local because the member is gone after the delete.
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0)
        delete this;
    return left;
}

STDMETHODIMP CObjectClientSite::SaveObject()
{
    // The card file is written when the user saves the card; here the frame
    // only learns that its picture is new.
    Changed();
    return S_OK;
}

STDMETHODIMP CObjectClientSite::GetMoniker(DWORD, DWORD, IMoniker** out)
{
    if (out)
        *out = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CObjectClientSite::GetContainer(IOleContainer** out)
{
    if (out)
        *out = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(void) CObjectClientSite::OnViewChange(DWORD, LONG)
{
    Changed();
}

STDMETHODIMP_(void) CObjectClientSite::OnClose()
{
    Changed();
}

void CObjectClientSite::Changed()
{
    if (changed_)
        changed_();
}
