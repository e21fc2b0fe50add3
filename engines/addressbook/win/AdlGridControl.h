#pragma once
// The address-list control {F5BD99E3-12C1-422A-AE43-58740D390600}: the grid
// window with its automation object, made in-process by the control
// container once RegisterAddressListControl has run. Property 2 (write) is
// the in-place editor window the owner shows over the current cell; the
// grid's events go to the container's sink.
#include <windows.h>

#include "addressbook/win/AdlGrid.h"
#include "framework/FwInProcControl.h"

namespace qn::adl {

extern const CLSID kAddressListClsid;
extern const IID kAddressListEventsIid;

inline constexpr DISPID kGridEditorWindow = 2;

class AdlGridControl final : public CFwInProcControl, private GridEvents {
public:
    static AdlGridControl* Create(HWND parent, const RECT& rect, UINT id, DWORD style);
    // The control behind an interface, or null.
    static AdlGridControl* From(IUnknown* unknown);

    AdlGrid& Grid() { return grid_; }

    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO*, UINT*) override;

private:
    AdlGridControl();
    ~AdlGridControl() override = default;
    long Fire(DISPID id, std::span<VARIANT> args) override { return FireEvent(id, args); }
    void GridDestroyed() override;

    AdlGrid grid_;
};

// Makes the control available to the control containers of this process.
void RegisterAddressListControl();

// The grid the engine draws into (ADL_SetBookObj), or null.
AdlGrid* AttachedGrid();
// Links a grid to the engine (null unlinks): every engine call redraws it.
void AttachGrid(AdlGrid* grid);

}  // namespace qn::adl
