/*
 * Gives an in-process control its COM identity and its event source. One object serves as
 * connection point container, connection point and class info, so the lookups hand out the control
 * itself with a reference added. A container learns the event interface from GetGUID, finds the
 * connection point and passes its sink to Advise. FireEvent then calls the sinks held in sinks_
 * until Unadvise or the destructor releases them.
 */
#include "framework/FwInProcControl.h"

#include <algorithm>

CFwInProcControl::~CFwInProcControl()
{
    // Gives back the reference Advise kept for each sink still connected.
    for (Sink& s : sinks_)
        s.dispatch->Release();
}

CFwInProcControl* CFwInProcControl::FromUnknown(IUnknown* unknown, const IID& self)
{
    void* found = nullptr;
    if (!unknown || FAILED(unknown->QueryInterface(self, &found)) || !found)
        return nullptr;
    // QueryInterface answers self_ with the IDispatch base, so the void pointer must go back
    // through that same base. Casting it straight to the control could give a wrong address.
    auto* control = static_cast<CFwInProcControl*>(static_cast<IDispatch*>(found));
    // Drops the reference QueryInterface added. The caller gets a borrowed pointer, valid while
    // something else holds the control.
    control->Release();
    return control;
}

HRESULT CFwInProcControl::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    // Several bases derive from IUnknown, so the cast names one. Using the IDispatch base for each
    // IUnknown request keeps the identity pointer the same, as COM requires.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == self_)
        *out = static_cast<IDispatch*>(this);
    else if (iid == IID_IConnectionPointContainer)
        *out = static_cast<IConnectionPointContainer*>(this);
    else if (iid == IID_IConnectionPoint)
        *out = static_cast<IConnectionPoint*>(this);
    else if (iid == IID_IProvideClassInfo || iid == IID_IProvideClassInfo2)
        *out = static_cast<IProvideClassInfo2*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

HRESULT CFwInProcControl::EnumConnectionPoints(IEnumConnectionPoints** out)
{
    if (out)
        *out = nullptr;
    return E_NOTIMPL;
}

HRESULT CFwInProcControl::FindConnectionPoint(REFIID iid, IConnectionPoint** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    // IID_IDispatch is accepted too, for containers that ask for the events by the general
    // interface.
    if (iid != events_ && iid != IID_IDispatch)
        return CONNECT_E_NOCONNECTION;
    *out = this;
    AddRef();
    return S_OK;
}

HRESULT CFwInProcControl::GetConnectionInterface(IID* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = events_;
    return S_OK;
}

HRESULT CFwInProcControl::GetConnectionPointContainer(IConnectionPointContainer** out)
{
    if (!out)
        return E_POINTER;
    *out = this;
    AddRef();
    return S_OK;
}

HRESULT CFwInProcControl::Advise(IUnknown* sink, DWORD* cookie)
{
    if (!sink || !cookie)
        return E_POINTER;
    IDispatch* dispatch = nullptr;
    // A sink may answer just IDispatch instead of the event interface. Either way the reference
    // from QueryInterface is kept in sinks_.
    if (FAILED(sink->QueryInterface(events_, reinterpret_cast<void**>(&dispatch))) &&
        FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))))
        return CONNECT_E_CANNOTCONNECT;
    *cookie = nextCookie_++;
    sinks_.push_back({*cookie, dispatch});
    return S_OK;
}

HRESULT CFwInProcControl::Unadvise(DWORD cookie)
{
    const auto it = std::find_if(sinks_.begin(), sinks_.end(), [&](const Sink& s) { return s.cookie == cookie; });
    if (it == sinks_.end())
        return CONNECT_E_NOCONNECTION;
    IDispatch* dispatch = it->dispatch;
    // The entry is erased before Release, since releasing the sink can run code that calls back
    // into this object and changes sinks_.
    sinks_.erase(it);
    dispatch->Release();
    return S_OK;
}

HRESULT CFwInProcControl::EnumConnections(IEnumConnections** out)
{
    if (out)
        *out = nullptr;
    return E_NOTIMPL;
}

HRESULT CFwInProcControl::GetClassInfo(ITypeInfo** info)
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT CFwInProcControl::GetGUID(DWORD kind, GUID* guid)
{
    if (!guid)
        return E_POINTER;
    // The default event interface is the one kind that has an answer here.
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID)
        return E_INVALIDARG;
    *guid = events_;
    return S_OK;
}

long CFwInProcControl::FireEvent(DISPID id, std::span<VARIANT> args)
{
    // A handler may unadvise or destroy the control: the sinks and the
    // control are held for the length of the call.
    AddRef();
    // Events go to this snapshot: a sink added by a handler misses the current event, and one
    // removed by a handler still gets it.
    std::vector<IDispatch*> sinks;
    for (const Sink& s : sinks_) {
        s.dispatch->AddRef();
        sinks.push_back(s.dispatch);
    }
    // DISPPARAMS take the arguments last first.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    // The arguments were copied bit by bit, so the caller still owns and clears them. For a call
    // (a, b, c) the sink sees c at index 0.
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    long answer = 0;
    for (IDispatch* sink : sinks) {
        VARIANT result;
        VariantInit(&result);
        if (SUCCEEDED(sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr,
                                   nullptr))) {
            VARIANT number;
            VariantInit(&number);
            // Zero, an empty result or one that cannot become a number leaves the earlier answer:
            // results 5, 0 give 5, and 5, 7 give 7.
            if (SUCCEEDED(VariantChangeType(&number, &result, 0, VT_I4)) && number.lVal != 0)
                answer = number.lVal;
        }
        VariantClear(&result);
        sink->Release();
    }
    Release();
    return answer;
}

HWND FwHandOutInProcControl(CFwInProcControl* control, HWND window, IDispatch** dispatch)
{
    if (dispatch) {
        // The container's reference is added before the factory's is dropped below, so the count
        // cannot reach zero in between.
        control->AddRef();
        *dispatch = control;
    }
    control->Release();
    return window;
}
