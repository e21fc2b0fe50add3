/*
 * Makes the card view's automation object and runs its one method. RegisterCardViewControl ties
 * the class id to CreateInProc, which builds a control through Create and hands the container its
 * window and dispatch interface. Callers reach ResetMode by asking GetIDsOfNames for its id and
 * passing that to Invoke, which forwards to the view. The control's lifetime is a reference count
 * shared by its holders and its window.
 */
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
    return FwHandOutInProcControl(control, control->View().Window(), dispatch);
}

}  // namespace

CardViewControl::CardViewControl() : CFwInProcControl(kCardViewEventsIid, kCardViewSelfIid), view_(*this) {}

CardViewControl* CardViewControl::Create(HWND parent, const RECT& rect, UINT id, DWORD style)
{
    // The new object starts with the creator's reference, so the Release on failure gives back the
    // only one taken here.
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
    return static_cast<CardViewControl*>(FromUnknown(unknown, kCardViewSelfIid));
}

// Gives back the reference that Create added for the window; the control may be deleted inside
// this call, so nothing may touch it afterwards.
void CardViewControl::ViewDestroyed() { Release(); }

HRESULT CardViewControl::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    if (!names || !ids || count == 0)
        return E_INVALIDARG;
    std::fill(ids, ids + count, DISPID_UNKNOWN);
    if (lstrcmpiW(names[0], L"ResetMode") != 0)
        return DISP_E_UNKNOWNNAME;
    // With count above 1 the further names are parameter names, which are not known here: ids[0]
    // is still filled in, the rest stay DISPID_UNKNOWN and the call reports DISP_E_UNKNOWNNAME.
    ids[0] = kResetMode;
    return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT CardViewControl::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                UINT*)
{
    if (id != kResetMode || !(flags & DISPATCH_METHOD))
        return DISP_E_MEMBERNOTFOUND;
    // Arguments are ignored, and a caller that asks for a result gets an empty variant.
    view_.ResetMode();
    if (result)
        VariantInit(result);
    return S_OK;
}

void RegisterCardViewControl()
{
    FwRegisterInProcControl(kCardViewClsid, &CreateInProc);
    // Frames the view copies go where the user's other documents find them.
    InstallSystemFrameClipboard();
}

}  // namespace qn::pcx
