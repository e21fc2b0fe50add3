#include "layout/win/CardViewControl.h"

#include <algorithm>

#include "framework/FwOleControlSite.h"
#include "layout/win/SystemFrameClipboard.h"

namespace qn::pcx {

const CLSID kCardViewClsid = {0x6c1e7a20, 0x5b0d, 0x4f3a, {0x9c, 0x41, 0x2d, 0x8e, 0x6b, 0x7a, 0x1c, 0x01}};
const IID kCardViewEventsIid = {0x6c1e7a21, 0x5b0d, 0x4f3a, {0x9c, 0x41, 0x2d, 0x8e, 0x6b, 0x7a, 0x1c, 0x01}};

namespace {

// Asked for by PCX_AttachZuri to find the control behind an interface.
const IID kCardViewSelfIid = {0x6c1e7a22, 0x5b0d, 0x4f3a, {0x9c, 0x41, 0x2d, 0x8e, 0x6b, 0x7a, 0x1c, 0x01}};
constexpr DISPID kResetMode = 1;

HWND CreateInProc(REFCLSID, const FwControlCreateParams& params, IDispatch** dispatch)
{
    CardViewControl* control = CardViewControl::Create(params.parent, params.rect, params.id, params.style);
    if (!control)
        return nullptr;
    if (dispatch) {
        control->AddRef();
        *dispatch = control;
    }
    HWND window = control->View().Window();
    // The window keeps the control alive from here.
    control->Release();
    return window;
}

}  // namespace

CardViewControl::CardViewControl() : view_(*this) {}

CardViewControl::~CardViewControl()
{
    for (Sink& s : sinks_)
        s.dispatch->Release();
}

CardViewControl* CardViewControl::Create(HWND parent, const RECT& rect, UINT id, DWORD style)
{
    auto* control = new CardViewControl();
    if (!control->view_.Create(parent, rect, id, style)) {
        control->Release();
        return nullptr;
    }
    // One reference for the window, released when it is destroyed.
    control->AddRef();
    return control;
}

CardViewControl* CardViewControl::From(IUnknown* unknown)
{
    void* self = nullptr;
    if (!unknown || FAILED(unknown->QueryInterface(kCardViewSelfIid, &self)) || !self)
        return nullptr;
    auto* control = static_cast<CardViewControl*>(static_cast<IDispatch*>(self));
    control->Release();
    return control;
}

void CardViewControl::ViewDestroyed() { Release(); }

HRESULT CardViewControl::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == kCardViewSelfIid)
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

HRESULT CardViewControl::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    if (!names || !ids || count == 0)
        return E_INVALIDARG;
    std::fill(ids, ids + count, DISPID_UNKNOWN);
    if (lstrcmpiW(names[0], L"ResetMode") != 0)
        return DISP_E_UNKNOWNNAME;
    ids[0] = kResetMode;
    return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT CardViewControl::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                UINT*)
{
    if (id != kResetMode || !(flags & DISPATCH_METHOD))
        return DISP_E_MEMBERNOTFOUND;
    view_.ResetMode();
    if (result)
        VariantInit(result);
    return S_OK;
}

HRESULT CardViewControl::EnumConnectionPoints(IEnumConnectionPoints** out)
{
    if (out)
        *out = nullptr;
    return E_NOTIMPL;
}

HRESULT CardViewControl::FindConnectionPoint(REFIID iid, IConnectionPoint** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (iid != kCardViewEventsIid && iid != IID_IDispatch)
        return CONNECT_E_NOCONNECTION;
    *out = this;
    AddRef();
    return S_OK;
}

HRESULT CardViewControl::GetConnectionInterface(IID* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = kCardViewEventsIid;
    return S_OK;
}

HRESULT CardViewControl::GetConnectionPointContainer(IConnectionPointContainer** out)
{
    if (!out)
        return E_POINTER;
    *out = this;
    AddRef();
    return S_OK;
}

HRESULT CardViewControl::Advise(IUnknown* sink, DWORD* cookie)
{
    if (!sink || !cookie)
        return E_POINTER;
    IDispatch* dispatch = nullptr;
    if (FAILED(sink->QueryInterface(kCardViewEventsIid, reinterpret_cast<void**>(&dispatch))) &&
        FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))))
        return CONNECT_E_CANNOTCONNECT;
    *cookie = nextCookie_++;
    sinks_.push_back({*cookie, dispatch});
    return S_OK;
}

HRESULT CardViewControl::Unadvise(DWORD cookie)
{
    const auto it = std::find_if(sinks_.begin(), sinks_.end(), [&](const Sink& s) { return s.cookie == cookie; });
    if (it == sinks_.end())
        return CONNECT_E_NOCONNECTION;
    IDispatch* dispatch = it->dispatch;
    sinks_.erase(it);
    dispatch->Release();
    return S_OK;
}

HRESULT CardViewControl::EnumConnections(IEnumConnections** out)
{
    if (out)
        *out = nullptr;
    return E_NOTIMPL;
}

HRESULT CardViewControl::GetClassInfo(ITypeInfo** info)
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT CardViewControl::GetGUID(DWORD kind, GUID* guid)
{
    if (!guid)
        return E_POINTER;
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID)
        return E_INVALIDARG;
    *guid = kCardViewEventsIid;
    return S_OK;
}

long CardViewControl::Fire(DISPID id, std::span<VARIANT> args)
{
    // A handler may unadvise or destroy the control: the sinks and the
    // control are held for the length of the call.
    AddRef();
    std::vector<IDispatch*> sinks;
    for (const Sink& s : sinks_) {
        s.dispatch->AddRef();
        sinks.push_back(s.dispatch);
    }
    // DISPPARAMS take the arguments last first.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    long answer = 0;
    for (IDispatch* sink : sinks) {
        VARIANT result;
        VariantInit(&result);
        if (SUCCEEDED(sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr,
                                   nullptr))) {
            VARIANT number;
            VariantInit(&number);
            if (SUCCEEDED(VariantChangeType(&number, &result, 0, VT_I4)) && number.lVal != 0)
                answer = number.lVal;
        }
        VariantClear(&result);
        sink->Release();
    }
    Release();
    return answer;
}

void RegisterCardViewControl()
{
    FwRegisterInProcControl(kCardViewClsid, &CreateInProc);
    // Frames the view copies go where the user's other documents find them.
    InstallSystemFrameClipboard();
}

}  // namespace qn::pcx
