/*
 * Wraps the grid window in an automation object and links one grid at a time to the engine.
 * CreateInProc builds control and window together and hands out the dispatch, through which Invoke
 * takes and returns the editor window. AttachGrid puts a callback in the engine's shared state,
 * and that callback, not g_attached, decides whether a grid counts as linked.
 */
#include "addressbook/win/AdlGridControl.h"

#include <algorithm>
#include <utility>

#include "addressbook/api/AdlApiSupport.h"
#include "framework/FwOleControlSite.h"

namespace qn::adl {

const CLSID kAddressListClsid = {0xf5bd99e3, 0x12c1, 0x422a, {0xae, 0x43, 0x58, 0x74, 0x0d, 0x39, 0x06, 0x00}};
const IID kAddressListEventsIid = {0xf5bd99e4, 0x12c1, 0x422a, {0xae, 0x43, 0x58, 0x74, 0x0d, 0x39, 0x06, 0x00}};

namespace {

// Asked for by ADL_SetBookObj to find the control behind the dispatch it is given.
const IID kAddressListSelfIid = {0xf5bd99e5, 0x12c1, 0x422a, {0xae, 0x43, 0x58, 0x74, 0x0d, 0x39, 0x06, 0x00}};

HWND CreateInProc(REFCLSID, const FwControlCreateParams& params, IDispatch** dispatch)
{
    AdlGridControl* control = AdlGridControl::Create(params.parent, params.rect, params.id, params.style);
    if (!control)
        return nullptr;
    return FwHandOutInProcControl(control, control->Grid().Window(), dispatch);
}

}  // namespace

AdlGridControl::AdlGridControl() : CFwInProcControl(kAddressListEventsIid, kAddressListSelfIid), grid_(*this) {}

AdlGridControl* AdlGridControl::Create(HWND parent, const RECT& rect, UINT id, DWORD style)
{
    auto* control = new AdlGridControl();
    if (!control->grid_.Create(parent, rect, id, style)) {
        control->Release();
        return nullptr;
    }
    control->AddRef();  // one reference for the window, released when it is destroyed
    return control;
}

AdlGridControl* AdlGridControl::From(IUnknown* unknown)
{
    return static_cast<AdlGridControl*>(FromUnknown(unknown, kAddressListSelfIid));
}

void AdlGridControl::GridDestroyed()
{
    // The callback holds a plain pointer to grid_, so it has to go before Release, which may
    // delete this object. A link to another grid is left alone.
    if (AttachedGrid() == &grid_)
        api::State().listChanged = nullptr;
    Release();
}

HRESULT AdlGridControl::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    if (!names || !ids || count == 0)
        return E_INVALIDARG;
    // Only the first name can resolve. Further names keep DISPID_UNKNOWN and make the call fail,
    // although ids[0] is already filled in.
    std::fill(ids, ids + count, DISPID_UNKNOWN);
    if (lstrcmpiW(names[0], L"EditorWindow") != 0)
        return DISP_E_UNKNOWNNAME;
    ids[0] = kGridEditorWindow;
    return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT AdlGridControl::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                               UINT*)
{
    if (id != kGridEditorWindow)
        return DISP_E_MEMBERNOTFOUND;
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        if (!params || params->cArgs != 1)
            return DISP_E_BADPARAMCOUNT;
        VARIANT value;
        VariantInit(&value);
        if (FAILED(VariantChangeType(&value, &params->rgvarg[0], 0, VT_I4)))
            return DISP_E_TYPEMISMATCH;
        // The handle travels as a 32-bit value; window handles fit in it.
        grid_.SetEditor(reinterpret_cast<HWND>(static_cast<LONG_PTR>(value.lVal)));
        return S_OK;
    }
    // Flags without a property put count as a read, and a caller that passes no result still gets
    // S_OK.
    if (result) {
        VariantInit(result);
        result->vt = VT_I4;
        result->lVal = static_cast<LONG>(reinterpret_cast<LONG_PTR>(grid_.Editor()));
    }
    return S_OK;
}

namespace {

AdlGrid* g_attached = nullptr;

}  // namespace

// GridDestroyed clears only the callback, so g_attached can outlive its grid and must not be used
// without this test.
AdlGrid* AttachedGrid() { return api::State().listChanged ? g_attached : nullptr; }

void RegisterAddressListControl() { FwRegisterInProcControl(kAddressListClsid, &CreateInProc); }

void AttachGrid(AdlGrid* grid)
{
    g_attached = grid;
    // The exchange clears displayForced before BookChanged runs, so one forced request reaches one
    // redraw and later engine calls pass false until it is set again.
    if (grid)
        api::State().listChanged = [grid] { grid->BookChanged(std::exchange(api::State().displayForced, false)); };
    else
        api::State().listChanged = nullptr;
}

}  // namespace qn::adl
